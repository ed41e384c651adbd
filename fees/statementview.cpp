/*
 * Supplies the grid query and footer figures for one member's statement. The sums come from the
 * TAHAKKUK lines, while the balance comes from DURUM through memberBalance, so the two can differ,
 * for example after clearStatements.
 */
#include "fees/statementview.h"

#include <QSqlQuery>

#include "data/sql.h"
#include "fees/statement.h"

namespace veltran::fees {

StatementGridQuery statementGridQuery(int member) {
    // The sort must match the running-balance pass, or KALAN would not read as a running total
    // down the grid.
    return {QStringLiteral("SELECT SIRAKOD, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, ODEMETIPI, BORC, ODENEN, FAIZ, "
                           "KALAN, PARABIRIMI FROM TAHAKKUK WHERE KARTID = ? "
                           "ORDER BY ISLEMTARIHI, ODEMETURU, ODENEN, SIRAKOD"),
            {member}};
}

StatementFigures statementFigures(const QSqlDatabase& db, int member) {
    StatementFigures figures;
    QSqlQuery sums = exec(db,
                          QStringLiteral("SELECT COUNT(*), SUM(BORC), SUM(ODENEN), SUM(FAIZ) FROM TAHAKKUK "
                                         "WHERE KARTID = ?"),
                          {member});
    if (sums.next()) {
        // The aggregates yield one row even without lines; the sums are then NULL and convert to
        // 0.
        figures.lines = sums.value(0).toInt();
        figures.debt = sums.value(1).toDouble();
        figures.paid = sums.value(2).toDouble();
        figures.interest = sums.value(3).toDouble();
    }
    if (const std::optional<MemberBalance> balance = memberBalance(db, member)) figures.balance = balance->total;
    return figures;
}

}  // namespace veltran::fees
