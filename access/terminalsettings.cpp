/*
 * Supplies the fixed choices and defaults of the terminal settings screen and runs its connection
 * test. test() picks the path by address first and family marker second, and leaves its outcome in
 * connected_ and lastError_; disconnect() then ends the connection on both adapters.
 */
#include "access/terminalsettings.h"

#include "access/connections.h"
#include "access/terminal/networksb.h"
#include "access/terminal/networkzk.h"

namespace veltran::access {

namespace {

// The ZK test uses these values whatever the row holds: a row with IPPORT 5005 or 9600 baud is
// still tried on 4370 or at 115200.
constexpr int kTestMachine = 4370;
constexpr int kTestPort = 4370;
constexpr int kTestBaudRate = 115200;
constexpr int kDoorMachine = 1;

}  // namespace

QStringList linkKinds() { return {QStringLiteral("Ethernet"), QStringLiteral("Comm Port")}; }
QStringList readerTypes() { return {kReaderFinger, kReaderCard}; }
QStringList directions() {
    return {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Giriş / Çıkış")};
}
QStringList offeredMarkers() { return {kMarkerZk, kMarkerSmackBio}; }

QVariantMap newTerminalDefaults() {
    return {
        {QStringLiteral("BAGTIP"), QStringLiteral("Ethernet")},
        {QStringLiteral("BAUDRATE"), 115200},
        {QStringLiteral("IPPORT"), QStringLiteral("4370")},
        {QStringLiteral("PORTNO"), kReaderFinger},
        {QStringLiteral("PASSWORD"), kMarkerZk},
        {QStringLiteral("DURUMU"), QStringLiteral("Giriş")},
    };
}

QString portForMarker(const QString& marker) {
    return marker == kMarkerZk ? QStringLiteral("4370") : QStringLiteral("5005");
}

// sb_ is built from *sbConnections_, so sbConnections_ must stay declared before it: built first,
// destroyed after it.
TerminalTester::TerminalTester(terminal::TerminalNetwork& network)
    : zk_(std::make_unique<terminal::NetworkZkTerminal>(network)),
      sbConnections_(std::make_unique<terminal::SbConnections>(network)),
      sb_(std::make_unique<terminal::NetworkSbTerminal>(*sbConnections_)) {}

// Defined here because unique_ptr needs the complete adapter types, which the header only
// forward-declares.
TerminalTester::~TerminalTester() = default;

bool TerminalTester::test(const TerminalEntry& entry) {
    bool ok = false;
    if (isSerialAddress(entry.address)) {
        // An address that counts as serial but yields no port number leaves ok false without any
        // connection attempt.
        if (const std::optional<int> port = serialPort(entry.address)) {
            zk_->setCommPort(*port);
            ok = zk_->zkConnectSerial(*port, kTestMachine, kTestBaudRate);
        }
    } else {
        zk_->zkEnableTerminal(kTestMachine, true);
        if (entry.zkFamily()) {
            ok = zk_->zkConnectNetwork(entry.address, kTestPort);
        } else if (entry.smackBio()) {
            const std::optional<int> port = portNumber(entry.port);
            ok = port && sb_->sbConnectNetwork(entry.slot, entry.address, *port, 0);
            sb_->sbDoor(kDoorMachine, 2);
            sb_->sbDoor(kDoorMachine, 1);
        }
    }
    connected_ = ok;
    lastError_ = 0;
    if (!ok) zk_->zkLastError(lastError_);
    return ok;
}

void TerminalTester::disconnect() {
    zk_->zkRefresh(kTestMachine);
    zk_->zkEnableTerminal(kTestMachine, true);
    zk_->zkDisconnect();
    sb_->sbDisconnect();
    connected_ = false;
}

}  // namespace veltran::access
