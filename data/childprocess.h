// Programs this one starts (the mail program, helper tools) must not inherit
// its open files: the embedded Firebird engine opens the database and its lock
// files without close-on-exec, and while a child holds them (a mail program
// may stay open long after) the file counts as in use by another engine and
// the next start of the program is refused.
#pragma once

class QProcess;

namespace veltran {

// Marks every descriptor above standard error close-on-exec in the child,
// between fork and exec. Call before QProcess::start.
void keepOwnFilesFromChild(QProcess& process);

}  // namespace veltran
