// An in-process terminal network for tests: terminals are TerminalState
// objects registered under an address and port; an address nobody
// registered does not connect. Requests are answered by the simulator's own
// request handler, so the fake behaves as the simulator does.
#pragma once

#include <map>
#include <utility>

#include "access/terminal/protocol.h"
#include "access/terminal/terminalstate.h"
#include "data/clock.h"

namespace veltran::access::terminal {

class FakeTerminalNetwork final : public TerminalNetwork {
public:
    explicit FakeTerminalNetwork(const Clock& clock) : clock_(clock) {}

    // The state stays owned by the caller and must outlive the links.
    void add(const QString& address, int port, TerminalState& state);
    void remove(const QString& address, int port);  // the terminal stops answering
    std::unique_ptr<TerminalLink> open(const QString& address, int port) override;

private:
    const Clock& clock_;
    std::map<std::pair<QString, int>, TerminalState*> terminals_;
    std::map<std::pair<QString, int>, std::shared_ptr<bool>> alive_;
};

}  // namespace veltran::access::terminal
