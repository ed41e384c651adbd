// The terminals of a club: one BAGLANTI row per terminal. SIRA is the terminal
// slot (1 to 8) that picks the adapter instance, and the machine number of a
// SMACKBIO terminal; rows outside 1 to 8 are neither connected nor polled.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace veltran::access {

inline const QString kMarkerZk = QStringLiteral("ZKSOFTWARE");
inline const QString kMarkerMagicPass = QStringLiteral("MAGICPASS");
inline const QString kMarkerSmackBio = QStringLiteral("SMACKBIO");
inline const QString kReaderFinger = QStringLiteral("Parmak İzi Okuyucu");
inline const QString kReaderCard = QStringLiteral("Kart Okuyucu");
inline const QString kStateConnected = QStringLiteral("Bağlandı");

struct TerminalEntry {
    int slot = 0;          // SIRA
    int deviceNo = 0;      // CIHAZNO
    QString name;          // CIHAZADI, copied into ISLEM.TUR1
    QString linkKind;      // BAGTIP: "Ethernet" or "Comm Port" (shown only)
    QString address;       // IPADRES; "COM…" (any case) is a serial port
    QString port;          // IPPORT, text in the table
    int machineNo = 0;     // MAKINENO, copied into ISLEM.CIHAZID
    QString readerType;    // PORTNO
    int baudRate = 0;      // BAUDRATE
    QString state;         // ACIKLAMA
    QString direction;     // DURUMU: "Giriş", "Çıkış" or "Giriş / Çıkış"
    QString marker;        // PASSWORD: the family marker

    bool polledSlot() const { return slot >= 1 && slot <= 8; }
    bool zkFamily() const { return marker == kMarkerZk || marker == kMarkerMagicPass; }
    bool smackBio() const { return marker == kMarkerSmackBio; }
    bool cardReader() const { return readerType == kReaderCard; }
};

// Every BAGLANTI row, by SIRA. Throws DbError.
std::vector<TerminalEntry> readTerminalEntries(const QSqlDatabase& db);

// The machine number a ZK pass passes for slot n: 4370 for slots 1 to 4, n for 5 to 8.
int zkMachineNumber(int slot);

}  // namespace veltran::access
