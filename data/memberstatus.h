// Membership status of every member from its validity dates.
#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace veltran {

// Sets KART.DURUS to "Aktif" for members whose KAYIT_TARIHI..IPTALTARIHI
// contains `today` and to "Pasif" for the other members with both dates set;
// a member with a missing date keeps its status. Committed. Throws DbError.
void refreshMemberStatus(const QSqlDatabase& db, const QDate& today);

}  // namespace veltran
