// No passage is lost and none is stored twice: records fetched from a
// terminal survive a database error or a crash in the pass journal and are
// stored exactly once by a later pass.
#include "tests/access/passfixture.h"

#include <QFile>
#include <atomic>
#include <set>
#include <thread>

#include "access/admission.h"
#include "access/passagestore.h"
#include "access/passjournal.h"
#include "data/database.h"
#include "data/dberror.h"

using namespace veltran;
using namespace veltran::access;
using namespace veltran::test;

namespace {

// Runs ZK and SMACKBIO passes against simulated terminals, interrupts them at a chosen point and
// runs them again, comparing stored rows, journal files, gate signals and listener calls before
// and after. The interruptions are a database trigger, an exception from the afterCommit hook, a
// stop request, a refused clear and a blocked journal folder. The last two tests go below the
// passes: one reads a journal file back directly, the other calls storePassage from two threads.
// Crash derives from nothing, so a handler for DbError or std::exception cannot catch it on its
// way out of the pass.
struct Crash {};

// The failure picks out one user, so a batch splits at a known place: records before 26 are
// stored, 26 and those after it must wait in the journal.
class Journal : public PassFixture {
protected:
    // The insert of the row with PARMAKNO '26' fails until healed.
    void breakInsertOf26() {
        // The exception has to exist before the trigger can name it. heal() drops only the
        // trigger, so breakInsertOf26() can run once per test database.
        exec(sql(), "CREATE EXCEPTION TEST_HATA 'deneme hatası'");
        // Raising the exception in a BEFORE INSERT trigger makes the whole insert fail, so no
        // half-written row for 26 remains.
        exec(sql(), "CREATE TRIGGER TEST_HATA_T FOR ISLEM ACTIVE BEFORE INSERT POSITION 0 AS "
                    "BEGIN IF (NEW.PARMAKNO = '26') THEN EXCEPTION TEST_HATA; END");
    }
    void heal() { exec(sql(), "DROP TRIGGER TEST_HATA_T"); }

    // A multiset keeps duplicates: if 25 were stored twice the comparison with {"25"} would fail,
    // where a set would hide it.
    std::multiset<QString> storedUsers() const {
        std::multiset<QString> users;
        for (const QVariantMap& row : rows()) users.insert(row["PARMAKNO"].toString());
        return users;
    }

    // The 3 is the number the tests give addTerminal; the SMACKBIO pass takes no such argument.
    void run(Family family) {
        if (family == Family::Zk) {
            runZk(3);
        } else {
            runSb();
        }
    }

    // The order of the four presents matters: 25 is stored, 77 has no member and is only reported,
    // 26 fails, and 27 is not reached. The second run must finish 26 and 27 without repeating 25
    // or 77; the third must find nothing left to do.
    void databaseFailureMidFetch(Family family) {
        TerminalState& turnstile = addTerminal(family, 3);
        for (int user : {25, 26, 27}) addMember(user, QString::number(user));
        for (const char* user : {"25", "77", "26", "27"}) turnstile.present(user, 0, 1, kPresented);
        breakInsertOf26();

        // The error leaves the pass instead of being swallowed, which is how the caller learns
        // that the batch is unfinished.
        EXPECT_THROW(run(family), DbError);
        EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25"}));
        EXPECT_EQ(listener.unknown, QStringList{"77"});
        EXPECT_EQ(state.terminalFamily, family == Family::Zk ? 1 : 2);  // the next tick polls again
        EXPECT_EQ(journalFiles().size(), 1);
        if (family == Family::Zk) EXPECT_TRUE(turnstile.log().empty());  // the terminal forgot them
        // Taken after the failed run, so the later comparison isolates what the replay itself
        // sends.
        const QStringList signalsBefore = turnstile.receivedSignals();

        heal();
        run(family);
        EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26", "27"}));
        EXPECT_EQ(listener.unknown, QStringList{"77"});  // reported once
        // One call for 25 in the first run plus two for 26 and 27 in the second.
        EXPECT_EQ(listener.stored.size(), 3u);
        EXPECT_EQ(turnstile.receivedSignals(), signalsBefore);  // nobody waits at the gate for a replay
        EXPECT_TRUE(journalFiles().isEmpty());

        // With the journal empty, a further run must leave the three rows as they are.
        run(family);
        EXPECT_EQ(rowCount(), 3);
    }
};

// A ZK terminal is emptied before its records are stored, so after the failure the journal holds
// the only copy of 26 and 27.
TEST_F(Journal, ZkDatabaseFailureAfterTheClearStoresEveryRecordOnceAtTheNextPass) {
    databaseFailureMidFetch(Family::Zk);
}

TEST_F(Journal, SmackBioDatabaseFailureStoresEveryRecordOnceAtTheNextPass) {
    databaseFailureMidFetch(Family::Smackbio);
}

// The replay takes the day from the record, not from the clock. The membership ends on kToday and
// the replay runs a day later, so judging by the clock would find the member expired.
TEST_F(Journal, AReplayOnALaterDayJudgesTheRecordOnItsOwnDay) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(26, "26", {{"IPTALTARIHI", kToday}});  // the last valid day
    turnstile.present("26", 0, 1, kPresented);
    breakInsertOf26();
    EXPECT_THROW(runZk(3), DbError);

