// A club database for one shell test, the installation settings beside it
// (data folder = the database's folder) and a run state.
#pragma once

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "data/runstate.h"
#include "data/settings.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

namespace veltran::test {

struct ShellFixture {
    TestDatabase db;
    // Must follow `db`, whose folder is needed to build the path.
    Settings settings{db.folder() + "/veltran.conf"};
    RunState state;

    ShellFixture() { settings.overrideDataDir(db.folder()); }

    void addClub(int key, const QString& title, const QString& server = {}, const QString& email = {}) {
        // Clubs go into the local database, while operators and terminals go into main(). An empty
        // `server` is bound as a typed null, so REGISTER holds NULL and not an empty text.
        exec(db.database().local(),
             "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, REGISTER, EMAIL) VALUES (?, ?, ?, ?)",
             {static_cast<double>(key), title, server.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : server,
              email});
    }
    // `password` is a QVariant so that a test can also store NULL.
    void addOperator(int key, const QString& user, const QVariant& password, const QString& first = "Ad",
                     const QString& last = "Soyad") {
        exec(db.main(), "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) VALUES (?, ?, ?, ?, ?)",
             {key, user, password, first, last});
    }
};

// A table name cannot be bound as a parameter, so it is joined into the statement and must be a
// plain identifier.
inline int countRows(const QSqlDatabase& db, const QString& table) {
    return scalar(db, "SELECT COUNT(*) FROM " + table).toInt();
}

}  // namespace veltran::test
