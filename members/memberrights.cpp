#include "members/memberrights.h"

#include "data/sql.h"

namespace veltran::members {

int usedEntryDays(const QSqlDatabase& db, int memberKey, const QDate& from, const QDate& to) {
    // ILGILIKISIKOD is a text column holding the member's key.
    return scalar(db,
                  QStringLiteral("SELECT COUNT(DISTINCT TARIH) FROM ISLEM WHERE ILGILIKISIKOD = ? AND ISLEMTIPI = ? "
                                 "AND ACIKLAMA = ? AND TARIH BETWEEN ? AND ?"),
                  {QString::number(memberKey), kEntry, kEntryApproved, from, to})
        .toInt();
}

std::optional<int> rightsDays(const QString& rights, QString* problem) {
    bool ok = false;
    const int days = rights.trimmed().toInt(&ok);
    if (ok) return days;
    if (problem)
        *problem = QStringLiteral("\"%1\" geçerli bir tam sayı değil: \"Üyelik Hakkı\" alanına gün sayısı yazılmalı, "
                                  "kalan hak gösterilemiyor.")
                       .arg(rights.trimmed());
    return std::nullopt;
}

MemberRights memberRights(const QSqlDatabase& db, const MemberRightsInput& input) {
    MemberRights rights;
    if (!input.from.isValid() || !input.to.isValid()) return rights;
    rights.used = usedEntryDays(db, input.memberKey, input.from, input.to);
    if (input.membershipType == kMonthly || input.rights.trimmed().isEmpty()) return rights;
    if (const std::optional<int> days = rightsDays(input.rights, &rights.problem)) rights.remaining = *days - *rights.used;
    return rights;
}

}  // namespace veltran::members
