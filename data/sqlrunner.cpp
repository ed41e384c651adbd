/*
 * Cleans up a typed statement, runs it in its own transaction and collects either its rows or its
 * affected count. An exception before the commit leaves the rollback to the transaction's
 * destructor.
 */
#include "data/sqlrunner.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/dberror.h"
#include "data/sql.h"

namespace veltran {

TypedStatementResult runTypedStatement(const QSqlDatabase& db, const QString& text, int rowLimit) {
    QString statement = text.trimmed();
    while (statement.endsWith(QLatin1Char(';'))) statement = statement.chopped(1).trimmed();
    if (statement.isEmpty()) throw DbError(QStringLiteral("Çalıştırılacak bir SQL cümlesi yazınız."));

    TypedStatementResult result;
    Transaction tx(db);
    {
        // The inner scope destroys the query before the commit, so no open cursor is left on the
        // connection.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(statement)) throw toDbError(query.lastError());
        result.isSelect = query.isSelect();
        if (result.isSelect) {
            const QSqlRecord record = query.record();
            for (int i = 0; i < record.count(); ++i) result.columns << record.fieldName(i);
            while (query.next()) {
                // Tested after next() has found one more row, so a result of exactly rowLimit rows
                // is not marked as truncated.
                if (result.rows.size() >= rowLimit) {
                    result.truncated = true;
                    break;
                }
                QVariantList row;
                row.reserve(record.count());
                for (int i = 0; i < record.count(); ++i) row << query.value(i);
                result.rows << row;
            }
        } else {
            result.rowsAffected = query.numRowsAffected();
        }
    }
    tx.commit();
    return result;
}

}  // namespace veltran
