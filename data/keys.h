// Keys of new rows: the largest key of the table (or of the rows a screen
// owns) plus one, 1 for an empty table.
//
// Two workstations that insert into one table at the same moment must not
// get the same key. insertWithNewKey() therefore reads the largest key and
// inserts the row in one short transaction that first takes the table's row
// in the lock table ANAHTAR; a second writer waits for that transaction and
// retries with a fresh read, so it sees the first writer's row.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace veltran {

// Restricts the key range to the rows a screen owns, e.g. {"KARTID = ?", {0}}.
struct KeySubset {
    QString where;
    QVariantList binds;
};

// The key the next row would get now (shown on a new, unsaved row).
int peekNextKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                const KeySubset& subset = {});

// Allocates the key and inserts the row with `values` (column → value) plus
// the key, committed. Returns the key. Throws DbError.
int insertWithNewKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                     const QVariantMap& values, const KeySubset& subset = {});

// Creates the lock table in a database that does not have it yet.
void ensureKeyLockTable(const QSqlDatabase& db);

}  // namespace veltran
