// One database transaction per terminal record: the reads of a record and the
// store of its row share a transaction that began before the record was
// judged, the journal's done marks are not synced, the member is read in one
// statement and only the history parts the verdict needs are read. These
// tests hold the guarantees that rest on that: no key is given twice when
// another workstation writes in between, a lost done mark stores nothing
// twice, the verdicts stay those of the whole history. Also the time stamps
// of the signals a terminal receives.
#include "tests/access/passfixture.h"

#include <QFile>
#include <set>

#include "access/admission.h"
#include "access/passagestore.h"
#include "access/passjournal.h"
#include "access/terminal/service.h"
#include "data/database.h"
#include "data/keys.h"

using namespace veltran;
using namespace veltran::access;
using namespace veltran::test;

namespace {

// Thrown from a hook to break off a pass at an exact point. It does not derive from
// std::exception, so a handler for that type would not catch it.
struct Crash {};

// --- The store in the record's own transaction ---

struct LockRowCase {
    // Becomes the last part of the test's name, so it may hold only characters that gtest accepts
    // there: letters, digits and underscores.
    const char* name;
    bool lockRowExists;  // false: the other writer creates the lock row
};

// Runs the test with and without the ANAHTAR row for ISLEM, since two writers can collide on
// updating that row as well as on creating it.
class StoreInRecordTransaction : public ::testing::TestWithParam<LockRowCase> {};

// ISLEM holds key 1 when the record's transaction begins. The other station then commits key 2,
// which the open transaction's earlier read did not see, and the record's own store has to end
// with 3 instead of failing or repeating 2.
TEST_P(StoreInRecordTransaction, AWriterThatCommittedSinceTheRecordBeganMakesItRetryWithTheNextKey) {
    TestDatabase db;
    ensurePassageMarks(db.main());
    // The counter says 0 although key 1 is in use, so a writer that took just the counter plus one
    // would run into the existing row.
    if (GetParam().lockRowExists) exec(db.main(), "INSERT INTO ANAHTAR (TABLOADI, SONANAHTAR) VALUES ('ISLEM', 0)");
    exec(db.main(), "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (1, 'Üye Hareket')");
    // A second named connection to the same database stands in for the other workstation, since a
    // transaction of its own needs a connection of its own.
    QSqlDatabase other = Database::openConnection("ikinci-istasyon", db.location(), testCredentials());

    int theirs = 0;
    StoredPassage mine;
    {
        // The read has to come before the other station's insert: it fixes what this transaction
        // has seen, and without it the collision might not arise.
        Transaction tx(db.main());
        // The record's reads see the log as it was when its transaction began.
        EXPECT_EQ(scalar(db.main(), "SELECT MAX(SIRAKOD) FROM ISLEM").toInt(), 1);
        // Meanwhile the manual entry screen of another workstation stores a row.
        theirs = insertWithNewKey(other, "ISLEM", "SIRAKOD", {{"ISLEMAD", QStringLiteral("Manuel Hareket")}});
        mine = storePassage(db.main(), tx, {{"ISLEMAD", kPassageKind}}, "parti/0", QDateTime::currentDateTime());
    }
    // Qt wants every handle to a connection gone before removeDatabase, so it is closed and the
    // variable emptied first.
    other.close();
    other = {};
    QSqlDatabase::removeDatabase("ikinci-istasyon");

    EXPECT_EQ(theirs, 2);
    EXPECT_TRUE(mine.stored);
    // Key 3 proves the retry: 1 was there before and 2 went to the other station.
    EXPECT_EQ(mine.key, 3);
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(DISTINCT SIRAKOD) FROM ISLEM").toInt(), 3);
    // The mark must lead to the key finally stored, not to the one that was tried first.
    EXPECT_EQ(markedPassage(db.main(), "parti/0"), std::optional<int>(3));
    // The counter has caught up with the highest key from either start, 0 or no row at all.
    EXPECT_EQ(scalar(db.main(), "SELECT SONANAHTAR FROM ANAHTAR WHERE TABLOADI = 'ISLEM'").toInt(), 3);
}

// The last argument names the runs by their case instead of by index, so a failure says which
// state of the lock row caused it.
INSTANTIATE_TEST_SUITE_P(Cases, StoreInRecordTransaction,
                         ::testing::Values(LockRowCase{"LockRowExists", true}, LockRowCase{"LockRowNew", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both connections store under the same mark. The overload without a transaction finishes first on
// the other connection, and the store in the open transaction must then find that mark.
TEST(StoreInRecordTransactionMark, AMarkCommittedMeanwhileByAnotherProcessStoresNoSecondRow) {
    TestDatabase db;
    ensurePassageMarks(db.main());
    QSqlDatabase other = Database::openConnection("ikinci-surec", db.location(), testCredentials());
    StoredPassage mine;
    {
        Transaction tx(db.main());
        storePassage(other, {{"ISLEMAD", kPassageKind}}, "ortak/4", QDateTime::currentDateTime());
        mine = storePassage(db.main(), tx, {{"ISLEMAD", kPassageKind}}, "ortak/4", QDateTime::currentDateTime());
    }
    other.close();
    other = {};
    QSqlDatabase::removeDatabase("ikinci-surec");

    // A mark already present is no error: `stored` is false and `key` names the row the other
    // process wrote.
    EXPECT_FALSE(mine.stored);
    EXPECT_EQ(mine.key, 1);
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(*) FROM ISLEM").toInt(), 1);
}

// --- Done marks that a power loss took away ---

class LostDoneMarks : public PassFixture {
protected:
    // A multiset, because a user stored twice must show up twice; a plain set would hide the very
    // fault this test looks for.
    std::multiset<QString> storedUsers() const {
        std::multiset<QString> users;
        for (const QVariantMap& row : rows()) users.insert(row["PARMAKNO"].toString());
        return users;
    }

    // The journal as the disk may hold it after a power loss: the done marks,
    // written but never synced, are gone.
    void dropDoneMarks() {
        const QStringList files = journalFiles();
        // Guards files[0] below. An ASSERT in a helper returns from the helper alone, so the test
        // itself would go on.
        ASSERT_EQ(files.size(), 1);
        QFile file(QDir(PassJournal::folderFor(dataDir.path())).filePath(files[0]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray kept;
        int dropped = 0;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine();
            // Journal lines that begin with the done key are left out. The rest is copied byte for
            // byte, including the line ends, which readLine keeps.
            if (line.startsWith("{\"done\"")) {
                ++dropped;
            } else {
                kept += line;
            }
        }
        file.close();
        // If no done mark were found, the replay would prove nothing about lost ones.
        EXPECT_GT(dropped, 0);
        // The file was closed above because it is opened again here in another mode; Truncate
        // removes the old content before the kept lines are written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept);
    }
};

// Four members are presented and the pass breaks off after the third commit: 25, 26 and 27 are in
// ISLEM, 28 is only in the journal. After the done marks are gone, the replay sees four open
// records and may add just the one for 28.
TEST_F(LostDoneMarks, RecordsWhoseRowsWereCommittedAreFoundByTheirMarksAndStoredOnce) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    for (int user : {25, 26, 27, 28}) addMember(user, QString::number(user));
    for (const char* user : {"25", "26", "27", "28"}) turnstile.present(user, 0, 1, kPresented);
    int commits = 0;
    // The hook runs once the row is committed but before the listener hears of it, which is why 27
    // is stored and yet never reported.
    makePasses({.afterCommit = [&] {
        if (++commits == 3) throw Crash{};  // the power goes after the third commit
    }});

    EXPECT_THROW(runZk(3), Crash);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26", "27"}));
    dropDoneMarks();
    // Taken before the replay so that it can be compared afterwards: the second run sends the
    // turnstile no signal, not even for 28, whose row it stores late.
    const QStringList signalsBefore = turnstile.receivedSignals();

    // New passes without the hook act as the restarted program; the journal in `dataDir` and the
    // database carry over.
    makePasses();
    runZk(3);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26", "27", "28"}));
    // One mark for each record, so the three that were found again got no second one.
    EXPECT_EQ(scalar(sql(), "SELECT COUNT(*) FROM GECISGUNLUK").toInt(), 4);
    EXPECT_EQ(listener.stored.size(), 3u);  // 25 and 26 before the loss (27 went with it), 28 at the replay
    EXPECT_EQ(turnstile.receivedSignals(), signalsBefore);
    // Once every record is accounted for, the journal file is removed and a further run has
    // nothing to replay.
    EXPECT_TRUE(journalFiles().isEmpty());
}

// --- The parts of the history a verdict reads ---

TEST(VerdictHistoryParts, GiveTheVerdictOfTheWholeHistoryInEveryCombination) {
    const QDate today(2026, 3, 2);  // a Monday
    // Counts the combinations that passed, and so also names the failing one in the messages
    // below.
    int combinations = 0;
    for (TerminalFamily family : {TerminalFamily::Zk, TerminalFamily::SmackBio})
        for (bool oncePerDay : {false, true})
            for (bool refuseDebtors : {false, true})
                for (const char* rights : {"", "10", "on gün"})
                    for (int approvedToday : {0, 1})
                        for (int usedDays : {3, 11})
                            for (std::optional<double> balance : {std::optional<double>(), std::optional<double>(50)})
                                for (QDate latestDebt : {QDate(), today.addDays(-1), today})
                                    for (const QString& direction : {kDirectionBoth, kDirectionOut})
                                        for (QDate to : {QDate(2026, 12, 31), QDate(2026, 2, 1)}) {
                                            // The values lie on both sides of each limit: 3 and 11
                                            // used days around a right of 10, an end date before
                                            // and after today, a last debt that is missing, from
                                            // yesterday or from today. "on gün" is a right that is
                                            // not a plain number.
                                            AdmissionInput input;
                                            input.family = family;
                                            input.member.key = 7;
                                            input.member.unlimited = QStringLiteral("True");
                                            input.member.rights = QString::fromUtf8(rights);
                                            input.member.from = QDate(2026, 1, 1);
                                            input.member.to = to;
                                            input.record = AdmissionRecord{QDateTime(today, QTime(9, 30)), 0};
                                            input.terminalDirection = direction;
                                            input.today = today;
                                            input.club = ClubSwitches{refuseDebtors, oncePerDay, false};
                                            input.history = AdmissionHistory{approvedToday, usedDays, balance,
                                                                             latestDebt};
                                            // Decided from family, member and club switches alone,
                                            // so it can be asked before any history is read.
                                            const HistoryParts parts =
                                                verdictHistoryParts(family, input.member, input.club);
                                            AdmissionInput partial = input;
                                            // Starts from an empty history and fills in the
                                            // requested parts only. If a verdict rested on a part
                                            // that was not requested, the two inputs would differ
                                            // there and some combination would give different
                                            // results.
                                            partial.history = AdmissionHistory{};
                                            if (parts.approvedToday)
                                                partial.history.approvedEntriesToday = approvedToday;
                                            if (parts.usedDays) partial.history.usedDays = usedDays;
                                            if (parts.debt) {
                                                partial.history.balance = balance;
                                                partial.history.latestDebt = latestDebt;
                                            }
                                            const Admission whole = decideAdmission(input);
                                            const Admission judged = decideAdmission(partial);
                                            ASSERT_EQ(judged.verdict, whole.verdict) << combinations;
                                            ASSERT_EQ(judged.direction, whole.direction) << combinations;
                                            ++combinations;
                                        }
    // 2·2·2·3·2·2·2·3·2·2 = 2304. The check keeps a loop that was emptied or shortened by mistake
    // from passing unnoticed; adjust it when a value is added.
    EXPECT_EQ(combinations, 2304);
}

// First shows that each part has something to read, then that nothing is read when no part is
// wanted, and last which parts the two families ask for.
TEST(VerdictHistoryParts, ReadOnlyWhatTheVerdictNeeds) {
    TestDatabase db;
    // One approved entry for member 7 on the day asked about, which counts both as an entry today
    // and as one used day.
    exec(db.main(), "INSERT INTO ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ACIKLAMA, ILGILIKISIKOD) VALUES (1, ?, ?, ?, '7')",
         {QDate(2026, 3, 2), kDirectionIn, kVerdictApproved});
    exec(db.main(), "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (1, 7, 50)");
    AdmissionMember member;
    member.key = 7;
    member.from = QDate(2026, 1, 1);
    member.to = QDate(2026, 12, 31);

    // Without the last argument the whole history is read.
    const AdmissionHistory all = readAdmissionHistory(db.main(), member, QDate(2026, 3, 2));
    EXPECT_EQ(all.approvedEntriesToday, 1);
    EXPECT_EQ(all.usedDays, 1);
    EXPECT_EQ(all.balance, std::optional<double>(50));

    // Parts left out keep their defaults, 0 and no balance. A count of 0 can thus mean "not read",
    // so the result may be used only for the parts requested.
    const AdmissionHistory none = readAdmissionHistory(db.main(), member, QDate(2026, 3, 2), {false, false, false});
    EXPECT_EQ(none.approvedEntriesToday, 0);
    EXPECT_EQ(none.usedDays, 0);
    EXPECT_FALSE(none.balance.has_value());

    // A limited number of rights makes the used days matter; the two calls below differ in family
    // and in the once-a-day switch, their second one.
    member.rights = QStringLiteral("10");
    const HistoryParts zk = verdictHistoryParts(TerminalFamily::Zk, member, ClubSwitches{true, false, false});
    EXPECT_FALSE(zk.approvedToday);
    EXPECT_TRUE(zk.usedDays);
    EXPECT_FALSE(zk.debt);  // the ZK family has no debt check
    const HistoryParts sb = verdictHistoryParts(TerminalFamily::SmackBio, member, ClubSwitches{true, true, false});
    EXPECT_TRUE(sb.approvedToday);
    EXPECT_TRUE(sb.debt);
}

// --- The member with its admission columns in one statement ---

TEST(PassageCandidate, IsTheLowestKeyWithTheNumberAndCarriesThatMembersAdmissionColumns) {
    // Two members carry the number 25. Key 30 is inserted first, so taking the first row written
    // would pick the wrong one.
    TestDatabase db;
    exec(db.main(),
         "INSERT INTO KART (SIRA, NOT1, ADI, SOYADI, SINIRSIZ, FAX, KAYIT_TARIHI, IPTALTARIHI, SALI, SALI1, SALI2) "
         "VALUES (30, '25', 'can', 'kaya', 'True', '', ?, ?, 'False', NULL, NULL)",
         {QDate(2026, 1, 1), QDate(2026, 6, 30)});
    exec(db.main(),
         "INSERT INTO KART (SIRA, NOT1, ADI, SOYADI, SINIRSIZ, FAX, KAYIT_TARIHI, IPTALTARIHI, SALI, SALI1, SALI2) "
         "VALUES (20, '25', 'ayşe', 'yılmaz', 'False', '12', ?, NULL, 'True', '09:00:00', '10:00:00')",
         {QDate(2026, 2, 1)});

    const std::optional<PassageCandidate> candidate = findPassageCandidate(db.main(), 25);
    ASSERT_TRUE(candidate.has_value());
    EXPECT_EQ(candidate->member.key, 20);
    // The two separate reads serve as the yardstick: the single statement must give the same
    // member and the same admission values as they do.
    const std::optional<PassageMember> member = findPassageMember(db.main(), 25);
    EXPECT_EQ(candidate->member.firstName, member->firstName);
    const std::optional<AdmissionMember> admission = readAdmissionMember(db.main(), 20);
    EXPECT_EQ(candidate->admission.key, 20);
    EXPECT_EQ(candidate->admission.unlimited, admission->unlimited);
    // The rights come from the FAX column; member 30 has an empty text there, so "12" also shows
    // that no column was taken from the other row.
    EXPECT_EQ(candidate->admission.rights, QStringLiteral("12"));
    EXPECT_EQ(candidate->admission.from, admission->from);
    // A NULL IPTALTARIHI becomes an invalid date, not some default day.
    EXPECT_FALSE(candidate->admission.to.isValid());
    EXPECT_EQ(candidate->admission.dayAllowed, admission->dayAllowed);
    // Index 1 is Tuesday, the SALI columns, counted from Monday as 0.
    EXPECT_EQ(candidate->admission.dayStart[1], QStringLiteral("09:00:00"));
    EXPECT_EQ(candidate->admission.dayEnd, admission->dayEnd);

    // A number that nobody has gives no candidate instead of an empty one.
    EXPECT_FALSE(findPassageCandidate(db.main(), 26).has_value());
}

// --- When a terminal received its signals ---

TEST(SignalTimes, EachSignalIsStampedByTheTerminalsClockAndTheProtocolListStaysText) {
    using namespace access::terminal;
    TerminalState terminal(Family::Zk, QStringLiteral("Turnike 3"), 3);
    // The 250 milliseconds show that a stamp is not cut to whole seconds.
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 30, 15, 250));
    handleRequest(terminal, {"VOICE", "0"}, now);  // no clock yet: not stamped
    FixedClock clock(now);
    terminal.setSignalClock(&clock);
    handleRequest(terminal, {"GATE", "3", "0"}, now);
    // Moves the clock while the next request still carries the old `now`. The third stamp is 40 ms
    // later, so it can only have come from the clock.
    clock.set(now.addMSecs(40));
    handleRequest(terminal, {"GATE", "3", "1"}, now);

    EXPECT_EQ(terminal.receivedSignals(), (QStringList{"voice 0", "gate 3 0", "gate 3 1"}));
    // A signal that came before the clock was set still takes a place with an invalid time, so
    // both lists keep the same length and index.
    ASSERT_EQ(terminal.signalTimes().size(), 3u);
    EXPECT_FALSE(terminal.signalTimes()[0].isValid());
    EXPECT_EQ(terminal.signalTimes()[1], now);
    EXPECT_EQ(terminal.signalTimes()[2], now.addMSecs(40));
    // The reply has one column per signal and no time, so a client that reads the list as text is
    // not affected by the stamps.
    const Reply listed = handleRequest(terminal, {"SIM.SIGNALS"}, now);
    EXPECT_EQ(listed.rows, (QList<QStringList>{{"voice 0"}, {"gate 3 0"}, {"gate 3 1"}}));
}

}  // namespace
