// Terminal rows in BAGLANTI, fake terminals and adapter instances that write
// down every call, for the connection, timer and settings-screen tests.
#pragma once

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "access/connections.h"
#include "access/passes.h"
#include "access/terminal/fakenetwork.h"
#include "access/terminal/networksb.h"
#include "access/terminal/networkzk.h"
#include "data/clock.h"
#include "data/runstate.h"
#include "data/sql.h"

namespace veltran::test {

using access::terminal::SbLogRecord;
using access::terminal::ZkLogRecord;

// A BAGLANTI row as the tests write it.
struct TerminalRowValues {
    // Written to SIRA, CIHAZNO and MAKINENO alike, so the row number, the terminal number and the
    // machine number are the same in these tests.
    int slot = 1;
    // Goes into the PASSWORD column, not into a column of its own.
    QString marker = QStringLiteral("ZKSOFTWARE");
    QString address = QStringLiteral("10.0.0.1");
    QString port = QStringLiteral("4370");
    // Left empty, it is stored as NULL and not as an empty text.
    QString state;  // ACIKLAMA
    int baudRate = 115200;
    // Goes into the PORTNO column, despite what that column is called.
    QString reader = QStringLiteral("Parmak İzi Okuyucu");
    QString name = QStringLiteral("Turnike");
};

// Fills the fixed parts itself: the connection type is 'Ethernet' and the direction 'Giriş'. The
// list of values follows the order of the question marks, not that of the struct, so a new column
// has to be added at the same place in both.
inline void insertTerminal(const QSqlDatabase& db, const TerminalRowValues& row) {
    exec(db,
         "INSERT INTO BAGLANTI (SIRA, CIHAZNO, CIHAZADI, BAGTIP, IPADRES, IPPORT, MAKINENO, PORTNO, BAUDRATE, "
         "ACIKLAMA, DURUMU, PASSWORD) VALUES (?, ?, ?, 'Ethernet', ?, ?, ?, ?, ?, ?, 'Giriş', ?)",
         {row.slot, row.slot, row.name, row.address, row.port, row.slot, row.reader, row.baudRate,
          row.state.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(row.state), row.marker});
}

// A NULL comes back as an empty string, so a test cannot tell it from an empty text here.
inline QString terminalState(const QSqlDatabase& db, int slot) {
    return scalar(db, "SELECT ACIKLAMA FROM BAGLANTI WHERE SIRA = ?", {slot}).toString();
}

// A ZK instance that forwards to the network adapter and writes down the
// calls of connecting ("zk3 zkConnectNetwork 10.0.0.3 4370").
class RecordingZk final : public access::terminal::ZkTerminal {
public:
    // Only a reference to the list is kept, so the list must outlive the instance. Each instance
    // has its own network adapter and with it its own connection, unlike the SMACKBIO instances
    // below.
    RecordingZk(access::terminal::TerminalNetwork& network, int instance, QStringList& calls)
        : real_(network), prefix_(QStringLiteral("zk%1 ").arg(instance)), calls_(calls) {}