    clock.set(QDateTime(kToday.addDays(1), QTime(8, 0)));
    heal();
    runZk(3);
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(rows()[0]["ACIKLAMA"].toString(), kVerdictApproved);
    EXPECT_EQ(rows()[0]["TARIH"].toDate(), kToday);
}

// The hook throws when the row of 25 is committed but the journal still shows it as open. The next
// pass therefore meets 25 again, and its mark in GECISGUNLUK is what prevents a second row.
TEST_F(Journal, CrashBetweenCommitAndJournalMarkStoresNoSecondRow) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(25, "25");
    addMember(26, "26");
    turnstile.present("25", 0, 1, kPresented);
    turnstile.present("26", 0, 1, kPresented);
    makePasses({.afterCommit = [] { throw Crash{}; }});

    EXPECT_THROW(runZk(3), Crash);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25"}));
    EXPECT_EQ(journalFiles().size(), 1);

    // New passes carry nothing over in memory and also lose the throwing hook.
    makePasses();  // the program starts again
    runZk(3);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26"}));
    EXPECT_TRUE(journalFiles().isEmpty());
    // One mark for each passage, 25 and 26.
    EXPECT_EQ(scalar(sql(), "SELECT COUNT(*) FROM GECISGUNLUK").toInt(), 2);
}

TEST_F(Journal, AStopRequestEndsThePassAfterTheRecordInHandAndTheRestWaitsInTheJournal) {
    TerminalState& turnstile = addTerminal(Family::Smackbio, 3);
    addMember(25, "25");
    addMember(26, "26");
    turnstile.present("25", 0, 1, kPresented);
    turnstile.present("26", 0, 1, kPresented);
    bool stop = false;
    // The flag rises while the first record is being reported, so the pass sees the stop request
    // before it takes the second.
    listener.onStored = [&] { stop = true; };
    makePasses({.stopRequested = [&] { return stop; }});

    runSb();
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25"}));
    EXPECT_EQ(journalFiles().size(), 1);
    EXPECT_EQ(state.terminalFamily, 2);

    listener.onStored = nullptr;
    makePasses();
    runSb();
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26"}));
    EXPECT_TRUE(journalFiles().isEmpty());
}

// While the clear is refused, the terminal hands over the same records at each fetch, and the
// passes must recognise those already stored, even after a restart.
TEST_F(Journal, RecordsLeftOnTheTerminalByAFailedClearAreNotStoredAgain) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    for (int user : {25, 26, 27, 28}) addMember(user, QString::number(user));
    turnstile.present("25", 0, 1, kPresented);
    turnstile.present("26", 0, 1, kPresented);
    network.refuseClear = true;

    runZk(3);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26"}));
    EXPECT_EQ(turnstile.log().size(), 2u);
    EXPECT_FALSE(warnings.filter("silinemedi").isEmpty()) << warnings.join("\n").toStdString();

    // The terminal now holds three records, of which only 27 is new to the pass.
    turnstile.present("27", 0, 1, kPresented.addSecs(10));
    runZk(3);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "26", "27"}));

    makePasses();  // also after a restart
    network.refuseClear = false;
    // All three records come once more and add no row; this time the clear succeeds, so the
    // terminal and the journal both end up empty.
    runZk(3);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(turnstile.log().empty());
    EXPECT_TRUE(journalFiles().isEmpty());

    turnstile.present("25", 0, 1, kPresented);  // the same second again, after a confirmed clear: a new passage
    runZk(3);
    EXPECT_EQ(storedUsers(), (std::multiset<QString>{"25", "25", "26", "27"}));
}

