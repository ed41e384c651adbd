/*
 * Recomputes the stored status with two updates in one transaction, so both commit together.
 */
#include "data/memberstatus.h"

#include "data/sql.h"

namespace veltran {

void refreshMemberStatus(const QSqlDatabase& db, const QDate& today) {
    Transaction tx(db);
    exec(db,
         QStringLiteral("UPDATE KART SET DURUS = 'Aktif' WHERE KAYIT_TARIHI <= ? AND IPTALTARIHI >= ?"),
         {today, today});
    // Both ends count as inside: a member whose IPTALTARIHI is today stays 'Aktif' and turns
    // 'Pasif' tomorrow.
    exec(db,
         QStringLiteral("UPDATE KART SET DURUS = 'Pasif' WHERE KAYIT_TARIHI IS NOT NULL AND "
                        "IPTALTARIHI IS NOT NULL AND NOT (KAYIT_TARIHI <= ? AND IPTALTARIHI >= ?)"),
         {today, today});
    tx.commit();
}

}  // namespace veltran
