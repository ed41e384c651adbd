/*
 * Turns the attendance records of the terminals into passage rows, gate or door signals and web
 * posts. Both passes take the same path: prepare() reads settings and terminal rows,
 * replayJournal() finishes records an earlier pass left open, then each terminal's log is fetched
 * into a journal batch whose records go through handle() one by one. A record is marked done in
 * the journal only after it was dealt with, so a stop or a database error leaves the rest for the
 * next pass. handle() relies on the members prepare() fills, so prepare() must come first.
 */
#include "access/turnstile.h"

#include <QtGlobal>
#include <algorithm>

#include "access/admission.h"
#include "access/passagestore.h"
#include "data/dberror.h"
#include "data/sql.h"

namespace veltran::access {

namespace {

constexpr int kZkVerifyLimit = 180000;

// terminalFamily is 0 while the pass runs and the family's value at its end.
class FamilyGuard {
public:
    FamilyGuard(RunState& state, int family) : state_(state), family_(family) { state_.terminalFamily = 0; }
    // Runs on an early return and on a thrown DbError too, so the 0 never outlasts the pass.
    ~FamilyGuard() { state_.terminalFamily = family_; }
    FamilyGuard(const FamilyGuard&) = delete;
    FamilyGuard& operator=(const FamilyGuard&) = delete;

private:
    RunState& state_;
    int family_;
};

// An impossible date such as month 13 or day 0 gives an invalid QDateTime, which both poll methods
// test for.
QDateTime recordTime(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

}  // namespace

// journal_ is built from the member dataDir_, as the parameter has been moved from by then;
// dataDir_ must therefore stay declared before journal_.
TurnstilePasses::TurnstilePasses(Database& database, TerminalBank& terminals, RunState& state,
                                 PassListener& listener, const Clock& clock, HttpClient& http, QString dataDir,
                                 TurnstileOptions options)
    : database_(database),
      terminals_(terminals),
      state_(state),
      listener_(listener),
      clock_(clock),
      http_(http),
      dataDir_(std::move(dataDir)),
      options_(std::move(options)),
      journal_(PassJournal::folderFor(dataDir_)) {}

void TurnstilePasses::warn(const QString& text) const {
    if (options_.warn) {
        options_.warn(text);
    } else {
        qWarning("%s", qUtf8Printable(text));
    }
}

// The mark table and layout are handled once per database name, while the club settings are read
// on every pass. preparedFor_ is set last, so a throw on the way makes the next pass start over.
std::vector<TerminalEntry> TurnstilePasses::prepare() {
    const QSqlDatabase db = database_.main();
    if (preparedFor_ != db.databaseName()) {
        ensurePassageMarks(db);
        forgetPassageMarks(db, clock_.now().addDays(-kPassageMarkDays));
        layout_ = readPassageLayout(db);
        preparedFor_ = db.databaseName();
    }
    // One transaction for the reads of the pass (each one costs page writes).
    Transaction reads(db);
    club_ = readClubPassSettings(db, state_.companyKey);
    switches_ = readClubSwitches(db, state_.companyKey);
    std::vector<TerminalEntry> entries = readTerminalEntries(db);
    reads.commit();
    return entries;
}

void TurnstilePasses::runZkPass(const std::optional<TerminalEntry>& current) {
    FamilyGuard family(state_, 1);
    try {
        const std::vector<TerminalEntry> entries = prepare();
        replayJournal();
        // Only the polling depends on the current row: open journal records have been stored by
        // now even if a card reader or no row is current.
        if (!current || current->readerType != kReaderFinger) return;
        for (const TerminalEntry& entry : entries) {
            if (stopping()) return;
            if (entry.polledSlot()) pollZk(entry);
        }
    } catch (const DbError&) {
        // With the name cleared, the next prepare() checks the support table and reads the layout
        // again.
        preparedFor_.clear();
        throw;
    }
}

void TurnstilePasses::runSbPass() {
    FamilyGuard family(state_, 2);
    try {
        const std::vector<TerminalEntry> entries = prepare();
        replayJournal();
        for (const TerminalEntry& entry : entries) {
            if (stopping()) return;
            if (entry.polledSlot()) pollSb(entry);
        }
    } catch (const DbError&) {
        preparedFor_.clear();
        throw;
    }
}

// Stores what earlier passes left open, without signals, and rebuilds uncleared_ from the journal.
// It must run before polling, because pollZk() compares its fetch with uncleared_.
void TurnstilePasses::replayJournal() {
    QString error;
    std::vector<JournalBatch> batches = journal_.load(&error);
    if (!error.isEmpty()) warn(error);
    uncleared_.clear();
    for (JournalBatch& batch : batches) {
        for (size_t i = 0; i < batch.records.size(); ++i) {
            if (stopping()) return;
            if (!batch.done[i]) handle(batch, i, false);
        }
        if (batch.finished()) {
            journal_.remove(batch);  // e.g. left behind by a crash after its last mark
        } else if (batch.family == JournalFamily::Zk && !batch.cleared) {
            uncleared_.push_back(std::move(batch));
        }
    }
}

// The order matters: the records go to the journal before the terminal's log is cleared, and are
// handled only after that, so a crash in between still finds them in the journal.
void TurnstilePasses::pollZk(const TerminalEntry& entry) {
    const int slot = entry.slot;
    const int machine = zkMachineNumber(slot);
    terminal::ZkTerminal& zk = terminals_.zk(slot);
    if (!zk.zkLoadLog(machine)) return;
    if (entry.cardReader()) return;

    std::vector<JournalRecord> records;
    terminal::ZkLogRecord fetched;
    while (zk.zkNextRecord(machine, fetched)) {
        if (fetched.user.trimmed().isEmpty() || fetched.verify >= kZkVerifyLimit) continue;
        JournalRecord record{fetched.user, fetched.verify, fetched.inout,
                             recordTime(fetched.year, fetched.month, fetched.day, fetched.hour, fetched.minute,
                                        fetched.second),
                             fetched.workCode};
        if (!record.at.isValid()) {
            warn(QStringLiteral("Terminal %1: tarihi geçersiz kayıt atlandı (kullanıcı %2)").arg(slot).arg(record.user));
            continue;
        }
        records.push_back(std::move(record));
    }

    // A fetch whose clear was not confirmed may still be on the terminal:
    // its records are stored already and are left out here.
    std::vector<size_t> earlier;
    for (size_t b = 0; b < uncleared_.size(); ++b) {
        if (uncleared_[b].terminal.slot != slot) continue;
        earlier.push_back(b);
        for (const JournalRecord& old : uncleared_[b].records) {
            // Each old record removes at most one match: if the terminal returns A, A, B and A was
            // stored before, one A and B remain as new.
            const auto same = std::find(records.begin(), records.end(), old);
            if (same != records.end()) records.erase(same);
        }
    }

    QString error;
    JournalBatch batch;
    if (!records.empty()) {
        batch = journal_.begin(JournalFamily::Zk, entry, std::move(records), false, &error);
        if (!error.isEmpty()) warn(error);
    }
    if (zk.zkClearLog(machine)) {
        // Goes backwards so that erasing does not shift the indexes still to come: with 0 and 2
        // noted, 2 is erased first.
        for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
            journal_.remove(uncleared_[*it]);
            uncleared_.erase(uncleared_.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        error.clear();
        if (!batch.records.empty() && !journal_.markCleared(batch, &error)) warn(error);
    } else {
        warn(QStringLiteral("Terminal %1: kayıtlar cihazdan silinemedi; cihazda kalanlar tekrar yazılmayacak").arg(slot));
    }
    for (size_t i = 0; i < batch.records.size() && !stopping(); ++i) handle(batch, i, true);
}

// Unlike pollZk() there is no clear step and no comparison with earlier fetches. The in/out value
// and work code are not taken from the terminal; both are stored as 0.
void TurnstilePasses::pollSb(const TerminalEntry& entry) {
    const int machine = entry.slot;
    terminal::SbTerminal& sb = terminals_.sb(entry.slot);
    if (!sb.sbLoadLog(machine) || entry.cardReader()) return;

    std::vector<JournalRecord> records;
    terminal::SbLogRecord fetched;
    while (sb.sbNextRecord(machine, fetched)) {
        if (fetched.user < 1) continue;
        JournalRecord record{QString::number(fetched.user), fetched.verify, 0,
                             recordTime(fetched.year, fetched.month, fetched.day, fetched.hour, fetched.minute,
                                        fetched.second),
                             0};
        if (!record.at.isValid()) {
            warn(QStringLiteral("Terminal %1: tarihi geçersiz kayıt atlandı (kullanıcı %2)").arg(machine).arg(record.user));
            continue;
        }
        records.push_back(std::move(record));
    }
    if (records.empty()) return;
    QString error;
    JournalBatch batch = journal_.begin(JournalFamily::SmackBio, entry, std::move(records), true, &error);
    if (!error.isEmpty()) warn(error);
    for (size_t i = 0; i < batch.records.size() && !stopping(); ++i) handle(batch, i, true);
}

// A failed mark only warns. The record then looks open at the next replay, where handle() can
// recognise its row by the passage mark.
void TurnstilePasses::close(JournalBatch& batch, size_t index) {
    QString error;
    if (!journal_.markDone(batch, index, &error)) warn(error);
}

void TurnstilePasses::handle(JournalBatch& batch, size_t index, bool live) {
    const QSqlDatabase db = database_.main();
    const JournalRecord& record = batch.records[index];
    const TerminalEntry& terminal = batch.terminal;
    const bool zkFamily = batch.family == JournalFamily::Zk;
    const QString recordId = batch.file.isEmpty() ? QString() : batch.recordId(index);

    // Everything of this record is read in the transaction that stores its row.
    Transaction tx(db);
    // Nothing is written for such a record, but it is still closed, so that the next replay does
    // not report it again.
    const auto unknown = [&] {
        tx.rollback();
        close(batch, index);
        listener_.unknownUser(record.user);
    };
    std::optional<PassageCandidate> candidate;
    if (const std::optional<int> number = userNumberValue(record.user)) {
        // Only a replayed record can already have its row, when the program stopped between the
        // commit and close(); a live one skips this lookup.
        if (!live && !recordId.isEmpty() && markedPassage(db, recordId)) {
            tx.rollback();
            close(batch, index);  // stored before the program stopped
            return;
        }
        candidate = findPassageCandidate(db, *number);
    }
    if (!candidate) return unknown();
    const PassageMember* member = &candidate->member;

    AdmissionInput input;
    input.family = zkFamily ? TerminalFamily::Zk : TerminalFamily::SmackBio;
    input.member = candidate->admission;
    input.record = AdmissionRecord{record.at, record.inOut};
    input.terminalDirection = terminal.direction;
    // A record stored late, from the journal, is judged as on the day it was
    // presented (a restart the next morning must not refuse yesterday's entry).
    input.today = live ? clock_.today() : record.at.date();
    input.club = switches_;
    input.history = readAdmissionHistory(db, input.member, input.today,
                                         verdictHistoryParts(input.family, input.member, input.club));
    const Admission admission = decideAdmission(input);

    const bool exitOnly = terminal.direction == kDirectionOut;
    if (zkFamily && live) {
        // The signals go by the verdict before the exit-only rule, which
        // reads nothing but the terminal direction.
        QString before = admission.verdict;
        // Judged again as if the terminal served both directions: a refused member at an exit-only
        // terminal still gets the refusal signals, followed by the exit release.
        if (exitOnly) {
            AdmissionInput judged = input;
            judged.terminalDirection = kDirectionBoth;
            before = decideAdmission(judged).verdict;
        }
        zkSignals(terminal.slot, before == kVerdictApproved, member->isManager(), exitOnly);
    }

    PassageRow row = passageRow(*member, terminal, record.at, admission.direction, admission.verdict);
    fitToLayout(row, layout_);
    const StoredPassage stored = storePassage(db, tx, passageValues(row, layout_), recordId, clock_.now());
    row.key = stored.key;
    if (options_.afterCommit) options_.afterCommit();
    close(batch, index);
    // Without a newly stored row there is no backup line, door signal, listener call or web post,
    // though the record is closed.
    if (!stored.stored) return;

    QString error;
    if (!appendBackupLine(dataDir_, row, &error)) warn(error);
    if (!zkFamily && live) sbSignals(terminal.slot, admission.approved() || club_.alwaysRelease);
    listener_.passageStored(row.key, member->key);
    if (club_.sendsWebPost()) {
        error.clear();
        if (!sendWebPost(http_, club_.webAddress, row, options_.webPostTimeoutMs, &error)) warn(error);
    }
}

// The gate is addressed by the slot itself, not by zkMachineNumber(). At exit-only slot 2, an
// approved ordinary member gets voice 0, then gate values 0, 1, 0, 1, 0; a manager gets no voice
// and the release twice.
void TurnstilePasses::zkSignals(int slot, bool approved, bool manager, bool exitOnly) {
    terminal::ZkTerminal& zk = terminals_.zk(slot);
    const auto release = [&] {
        zk.zkGate(slot, 0);
        zk.zkGate(slot, 1);
        zk.zkGate(slot, 0);
    };
    if (!manager && approved) {
        zk.zkVoice(0);
        zk.zkGate(slot, 0);
        zk.zkGate(slot, 1);
    }
    if (!manager && !approved) {
        zk.zkVoice(2);
        zk.zkGate(slot, 0);
    }
    if (manager) release();
    if (exitOnly) release();
}

// Value 2 is sent in either case; a refusal ends there, while a release on slot 5 continues with
// (5,1) and (5,2).
void TurnstilePasses::sbSignals(int slot, bool release) {
    terminal::SbTerminal& sb = terminals_.sb(slot);
    sb.sbDoor(slot, 2);
    if (!release) return;
    sb.sbDoor(slot, 1);
    sb.sbDoor(slot, 2);
}

}  // namespace veltran::access
