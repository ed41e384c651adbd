/*
 * Turns the status choice and the search text into a condition on KART, and that into the SELECT
 * of the member list. Separately, it maps a DURUS value to the colours of the list and the band.
 */
#include "members/memberlist.h"

#include "data/text.h"
#include "members/memberrecord.h"

namespace veltran::members {

const QStringList& statusChoiceCaptions() {
    static const QStringList captions = {QStringLiteral("Tüm Üyeler"), QStringLiteral("Aktif Üyeler"),
                                         QStringLiteral("Pasif Üyeler")};
    return captions;
}

SqlCondition memberCondition(const MemberFilter& filter) {
    QStringList parts;
    SqlCondition condition;
    if (filter.status != StatusChoice::All) {
        parts << QStringLiteral("DURUS = ?");
        // Values are added in the order of their marks: status first, then the pattern three
        // times, so a filter with both has four binds.
        condition.binds << (filter.status == StatusChoice::Active ? kActive : kPassive);
    }
    const QString typed = filter.search.trimmed();
    if (!typed.isEmpty()) {
        // The parentheses keep the ORs together; without them the AND before would bind only to
        // NOT1.
        parts << QStringLiteral("(UPPER(NOT1) LIKE ? OR UPPER(ADI) LIKE ? OR UPPER(SOYADI) LIKE ?)");
        const QString pattern = containsPattern(typed);
        condition.binds << pattern << pattern << pattern;
    }
    condition.where = parts.join(QStringLiteral(" AND "));
    return condition;
}

QString memberListStatement(const SqlCondition& condition) {
    QString sql = QStringLiteral("SELECT SIRA, DURUS, NOT1, ADI, SOYADI FROM KART WHERE SIRA IS NOT NULL");
    if (!condition.where.isEmpty()) sql += QStringLiteral(" AND ") + condition.where;
    return sql + QStringLiteral(" ORDER BY SIRA");
}

StatusTone statusTone(const QString& durus) {
    if (durus == kActive) return StatusTone::Green;
    if (durus == kPassive) return StatusTone::Red;
    return StatusTone::Yellow;
}

// Differs from statusTone() for other non-empty values: "X" is yellow in the list but red here.
StatusBand statusBand(const QString& durus) {
    if (durus == kActive) return {QStringLiteral("AKTİF ÜYE"), StatusTone::Green};
    if (!durus.isEmpty()) return {QStringLiteral("PASİF ÜYE"), StatusTone::Red};
    return {QStringLiteral("-"), StatusTone::Yellow};
}

}  // namespace veltran::members
