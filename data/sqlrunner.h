// Runs a statement typed by an operator on the SQL screen: the one place
// where typed statement text reaches the database. A select returns its
// rows so the screen can show them.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace veltran {

struct TypedStatementResult {
    bool isSelect = false;
    QStringList columns;
    QVector<QVariantList> rows;
    bool truncated = false;   // more rows than the limit
    int rowsAffected = -1;    // for other statements, when the engine reports it
};

// Runs `text` as one statement and commits it. Throws DbError with the
// engine's message when it is refused; nothing of it is committed then.
TypedStatementResult runTypedStatement(const QSqlDatabase& db, const QString& text, int rowLimit = 100000);

}  // namespace veltran