    void setCommPort(int port) override {
        // The call is written down before it is forwarded, so attempts that fail are in the list
        // too, in the order they were made.
        note(QStringLiteral("setCommPort %1").arg(port));
        real_.setCommPort(port);
    }
    bool zkConnectNetwork(const QString& address, int port) override {
        note(QStringLiteral("zkConnectNetwork %1 %2").arg(address).arg(port));
        return real_.zkConnectNetwork(address, port);
    }
    bool zkConnectSerial(int port, int machine, int baudRate) override {
        note(QStringLiteral("zkConnectSerial %1 %2 %3").arg(port).arg(machine).arg(baudRate));
        return real_.zkConnectSerial(port, machine, baudRate);
    }
    bool zkParameter(int machine, int parameter, int value) override {
        note(QStringLiteral("zkParameter %1 %2 %3").arg(machine).arg(parameter).arg(value));
        return real_.zkParameter(machine, parameter, value);
    }
    // From here on calls are passed through without a note. Expected lists in tests therefore hold
    // only setCommPort, the two connects and zkParameter; noting another call would change each
    // list that is compared as a whole.
    void zkDisconnect() override { real_.zkDisconnect(); }
    bool zkEnableTerminal(int machine, bool enable) override { return real_.zkEnableTerminal(machine, enable); }
    bool zkRefresh(int machine) override { return real_.zkRefresh(machine); }
    void zkLastError(int& code) override { real_.zkLastError(code); }
    bool zkLoadLog(int machine) override { return real_.zkLoadLog(machine); }
    bool zkClearLog(int machine) override { return real_.zkClearLog(machine); }
    bool zkNextRecord(int machine, ZkLogRecord& record) override { return real_.zkNextRecord(machine, record); }
    bool zkGate(int machine, int value) override { return real_.zkGate(machine, value); }
    bool zkVoice(int prompt) override { return real_.zkVoice(prompt); }
    bool zkLoadUsers(int machine) override { return real_.zkLoadUsers(machine); }
    bool zkLoadTemplates(int machine) override { return real_.zkLoadTemplates(machine); }
    bool zkNextUser(int machine, QString& user, QString& name, QString& password, int& privilege,
                    bool& enabled) override {
        return real_.zkNextUser(machine, user, name, password, privilege, enabled);
    }
    bool zkGetCard(QString& card) override { return real_.zkGetCard(card); }
    bool zkSetCard(const QString& card) override { return real_.zkSetCard(card); }
    bool zkSetUser(int machine, const QString& user, const QString& name, const QString& password, int privilege,
                   bool enabled) override {
        return real_.zkSetUser(machine, user, name, password, privilege, enabled);
    }
    bool zkGetFinger(int machine, const QString& user, int finger, QString& templ, int& length) override {
        return real_.zkGetFinger(machine, user, finger, templ, length);
    }
    bool zkSetFinger(int machine, const QString& user, int finger, int flag, const QString& templ) override {
        return real_.zkSetFinger(machine, user, finger, flag, templ);
    }
    bool zkDeleteUserData(int machine, const QString& user, int kind) override {
        return real_.zkDeleteUserData(machine, user, kind);
    }
    bool zkClearAll(int machine) override { return real_.zkClearAll(machine); }
    bool zkReadValue(int machine, int& value) override { return real_.zkReadValue(machine, value); }

private:
    // The prefix tells the instances apart in the shared list: instance 3 writes "zk3 " before its
    // calls.
    void note(const QString& call) { calls_ << prefix_ + call; }

    access::terminal::NetworkZkTerminal real_;
    QString prefix_;
    QStringList& calls_;
};

// A SMACKBIO instance over shared connections that writes down its connects
// ("sb2 sbConnectNetwork 3 10.0.0.3 5005 0").
class RecordingSb final : public access::terminal::SbTerminal {
public:
    // The connections are shared and must outlive the instance. A terminal connected through one
    // instance can be used through another, so the number in the prefix tells who connected, not
    // who may use the connection.
    RecordingSb(access::terminal::SbConnections& connections, int instance, QStringList& calls)
        : real_(connections), prefix_(QStringLiteral("sb%1 ").arg(instance)), calls_(calls) {}

