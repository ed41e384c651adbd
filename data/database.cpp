/*
 * Keeps a main and a local Firebird connection in Qt's connection registry; a Database object
 * holds only their names, and main() and local() look the handles up on request. open() starts
 * from a closed state, connects both names to one location and then calls ensureKeyLockTable
 * through the main one. repointMain() later swaps the main connection alone, reusing the
 * credentials that open() stored, so open() has to come first.
 */
#include "data/database.h"

#include <QAtomicInt>
#include <QSqlError>

#include "data/dberror.h"
#include "data/keys.h"
#include "data/sql.h"

namespace veltran {

namespace {

// Shared by all Database objects, so two in one process never replace each other's registry
// entries. The first object gets veltran-main-0 and veltran-local-1.
QAtomicInt connectionCounter;

QString uniqueName(const char* role) {
    return QStringLiteral("veltran-%1-%2").arg(QLatin1String(role)).arg(connectionCounter.fetchAndAddRelaxed(1));
}

// Decides by the engine's English message text; a failure worded otherwise goes through toDbError
// instead.
bool isEngineConflict(const QSqlError& error) {
    const QString text = error.databaseText() + error.text();
    return text.contains(QLatin1String("Database already opened with engine instance")) ||
           text.contains(QLatin1String("incompatible with current"));
}

}  // namespace

Database::Database() : mainName_(uniqueName("main")), localName_(uniqueName("local")) {}

Database::~Database() { close(); }

QString Database::inUseMessage(const DatabaseLocation& location) {
    return QStringLiteral(
               "Veritabanı başka bir program tarafından kullanılıyor:\n%1\n\n"
               "Bu dosya aynı anda yalnızca bir program tarafından açılabilir. Aynı veritabanını "
               "birden fazla iş istasyonu veya program kullanacaksa veritabanını bir Firebird "
               "sunucusu üzerinden kullanın (veritabanı ayarı: sunucu[/port]:dosya yolu).")
        .arg(location.connectString());
}

QSqlDatabase Database::openConnection(const QString& connectionName,
                                      const DatabaseLocation& location,
                                      const Credentials& credentials) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DbError(QStringLiteral("Firebird veritabanı sürücüsü (QIBASE) yüklenemedi."));
    }
    db.setDatabaseName(location.connectString());
    db.setUserName(credentials.user);
    db.setPassword(credentials.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1254;ISC_DPB_SQL_DIALECT=3"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // Qt expects no live handle when a connection is removed, so the error is copied out first
        // and the handle then dropped.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (isEngineConflict(error)) throw DbError(Database::inUseMessage(location), error.nativeErrorCode());
        throw toDbError(error);
    }
    return db;
}

void Database::open(const DatabaseLocation& location, const Credentials& credentials) {
    close();
    credentials_ = credentials;
    openConnection(mainName_, location, credentials);
    mainLocation_ = location;
    try {
        openConnection(localName_, location, credentials);
    } catch (...) {
        // openConnection has already unregistered the local name; removing main too means a failed
        // open leaves neither connection.
        QSqlDatabase::removeDatabase(mainName_);
        throw;
    }
    localLocation_ = location;
    ensureKeyLockTable(main());
}

void Database::repointMain(const DatabaseLocation& location) {
    {
        // The inner block destroys this handle before removeDatabase runs. Passing false keeps the
        // lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(mainName_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(mainName_);
    openConnection(mainName_, location, credentials_);
    mainLocation_ = location;
    // Repeated here because the new location may be a different database from the one open()
    // prepared.
    ensureKeyLockTable(main());
}

void Database::close() {
    for (const QString& name : {mainName_, localName_}) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid()) db.close();
        }
        if (QSqlDatabase::contains(name)) QSqlDatabase::removeDatabase(name);
    }
}

bool Database::isOpen() const { return QSqlDatabase::database(mainName_, false).isOpen(); }

// The handle shares the registered connection, so callers should let go of it before close() or
// repointMain() removes that name.
QSqlDatabase Database::main() const { return QSqlDatabase::database(mainName_, false); }

QSqlDatabase Database::local() const { return QSqlDatabase::database(localName_, false); }

}  // namespace veltran
