// What the polling of the terminals talks to. The ZK and SMACKBIO passes
// (one run reads every new record of the terminals of one family) implement
// PassRunner; the poll timer calls it. The passes report to a PassListener:
// the main window's monitor (message box, re-read, member panel) or the
// headless turnstile service (standard output and log).
#pragma once

#include <QString>
#include <optional>

#include "access/terminalentries.h"

namespace veltran::access {

class PassListener {
public:
    virtual ~PassListener() = default;
    // A record whose user number matches no member (or is not a whole
    // number). A window shows " Numaralı Parmak Yazılımda Tanımlı Değil!" in
    // a message box and returns when the operator closed it; the poll timer
    // starts no other pass meanwhile.
    virtual void unknownUser(const QString& userNumber) = 0;
    // A passage row was committed (SIRAKOD, member KART.SIRA): the monitor
    // re-reads, makes the row current, refreshes the member panel.
    virtual void passageStored(int rowKey, int memberKey) = 0;
};

class PassRunner {
public:
    virtual ~PassRunner() = default;
    // The ZK pass; `current` is the BAGLANTI row that was current when the
    // tick came (its reader type decides whether the pass reads anything).
    virtual void runZkPass(const std::optional<TerminalEntry>& current) = 0;
    virtual void runSbPass() = 0;
};

}  // namespace veltran::access
