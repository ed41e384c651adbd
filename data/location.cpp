/*
 * Converts between location text and its host, port and path parts, and picks a lock folder for
 * the embedded engine. parse() and connectString() mirror each other, and an empty host is what
 * marks a local file. prepareEmbeddedEngine() works through the process environment, so it has to
 * run before the engine reads it.
 */
#include "data/location.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

namespace veltran {

QString DatabaseLocation::connectString() const {
    if (!isRemote()) return path;
    QString result = host;
    if (port > 0) result += QLatin1Char('/') + QString::number(port);
    return result + QLatin1Char(':') + path;
}

DatabaseLocation DatabaseLocation::parse(const QString& text) {
    // "srv/3051:/data/a.fdb" yields host srv, port 3051 and path /data/a.fdb. "/data/a.fdb" does
    // not match, as a host cannot contain a slash, and stays a local path.
    static const QRegularExpression remote(QStringLiteral("^([^/:\\\\]+)(?:/([0-9]+))?:(.+)$"));
    DatabaseLocation location;
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = remote.match(trimmed);
    if (match.hasMatch()) {
        location.host = match.captured(1);
        // Without a port the capture is empty and toInt() gives 0, the value for the default port.
        location.port = match.captured(2).toInt();
        location.path = match.captured(3);
    } else {
        location.path = trimmed;
    }
    return location;
}

DatabaseLocation DatabaseLocation::onServer(const QString& server, const QString& path) {
    DatabaseLocation location = parse(server.trimmed() + QLatin1Char(':') + path);
    if (!location.isRemote()) location.host = server.trimmed();
    return location;
}

void prepareEmbeddedEngine() {
    // A folder already set in the environment wins.
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK")) return;
    // The engine's default lock folder works when this user may write it.
    const QFileInfo standard(QStringLiteral("/tmp/firebird"));
    if (!standard.exists() || (standard.isDir() && standard.isWritable())) return;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    // The user id gives each user a separate folder, even when the fallback is the shared
    // temporary directory.
    const QString folder =
        runtime + QStringLiteral("/veltran-firebird-lock-") + QString::number(getuid());
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

}  // namespace veltran
