// The terminal adapter instances of a workstation (or of the headless
// turnstile service): eight ZK instances, one per terminal slot, and eight
// SMACKBIO instances sharing one set of connections keyed by machine number.
#pragma once

#include <array>
#include <memory>

#include "access/terminal/networksb.h"
#include "access/terminal/networkzk.h"

namespace veltran::access {

class TerminalBank {
public:
    static constexpr int kSlots = 8;

    // The network stays owned by the caller (TcpTerminalNetwork in the
    // programs, FakeTerminalNetwork in tests) and must outlive the bank.
    explicit TerminalBank(terminal::TerminalNetwork& network);

    // Slot / instance 1 to 8.
    terminal::ZkTerminal& zk(int slot);
    terminal::SbTerminal& sb(int instance);
    terminal::SbConnections& sbConnections() { return sbConnections_; }
    terminal::TerminalNetwork& network() { return network_; }

private:
    terminal::TerminalNetwork& network_;
    terminal::SbConnections sbConnections_;
    std::array<std::unique_ptr<terminal::NetworkZkTerminal>, kSlots> zk_;
    std::array<std::unique_ptr<terminal::NetworkSbTerminal>, kSlots> sb_;
};

}  // namespace veltran::access
