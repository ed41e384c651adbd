/*
 * Walks the BAGLANTI rows in order and tries to open a connection for each. connectRow picks the
 * serial, ZK or SMACKBIO route, or skips the row, and returns an outcome with a text for display.
 * The two network routes store the connected state as soon as they succeed, which is why
 * connectAllTerminals reads the table a second time for its report. A terminal that fails to
 * connect does not stop the walk, but a database error does.
 */
#include "access/connections.h"

#include "access/terminal/sbterminal.h"
#include "access/terminal/zkterminal.h"
#include "access/terminalbank.h"
#include "data/sql.h"

namespace veltran::access {

namespace {

// Used for every SMACKBIO row; the port stored in the row is not consulted on that route.
constexpr int kSmackBioPort = 5005;
constexpr int kZkParameter = 5;
constexpr int kSerialInstance = 1;

RowConnection notConnected(const TerminalEntry& entry, const QString& detail) {
    return RowConnection{entry, ConnectOutcome::NotConnected, detail};
}

RowConnection serial(TerminalInstances& instances, const TerminalEntry& entry) {
    // Both numbers are parsed before the instance is touched, so an unreadable row leaves the
    // first instance's port setting alone.
    const std::optional<int> port = serialPort(entry.address);
    if (!port) return notConnected(entry, QStringLiteral("Seri port numarası okunamadı: %1").arg(entry.address));
    const std::optional<int> machine = wholeNumber(entry.port);
    if (!machine) return notConnected(entry, QStringLiteral("Cihaz numarası (port) sayı değil: %1").arg(entry.port));
    // The serial line always goes through the first instance; its result
    // marks nothing.
    terminal::ZkTerminal& zk = instances.zk(kSerialInstance);
    zk.setCommPort(*port);
    const bool connected = zk.zkConnectSerial(*port, *machine, entry.baudRate);
    // Both results are reported as NotConnected and differ only in the text, so connectedCount()
    // leaves serial rows out.
    return notConnected(entry, connected ? QStringLiteral("COM%1 seri bağlantısı açıldı").arg(*port)
                                         : QStringLiteral("COM%1 seri bağlantısı kurulamadı").arg(*port));
}

RowConnection zkNetwork(const QSqlDatabase& db, TerminalInstances& instances, const TerminalEntry& entry) {
    const std::optional<int> port = portNumber(entry.port);
    if (!port) return notConnected(entry, QStringLiteral("Port numarası geçersiz: %1").arg(entry.port));
    terminal::ZkTerminal& zk = instances.zk(entry.slot);
    if (!zk.zkConnectNetwork(entry.address, *port))
        return notConnected(entry, QStringLiteral("%1:%2 bağlantı kurulamadı").arg(entry.address).arg(*port));
    // Sent only once the connection is open; its result does not affect the outcome.
    zk.zkParameter(entry.slot, kZkParameter, 0);
    markConnected(db, entry.slot);
    return RowConnection{entry, ConnectOutcome::Connected, QStringLiteral("%1:%2").arg(entry.address).arg(*port)};
}

// The SMACKBIO connection is held by machine number and shared by the eight
// instances, so every instance connects the same terminal again. Once one
// attempt fails the others would fail alike, each after the connect timeout of
// a silent terminal: the row stops at the first failure.
RowConnection smackBio(const QSqlDatabase& db, TerminalInstances& instances, const TerminalEntry& entry) {
    bool connected = false;
    for (int instance = 1; instance <= TerminalBank::kSlots; ++instance) {
        if (!instances.sb(instance).sbConnectNetwork(entry.slot, entry.address, kSmackBioPort, 0)) break;
        // One successful instance is enough: if the fourth attempt fails, instances 1 to 3 stay
        // connected and the row still counts as connected.
        connected = true;
    }
    if (!connected)
        return notConnected(entry, QStringLiteral("%1:%2 bağlantı kurulamadı").arg(entry.address).arg(kSmackBioPort));
    markConnected(db, entry.slot);
    return RowConnection{entry, ConnectOutcome::Connected,
                         QStringLiteral("%1:%2").arg(entry.address).arg(kSmackBioPort)};
}

RowConnection connectRow(const QSqlDatabase& db, TerminalInstances& instances, const TerminalEntry& entry) {
    // Tested first because the slot later selects the adapter instance, which exists only for 1 to
    // 8.
    if (!entry.polledSlot())
        return RowConnection{entry, ConnectOutcome::Skipped,
                             QStringLiteral("Sıra %1: 1 ile 8 arasında değil").arg(entry.slot)};
    // The address is tested before the marker, so a "COM" address takes the serial route whatever
    // device type the row names.
    if (isSerialAddress(entry.address)) return serial(instances, entry);
    if (entry.zkFamily()) return zkNetwork(db, instances, entry);
    if (entry.smackBio()) return smackBio(db, instances, entry);
    return RowConnection{entry, ConnectOutcome::Skipped,
                         QStringLiteral("Cihaz türü bağlanmıyor: %1").arg(entry.marker)};
}

}  // namespace

terminal::ZkTerminal& BankInstances::zk(int slot) { return bank_.zk(slot); }
terminal::SbTerminal& BankInstances::sb(int instance) { return bank_.sb(instance); }

int ConnectReport::connectedCount() const {
    int count = 0;
    for (const RowConnection& row : rows) count += row.outcome == ConnectOutcome::Connected ? 1 : 0;
    return count;
}

bool isSerialAddress(const QString& address) {
    // Only the prefix is tested, so "Computer1" is serial as well; serialPort then finds "p" where
    // the digit belongs and returns nothing.
    return address.trimmed().startsWith(QLatin1String("COM"), Qt::CaseInsensitive);
}

std::optional<int> serialPort(const QString& address) {
    if (!isSerialAddress(address)) return std::nullopt;
    const QString text = address.trimmed();
    // One digit only: "COM12" is port 1.
    if (text.size() < 4) return std::nullopt;
    const char16_t digit = text.at(3).unicode();
    if (digit < u'1' || digit > u'9') return std::nullopt;
    return static_cast<int>(digit - u'0');
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // toInt gives 0 on failure, so only the flag tells a real "0" from unreadable text. Empty,
    // overflowing or mixed text such as "12a" yields nothing; negative numbers are accepted.
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<int> portNumber(const QString& text) {
    const std::optional<int> value = wholeNumber(text);
    // "70000" is a whole number but no port, so it is refused here before a connection is tried.
    if (!value || *value < 1 || *value > 65535) return std::nullopt;
    return value;
}

void markConnected(const QSqlDatabase& db, int slot) {
    exec(db, QStringLiteral("UPDATE BAGLANTI SET ACIKLAMA = ? WHERE SIRA = ?"), {kStateConnected, slot});
}

ConnectReport connectAllTerminals(const QSqlDatabase& db, TerminalInstances& instances) {
    ConnectReport report;
    // The rows are read once before the first connection, so the updates made along the way do not
    // change the entries being walked.
    for (const TerminalEntry& entry : readTerminalEntries(db)) report.rows.push_back(connectRow(db, instances, entry));
    report.entries = readTerminalEntries(db);
    return report;
}

}  // namespace veltran::access
