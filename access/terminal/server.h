// Serves one emulated terminal on a TCP address and port (the simulator
// program): every connection may send requests, each answered in order.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include "access/terminal/terminalstate.h"
#include "data/clock.h"

namespace veltran::access::terminal {

class TerminalServer final : public QObject {
public:
    TerminalServer(TerminalState& state, const Clock& clock, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port);
    QString errorText() const;  // why listen() failed, in Turkish
    quint16 port() const { return server_.serverPort(); }

private:
    void accept();

    TerminalState& state_;
    const Clock& clock_;
    QTcpServer server_;
};

}  // namespace veltran::access::terminal
