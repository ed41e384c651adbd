/*
 * Writes operator rows into PERSONEL through the main connection. Column values from the screen
 * pass through columnValues(), which drops PAROLA, so a password reaches the table only as the
 * result of storedPassword(). A new row therefore starts without one, and save() sets it.
 */
#include "shell/operators.h"

#include <QStringList>

#include "data/keys.h"
#include "data/secret.h"
#include "data/sql.h"

namespace veltran::shell {

namespace {

const QString kTable = QStringLiteral("PERSONEL");
const QString kKey = QStringLiteral("SIRA");
const QString kPassword = QStringLiteral("PAROLA");

// The columns to write, named in upper case as the layout names them; the
// password only ever goes through storedPassword().
QVariantMap columnValues(const QVariantMap& values) {
    QVariantMap columns;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Names differing only in case fall together: with "AD" and "Ad" the map visits "Ad" last,
        // so its value stays.
        const QString column = it.key().toUpper();
        if (column != kPassword) columns.insert(column, it.value());
    }
    return columns;
}

}  // namespace

QVariant storedPassword(const QString& typed, const QVariant& previousStored) {
    if (!typed.isEmpty()) return hashSecret(typed);
    if (previousStored.isNull() || previousStored.toString().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return previousStored;
}

OperatorStore::OperatorStore(Database& database) : database_(database) {}

int OperatorStore::nextKey() const { return peekNextKey(database_.main(), kTable, kKey); }

int OperatorStore::insertNew(const QVariantMap& values) {
    return insertWithNewKey(database_.main(), kTable, kKey, columnValues(values));
}

void OperatorStore::save(int key, const QVariantMap& values, const QString& typedPassword) {
    const QSqlDatabase db = database_.main();
    // Read before the update, because an empty password box means the stored value is written
    // back.
    const QVariant previous = scalar(db, QStringLiteral("SELECT PAROLA FROM PERSONEL WHERE SIRA = ?"), {key});
    QStringList assignments;
    QVariantList binds;
    const QVariantMap columns = columnValues(values);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // The key only selects the row; it is never reassigned.
        if (it.key() == kKey) continue;
        assignments << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    assignments << kPassword + QStringLiteral(" = ?");
    // Binds follow the placeholders: for AD and SOYAD the order is AD, SOYAD, PAROLA, SIRA.
    binds << storedPassword(typedPassword, previous) << key;
    exec(db,
         QStringLiteral("UPDATE PERSONEL SET %1 WHERE SIRA = ?").arg(assignments.join(QStringLiteral(", "))),
         binds);
}

}  // namespace veltran::shell
