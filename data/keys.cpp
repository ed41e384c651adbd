/*
 * Hands out integer keys as the current maximum plus one. peekNextKey() only reads, so its number
 * is not reserved, while insertWithNewKey() locks, reads, inserts and commits in one transaction,
 * repeated on a concurrency conflict. That lock relies on the ANAHTAR table, which
 * ensureKeyLockTable() creates. Writers that bypass insertWithNewKey() do not take the lock.
 */
#include "data/keys.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QThread>

#include "data/dberror.h"
#include "data/sql.h"

namespace veltran {

namespace {

constexpr int kAttempts = 200;

QString maxKeySql(const QString& table, const QString& keyColumn, const KeySubset& subset) {
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoteIdentifier(keyColumn), quoteIdentifier(table));
    if (!subset.where.isEmpty()) sql += QStringLiteral(" WHERE ") + subset.where;
    return sql;
}

// MAX over no rows is NULL, which gives key 1; a maximum of 41 gives 42.
int nextFrom(const QVariant& max) {
    if (max.isNull() || !max.isValid()) return 1;
    return static_cast<int>(max.toLongLong()) + 1;
}

}  // namespace

int peekNextKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                const KeySubset& subset) {
    return nextFrom(scalar(db, maxKeySql(table, keyColumn, subset), subset.binds));
}

int insertWithNewKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                     const QVariantMap& values, const KeySubset& subset) {
    QStringList columns{quoteIdentifier(keyColumn)};
    QStringList marks{QStringLiteral("?")};
    // Slot 0 stays empty until an attempt knows its key. Columns, marks and values must grow
    // together, since binding is by position.
    QVariantList rowValues{QVariant()};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A key supplied by the caller, in whatever letter case, is ignored; otherwise the column
        // would appear twice in the INSERT.
        if (it.key().compare(keyColumn, Qt::CaseInsensitive) == 0) continue;
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        rowValues << it.value();
    }
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoteIdentifier(table), columns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));
    // Upper case makes "Kart" and "KART" share one lock row.
    const QString lockName = table.toUpper();

    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            // This write must come before the MAX query: it holds the table's lock row until the
            // transaction ends. It also adds the row when the table has none yet.
            exec(db,
                 QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI, SONANAHTAR) "
                                "VALUES (?, NULL) MATCHING (TABLOADI)"),
                 {lockName});
            const int key = nextFrom(scalar(db, maxKeySql(table, keyColumn, subset), subset.binds));
            rowValues[0] = key;
            exec(db, insertSql, rowValues);
            exec(db, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = ?"),
                 {key, lockName});
            tx.commit();
            return key;
        } catch (const DbError& error) {
            // Only conflicts are retried, and the 200th failed attempt is rethrown. The
            // Transaction object is already destroyed here, so the next pass starts a new one.
            if (!isConcurrencyConflict(error) || attempt >= kAttempts) throw;
            // A random pause of 1 to 14 ms keeps competing writers from retrying in step.
            QThread::msleep(QRandomGenerator::global()->bounded(1u, 15u));
        }
    }
}

void ensureKeyLockTable(const QSqlDatabase& db) {
    const QVariant found = scalar(
        db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ANAHTAR'"));
    if (found.toInt() > 0) return;
    try {
        exec(db, QStringLiteral("CREATE TABLE ANAHTAR (TABLOADI VARCHAR(63) CHARACTER SET WIN1254 "
                                "NOT NULL PRIMARY KEY, SONANAHTAR INTEGER)"));
    } catch (const DbError&) {
        // Another workstation may have created it at the same moment.
        const QVariant again = scalar(
            db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ANAHTAR'"));
        // With the table still absent, the creation failed for another reason, so the original
        // error goes on to the caller.
        if (again.toInt() == 0) throw;
    }
}

}  // namespace veltran
