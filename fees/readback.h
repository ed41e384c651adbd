// Reading the rebuild's result back: the statement lines and status rows as
// stored, and a text form of a row that tells every value apart exactly
// (null from empty, amounts to the last binary digit), for comparing two
// rebuilds.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "fees/rows.h"

namespace veltran::fees {

// TAHAKKUK rows in SIRAKOD order, of one member or of all.
std::vector<StatementLine> readStatementLines(const QSqlDatabase& db, std::optional<int> member = std::nullopt);

// DURUM rows in SIRA order.
std::vector<StatusRow> readStatusRows(const QSqlDatabase& db);

QString describe(const StatementLine& line);
QString describe(const StatusRow& row);

}  // namespace veltran::fees
