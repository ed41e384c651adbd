// The club database connections of one program run.
//
// `main()` reaches every table; `local()` reaches the company rows of the
// database file of this workstation and is never re-pointed, so the login can
// read the server name stored there. Both use WIN1254 and dialect 3. Writes
// of one command are committed when the command ends: statements outside an
// explicit Transaction commit at once.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "data/location.h"

namespace veltran {

struct Credentials {
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens both connections at `location`. Throws DbError; a file that another
    // process holds embedded gives a Turkish explanation instead of the engine text.
    void open(const DatabaseLocation& location, const Credentials& credentials);
    // Re-points the main connection (login on a client workstation). Throws DbError.
    void repointMain(const DatabaseLocation& location);
    void close();

    bool isOpen() const;
    QSqlDatabase main() const;
    QSqlDatabase local() const;
    const DatabaseLocation& mainLocation() const { return mainLocation_; }
    const DatabaseLocation& localLocation() const { return localLocation_; }
    const Credentials& credentials() const { return credentials_; }

    // Opens an extra connection of its own at `location` (tests, copying a
    // club database). The caller removes it with QSqlDatabase::removeDatabase.
    static QSqlDatabase openConnection(const QString& connectionName,
                                       const DatabaseLocation& location,
                                       const Credentials& credentials);

    // The Turkish text shown when an embedded file is held by another process.
    static QString inUseMessage(const DatabaseLocation& location);

private:
    QString mainName_;
    QString localName_;
    DatabaseLocation mainLocation_;
    DatabaseLocation localLocation_;
    Credentials credentials_;
};

}  // namespace veltran
