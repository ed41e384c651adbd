// The two turnstile passes (PassRunner): one run reads every new record of
// the terminals of one family, turns each record of a known member into a
// passage row with its verdict and signals the terminal.
//
// ZK pass: only when the current terminal row reads fingers ("Parmak İzi
// Okuyucu"); for every row of slots 1 to 8 through ZK instance n and the
// slot's machine number: fetch the log (a terminal that cannot be read is
// passed over), pass over card-reader rows, read the fetched records, write
// them to the journal, clear the log, then each record:
// an empty user number or a verification value of 180000 or more is
// skipped; the member is looked up; admission in the ZK order; the signals
// before the row is stored:
//   approved ordinary member: voice 0, gate (n,0) (n,1)
//   refused ordinary member:  voice 2, gate (n,0)
//   "Yönetici" (SUNIZIT "True"): gate (n,0) (n,1) (n,0)
//   exit-only terminal: the verdict becomes "Çıkış Onaylandı Teşekkürler",
//                       gate (n,0) (n,1) (n,0)
// ("approved" is the verdict before the exit-only rule).
//
// SMACKBIO pass: every row of slots 1 to 8 with machine number n; fetch,
// pass over card-reader rows; a user number below 1 is skipped; admission
// in the SMACKBIO order (debt check and exit-only rule included); after the
// row is stored the door is released, door (n,2) (n,1) (n,2), for an
// approval or when the club's CEP is "True", else door (n,2) alone.
//
// For every stored row: the backup line, (SMACKBIO: the door signals,) the
// listener's passageStored, then the web post, last, so that a slow or
// unreachable web address never holds the gate. A user number that is no whole number or matches no member
// is told to the listener's unknownUser and writes nothing. A failing backup
// line or web post is told to the warning callback; the row stays and the
// pass goes on. A database error ends the pass (DbError is thrown to the
// caller); the records not yet stored stay in the pass journal
// (passjournal.h) and are stored first by the next pass, without signals
// (the member who presented them is no longer waiting at the gate) and
// judged with the record's own date as "today".
//
// Each record costs one database transaction: the member lookup, the
// admission reads and the row with its journal mark share it (see
// passagestore.h); the club's switches are read once per pass.
//
// RunState::terminalFamily is 0 while a pass runs and 1 (ZK) or 2
// (SMACKBIO) when it ends, also when it ends on an error.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "access/admission.h"
#include "access/passage.h"
#include "access/passes.h"
#include "access/passjournal.h"
#include "access/terminalbank.h"
#include "access/webpost.h"
#include "data/clock.h"
#include "data/database.h"
#include "data/http.h"
#include "data/runstate.h"

namespace veltran::access {

struct TurnstileOptions {
    int webPostTimeoutMs = kWebPostTimeoutMs;
    // Failures that do not stop the pass (backup file, web post, journal).
    // Empty: qWarning.
    std::function<void(const QString&)> warn;
    // Asked before every terminal and every record: true ends the pass
    // there (a service that was told to stop). Records fetched but not yet
    // handled stay in the journal for the next run.
    std::function<bool()> stopRequested;
    // For tests: runs right after a passage row was committed, before its
    // journal entry is closed (a throw here stands for a crash).
    std::function<void()> afterCommit;
};

class TurnstilePasses final : public PassRunner {
public:
    // `dataDir` holds Yedek/yedek.txt and the journal folder Gunluk/.
    TurnstilePasses(Database& database, TerminalBank& terminals, RunState& state, PassListener& listener,
                    const Clock& clock, HttpClient& http, QString dataDir, TurnstileOptions options = {});

    void runZkPass(const std::optional<TerminalEntry>& current) override;
    void runSbPass() override;

private:
    // Reads the club's switches and returns the terminal rows.
    std::vector<TerminalEntry> prepare();
    void replayJournal();
    void pollZk(const TerminalEntry& entry);
    void pollSb(const TerminalEntry& entry);
    void handle(JournalBatch& batch, size_t index, bool live);
    void zkSignals(int slot, bool approved, bool manager, bool exitOnly);
    void sbSignals(int slot, bool release);
    void close(JournalBatch& batch, size_t index);
    void warn(const QString& text) const;
    bool stopping() const { return options_.stopRequested && options_.stopRequested(); }

    Database& database_;
    TerminalBank& terminals_;
    RunState& state_;
    PassListener& listener_;
    const Clock& clock_;
    HttpClient& http_;
    QString dataDir_;
    TurnstileOptions options_;
    PassJournal journal_;

    QString preparedFor_;            // the database the support table was checked in
    PassageLayout layout_;
    ClubPassSettings club_;          // read at the start of every pass
    ClubSwitches switches_;          // the same
    std::vector<JournalBatch> uncleared_;  // ZK fetches whose clear was not confirmed
};

}  // namespace veltran::access
