// Connecting every terminal of BAGLANTI, and the polling timer: which pass a
// tick runs, which row decides the family afterwards, ticks that come while a
// pass is still running.
#include <gtest/gtest.h>

#include "access/connections.h"
#include "access/polltimer.h"
#include "access/terminalbank.h"
#include "tests/access/terminalfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

using namespace veltran;
using access::ConnectOutcome;
using access::terminal::Family;
using access::terminal::TerminalState;
using test::TerminalRowValues;

namespace {

// ACIKLAMA text of a connected row. The cases expect it both where connecting has just written it
// and where an earlier run left it behind.
const QString kConnected = QStringLiteral("Bağlandı");

// Terminals answering on the fake network: a ZK terminal, a SMACKBIO terminal
// (machine 3) and a ZK terminal listening on 5005 (a "MAGICPASS" installation).
struct FakeTerminals {
    // Must stay above network, which is constructed from it: members are initialised in the order
    // of their declaration.
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    access::terminal::FakeTerminalNetwork network{clock};
    TerminalState zk{Family::Zk, QStringLiteral("Ana Kapı")};
    TerminalState sb{Family::Smackbio, QStringLiteral("Havuz"), 3};
    // Same port as the SMACKBIO terminal but of the ZK family, so the port alone cannot tell a
    // test which kind of terminal answers.
    TerminalState magicPass{Family::Zk, QStringLiteral("Yan Kapı")};

    FakeTerminals() {
        network.add(QStringLiteral("10.0.0.1"), 4370, zk);
        network.add(QStringLiteral("10.0.0.3"), 5005, sb);
        network.add(QStringLiteral("10.0.0.6"), 5005, magicPass);
    }
};

QStringList sbConnects(int machine, const QString& address) {
    QStringList calls;
    for (int i = 1; i <= 8; ++i) calls << QStringLiteral("sb%1 sbConnectNetwork %2 %3 5005 0").arg(i).arg(machine).arg(address);
    return calls;
}

// One BAGLANTI row with what connecting it must lead to: the reported outcome, the text left in
// the table and the exact calls in their order. An empty call list means that no instance may be
// used at all.
struct ConnectCase {
    const char* what;
    TerminalRowValues row;
    ConnectOutcome outcome;
    QString stateAfter;  // ACIKLAMA afterwards
    QStringList calls;
};

}  // namespace

