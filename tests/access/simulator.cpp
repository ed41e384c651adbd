/*
 * Runs the veltran-terminal program as a child process, either once to its end to collect its exit
 * code and output, or as a server that lives as long as its SimulatorProcess object. Starting a
 * server blocks until the child prints the port it listens on, so check started() before using
 * port() or target().
 */
#include "tests/access/simulator.h"

#include <QDeadlineTimer>

#include "data/childprocess.h"

namespace veltran::test {

CliResult runTerminalCli(const QStringList& args) {
    QProcess p;
    keepOwnFilesFromChild(p);
    p.start(QStringLiteral(VELTRAN_TERMINAL_PATH), args);
    CliResult r;
    if (!p.waitForFinished(20000)) {
        // A timeout returns the untouched result, so exitCode is -1, as after a crash.
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

SimulatorProcess::SimulatorProcess(const QString& family, const QString& address, int port)
    : address_(address) {
    keepOwnFilesFromChild(process_);
    process_.start(QStringLiteral(VELTRAN_TERMINAL_PATH),
                   {"serve", "--family", family, "--address", address, "--port", QString::number(port),
                    "--name", "Deneme"});
    // The simulator prints "Terminal hazır: FAMILY ADDRESS:PORT" once it listens.
    QDeadlineTimer deadline(10000);
    // Stops early when the child has ended; port_ then stays 0 and started() is false.
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        if (process_.canReadLine()) {
            QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("Terminal hazır:"))) {
                port_ = line.section(u':', -1).toInt();
                return;
            }
        } else {
            process_.waitForReadyRead(200);
        }
    }
}

SimulatorProcess::~SimulatorProcess() {
    process_.kill();
    process_.waitForFinished(5000);
}

}  // namespace veltran::test
