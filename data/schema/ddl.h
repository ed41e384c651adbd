// Statement text for the layout in schema.h and the creation of a new
// database file with the whole layout.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/database.h"
#include "data/schema/schema.h"

namespace veltran::schema {

struct DdlOptions {
    // Older databases keep amounts as single-precision FLOAT; tests build such
    // files to prove the program still works on them.
    bool floatAmounts = false;
    // Leaves out what the schema upgrade adds (tests of the upgrade).
    bool oldLayout = false;
};

// "VARCHAR(25) CHARACTER SET WIN1254 COLLATE PXW_TURK", "DOUBLE PRECISION", ...
QString columnType(const Column& column, const DdlOptions& options = {});
QString createTableSql(const Table& table, const DdlOptions& options = {});
QStringList createIndexSql(const Table& table);
// The after-insert trigger on ISLEM that posts "KAYIT_DEGISTI".
QString movementTriggerSql();

// Creates every table, index and the movement trigger on an open, empty database.
void createLayout(const QSqlDatabase& db, const DdlOptions& options = {});

// Creates the database file at `location` (through the Firebird client, since
// the Qt driver cannot create one) and then its layout. Refuses an existing file.
// Throws DbError.
void createDatabase(const DatabaseLocation& location, const Credentials& credentials,
                    const DdlOptions& options = {});

// Creates an empty database file (no tables). Throws DbError.
void createEmptyDatabaseFile(const DatabaseLocation& location, const Credentials& credentials);

}  // namespace veltran::schema
