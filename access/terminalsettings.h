// The window-free part of "Cihaz Bağlantı Ayarları": the values of a new
// terminal row, the port a saved row gets from its family marker, and the
// connection test the screen runs through adapter instances of its own (the
// main window's connections are left alone).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "access/terminalentries.h"

namespace veltran::access {

namespace terminal {
class NetworkSbTerminal;
class NetworkZkTerminal;
class SbConnections;
class TerminalNetwork;
}  // namespace terminal

inline const QString kTerminalSettingsTitle = QStringLiteral("Cihaz Bağlantı Ayarları");
inline const QString kTestCaption = QStringLiteral("Bağlantıyı Test Et");
inline const QString kTestConnectedCaption = QStringLiteral("Disconnect");
inline const QString kTestDisconnectedCaption = QStringLiteral("Connect");
inline const QString kTestConnectedText = QStringLiteral("Connect Bağlantı Kuruldu");
inline const QString kTestFailedText = QStringLiteral("Disconnect Bağlantı Kurulamadı");
inline const QString kRemoveAdminCaption = QStringLiteral("Yöneticiyi Kaldır");

// The choices of the screen's drop-down fields.
QStringList linkKinds();       // "Ethernet", "Comm Port"
QStringList readerTypes();     // "Parmak İzi Okuyucu", "Kart Okuyucu"
QStringList directions();      // "Giriş", "Çıkış", "Giriş / Çıkış"
QStringList offeredMarkers();  // "ZKSOFTWARE", "SMACKBIO"

// The fixed values of a new row (the key-dependent CIHAZNO and MAKINENO are
// set to the new SIRA by the screen).
QVariantMap newTerminalDefaults();

// IPPORT of a saved row: "4370" for "ZKSOFTWARE", "5005" for every other marker
// (also "MAGICPASS", which the ZK adapter then reaches on 5005).
QString portForMarker(const QString& marker);

// "Bağlantıyı Test Et" on one row, through instances owned here.
class TerminalTester {
public:
    explicit TerminalTester(terminal::TerminalNetwork& network);
    ~TerminalTester();
    TerminalTester(const TerminalTester&) = delete;
    TerminalTester& operator=(const TerminalTester&) = delete;

    // A "COM" address: the ZK serial connection (port digit, machine 4370,
    // 115200 baud). Otherwise: enable, then the ZK network connection on 4370
    // for "ZKSOFTWARE"/"MAGICPASS", or the SMACKBIO connection (SIRA, IPADRES,
    // IPPORT) followed by the door values 2 and 1 on machine 1. True when
    // connected; otherwise lastError() holds the ZK instance's error code.
    bool test(const TerminalEntry& entry);
    // Refresh, enable and disconnect; also drops the SMACKBIO connection.
    void disconnect();
    bool connected() const { return connected_; }
    int lastError() const { return lastError_; }

private:
    std::unique_ptr<terminal::NetworkZkTerminal> zk_;
    std::unique_ptr<terminal::SbConnections> sbConnections_;
    std::unique_ptr<terminal::NetworkSbTerminal> sb_;
    bool connected_ = false;
    int lastError_ = 0;
};

}  // namespace veltran::access
