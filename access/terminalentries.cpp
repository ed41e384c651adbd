/*
 * Loads the terminal rows with a single query, copying columns to fields by position, and derives
 * the machine number for ZK calls from the slot alone.
 */
#include "access/terminalentries.h"

#include <QSqlQuery>

#include "data/sql.h"

namespace veltran::access {

std::vector<TerminalEntry> readTerminalEntries(const QSqlDatabase& db) {
    // The numbers given to query.value() below follow this column order, so a column added or
    // moved here shifts them.
    QSqlQuery query = exec(db, QStringLiteral(
        "SELECT SIRA, CIHAZNO, CIHAZADI, BAGTIP, IPADRES, IPPORT, MAKINENO, PORTNO, BAUDRATE, "
        "ACIKLAMA, DURUMU, PASSWORD FROM BAGLANTI ORDER BY SIRA"));
    std::vector<TerminalEntry> entries;
    while (query.next()) {
        TerminalEntry entry;
        entry.slot = query.value(0).toInt();
        entry.deviceNo = query.value(1).toInt();
        entry.name = query.value(2).toString();
        entry.linkKind = query.value(3).toString();
        entry.address = query.value(4).toString();
        entry.port = query.value(5).toString();
        entry.machineNo = query.value(6).toInt();
        entry.readerType = query.value(7).toString();
        entry.baudRate = query.value(8).toInt();
        entry.state = query.value(9).toString();
        entry.direction = query.value(10).toString();
        entry.marker = query.value(11).toString();
        entries.push_back(entry);
    }
    return entries;
}

// Nothing is range-checked: slot 3 gives 4370 and slot 6 gives 6, but 0 and 9 also come back
// unchanged.
int zkMachineNumber(int slot) { return slot >= 1 && slot <= 4 ? 4370 : slot; }

}  // namespace veltran::access