TEST(ConnectAllTerminals, EachKindOfRowAsATableOfCases) {
    test::TestDatabase db;
    FakeTerminals terminals;
    const std::vector<ConnectCase> cases = {
        {"ZK row: connected on IPPORT, parameter call, marked",
         {.slot = 1}, ConnectOutcome::Connected, kConnected,
         {"zk1 zkConnectNetwork 10.0.0.1 4370", "zk1 zkParameter 1 5 0"}},
        {"ZK row in slot 5 uses instance 5",
         {.slot = 5}, ConnectOutcome::Connected, kConnected,
         {"zk5 zkConnectNetwork 10.0.0.1 4370", "zk5 zkParameter 5 5 0"}},
        {"SMACKBIO row: machine SIRA on 5005 whatever IPPORT says, through all eight instances",
         {.slot = 3, .marker = "SMACKBIO", .address = "10.0.0.3", .port = "4370"}, ConnectOutcome::Connected,
         kConnected, sbConnects(3, "10.0.0.3")},
        {"MAGICPASS row: connected by the ZK adapter on its IPPORT",
         {.slot = 6, .marker = "MAGICPASS", .address = "10.0.0.6", .port = "5005"}, ConnectOutcome::Connected,
         kConnected, {"zk6 zkConnectNetwork 10.0.0.6 5005", "zk6 zkParameter 6 5 0"}},
        {"unreachable ZK address keeps ACIKLAMA",
         {.slot = 2, .address = "10.0.0.99", .state = "Bağlantı Yok"}, ConnectOutcome::NotConnected,
         "Bağlantı Yok", {"zk2 zkConnectNetwork 10.0.0.99 4370"}},
        {"an earlier run's \"Bağlandı\" stays although the terminal is gone",
         {.slot = 1, .address = "10.0.0.97", .state = "Bağlandı"}, ConnectOutcome::NotConnected, kConnected,
         {"zk1 zkConnectNetwork 10.0.0.97 4370"}},
        {"unreachable SMACKBIO: the first failure ends the row",
         {.slot = 2, .marker = "SMACKBIO", .address = "10.0.0.98"}, ConnectOutcome::NotConnected, "",
         {"sb1 sbConnectNetwork 2 10.0.0.98 5005 0"}},
        {"ZK marker on a SMACKBIO terminal is refused",
         {.slot = 1, .address = "10.0.0.3", .port = "5005"}, ConnectOutcome::NotConnected, "",
         {"zk1 zkConnectNetwork 10.0.0.3 5005"}},
        {"SIRA 9 is neither connected nor touched",
         {.slot = 9}, ConnectOutcome::Skipped, "", {}},
        {"SIRA 0 likewise",
         {.slot = 0, .marker = "SMACKBIO", .address = "10.0.0.3"}, ConnectOutcome::Skipped, "", {}},
        {"COM12: port of the first digit, instance 1, IPPORT as machine, BAUDRATE; never marked",
         {.slot = 4, .address = "COM12", .port = "4370", .baudRate = 9600}, ConnectOutcome::NotConnected, "",
         {"zk1 setCommPort 1", "zk1 zkConnectSerial 1 4370 9600"}},
        {"a serial address in lower case, whatever the marker",
         {.slot = 2, .marker = "SMACKBIO", .address = "com3"}, ConnectOutcome::NotConnected, "",
         {"zk1 setCommPort 3", "zk1 zkConnectSerial 3 4370 115200"}},
        {"COM without a port digit: not connected, nothing called",
         {.slot = 1, .address = "COMX"}, ConnectOutcome::NotConnected, "", {}},
        {"IPPORT that is not a whole number: not connected, nothing called",
         {.slot = 1, .port = "43a0"}, ConnectOutcome::NotConnected, "", {}},
        {"empty IPPORT likewise",
         {.slot = 1, .port = ""}, ConnectOutcome::NotConnected, "", {}},
        {"SMACKBIO2 is connected by nothing",
         {.slot = 1, .marker = "SMACKBIO2", .address = "10.0.0.3"}, ConnectOutcome::Skipped, "", {}},
        {"\"MAGICPASS 2\" likewise",
         {.slot = 1, .marker = "MAGICPASS 2", .address = "10.0.0.6"}, ConnectOutcome::Skipped, "", {}},
    };
    for (const ConnectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the table to itself, since the checks below expect exactly one row and
        // one entry in the report.
        exec(db.main(), "DELETE FROM BAGLANTI");
        test::insertTerminal(db.main(), c.row);
        // A new recorder for each case, so that its call list holds nothing from the case before.
        // The fake network behind it is shared by all of them.
        test::RecordingInstances instances(terminals.network);

        const access::ConnectReport report = access::connectAllTerminals(db.main(), instances);

        // An assertion rather than an expectation, because rows[0] is read next. A failure here
        // leaves the whole test, not just this case.
        ASSERT_EQ(report.rows.size(), 1u);
        EXPECT_EQ(report.rows[0].outcome, c.outcome) << report.rows[0].detail.toStdString();
        // Every outcome needs a detail text, the skipped rows included.
        EXPECT_FALSE(report.rows[0].detail.isEmpty());
        // The whole list is compared, so a surplus call fails as well. After a refused
        // zkConnectNetwork, for example, no zkParameter may follow.
        EXPECT_EQ(instances.calls, c.calls);
        // Read from the table itself, by SIRA. A skipped row such as SIRA 9 must still be there
        // with its text unchanged.
        EXPECT_EQ(test::terminalState(db.main(), c.row.slot), c.stateAfter);
        ASSERT_EQ(report.entries.size(), 1u);
        EXPECT_EQ(report.entries[0].state, c.stateAfter);  // read again after connecting
        EXPECT_EQ(report.connectedCount(), c.outcome == ConnectOutcome::Connected ? 1 : 0);
    }
}

