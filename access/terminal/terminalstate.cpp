/*
 * Keeps the users, the log and the received signals of one emulated terminal in memory. Reads go
 * through user(), which never adds anything, and writes through userFor(), which creates a missing
 * user. The family decides how the log is handed out, and fetched_ marks how much of it has been
 * delivered, so it must never exceed the log's size.
 */
#include "access/terminal/terminalstate.h"

#include <algorithm>

#include "data/clock.h"

namespace veltran::access::terminal {

// These names are sent in the HELLO reply and compared on connecting, and parseFamily accepts
// exactly the same spellings.
QString familyName(Family family) {
    return family == Family::Zk ? QStringLiteral("zk") : QStringLiteral("smackbio");
}

std::optional<Family> parseFamily(const QString& text) {
    if (text == QLatin1String("zk")) return Family::Zk;
    if (text == QLatin1String("smackbio")) return Family::Smackbio;
    return std::nullopt;
}

int defaultPort(Family family) { return family == Family::Zk ? 4370 : 5005; }

TerminalState::TerminalState(Family family, QString name, int machine)
    : family_(family), name_(std::move(name)), machine_(machine) {}

void TerminalState::present(const QString& user, int inout, int verify, const QDateTime& at) {
    LogRecord record;
    record.user = user;
    record.inout = inout;
    record.verify = verify;
    record.at = at;
    record.machine = machine_;
    // An unknown user is still logged, with the record's default enroll machine.
    if (const TerminalUser* known = this->user(user)) record.enrollMachine = known->enrollMachine;
    log_.push_back(record);
}

// Zk returns the whole log every time. The other family returns what was added since the last
// fetch: with five records and fetched_ at 3 it returns two, and none on the next call.
std::vector<LogRecord> TerminalState::fetchLog() {
    if (family_ == Family::Zk) return log_;
    std::vector<LogRecord> fresh(log_.begin() + static_cast<std::ptrdiff_t>(fetched_), log_.end());
    fetched_ = log_.size();
    return fresh;
}

void TerminalState::recordSignal(const QString& text) {
    signals_.append(text);
    // One time is added per signal, so both lists share an index. Without a clock the entry is an
    // invalid time, which keeps them aligned.
    signalTimes_.push_back(signalClock_ ? signalClock_->now() : QDateTime());
}

void TerminalState::clearLog() {
    log_.clear();
    // Without this reset the next fetch would start beyond the end of the emptied log.
    fetched_ = 0;
}

// Returns null for an unknown number. The pointer leads into users_, so do not keep it across an
// addition or removal.
const TerminalUser* TerminalState::user(const QString& number) const {
    auto it = std::find_if(users_.begin(), users_.end(),
                           [&](const TerminalUser& u) { return u.number == number; });
    return it == users_.end() ? nullptr : &*it;
}

TerminalUser& TerminalState::userFor(const QString& number) {
    auto it = std::find_if(users_.begin(), users_.end(),
                           [&](const TerminalUser& u) { return u.number == number; });
    if (it != users_.end()) return *it;
    TerminalUser fresh;
    fresh.number = number;
    // A user created here counts as enrolled on this terminal until a command sets another
    // machine.
    fresh.enrollMachine = machine_;
    users_.push_back(fresh);
    return users_.back();
}

bool TerminalState::removeUser(const QString& number) {
    auto it = std::find_if(users_.begin(), users_.end(),
                           [&](const TerminalUser& u) { return u.number == number; });
    if (it == users_.end()) return false;
    users_.erase(it);
    return true;
}

void TerminalState::clearAll() {
    users_.clear();
    // Goes through clearLog() so that fetched_ is reset as well. Recorded signals are kept.
    clearLog();
}

}  // namespace veltran::access::terminal
