/*
 * Starts the test server through a shell script on the first request and keeps the address it
 * prints for later calls in the same process.
 */
#include "tests/support/testserver.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace veltran::test {

namespace {

QString address;

QString rootFolder() {
    return QStringLiteral(VELTRAN_BINARY_DIR "/fbserver-root");
}

QString script() { return QStringLiteral(VELTRAN_SOURCE_DIR "/scripts/fbserver.sh"); }

}  // namespace

QString testServerAddress() {
    if (!address.isEmpty()) return address;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables point Firebird at its root and lock folders; the script would otherwise
    // inherit the test process's own values.
    env.remove(QStringLiteral("FIREBIRD"));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("bash"), {script(), QStringLiteral("start"), QStringLiteral("--root"), rootFolder()});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        throw std::runtime_error("test server did not start: " +
                                 process.readAllStandardError().toStdString());
    }
    // The address is the last line, so earlier output does no harm. Without the trim, a final
    // newline would make the last piece empty.
    address = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last();
    return address;
}

QString serverFileFolder() {
    const QString folder = QStringLiteral(VELTRAN_BINARY_DIR "/fbserver-files");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace veltran::test