TEST(ConnectAllTerminals, RowsFirstToLastThroughTheWorkstationsBank) {
    test::TestDatabase db;
    FakeTerminals terminals;
    test::insertTerminal(db.main(), {.slot = 1});
    // Nothing answers at this address. The failing row stands between two that connect, which
    // shows that a failure does not end the run through the table.
    test::insertTerminal(db.main(), {.slot = 2, .address = "10.0.0.50"});
    test::insertTerminal(db.main(), {.slot = 3, .marker = "SMACKBIO", .address = "10.0.0.3"});
    // The real bank takes the place of the recorder here, so the test can use the connections
    // afterwards instead of comparing calls.
    access::TerminalBank bank(terminals.network);
    access::BankInstances instances(bank);

    const access::ConnectReport report = access::connectAllTerminals(db.main(), instances);

    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(report.rows[0].entry.slot, 1);
    EXPECT_EQ(report.rows[0].outcome, ConnectOutcome::Connected);
    EXPECT_EQ(report.rows[1].outcome, ConnectOutcome::NotConnected);
    EXPECT_EQ(report.rows[2].outcome, ConnectOutcome::Connected);
    EXPECT_EQ(report.connectedCount(), 2);
    // The connections are the bank's: slot 1's ZK instance, and machine 3
    // through any SMACKBIO instance.
    terminals.zk.present("25", 0, 1, terminals.clock.now());
    // Loading the log works only where a connection was made: row 1 connected instance 1, while
    // the attempt for row 2 failed and left instance 2 without one.
    EXPECT_TRUE(bank.zk(1).zkLoadLog(4370));
    EXPECT_FALSE(bank.zk(2).zkLoadLog(4370));
    terminals.sb.present("31", 0, 1, terminals.clock.now());
    // Loaded through instance 7 and read through instance 2 below: what counts is the machine
    // number 3, not the instance that asks.
    ASSERT_TRUE(bank.sb(7).sbLoadLog(3));
    access::terminal::SbLogRecord record;
    ASSERT_TRUE(bank.sb(2).sbNextRecord(3, record));
    EXPECT_EQ(record.user, 31);
}

TEST(ConnectAllTerminals, AddressAndPortReading) {
    EXPECT_EQ(access::serialPort("COM1"), 1);
    EXPECT_EQ(access::serialPort("com9"), 9);
    // Blanks around the text and the case of the letters do not matter, and only the first digit
    // after COM is taken, so "Com12" gives port 1 and not 12.
    EXPECT_EQ(access::serialPort(" Com12 "), 1);
    EXPECT_EQ(access::serialPort("COM0"), std::nullopt);
    EXPECT_EQ(access::serialPort("COM"), std::nullopt);
    EXPECT_EQ(access::serialPort("COM٣"), std::nullopt);  // only the digits 1 to 9
    EXPECT_EQ(access::serialPort("192.168.1.5"), std::nullopt);
    EXPECT_EQ(access::portNumber("4370"), 4370);
    EXPECT_EQ(access::portNumber(" 5005 "), 5005);
    // A port must lie in the TCP range: 0 is refused here and 70000 below, being above 65535.
    EXPECT_EQ(access::portNumber("0"), std::nullopt);
    EXPECT_EQ(access::portNumber("70000"), std::nullopt);
    EXPECT_EQ(access::portNumber("4370.5"), std::nullopt);
    // Too large for a 32-bit int. It has to be refused, not cut down to some other number that
    // might pass as a port.
    EXPECT_EQ(access::portNumber("99999999999"), std::nullopt);
}

