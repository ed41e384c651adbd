// A Firebird server on 127.0.0.1 for the tests that need several processes
// or database events between connections. Started on first use by the
// project's own script (starting is idempotent); the test run stops it.
#pragma once

#include <QString>

namespace veltran::test {

// "127.0.0.1/PORT"; fails the calling test when the server cannot be started.
QString testServerAddress();

// Folder the server may open files in.
QString serverFileFolder();

}  // namespace veltran::test
