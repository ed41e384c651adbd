// The statement rebuild with late interest (monthly mode) computed with
// per-line queries: every sum is an aggregate query issued at the moment the
// statement line needs it, and every payment type a lookup query.
// It exists only as the yardstick of statement_bench.cpp; the program uses
// fees/statement.h. Keys are counted in memory as in the new method, so the
// two differ only in how the sums and payment types are obtained.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "fees/sources.h"

namespace veltran::bench {

// All members, monthly interest; one transaction. Returns the lines written.
int rebuildAllMonthlyPerLineQueries(const QSqlDatabase& db, const QDate& accrualDate, const fees::ClubInterest& club,
                                    const QString& operatorName);

}  // namespace veltran::bench
