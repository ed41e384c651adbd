// Thin helpers over QSqlQuery that bind every value as a parameter and turn
// failures into DbError.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "data/dberror.h"

namespace veltran {

// Runs `sql` with positional `?` parameters bound from `binds`. Throws DbError.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

// Quotes an identifier for statement text ("NOT", "TAHAKKUK TARIHI").
QString quoteIdentifier(const QString& name);

// The error of a failed query or connection as a DbError.
DbError toDbError(const QSqlError& error);

// A transaction on one connection that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

}  // namespace veltran