TEST_F(Journal, AnUnwritableJournalFolderLetsThePassGoOn) {
    // A plain file in the folder's place keeps the journal folder from being created.
    QFile blocker(PassJournal::folderFor(dataDir.path()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(25, "25");
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    EXPECT_EQ(rowCount(), 1);
    EXPECT_FALSE(warnings.filter("Günlük").isEmpty());
}

TEST_F(Journal, OldMarksAreRemovedRecentOnesKept) {
    // Creates the marks table, which the direct inserts below need.
    ensurePassageMarks(sql());
    // One day beyond the kPassageMarkDays limit, so this mark is due for removal.
    exec(sql(), "INSERT INTO GECISGUNLUK (KAYITNO, SIRAKOD, ZAMAN) VALUES ('eski/0', 1, ?)",
         {clock.now().addDays(-kPassageMarkDays - 1)});
    exec(sql(), "INSERT INTO GECISGUNLUK (KAYITNO, SIRAKOD, ZAMAN) VALUES ('yeni/0', 2, ?)",
         {clock.now().addDays(-1)});
    passes->runSbPass();
    // LIST joins all remaining keys into one string, so this shows both that the old mark went and
    // that the recent one stayed.
    EXPECT_EQ(scalar(sql(), "SELECT LIST(KAYITNO) FROM GECISGUNLUK").toString(), "yeni/0");
}

TEST(JournalFile, ALineCutShortCountsAsNotWrittenAndTemporaryFilesAreIgnored) {
    QTemporaryDir dir;
    PassJournal journal(dir.path());
    TerminalEntry terminal;
    terminal.slot = 3;
    terminal.name = "Turnike 3";
    terminal.machineNo = 30;
    terminal.direction = "Çıkış";
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 30, 15));
    QString error;
    // The second record has a different value in each field from the first, so swapped or dropped
    // fields show up when it is read back.
    JournalBatch batch = journal.begin(JournalFamily::Zk, terminal,
                                       {{"25", 1, 0, at, 0}, {"26", 15, 1, at.addSecs(1), 4}}, false, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(batch.file.isEmpty());
    ASSERT_TRUE(journal.markDone(batch, 0, &error));
    {
        // The fragment has no closing brace and no line end. Read as complete, it would mark
        // record 1 as done and change the expected {true, false}.
        QFile file(batch.file);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("{\"done\":1");  // the crash came in the middle of the line
    }
    QFile stray(QDir(dir.path()).filePath("20260302-093015000-x.tmp"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("{\"batch\":\"x\"}\n");
    stray.close();

    std::vector<JournalBatch> loaded = journal.load(&error);
    ASSERT_EQ(loaded.size(), 1u);
    const JournalBatch& back = loaded[0];
    EXPECT_EQ(back.id, batch.id);
    EXPECT_EQ(back.family, JournalFamily::Zk);
    EXPECT_FALSE(back.cleared);
    EXPECT_EQ(back.terminal.slot, 3);
    EXPECT_EQ(back.terminal.name, "Turnike 3");
    EXPECT_EQ(back.terminal.machineNo, 30);
    EXPECT_EQ(back.terminal.direction, "Çıkış");
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[1], (JournalRecord{"26", 15, 1, at.addSecs(1), 4}));
    EXPECT_EQ(back.done, (std::vector<bool>{true, false}));

    // Done and cleared: the file goes.
    JournalBatch again = back;
    // Works on a copy because back is a const reference into loaded. Record 0 was marked before,
    // so this completes the batch.
    ASSERT_TRUE(journal.markDone(again, 1, &error));
    ASSERT_TRUE(journal.markCleared(again, &error));
    EXPECT_TRUE(journal.load(&error).empty());
}

// Each thread stores 60 passages under ids of its own and 15 under ids shared with the other, so
// the two compete both for new keys and for the same journal id.
TEST(PassageStore, TwoWorkstationsStoringAtOnceGetDistinctKeysAndAJournalIdIsStoredOnce) {
    TestDatabase db;
    ensurePassageMarks(db.main());
    constexpr int kPerWriter = 60;
    constexpr int kShared = 15;
    std::atomic<int> failures{0};
    std::atomic<int> sharedStored{0};
    auto writer = [&](int id) {
        const QString name = QStringLiteral("istasyon-%1").arg(id);
        {
            // A Qt SQL connection may be used only in the thread that opened it. The inner block
            // ends its life before removeDatabase, which requires that no object still uses the
            // connection.
            QSqlDatabase connection = Database::openConnection(name, db.location(), testCredentials());
            for (int i = 0; i < kPerWriter; ++i) {
                try {
                    const QVariantMap values{{"ISLEMAD", "Üye Hareket"}, {"PARMAKNO", QString::number(id)}};
                    storePassage(connection, values, QStringLiteral("w%1/%2").arg(id).arg(i), QDateTime::currentDateTime());
                    // Both threads use the id "ortak/0" and so on; the one that comes second must
                    // get stored == false.
                    if (i < kShared &&
                        storePassage(connection, values, QStringLiteral("ortak/%1").arg(i), QDateTime::currentDateTime())
                            .stored)
                        ++sharedStored;
                } catch (const DbError&) {
                    // Counted here because an exception leaving a std::thread function would
                    // terminate the test program.
                    ++failures;
                }
            }
            connection.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(writer, 1);
    std::thread second(writer, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    // 15, not 30: each shared id is stored by one thread only.
    EXPECT_EQ(sharedStored.load(), kShared);
    // 2 * 60 + 15 = 135. As many distinct keys as rows, with 135 also the highest, means that no
    // key was given twice and none was skipped.
    const int total = 2 * kPerWriter + kShared;
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(*) FROM ISLEM").toInt(), total);
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(DISTINCT SIRAKOD) FROM ISLEM").toInt(), total);
    EXPECT_EQ(scalar(db.main(), "SELECT MAX(SIRAKOD) FROM ISLEM").toInt(), total);
}

}  // namespace
