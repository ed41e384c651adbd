#include "members/search.h"

#include "ui/core/columnvalue.h"

namespace veltran::members {

SearchQuery memberSearchQuery(const QString& typed) {
    const QString select =
        QStringLiteral("SELECT SIRA, NOT1, ADI, SOYADI, GRUBU, OZEL_KODU3 FROM KART%1 ORDER BY CARIKODU, SIRA");
    if (typed.isEmpty()) return {select.arg(QString()), {}};
    // A character the club database cannot store is in no member's name.
    if (!ui::fitsWindows1254(typed)) return {select.arg(QStringLiteral(" WHERE 1 = 0")), {}};
    const QString pattern = QLatin1Char('%') + typed.left(kSearchTextLimit) + QLatin1Char('%');
    // A bare parameter would take the width of the column it is compared
    // with, and a text longer than a short name column would be refused.
    const QString bound = QStringLiteral("CAST(? AS VARCHAR(%1) CHARACTER SET WIN1254)").arg(kSearchTextLimit + 2);
    return {select.arg(QStringLiteral(" WHERE NOT1 LIKE %1 OR ADI LIKE %1 OR SOYADI LIKE %1").arg(bound)),
            {pattern, pattern, pattern}};
}

}  // namespace veltran::members
