// A consistent copy of a club database made by the engine's service manager:
// a backup, which reads the whole database in one snapshot transaction (rows
// that other connections write meanwhile are either wholly in it or not at
// all), restored into a new file. The service runs inside this process for a
// local file (the engine is embedded here, so no second process has to open
// a file this program holds) and inside the server for a server location.
#pragma once

#include <QString>

#include "data/database.h"

namespace veltran::shell {

// Copies `source` into the new file `targetPath`, using `workFile` for the
// intermediate backup; both paths are on the machine that holds `source` (this
// one for a local file, the server for a server location). The target must not
// exist: the restore refuses an existing file and never replaces it. The
// caller removes the work file when it can reach it. Throws DbError with the
// engine's text.
void copyDatabase(const DatabaseLocation& source, const QString& targetPath, const QString& workFile,
                  const Credentials& credentials);

}  // namespace veltran::shell
