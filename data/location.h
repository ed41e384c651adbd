// Where a club database lives: a local file, opened by the engine inside the
// process, or a path on a Firebird server given as "host[/port]:path".
#pragma once

#include <QString>

namespace veltran {

struct DatabaseLocation {
    QString host;   // empty for a local file
    int port = 0;   // 0 = the server's default port
    QString path;   // file path (on the server for a remote location)

    bool isRemote() const { return !host.isEmpty(); }
    // The name the Firebird client understands: a path, "host:path" or "host/port:path".
    QString connectString() const;

    static DatabaseLocation parse(const QString& text);
    static DatabaseLocation onServer(const QString& server, const QString& path);
};

// Chooses the engine's lock folder before the first connection, so that
// every process of this user that opens a file embedded uses the same one
// and the engine can refuse a second process instead of letting two engines
// write to one file. Call once at the top of main().
void prepareEmbeddedEngine();

}  // namespace veltran
