// The polling timer of the main window and the terminal row it reads.
//
// Every tick runs the pass of RunState::terminalFamily (1: the ZK pass with the
// current row, 2: the SMACKBIO pass, anything else: nothing) and then derives
// the family again by the timer rule from the current row. A pass re-reads
// BAGLANTI and leaves the last row current, so with several rows the last row's
// family is the one polled from the second tick on; with no row the timer rule
// reads an empty marker and gives the SMACKBIO family, whose pass finds nothing.
//
// A pass may show a message box, whose event loop delivers further ticks while
// the pass is still running; those ticks do nothing (also no derivation, which
// would un-pause the family the pass set to 0).
//
// The interval is 1000 ms; the first opening of the member screen switches it
// to 2000 ms for the rest of the run and polls once at once.
#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

#include "access/connections.h"
#include "access/passes.h"
#include "access/terminalentries.h"
#include "shell/family.h"

namespace veltran {
class Database;
class Dialogs;
struct RunState;
}  // namespace veltran

namespace veltran::access {

class PollScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kInterval = 1000;
    static constexpr int kMemberScreenInterval = 2000;

    // Database errors of a tick are shown through `dialogs`; the next tick
    // goes on. Everything passed in must outlive the scheduler.
    PollScheduler(Database& database, RunState& state, PassRunner& passes, Dialogs& dialogs,
                  QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    QTimer& timer() { return timer_; }

    // One tick as the timer runs it; tests drive it directly.
    void tick();
    // The member screen was opened: 2000 ms from now on, the timer running,
    // and the pass of the current family once at once (no derivation after it).
    void memberScreenOpened();
    bool passRunning() const { return running_; }

    // The terminal row that is current: the ZK pass reads its reader type, the
    // family rules its marker. Set by the status grid's selection, by connect
    // all (the last row) and by the main-window start (the first row).
    const std::optional<TerminalEntry>& currentRow() const { return current_; }
    void setCurrentRow(std::optional<TerminalEntry> row);
    // The same, for the main window's family rules after a command.
    std::optional<shell::TerminalRow> currentTerminalRow() const;

    // Connect all terminals: every row connected, BAGLANTI read again, the last
    // row current and the family by the timer rule. Throws DbError.
    ConnectReport connectAll(TerminalInstances& instances);
    // connectAll(), then the family by the opener rule from the (last) row: the
    // main window after the terminal settings screen closed. Throws DbError.
    ConnectReport reconnect(TerminalInstances& instances);
    // Main-window start: the first BAGLANTI row current, the family by the
    // opener rule (an unknown marker or an empty table leaves it). Throws DbError.
    void startAtFirstRow();
    // The opener rule on the current row.
    void deriveOpenerFamily();

signals:
    // Another row (or none) became current; the status grid follows.
    void currentRowChanged();
    // A pass ran and the last row is current again.
    void passFinished();

private:
    bool runPass();
    void reportError(const QString& text);

    Database& database_;
    RunState& state_;
    PassRunner& passes_;
    Dialogs& dialogs_;
    QTimer timer_;
    std::optional<TerminalEntry> current_;
    bool running_ = false;
};

}  // namespace veltran::access
