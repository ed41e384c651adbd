/*
 * Connects callers to in-memory TerminalState objects by address and port. Each open link shares
 * an "alive" flag with the network, so removing a terminal also silences links opened earlier.
 */
#include "access/terminal/fakenetwork.h"

#include "access/terminal/service.h"

namespace veltran::access::terminal {

namespace {

class FakeLink final : public TerminalLink {
public:
    FakeLink(TerminalState& state, const Clock& clock, std::shared_ptr<bool> alive)
        : state_(state), clock_(clock), alive_(std::move(alive)) {}

    std::optional<Reply> call(const QStringList& request) override {
        // Checked before state_ is used, so a link to a removed terminal does not touch its state.
        if (!*alive_) return std::nullopt;
        // Through the wire format, so that text the encoding would damage
        // shows up in tests too.
        return handleRequest(state_, decodeLine(encodeLine(request)), clock_.now());
    }

private:
    TerminalState& state_;
    const Clock& clock_;
    std::shared_ptr<bool> alive_;
};

}  // namespace

void FakeTerminalNetwork::add(const QString& address, int port, TerminalState& state) {
    // Registering an address again ends the links to the previous state; new links get a fresh
    // flag.
    remove(address, port);
    terminals_[{address, port}] = &state;
    alive_[{address, port}] = std::make_shared<bool>(true);
}

void FakeTerminalNetwork::remove(const QString& address, int port) {
    auto it = alive_.find({address, port});
    // Cleared before the erase, because erasing drops only the map's share of the flag.
    if (it != alive_.end()) *it->second = false;
    alive_.erase({address, port});
    terminals_.erase({address, port});
}

std::unique_ptr<TerminalLink> FakeTerminalNetwork::open(const QString& address, int port) {
    auto it = terminals_.find({address, port});
    if (it == terminals_.end()) return nullptr;
    return std::make_unique<FakeLink>(*it->second, clock_, alive_[{address, port}]);
}

}  // namespace veltran::access::terminal
