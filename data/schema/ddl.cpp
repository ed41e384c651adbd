/*
 * Builds DDL text from the table descriptions and runs it to make a new database. createDatabase()
 * first has the Firebird client API create an empty file, then opens it through Qt and lets
 * createLayout() add tables, indexes and the trigger. The text builders touch no database, so
 * their output can be checked alone. With oldLayout set, whatever the upgrade adds is left out,
 * and so is the trigger.
 */
#include "data/schema/ddl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ibase.h>

#include "data/dberror.h"
#include "data/schema/upgrade.h"
#include "data/sql.h"

namespace veltran::schema {

namespace {

// Both prefixes are needed, because "VARCHAR" does not start with "CHAR".
bool isText(const QString& type) {
    return type.startsWith(QLatin1String("VARCHAR")) || type.startsWith(QLatin1String("CHAR"));
}

// Doubles single quotes so that a value stays inside its SQL literal: O'Neil becomes O''Neil.
QString escapeLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString engineMessage(const ISC_STATUS* status) {
    QString message;
    char buffer[512];
    // fb_interpret() moves this pointer to the next message on each call and returns 0 at the end,
    // so the loop collects the whole chain, joined by spaces.
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector)) {
        if (!message.isEmpty()) message += QLatin1Char(' ');
        message += QString::fromLocal8Bit(buffer);
    }
    return message;
}

}  // namespace

// The order of the parts is fixed by SQL: character set, then collation, then NOT NULL. A
// plainText CHAR(2) that is notNull becomes "CHAR(2) CHARACTER SET WIN1254 NOT NULL", without the
// Turkish collation.
QString columnType(const Column& column, const DdlOptions& options) {
    QString type = QLatin1String(column.type);
    if (options.floatAmounts && type == QLatin1String("DOUBLE PRECISION")) type = QStringLiteral("FLOAT");
    if (isText(type) && !column.plainText) {
        type += QStringLiteral(" CHARACTER SET WIN1254 COLLATE PXW_TURK");
    } else if (isText(type)) {
        type += QStringLiteral(" CHARACTER SET WIN1254");
    }
    if (column.notNull) type += QStringLiteral(" NOT NULL");
    return type;
}

QString createTableSql(const Table& table, const DdlOptions& options) {
    QStringList parts;
    for (const Column& column : table.columns) {
        if (options.oldLayout && isAddedByUpgrade(table.name, column.name)) continue;
        parts << quoteIdentifier(QLatin1String(column.name)) + QLatin1Char(' ') + columnType(column, options);
    }
    // A null primaryKey means the table has none. Otherwise it is a comma-separated list, so "A,
    // B" becomes two separately quoted names once the blanks are trimmed.
    if (table.primaryKey) {
        QStringList keys;
        for (const QString& key : QString::fromLatin1(table.primaryKey).split(QLatin1Char(',')))
            keys << quoteIdentifier(key.trimmed());
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    for (const char* unique : table.uniqueColumns)
        parts << QStringLiteral("UNIQUE (%1)").arg(quoteIdentifier(QLatin1String(unique)));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
        .arg(quoteIdentifier(QLatin1String(table.name)), parts.join(QStringLiteral(",\n  ")));
}

QStringList createIndexSql(const Table& table) {
    QStringList statements;
    for (const Index& index : table.indexes) {
        QStringList columns;
        // Column order in the list is kept, as it decides which searches the index can serve.
        for (const QString& column : QString::fromLatin1(index.columns).split(QLatin1Char(',')))
            columns << quoteIdentifier(column.trimmed());
        statements << QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                               index.descending ? QStringLiteral("DESCENDING ") : QString(),
                               quoteIdentifier(QLatin1String(index.name)),
                               quoteIdentifier(QLatin1String(table.name)),
                               columns.join(QStringLiteral(", ")));
    }
    return statements;
}

QString movementTriggerSql() {
    return QStringLiteral(
        "CREATE TRIGGER kayit FOR ISLEM ACTIVE AFTER INSERT POSITION 0 AS "
        "BEGIN POST_EVENT 'KAYIT_DEGISTI'; END");
}

void createLayout(const QSqlDatabase& db, const DdlOptions& options) {
    for (const Table& table : tables()) {
        if (options.oldLayout && isCreatedByUpgrade(table.name)) continue;
        exec(db, createTableSql(table, options));
        for (const QString& statement : createIndexSql(table)) exec(db, statement);
    }
    // The trigger refers to ISLEM, so it can be created only after the tables.
    if (!options.oldLayout) exec(db, movementTriggerSql());
}

void createEmptyDatabaseFile(const DatabaseLocation& location, const Credentials& credentials) {
    // A remote path belongs to the server's file system, so the existence check and the folder
    // creation apply to local files only.
    if (!location.isRemote()) {
        const QFileInfo file(location.path);
        if (file.exists()) {
            throw DbError(QStringLiteral("Veritabanı dosyası zaten var, üzerine yazılmaz: %1").arg(location.path));
        }
        if (!QDir().mkpath(file.absolutePath())) {
            throw DbError(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(file.absolutePath()));
        }
    }
    // The three values go into one arg() call, which replaces all markers in a single pass; a "%2"
    // inside a path or password is therefore left as it is. CREATE DATABASE takes these values as
    // literals, hence the escaping.
    const QByteArray statement =
        QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 "
                       "DEFAULT CHARACTER SET WIN1254")
            .arg(escapeLiteral(location.connectString()), escapeLiteral(credentials.user),
                 escapeLiteral(credentials.password))
            .toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    // Both handles start at zero since there is no attachment yet; on success the call stores the
    // new database's attachment in handle.
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    if (isc_dsql_execute_immediate(status, &handle, &transaction, 0, statement.constData(),
                                   SQL_DIALECT_V6, nullptr)) {
        const QString message = engineMessage(status);
        if (message.contains(QLatin1String("Database already opened with engine instance")))
            throw DbError(Database::inUseMessage(location));
        throw DbError(QStringLiteral("Veritabanı oluşturulamadı: %1").arg(message));
    }
    // Creating the database leaves this code attached to it. The attachment is released before
    // createDatabase() opens its own connection.
    isc_detach_database(status, &handle);
}

void createDatabase(const DatabaseLocation& location, const Credentials& credentials,
                    const DdlOptions& options) {
    createEmptyDatabaseFile(location, credentials);
    static int counter = 0;
    // The counter gives each call its own connection name, as Qt replaces an existing connection
    // of the same name.
    const QString name = QStringLiteral("veltran-create-%1").arg(++counter);
    {
        // The inner block ends the life of db before removeDatabase() below, which expects no
        // QSqlDatabase object still using the connection. The catch branch gets the same effect by
        // assigning an empty object first.
        QSqlDatabase db = Database::openConnection(name, location, credentials);
        try {
            createLayout(db, options);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            // A half-built file would be refused by the next attempt; start over instead.
            if (!location.isRemote()) QFile::remove(location.path);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace veltran::schema
