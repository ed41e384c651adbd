// The TCP adapters against `veltran-terminal serve` child processes, the
// simulator's command line, and terminals that do not answer.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <cstdlib>
#include <functional>
#include <QTcpServer>

#include "access/terminal/networksb.h"
#include "access/terminal/networkzk.h"
#include "tests/access/simulator.h"

using namespace veltran;
using namespace veltran::access::terminal;
using test::runTerminalCli;
using test::SimulatorProcess;

namespace {

QStringList lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// Lets the system pick a free port and gives it back by closing the socket, so that tests need no
// fixed number that some program might be listening on.
int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    int port = probe.serverPort();
    probe.close();
    return port;
}

TEST(TerminalTcp, ZkAdapterAgainstTheSimulator) {
    SimulatorProcess sim("zk");
    ASSERT_TRUE(sim.started());
    // Each command is a process of its own that reaches the simulator over TCP; the records stay
    // in the simulator until the adapter fetches them.
    ASSERT_EQ(runTerminalCli(QStringList{"present", "--user", "25"} + sim.target()).exitCode, 0);
    ASSERT_EQ(runTerminalCli(QStringList{"present", "--user", "26", "--inout", "1", "--verify", "15"} +
                             sim.target()).exitCode, 0);

    TcpTerminalNetwork network;
    NetworkZkTerminal zk(network);
    ASSERT_TRUE(zk.zkConnectNetwork(sim.address(), sim.port()));
    ASSERT_TRUE(zk.zkLoadLog(4370));
    // Same order as in a real fetch: load, clear, then read from the buffer. Both records must
    // survive the clear.
    ASSERT_TRUE(zk.zkClearLog(4370));
    ZkLogRecord r;
    QStringList seen;
    QDate today = QDate::currentDate();
    while (zk.zkNextRecord(4370, r)) {
        seen << QString("%1 %2 %3").arg(r.user).arg(r.inout).arg(r.verify);
        // The simulator stamps the record with its own time, so one day of difference is allowed
        // in case midnight passes between the command and this check.
        EXPECT_LE(std::abs(QDate(r.year, r.month, r.day).daysTo(today)), 1);
    }
    EXPECT_EQ(seen, QStringList({"25 0 1", "26 1 15"}));
    ASSERT_TRUE(zk.zkLoadLog(4370));
    EXPECT_FALSE(zk.zkNextRecord(4370, r));  // cleared

    zk.zkVoice(0);
    zk.zkGate(3, 0);
    zk.zkGate(3, 1);
    // Must come before zkSetUser(), which stores the card with the user it writes.
    zk.zkSetCard("987654");
    zk.zkSetUser(1, "25", "Gülşen Öztürk", "12", 0, true);
    zk.zkSetFinger(1, "25", 4, 1, "TEMPLATE4");
    QString templ;
    int length = 0;
    EXPECT_TRUE(zk.zkGetFinger(1, "25", 4, templ, length));
    EXPECT_EQ(templ, "TEMPLATE4");
    zk.zkDisconnect();

    auto signalList = runTerminalCli(QStringList{"signals"} + sim.target());
    ASSERT_EQ(signalList.exitCode, 0) << signalList.err.toStdString();
    EXPECT_EQ(lines(signalList.out), QStringList({"voice 0", "gate 3 0", "gate 3 1"}));

    auto users = runTerminalCli(QStringList{"users"} + sim.target());
    ASSERT_EQ(users.exitCode, 0);
    // One user per line with tabs between the parts. The last part names the stored data index, 4
    // for the finger written above.
    EXPECT_EQ(lines(users.out),
              QStringList({"25\tGülşen Öztürk\tşifre=12\tyetki=0\tetkin=1\tkart=987654\tveri=4"}));
}

