/*
 * Creates the sixteen adapters up front and hands out references by 1-based number; the SMACKBIO
 * ones are all built on sbConnections_.
 */
#include "access/terminalbank.h"

#include <stdexcept>

namespace veltran::access {

TerminalBank::TerminalBank(terminal::TerminalNetwork& network) : network_(network), sbConnections_(network) {
    for (auto& instance : zk_) instance = std::make_unique<terminal::NetworkZkTerminal>(network);
    for (auto& instance : sb_) instance = std::make_unique<terminal::NetworkSbTerminal>(sbConnections_);
}

namespace {
// Slots 1 to 8 become indexes 0 to 7; 0 or 9 throws, so the passes check polledSlot() first.
size_t index(int slot) {
    if (slot < 1 || slot > TerminalBank::kSlots) throw std::out_of_range("terminal slot out of range");
    return static_cast<size_t>(slot - 1);
}
}  // namespace

terminal::ZkTerminal& TerminalBank::zk(int slot) { return *zk_[index(slot)]; }
terminal::SbTerminal& TerminalBank::sb(int instance) { return *sb_[index(instance)]; }

}  // namespace veltran::access
