// A `veltran-terminal serve` child process for the tests of the real TCP
// adapters and of the command line.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace veltran::test {

struct CliResult {
    int exitCode = -1;
    QString out, err;
};

// Runs veltran-terminal with the arguments and waits for it to end.
CliResult runTerminalCli(const QStringList& args);

class SimulatorProcess {
public:
    // Starts a terminal of the family on the address; port 0 lets the
    // simulator choose a free one, which port() then tells.
    SimulatorProcess(const QString& family, const QString& address = "127.0.0.1", int port = 0);
    ~SimulatorProcess();

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    const QString& address() const { return address_; }
    QStringList target() const { return {"--address", address_, "--port", QString::number(port_)}; }

private:
    QProcess process_;
    QString address_;
    int port_ = 0;
};

}  // namespace veltran::test