TEST(TerminalTcp, SmackbioTerminalsOnTwoLoopbackAddressesShareOnePort) {
    SimulatorProcess first("smackbio", "127.0.0.2");
    ASSERT_TRUE(first.started());
    // The second simulator takes the port the first one was given, so only the address tells them
    // apart. Connections looked up by port alone would mix the two.
    SimulatorProcess second("smackbio", "127.0.0.3", first.port());
    ASSERT_TRUE(second.started());
    ASSERT_EQ(runTerminalCli(QStringList{"present", "--user", "7"} + second.target()).exitCode, 0);

    TcpTerminalNetwork network;
    SbConnections connections(network);
    NetworkSbTerminal one(connections), two(connections);
    // Only the first instance connects, under machine numbers 1 and 2; the second one then works
    // through the same connections.
    ASSERT_TRUE(one.sbConnectNetwork(1, "127.0.0.2", first.port(), 0));
    ASSERT_TRUE(one.sbConnectNetwork(2, "127.0.0.3", first.port(), 0));

    SbLogRecord r;
    ASSERT_TRUE(two.sbLoadLog(1));
    // Nobody presented a number at the first terminal, so a record here would mean it came from
    // the other one.
    EXPECT_FALSE(two.sbNextRecord(1, r));
    ASSERT_TRUE(two.sbLoadLog(2));
    ASSERT_TRUE(two.sbNextRecord(2, r));
    EXPECT_EQ(r.user, 7);
    EXPECT_FALSE(two.sbNextRecord(2, r));
    ASSERT_TRUE(one.sbLoadLog(2));
    EXPECT_FALSE(one.sbNextRecord(2, r));  // delivered once

    for (int value : {2, 1, 2}) two.sbDoor(2, value);
    QVariant work;
    // User 7 has only been presented so far. Writing the card and the name creates the user on the
    // terminal, and the card shows as data index 11 in the list below.
    two.sbSetCard(2, 7, 11, 0, work, 6699);
    two.sbSetName(2, 7, "Ali Veli");
    EXPECT_EQ(lines(runTerminalCli(QStringList{"signals"} + second.target()).out),
              QStringList({"door 2 2", "door 2 1", "door 2 2"}));
    // The door values went to machine 2 only, so the first terminal's list stays empty.
    EXPECT_TRUE(runTerminalCli(QStringList{"signals"} + first.target()).out.isEmpty());
    EXPECT_EQ(lines(runTerminalCli(QStringList{"users"} + second.target()).out),
              QStringList({"7\tAli Veli\tşifre=\tyetki=0\tetkin=1\tkart=6699\tveri=11"}));

    ASSERT_TRUE(two.sbClearAll(2));
    EXPECT_TRUE(runTerminalCli(QStringList{"users"} + second.target()).out.isEmpty());
}

TEST(TerminalTcp, UnreachableTerminalsGiveUpWithinSeconds) {
    TcpTerminalNetwork network;
    NetworkZkTerminal zk(network);
    SbConnections connections(network);
    NetworkSbTerminal sb(connections);
    // No code takes up the connection, so connecting succeeds at TCP level and the adapter has to
    // give up while waiting for an answer.
    QTcpServer silent;  // accepts connections (the kernel does) but never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));

    // The cases fail at different stages: a closed port refuses, a non-routable address leaves the
    // connection attempt open, and the silent server connects but says nothing. Each limit is an
    // upper bound on the whole attempt in milliseconds.
    struct Case {
        const char* what;
        std::function<bool()> connect;
        qint64 limitMs;
    } cases[] = {
        {"closed port", [&] { return zk.zkConnectNetwork("127.0.0.1", closedPort()); }, 3000},
        {"non-routable", [&] { return zk.zkConnectNetwork("10.255.255.1", 4370); }, 4500},
        {"non-routable smackbio", [&] { return sb.sbConnectNetwork(1, "10.255.255.1", 5005, 0); }, 4500},
        {"silent", [&] { return zk.zkConnectNetwork("127.0.0.1", silent.serverPort()); }, 5000},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(c.connect()) << c.what;
        EXPECT_LT(timer.elapsed(), c.limitMs) << c.what;
    }
    // After failed attempts neither adapter may believe that it is connected.
    EXPECT_FALSE(zk.zkLoadLog(4370));
    EXPECT_FALSE(sb.sbLoadLog(1));
}

TEST(TerminalTcp, CommandLineRefusesBadInputWithTurkishMessages) {
    // Stays open for the whole test so that its port is in use when the serve case asks for it.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    // Exit code 2 means the arguments themselves are wrong, such as port 70000. Exit code 1 means
    // they are well formed but cannot be carried out, such as a port in use or an address this
    // computer does not have.
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{"present", "--port", "4370"}, 2, "--user ile kullanıcı numarası verilmeli"},
        {{"present", "--user", "5", "--inout", "x"}, 2, "--inout 0 ya da 1 olmalı"},
        {{"serve", "--family", "abc"}, 2, "--family zk ya da smackbio olmalı"},
        {{"serve", "--family", "zk", "--port", "70000"}, 2, "Geçersiz kapı numarası: 70000"},
        {{"users", "--bogus", "1"}, 2, "Bilinmeyen seçenek: --bogus"},
        {{"signals", "--port", QString::number(closedPort())}, 1, "terminale ulaşılamadı"},
        {{"serve", "--family", "zk", "--port", QString::number(taken.serverPort())}, 1,
         "başka bir program tarafından kullanılıyor"},
        {{"serve", "--family", "smackbio", "--address", "192.0.2.1"}, 1, "bu adres bu bilgisayarda yok"},
        {{"serve", "--family", "zk", "--address", "kapı"}, 2, "Geçersiz adres: kapı"},
    };
    for (const Case& c : cases) {
        // A serve command that wrongly started would run until the time limit and come back with
        // -1, so it fails here instead of hanging the test.
        auto r = runTerminalCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

}  // namespace