    bool sbConnectNetwork(int machine, const QString& address, int port, int extra) override {
        // The only SMACKBIO call that is noted; the others are forwarded in silence.
        calls_ << prefix_ + QStringLiteral("sbConnectNetwork %1 %2 %3 %4").arg(machine).arg(address).arg(port).arg(extra);
        return real_.sbConnectNetwork(machine, address, port, extra);
    }
    // Acts on the shared connections, so it also disconnects the terminals that other instances
    // connected.
    void sbDisconnect() override { real_.sbDisconnect(); }
    bool sbLoadLog(int machine) override { return real_.sbLoadLog(machine); }
    bool sbNextRecord(int machine, SbLogRecord& record) override { return real_.sbNextRecord(machine, record); }
    bool sbDoor(int machine, int value) override { return real_.sbDoor(machine, value); }
    bool sbLoadUsers(int machine) override { return real_.sbLoadUsers(machine); }
    bool sbNextUser(int machine, int& user, int& enrollMachine, int& dataIndex, int& privilege,
                    bool& enabled) override {
        return real_.sbNextUser(machine, user, enrollMachine, dataIndex, privilege, enabled);
    }
    bool sbGetData(int machine, int user, int enrollMachine, int dataIndex, int& privilege, QVariant& data,
                   QString& password) override {
        return real_.sbGetData(machine, user, enrollMachine, dataIndex, privilege, data, password);
    }
    bool sbSetData(int machine, int user, int enrollMachine, int dataIndex, int privilege, const QVariant& data,
                   const QString& password) override {
        return real_.sbSetData(machine, user, enrollMachine, dataIndex, privilege, data, password);
    }
    // The work argument is a non-const reference, so callers need a variable to pass even if they
    // do not use what it holds afterwards.
    bool sbSetCard(int machine, int user, int dataIndex, int privilege, QVariant& work, qint64 card) override {
        return real_.sbSetCard(machine, user, dataIndex, privilege, work, card);
    }
    bool sbSetName(int machine, int user, const QString& name) override { return real_.sbSetName(machine, user, name); }
    bool sbSetPrivilege(int machine, int user, int enrollMachine, int dataIndex, int privilege) override {
        return real_.sbSetPrivilege(machine, user, enrollMachine, dataIndex, privilege);
    }
    bool sbDeleteData(int machine, int user, int enrollMachine, int dataIndex) override {
        return real_.sbDeleteData(machine, user, enrollMachine, dataIndex);
    }
    bool sbClearAll(int machine) override { return real_.sbClearAll(machine); }

private:
    access::terminal::NetworkSbTerminal real_;
    QString prefix_;
    QStringList& calls_;
};

// Eight recording ZK instances and eight recording SMACKBIO instances sharing
// one set of connections, as the workstation's bank has them.
class RecordingInstances final : public access::TerminalInstances {
public:
    // The instances keep references to calls and connections_, which are declared before the
    // arrays: they exist when the loop runs and are destroyed after the instances.
    explicit RecordingInstances(access::terminal::TerminalNetwork& network) : connections_(network) {
        for (int i = 0; i < 8; ++i) {
            // Array places count from 0 and instance numbers from 1, so place 2 holds the instance
            // that writes "zk3".
            zk_[static_cast<size_t>(i)] = std::make_unique<RecordingZk>(network, i + 1, calls);
            sb_[static_cast<size_t>(i)] = std::make_unique<RecordingSb>(connections_, i + 1, calls);
        }
    }
    // Slot 3 is place 2. With at(), slot 0 or slot 9 throws std::out_of_range instead of reading
    // outside the array.
    access::terminal::ZkTerminal& zk(int slot) override { return *zk_.at(static_cast<size_t>(slot - 1)); }
    access::terminal::SbTerminal& sb(int instance) override { return *sb_.at(static_cast<size_t>(instance - 1)); }
    // Lets a test reach the shared connections directly, without going through an instance and so
    // without a note in calls.
    access::terminal::SbConnections& connections() { return connections_; }

    // One list for both families, so a test can also check the order between ZK and SMACKBIO
    // calls.
    QStringList calls;

private:
    access::terminal::SbConnections connections_;
    std::array<std::unique_ptr<RecordingZk>, 8> zk_;
    std::array<std::unique_ptr<RecordingSb>, 8> sb_;
};

// Passes that only write down that they ran, with the family value they found.
class RecordingPasses : public access::PassRunner {
public:
    // Keeps a reference, so the values set during a pass are seen by whoever else uses the same
    // run state.
    explicit RecordingPasses(RunState& state) : state_(state) {}
    void runZkPass(const std::optional<access::TerminalEntry>& current) override {
        // Without a current terminal the entry is "zk 0"; with the terminal in slot 3 it is "zk
        // 3". It is added before the pass body runs, so passes started from inside come after it
        // in the list.
        runs << QStringLiteral("zk %1").arg(current ? current->slot : 0);
        pass(1);
    }
    void runSbPass() override {
        runs << QStringLiteral("sb");
        pass(2);
    }
    QStringList runs;
    // Called again by a pass that it starts on this same object, so a function that does so has to
    // stop by itself or it recurses without end. Left empty, it is skipped.
    std::function<void()> during;  // run inside the pass, e.g. a nested tick

private:
    // As the real passes do: 0 while running, the own family at the end.
    void pass(int family) {
        // Code run by during finds 0 here and can tell that a pass is under way. If it runs a pass
        // of the other family, that one sets its own value first and the outer pass overwrites it
        // at the end: an outer ZK pass around a SMACKBIO pass gives 0, 0, 2, 1.
        state_.terminalFamily = 0;
        if (during) during();
        state_.terminalFamily = family;
    }
    RunState& state_;
};

}  // namespace veltran::test
