/*
 * Drives the terminal passes from a timer and keeps the current terminal row and the polled family
 * in step. A tick runs the pass for RunState::terminalFamily, makes the last table row current and
 * then derives the family for the next tick from that row's marker. The row must therefore be set
 * before any family rule is applied, here and in the connect methods. running_ keeps a second pass
 * from starting inside the first.
 */
#include "access/polltimer.h"

#include <exception>

#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"

namespace veltran::access {

namespace {

// Marks a pass (or the error box after it) as running for the scope.
class RunningGuard {
public:
    explicit RunningGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Runs on every way out, exceptions included. It sets false instead of the former value, so
    // guards must not be nested: callers test the flag before they create one.
    ~RunningGuard() { flag_ = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& flag_;
};

QString markerOf(const std::optional<TerminalEntry>& row) { return row ? row->marker : QString(); }

std::optional<TerminalEntry> lastOf(const std::vector<TerminalEntry>& entries) {
    if (entries.empty()) return std::nullopt;
    return entries.back();
}

bool sameRow(const std::optional<TerminalEntry>& a, const std::optional<TerminalEntry>& b) {
    // Two missing rows count as the same. Rows are compared by slot alone, so a new marker or
    // reader type in the same slot is not a change of row.
    if (a.has_value() != b.has_value()) return false;
    return !a || a->slot == b->slot;
}

}  // namespace

PollScheduler::PollScheduler(Database& database, RunState& state, PassRunner& passes, Dialogs& dialogs,
                             QObject* parent)
    : QObject(parent), database_(database), state_(state), passes_(passes), dialogs_(dialogs) {
    timer_.setInterval(kInterval);
    connect(&timer_, &QTimer::timeout, this, &PollScheduler::tick);
}

void PollScheduler::start() { timer_.start(); }
void PollScheduler::stop() { timer_.stop(); }

void PollScheduler::setCurrentRow(std::optional<TerminalEntry> row) {
    // Compared before the move empties `row`. The new value is stored even for the same slot, so
    // fresh marker and reader data arrive without a signal, and a slot of the signal already sees
    // the new row.
    const bool changed = !sameRow(current_, row);
    current_ = std::move(row);
    if (changed) emit currentRowChanged();
}

std::optional<shell::TerminalRow> PollScheduler::currentTerminalRow() const {
    if (!current_) return std::nullopt;
    return shell::TerminalRow{current_->marker, current_->readerType};
}

void PollScheduler::reportError(const QString& text) { dialogs_.error(text); }

// The pass of the current family; true when one ran. Afterwards the last row is
// current, as the pass went through BAGLANTI to its end.
bool PollScheduler::runPass() {
    switch (state_.terminalFamily) {
        case 1: passes_.runZkPass(current_); break;
        case 2: passes_.runSbPass(); break;
        default: return false;
    }
    // A DbError from this read leaves the previous row current and skips passFinished().
    setCurrentRow(lastOf(readTerminalEntries(database_.main())));
    emit passFinished();
    return true;
}

void PollScheduler::tick() {
    // Must come before the guard, whose destructor would otherwise clear the flag of the pass
    // still running further up the stack.
    if (running_) return;
    const RunningGuard guard(running_);
    try {
        runPass();
    } catch (const DbError& error) {
        // The guard is still alive here, so ticks delivered while the error box is open return at
        // once.
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
    // Also after a failed pass, so that polling goes on at the next tick.
    state_.terminalFamily = shell::timerFamily(markerOf(current_));
}

void PollScheduler::memberScreenOpened() {
    timer_.setInterval(kMemberScreenInterval);
    // Started before the pass, so polling goes on at the new interval even when the pass fails or
    // is skipped because another one is running.
    timer_.start();
    if (running_) return;
    const RunningGuard guard(running_);
    try {
        runPass();
    } catch (const DbError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
}

ConnectReport PollScheduler::connectAll(TerminalInstances& instances) {
    // When this throws, the current row and the family stay as they were.
    ConnectReport report = connectAllTerminals(database_.main(), instances);
    setCurrentRow(lastOf(report.entries));
    state_.terminalFamily = shell::timerFamily(markerOf(current_));
    return report;
}

ConnectReport PollScheduler::reconnect(TerminalInstances& instances) {
    ConnectReport report = connectAll(instances);
    // connectAll() has just set the family by the timer rule, and that is the value the opener
    // rule receives as the present family.
    deriveOpenerFamily();
    return report;
}

void PollScheduler::startAtFirstRow() {
    const std::vector<TerminalEntry> entries = readTerminalEntries(database_.main());
    setCurrentRow(entries.empty() ? std::nullopt : std::optional<TerminalEntry>(entries.front()));
    deriveOpenerFamily();
}

void PollScheduler::deriveOpenerFamily() {
    state_.terminalFamily = shell::openerFamily(markerOf(current_), state_.terminalFamily);
}

}  // namespace veltran::access