namespace {

// Everything a polling test needs, wired together. No test waits for the timer; each calls tick()
// itself, and the recording passes list in runs which pass was asked for, "zk" with its slot or
// "sb".
struct Scheduler {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RunState state;
    test::RecordingPasses passes{state};
    // Takes the four members above it, so it must stay below them: it is then built after them and
    // destroyed before them.
    access::PollScheduler scheduler{db.database(), state, passes, dialogs};
    FakeTerminals terminals;
    test::RecordingInstances instances{terminals.network};

    // Gives 0 when there is no current row; the tests on this fixture use only slots 1 and 2, so
    // the two cannot be confused.
    int currentSlot() const { return scheduler.currentRow() ? scheduler.currentRow()->slot : 0; }
};

}  // namespace

// A pass leaves the last row as the current one, and the family is then derived from that row.
// With a SMACKBIO row at the end, the ZK terminal gets the first tick after the start and no later
// one.
TEST(PollScheduler, TwoRowsZkThenSmackBio_FromTheSecondTickOnlySmackBioIsPolled) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    test::insertTerminal(t.db.main(), {.slot = 2, .marker = "SMACKBIO", .address = "10.0.0.3"});

    const access::ConnectReport report = t.scheduler.connectAll(t.instances);
    EXPECT_EQ(report.connectedCount(), 2);
    EXPECT_EQ(test::terminalState(t.db.main(), 1), kConnected);
    EXPECT_EQ(test::terminalState(t.db.main(), 2), kConnected);
    EXPECT_EQ(t.currentSlot(), 2);            // connect all ends on the last row
    EXPECT_EQ(t.state.terminalFamily, 2);     // by the timer rule

    t.scheduler.startAtFirstRow();            // main-window start
    EXPECT_EQ(t.currentSlot(), 1);
    EXPECT_EQ(t.state.terminalFamily, 1);     // by the opener rule

    // Family 1 and row 1 are set, so this tick runs "zk 1". The move to row 2 and the change to
    // family 2 come after the pass and take effect at the next tick.
    t.scheduler.tick();
    EXPECT_EQ(t.currentSlot(), 2);            // the pass went to the last row
    EXPECT_EQ(t.state.terminalFamily, 2);
    t.scheduler.tick();
    t.scheduler.tick();
    EXPECT_EQ(t.passes.runs, (QStringList{"zk 1", "sb", "sb"}));
}

// Without a row the two rules differ: the timer rule gives family 2, whereas the opener rule
// changes nothing. The 2 set by connectAll therefore survives the start at the first row and
// decides every tick.
TEST(PollScheduler, EmptyTableConnectsNothingAndTheSmackBioPassRuns) {
    Scheduler t;
    const access::ConnectReport report = t.scheduler.connectAll(t.instances);
    EXPECT_TRUE(report.rows.empty());
    EXPECT_TRUE(t.instances.calls.isEmpty());
    EXPECT_EQ(t.state.terminalFamily, 2);
    t.scheduler.startAtFirstRow();
    EXPECT_FALSE(t.scheduler.currentRow());
    EXPECT_EQ(t.state.terminalFamily, 2);     // no row: the opener rule leaves it
    EXPECT_EQ(t.scheduler.currentTerminalRow(), std::nullopt);

    t.scheduler.tick();
    t.scheduler.tick();
    EXPECT_EQ(t.passes.runs, (QStringList{"sb", "sb"}));
    EXPECT_EQ(t.state.terminalFamily, 2);
    // An empty table is no error, so the user is told nothing.
    EXPECT_EQ(t.dialogs.messages().size(), 0);
}

