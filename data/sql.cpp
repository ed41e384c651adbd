/*
 * Each statement is prepared, bound by position and run on a forward-only query, and a failure is
 * thrown through one conversion of QSqlError. The transaction class keeps a flag that is true
 * while work is pending, so its destructor rolls back when neither commit nor rollback has ended
 * it.
 */
#include "data/sql.h"

#include <QSqlError>

namespace veltran {

DbError toDbError(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    // A driver can leave the database text empty; the combined text stands in then.
    if (text.isEmpty()) text = error.text().trimmed();
    return DbError(text, error.nativeErrorCode());
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw toDbError(query.lastError());
    for (const QVariant& value : binds) query.addBindValue(value);
    if (!query.exec()) throw toDbError(query.lastError());
    return query;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery query = exec(db, sql, binds);
    if (!query.next()) return {};
    return query.value(0);
}

QString quoteIdentifier(const QString& name) {
    QString inner = name;
    // Inner quotes are doubled to stay part of the name: A"B becomes "A""B".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (!db_.transaction()) throw toDbError(db_.lastError());
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) db_.rollback();
}

void Transaction::commit() {
    if (!open_) return;
    if (!db_.commit()) {
        // Read before the rollback, which could replace lastError().
        DbError error = toDbError(db_.lastError());
        db_.rollback();
        open_ = false;
        throw error;
    }
    open_ = false;
}

void Transaction::rollback() {
    if (!open_) return;
    db_.rollback();
    open_ = false;
}

}  // namespace veltran
