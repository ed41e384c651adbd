/*
 * Makes a database file in a temporary folder and opens it with the test credentials; an unusable
 * folder throws before creation starts, and creation must come before opening.
 */
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include "data/dberror.h"

namespace veltran::test {

Credentials testCredentials() { return Credentials{QStringLiteral("SYSDBA"), QStringLiteral("masterkey")}; }

TestDatabase::TestDatabase(const schema::DdlOptions& options) {
    if (!dir_.isValid()) throw DbError(QStringLiteral("temporary folder could not be made"));
    location_.path = dir_.filePath(QStringLiteral("MAVIKO.GDB"));
    schema::createDatabase(location_, testCredentials(), options);
    database_.open(location_, testCredentials());
}

}  // namespace veltran::test
