// The terminal semantics both the simulator and the in-process fake follow,
// driven through the ZK and SMACKBIO adapters over the fake network.
#include <gtest/gtest.h>

#include <functional>

#include "access/terminal/fakenetwork.h"
#include "access/terminal/networksb.h"
#include "access/terminal/networkzk.h"
#include "access/terminal/terminalstate.h"

using namespace veltran;
using namespace veltran::access::terminal;

namespace {

const QString kAddress = QStringLiteral("192.168.1.201");

// Both terminals share one address and differ only by port. The network works on these very state
// objects, so a test can act through an adapter and look at the result in zk or sb. The order of
// the fields matters: the adapters take references to the network and the connections, which must
// be built before them and destroyed after them.
struct FakeTerminals : ::testing::Test {
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30, 5))};
    FakeTerminalNetwork network{clock};
    TerminalState zk{Family::Zk, QStringLiteral("Ana Kapı")};
    TerminalState sb{Family::Smackbio, QStringLiteral("Havuz"), 3};
    NetworkZkTerminal zkInstance{network};
    SbConnections sbConnections{network};
    NetworkSbTerminal sbInstance{sbConnections};

    void SetUp() override {
        network.add(kAddress, 4370, zk);
        network.add(kAddress, 5005, sb);
    }

    // Drains what the last zkLoadLog() fetched, so call that first. The 4370 passed as the machine
    // number is just a number to this adapter: other tests pass 1 on the same kind of connection.
    std::vector<ZkLogRecord> zkRecords() {
        std::vector<ZkLogRecord> out;
        ZkLogRecord r;
        while (zkInstance.zkNextRecord(4370, r)) out.push_back(r);
        return out;
    }
    // Takes the instance as a parameter because the tests read one terminal through several
    // instances that share sbConnections.
    std::vector<SbLogRecord> sbRecords(NetworkSbTerminal& instance, int machine) {
        std::vector<SbLogRecord> out;
        SbLogRecord r;
        while (instance.sbNextRecord(machine, r)) out.push_back(r);
        return out;
    }
};

TEST_F(FakeTerminals, ZkLogStaysUntilClearedAndTheFetchedBufferSurvivesTheClear) {
    zk.present("25", 0, 1, clock.now());
    // The clock stands at 09:30:05, so seven seconds later gives the second 12 that is checked
    // below.
    zk.present("26", 1, 15, clock.now().addSecs(7));
    ASSERT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));

    ASSERT_TRUE(zkInstance.zkLoadLog(4370));
    EXPECT_EQ(zkRecords().size(), 2u);  // not cleared: fetched again
    ASSERT_TRUE(zkInstance.zkLoadLog(4370));
    // Clearing comes after loading and before reading. The two records must still come out of the
    // adapter's buffer although the terminal's log is already empty.
    ASSERT_TRUE(zkInstance.zkClearLog(4370));
    EXPECT_TRUE(zk.log().empty());

    auto records = zkRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].user, "26");
    EXPECT_EQ(records[1].inout, 1);
    EXPECT_EQ(records[1].verify, 15);
    EXPECT_EQ(records[1].year, 2026);
    EXPECT_EQ(records[1].month, 3);
    EXPECT_EQ(records[1].day, 14);
    EXPECT_EQ(records[1].hour, 9);
    EXPECT_EQ(records[1].minute, 30);
    EXPECT_EQ(records[1].second, 12);

    // Loading an empty log succeeds; it is only the reading that yields nothing.
    ASSERT_TRUE(zkInstance.zkLoadLog(4370));
    EXPECT_TRUE(zkRecords().empty());
}

TEST_F(FakeTerminals, SmackbioDeliversEachRecordOnceThroughAnyInstance) {
    // This instance never connects itself. It can use machine 3 because the connections belong to
    // the shared sbConnections, not to one instance.
    NetworkSbTerminal other(sbConnections);
    ASSERT_TRUE(sbInstance.sbConnectNetwork(3, kAddress, 5005, 0));
    sb.present("7", 0, 200000, clock.now());
    sb.present("8", 0, 1, clock.now());

    ASSERT_TRUE(other.sbLoadLog(3));  // connected through the first instance
    auto first = sbRecords(other, 3);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].user, 7);
    EXPECT_EQ(first[0].verify, 200000);
    EXPECT_EQ(first[0].machine, 3);

    sb.present("9", 0, 1, clock.now());
    ASSERT_TRUE(sbInstance.sbLoadLog(3));
    auto second = sbRecords(sbInstance, 3);
    // Users 7 and 8 were fetched through the other instance, yet only 9 arrives here, so what
    // counts as delivered is not kept per instance.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].user, 9);
    ASSERT_TRUE(sbInstance.sbLoadLog(3));
    EXPECT_TRUE(sbRecords(sbInstance, 3).empty());
    // Two records and then one more make 3: fetching marks records as delivered but does not
    // remove them from the terminal.
    EXPECT_EQ(sb.log().size(), 3u);  // kept on the terminal

    // Disconnecting through one instance ends the connection for the others as well.
    other.sbDisconnect();
    EXPECT_FALSE(sbInstance.sbLoadLog(3));
    EXPECT_FALSE(sbInstance.sbLoadLog(4));  // never connected
}

