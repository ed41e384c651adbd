// Connecting every terminal of BAGLANTI through the adapter instances of a
// workstation: at main-window start and again after the terminal settings
// screen closed. A row that connects gets ACIKLAMA "Bağlandı"; a row that does
// not keeps whatever ACIKLAMA held (also "Bağlandı" of an earlier run).
//
//   address "COM…" (any case)  serial ZK connection on instance 1: the digit
//                              after "COM" is the port (COM12 is port 1), IPPORT
//                              the machine number, BAUDRATE the speed; the
//                              result is not used, so the row is never marked
//   "ZKSOFTWARE", "MAGICPASS"  zkConnectNetwork on the slot's instance with
//                              IPADRES and IPPORT, then zkParameter(slot, 5, 0)
//   "SMACKBIO" (exactly)       sbConnectNetwork(SIRA, IPADRES, 5005, 0) through
//                              each of the eight SMACKBIO instances
//
// Rows whose SIRA is not a slot 1 to 8 are skipped. A silent terminal costs the
// adapter's connect timeout.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "access/terminalentries.h"

namespace veltran::access {

class TerminalBank;

namespace terminal {
class SbTerminal;
class ZkTerminal;
}  // namespace terminal

// The adapter instances a connection goes through: the workstation's
// TerminalBank in the program, recording stand-ins in tests.
class TerminalInstances {
public:
    virtual ~TerminalInstances() = default;
    virtual terminal::ZkTerminal& zk(int slot) = 0;         // 1 to 8
    virtual terminal::SbTerminal& sb(int instance) = 0;     // 1 to 8
};

// The instances of a TerminalBank (which must outlive it).
class BankInstances final : public TerminalInstances {
public:
    explicit BankInstances(TerminalBank& bank) : bank_(bank) {}
    terminal::ZkTerminal& zk(int slot) override;
    terminal::SbTerminal& sb(int instance) override;

private:
    TerminalBank& bank_;
};

enum class ConnectOutcome {
    Connected,     // ACIKLAMA set to "Bağlandı"
    NotConnected,  // tried (or could not be tried: bad port); ACIKLAMA left as it was
    Skipped,       // not a slot 1 to 8, or a marker nothing connects
};

struct RowConnection {
    TerminalEntry entry;  // the row as it was read before connecting
    ConnectOutcome outcome = ConnectOutcome::Skipped;
    QString detail;       // Turkish, for a log or a status line
};

struct ConnectReport {
    std::vector<RowConnection> rows;      // one per BAGLANTI row, first to last
    std::vector<TerminalEntry> entries;   // BAGLANTI read again afterwards
    int connectedCount() const;
};

// The serial port an address names ("COM3" → 3, "com12" → 1); nothing when the
// address is not serial or no digit follows "COM" (0 counts as no port).
std::optional<int> serialPort(const QString& address);
bool isSerialAddress(const QString& address);

// IPPORT read as a whole number (blanks around it allowed); nothing otherwise.
std::optional<int> wholeNumber(const QString& text);
// IPPORT as a TCP port: a whole number from 1 to 65535.
std::optional<int> portNumber(const QString& text);

// Connects every row, first to last, and reads BAGLANTI again. Throws DbError.
ConnectReport connectAllTerminals(const QSqlDatabase& db, TerminalInstances& instances);

// ACIKLAMA := "Bağlandı" for the row with `slot` (bound). Throws DbError.
void markConnected(const QSqlDatabase& db, int slot);

}  // namespace veltran::access
