// What the statement screen "Borç Ödenen Faiz Tahakkuk İşlemi" shows,
// without windows: the member's statement lines for its grid and the
// figures of the grid's footer.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace veltran::fees {

// The member's TAHAKKUK lines in the running-balance order (ISLEMTARIHI,
// ODEMETURU, ODENEN, empty values first; ties in SIRAKOD order), key SIRAKOD.
struct StatementGridQuery {
    QString sql;
    QVariantList binds;
};
StatementGridQuery statementGridQuery(int member);

// The footer: the number of lines, the sums of BORC, ODENEN and FAIZ over
// them, and the member's balance DURUM.TOPLAM (0 without a status row).
struct StatementFigures {
    int lines = 0;
    double debt = 0;
    double paid = 0;
    double interest = 0;
    double balance = 0;
};
// Throws DbError.
StatementFigures statementFigures(const QSqlDatabase& db, int member);

}  // namespace veltran::fees