TEST_F(FakeTerminals, ClearAllEmptiesBothFamilies) {
    ASSERT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));
    ASSERT_TRUE(sbInstance.sbConnectNetwork(3, kAddress, 5005, 0));
    zkInstance.zkSetUser(1, "25", "Ali", "1", 0, true);
    zk.present("25", 0, 1, clock.now());
    sbInstance.sbSetName(3, 7, "Ayşe");
    sbInstance.sbSetData(3, 7, 3, 0, 0, QString("T0"), "");
    sb.present("7", 0, 1, clock.now());

    // Holds a reference to the terminal's state, so the checks in the loop see the real terminal
    // after the clear and not a copy taken before it.
    struct Case {
        TerminalState& state;
        std::function<bool()> clear;
    } cases[] = {{zk, [&] { return zkInstance.zkClearAll(1); }},
                 {sb, [&] { return sbInstance.sbClearAll(3); }}};
    for (auto& c : cases) {
        EXPECT_TRUE(c.clear());
        EXPECT_TRUE(c.state.users().empty());
        EXPECT_TRUE(c.state.log().empty());
    }
    // The record of user 7 was never fetched before the clear, so this proves that the clear drops
    // undelivered records instead of handing them out later.
    ASSERT_TRUE(sbInstance.sbLoadLog(3));
    EXPECT_TRUE(sbRecords(sbInstance, 3).empty());
    sb.present("7", 0, 1, clock.now());  // a record after the clear is new
    ASSERT_TRUE(sbInstance.sbLoadLog(3));
    EXPECT_EQ(sbRecords(sbInstance, 3).size(), 1u);
}

TEST_F(FakeTerminals, ZkUsersCardsAndFingersRoundTrip) {
    ASSERT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));
    const QString name = QStringLiteral("Şükrü\tÇağlar\\İnce\n");  // survives the wire
    // The card is set first and taken up by the next zkSetUser() only. User 26 follows without a
    // zkSetCard() of its own and must end up with no card rather than with the card of 25.
    zkInstance.zkSetCard("0012345678");
    zkInstance.zkSetUser(1, "25", name, "4321", 14, true);
    zkInstance.zkSetUser(1, "26", "Veli", "", 0, false);  // no card given: none stored
    zkInstance.zkSetFinger(1, "25", 0, 1, "AAAA+/==");
    zkInstance.zkSetFinger(1, "25", 9, 1, "NINE");

    ASSERT_TRUE(zkInstance.zkLoadUsers(1));
    ASSERT_TRUE(zkInstance.zkLoadTemplates(1));
    QString user, readName, password, card;
    int privilege = -1;
    bool enabled = false;
    ASSERT_TRUE(zkInstance.zkNextUser(1, user, readName, password, privilege, enabled));
    EXPECT_EQ(user, "25");
    EXPECT_EQ(readName, name);
    EXPECT_EQ(password, "4321");
    EXPECT_EQ(privilege, 14);
    EXPECT_TRUE(enabled);
    // zkGetCard() has no user argument; it answers for the user that zkNextUser() returned last,
    // and returns false when that user has no card.
    EXPECT_TRUE(zkInstance.zkGetCard(card));
    EXPECT_EQ(card, "0012345678");

    QStringList enrolled;
    // Asks for each finger number from 0 to 9, and only the two stored ones may answer. The length
    // is the number of characters in the template: 8 for "AAAA+/==" and 4 for "NINE".
    for (int finger = 0; finger < 10; ++finger) {
        QString templ;
        int length = 0;
        if (zkInstance.zkGetFinger(1, "25", finger, templ, length))
            enrolled << QString("%1:%2:%3").arg(finger).arg(templ).arg(length);
    }
    EXPECT_EQ(enrolled, QStringList({"0:AAAA+/==:8", "9:NINE:4"}));

    ASSERT_TRUE(zkInstance.zkNextUser(1, user, readName, password, privilege, enabled));
    EXPECT_EQ(user, "26");
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(zkInstance.zkGetCard(card));
    EXPECT_FALSE(zkInstance.zkNextUser(1, user, readName, password, privilege, enabled));

    // The fingers go first because the user must still exist for its data to be looked at; after
    // the second deletion user("25") is a null pointer.
    zkInstance.zkDeleteUserData(1, "25", 15);  // the fingers
    EXPECT_TRUE(zk.user("25")->data.isEmpty());
    zkInstance.zkDeleteUserData(1, "25", 12);  // the user
    EXPECT_EQ(zk.user("25"), nullptr);
    ASSERT_EQ(zk.users().size(), 1u);
}