TEST(PollScheduler, TicksDuringAPassAreSkipped) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1, .marker = "MAGICPASS"});
    t.scheduler.startAtFirstRow();
    // The opener rule counts MAGICPASS as family 1, which is why the runs below read "zk 1".
    ASSERT_EQ(t.state.terminalFamily, 1);
    int familyAfterNestedTick = -1;
    bool runningInside = false;
    // A message box of the pass runs an event loop, which delivers ticks.
    t.passes.during = [&] {
        runningInside = t.scheduler.passRunning();
        t.scheduler.tick();
        // Opening the member screen normally polls at once, so it is a second way into a pass and
        // has to be held back as well.
        t.scheduler.memberScreenOpened();
        // Family 0 means paused, and it holds for as long as the pass runs. Had the nested tick
        // applied the timer rule, the MAGICPASS row would have turned it into 1 here.
        familyAfterNestedTick = t.state.terminalFamily;
    };

    t.scheduler.tick();

    EXPECT_TRUE(runningInside);
    EXPECT_EQ(t.passes.runs, QStringList{"zk 1"});  // no second pass inside the first
    EXPECT_EQ(familyAfterNestedTick, 0);            // the nested tick did not un-pause
    EXPECT_FALSE(t.scheduler.passRunning());
    EXPECT_EQ(t.state.terminalFamily, 1);
    // Without the nested calls an ordinary tick follows. It can poll only if the first pass
    // cleared its running mark and the family was derived again.
    t.passes.during = nullptr;
    t.scheduler.tick();
    EXPECT_EQ(t.passes.runs, (QStringList{"zk 1", "zk 1"}));
}

TEST(PollScheduler, PausedAndUnpolledFamiliesRunNothingAndTheTimerRuleTakesOver) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    test::insertTerminal(t.db.main(), {.slot = 2, .marker = "SMACKBIO2", .address = "10.0.0.3"});
    t.scheduler.startAtFirstRow();
    // The family set before the tick, the slot made current, and the family the timer rule must
    // derive from that slot. In {3, 1, 1} the tick finds family 3 and runs nothing, then row 1, a
    // ZK row, gives 1.
    struct Case {
        int family;
        int currentSlot;
        int familyAfter;
    };
    // 0: a main-menu screen is open; the first tick polls nothing and the
    // timer rule restores the family from the current row. 3 and 4 are never
    // polled; the timer rule reads "SMACKBIO2" as the SMACKBIO family.
    for (const Case& c : {Case{0, 1, 1}, Case{0, 2, 2}, Case{3, 1, 1}, Case{4, 2, 2}}) {
        SCOPED_TRACE(c.family);
        // The two rows were inserted for slots 1 and 2, so slot 1 is entry 0 and slot 2 is entry
        // 1.
        t.scheduler.setCurrentRow(access::readTerminalEntries(t.db.main())[static_cast<size_t>(c.currentSlot - 1)]);
        t.state.terminalFamily = c.family;
        t.scheduler.tick();
        // The list is not cleared between the cases, so its being empty after the last one covers
        // all four ticks.
        EXPECT_TRUE(t.passes.runs.isEmpty());
        EXPECT_EQ(t.state.terminalFamily, c.familyAfter);
        EXPECT_EQ(t.currentSlot(), c.currentSlot);  // no pass: the row stays
    }
}

TEST(PollScheduler, MemberScreenSwitchesTo2000msAndPollsOnceAtOnce) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    test::insertTerminal(t.db.main(), {.slot = 2, .marker = "SMACKBIO", .address = "10.0.0.3"});
    t.scheduler.startAtFirstRow();
    EXPECT_EQ(t.scheduler.interval(), 1000);
    // Choosing the first row does not set the timer going; that takes start().
    EXPECT_FALSE(t.scheduler.isActive());
    // The test runs no event loop, so the started timer delivers no tick by itself. The single run
    // checked below comes from memberScreenOpened.
    t.scheduler.start();
    EXPECT_TRUE(t.scheduler.isActive());

    t.scheduler.memberScreenOpened();
    EXPECT_EQ(t.scheduler.interval(), 2000);
    EXPECT_TRUE(t.scheduler.isActive());
    EXPECT_EQ(t.passes.runs, QStringList{"zk 1"});
    // The pass has moved on to the SMACKBIO row, but this way of polling does not apply the timer
    // rule afterwards as tick() does, hence the family checked next.
    EXPECT_EQ(t.currentSlot(), 2);
    EXPECT_EQ(t.state.terminalFamily, 1);  // as the pass left it; the next tick derives

    // Opened again while polling is paused: 2000 ms stays, nothing polled.
    t.state.terminalFamily = 0;
    t.scheduler.memberScreenOpened();
    EXPECT_EQ(t.scheduler.interval(), 2000);
    EXPECT_EQ(t.passes.runs, QStringList{"zk 1"});
    t.scheduler.stop();
    EXPECT_FALSE(t.scheduler.isActive());
}

