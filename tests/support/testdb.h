// A fresh embedded club database for one test, in its own temporary folder.
#pragma once

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

#include "data/database.h"
#include "data/schema/ddl.h"

namespace veltran::test {

Credentials testCredentials();

class TestDatabase {
public:
    explicit TestDatabase(const schema::DdlOptions& options = {});
    QSqlDatabase main() const { return database_.main(); }
    Database& database() { return database_; }
    QString path() const { return location_.path; }
    QString folder() const { return dir_.path(); }
    const DatabaseLocation& location() const { return location_; }

private:
    QTemporaryDir dir_;
    DatabaseLocation location_;
    Database database_;
};

}  // namespace veltran::test