TEST_F(FakeTerminals, SmackbioDataIndexesRoundTrip) {
    ASSERT_TRUE(sbInstance.sbConnectNetwork(3, kAddress, 5005, 0));
    sbInstance.sbSetData(3, 25, 3, 9, 1, QString("FINGER9"), "77");
    // The data index tells what is stored: a finger at 9, the password at 10 and the card at 11.
    // Indexes 9 and 10 are both written with privilege 1.
    sbInstance.sbSetData(3, 25, 3, 10, 1, QString("77"), "77");
    QVariant work;
    sbInstance.sbSetCard(3, 25, 11, 0, work, 6699);
    sbInstance.sbSetName(3, 25, "Ali Veli");
    sbInstance.sbSetPrivilege(3, 25, 3, 9, 0);

    ASSERT_TRUE(sbInstance.sbLoadUsers(3));
    QStringList entries;
    int user = 0, enroll = 0, index = 0, privilege = 0;
    bool enabled = false;
    // Yields one entry for each stored index, so the single user 25 appears three times. Index 10
    // was written with privilege 1 but is listed with 0, because later calls on other indexes
    // changed it.
    while (sbInstance.sbNextUser(3, user, enroll, index, privilege, enabled))
        entries << QString("%1/%2/%3/%4/%5").arg(user).arg(enroll).arg(index).arg(privilege).arg(enabled ? 1 : 0);
    EXPECT_EQ(entries, QStringList({"25/3/9/0/1", "25/3/10/0/1", "25/3/11/0/1"}));

    QVariant data;
    QString password;
    ASSERT_TRUE(sbInstance.sbGetData(3, 25, 3, 9, privilege, data, password));
    EXPECT_EQ(data.toString(), "FINGER9");
    EXPECT_EQ(password, "77");
    ASSERT_TRUE(sbInstance.sbGetData(3, 25, 3, 11, privilege, data, password));
    EXPECT_EQ(data.toString(), "6699");
    // Index 0 was never written, so reading it fails.
    EXPECT_FALSE(sbInstance.sbGetData(3, 25, 3, 0, privilege, data, password));
    EXPECT_EQ(sb.user("25")->name, "Ali Veli");
    EXPECT_EQ(sb.user("25")->card, "6699");

    // Index 12 stands for the whole user: its finger, password and card go together.
    sbInstance.sbDeleteData(3, 25, 3, 12);
    EXPECT_TRUE(sb.users().empty());
}

TEST_F(FakeTerminals, SignalsAreRecordedInOrder) {
    ASSERT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));
    // Connects as machine 2 although the terminal was built with number 3. The connection is found
    // by the number given here, and the signals carry it too.
    ASSERT_TRUE(sbInstance.sbConnectNetwork(2, kAddress, 5005, 0));
    zkInstance.zkVoice(0);
    zkInstance.zkGate(3, 0);
    zkInstance.zkGate(3, 1);
    zkInstance.zkVoice(2);
    for (int value : {2, 1, 2}) sbInstance.sbDoor(2, value);
    EXPECT_EQ(zk.receivedSignals(), QStringList({"voice 0", "gate 3 0", "gate 3 1", "voice 2"}));
    EXPECT_EQ(sb.receivedSignals(), QStringList({"door 2 2", "door 2 1", "door 2 2"}));
}

TEST_F(FakeTerminals, WrongFamilyMissingAndSilentTerminalsFail) {
    EXPECT_FALSE(zkInstance.zkConnectNetwork(kAddress, 5005));  // a SMACKBIO terminal
    EXPECT_FALSE(sbInstance.sbConnectNetwork(1, kAddress, 4370, 0));
    EXPECT_FALSE(zkInstance.zkConnectNetwork("10.0.0.9", 4370));
    // Loading without any successful connect must give kNotConnected, which the code keeps apart
    // from kNoAnswer for a terminal that has gone away.
    EXPECT_FALSE(zkInstance.zkLoadLog(1));
    int code = 0;
    zkInstance.zkLastError(code);
    EXPECT_EQ(code, NetworkZkTerminal::kNotConnected);
    EXPECT_FALSE(zkInstance.zkConnectSerial(1, 1, 115200));

    ASSERT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));
    // Taking the terminal off the network while connected stands for a terminal that stops
    // answering. The failed call drops the connection, so putting the terminal back is not enough
    // and the caller must connect again.
    network.remove(kAddress, 4370);
    EXPECT_FALSE(zkInstance.zkLoadLog(1));
    zkInstance.zkLastError(code);
    EXPECT_EQ(code, NetworkZkTerminal::kNoAnswer);
    network.add(kAddress, 4370, zk);
    EXPECT_FALSE(zkInstance.zkLoadLog(1));  // the dropped connection stays dropped
    EXPECT_TRUE(zkInstance.zkConnectNetwork(kAddress, 4370));
    EXPECT_TRUE(zkInstance.zkLoadLog(1));
}

}  // namespace