// An exception from a pass must not leave tick(). Its text goes to the user, the running mark is
// cleared and the family is derived again; a mark left set would make every later tick be skipped.
TEST(PollScheduler, AFailedPassIsToldAndPollingGoesOn) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    t.scheduler.startAtFirstRow();
    t.passes.during = [] { throw DbError(QStringLiteral("Bağlantı koptu")); };

    t.scheduler.tick();

    EXPECT_EQ(t.dialogs.texts(test::DialogKind::Error), QStringList{"Bağlantı koptu"});
    EXPECT_FALSE(t.scheduler.passRunning());
    EXPECT_EQ(t.state.terminalFamily, 1);  // derived again, so the next tick polls
    t.passes.during = nullptr;
    t.scheduler.tick();
    // The failed pass counts as a run too, so two ticks give two entries.
    EXPECT_EQ(t.passes.runs, (QStringList{"zk 1", "zk 1"}));
}

// Both calls end on the last row but read its marker differently: for "SMACKBIO2" the timer rule
// gives 2 and the opener rule 4. connectAll stops at the first result, reconnect applies the
// opener rule on top of it.
TEST(PollScheduler, ReconnectAfterTheSettingsScreenDerivesByTheOpenerRule) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    test::insertTerminal(t.db.main(), {.slot = 2, .marker = "SMACKBIO2", .address = "10.0.0.3"});
    t.scheduler.connectAll(t.instances);
    EXPECT_EQ(t.state.terminalFamily, 2);  // timer rule: any other marker
    t.scheduler.reconnect(t.instances);
    EXPECT_EQ(t.state.terminalFamily, 4);  // opener rule: "SMACKBIO2"
    EXPECT_EQ(t.currentSlot(), 2);

    // An unknown marker on the last row leaves what the timer rule gave.
    exec(t.db.main(), "UPDATE BAGLANTI SET PASSWORD = 'BASKA' WHERE SIRA = 2");
    // Zeroed so that the 2 expected below cannot be left over from before. It shows that reconnect
    // applies the timer rule first and that the opener rule then keeps its result.
    t.state.terminalFamily = 0;
    t.scheduler.reconnect(t.instances);
    EXPECT_EQ(t.state.terminalFamily, 2);
}

TEST(PollScheduler, CurrentRowForTheMainWindowsFamilyRules) {
    Scheduler t;
    test::insertTerminal(t.db.main(), {.slot = 1, .marker = "SMACKBIO", .reader = "Kart Okuyucu"});
    int changes = 0;
    // Connected without a receiver object, so the lambda runs directly when the signal is emitted
    // and the count is up to date as soon as startAtFirstRow returns.
    QObject::connect(&t.scheduler, &access::PollScheduler::currentRowChanged, [&changes] { ++changes; });
    t.scheduler.startAtFirstRow();
    t.scheduler.startAtFirstRow();  // the same row again: no change
    EXPECT_EQ(changes, 1);
    const std::optional<shell::TerminalRow> row = t.scheduler.currentTerminalRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->marker, "SMACKBIO");
    EXPECT_EQ(row->readerType, "Kart Okuyucu");
    // Cleared first, so the 2 can come only from deriveOpenerFamily reading the marker "SMACKBIO"
    // of the current row.
    t.state.terminalFamily = 0;
    t.scheduler.deriveOpenerFamily();
    EXPECT_EQ(t.state.terminalFamily, 2);
}
