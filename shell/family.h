// The terminal family that the polling timer serves (RunState::terminalFamily),
// derived from the family marker in BAGLANTI.PASSWORD of the terminal row that
// is current at that moment.
//   0  nothing (paused)      1  ZK family ("ZKSOFTWARE", "MAGICPASS")
//   2  SMACKBIO family       3  "MAGICPASS 2", 4 "SMACKBIO2": recognised, never polled
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace veltran::shell {

// The fields of a terminal row that the family rules read.
struct TerminalRow {
    QString marker;      // PASSWORD
    QString readerType;  // PORTNO: "Parmak İzi Okuyucu" or "Kart Okuyucu"
};

// The family a marker stands for when a screen opener derives it (main-window
// start and the restore after a main-menu screen); nullopt for any other marker,
// which leaves the value as it was.
std::optional<int> familyFromMarker(const QString& marker);

// The opener rule: familyFromMarker, or `current` for an unknown marker.
int openerFamily(const QString& marker, int current);

// The timer rule, also the restore of the commands marked "rule B" in the
// command table: the ZK family for "ZKSOFTWARE"/"MAGICPASS", the SMACKBIO family
// for every other marker.
int timerFamily(const QString& marker);

// The restore after the backup: only "ZKSOFTWARE" → 1 and "SMACKBIO" → 2;
// every other marker (also "MAGICPASS") leaves `current`.
int afterBackupFamily(const QString& marker, int current);

// The restore after the removal of passive members from the terminals:
// "ZKSOFTWARE"/"MAGICPASS" → 1, "SMACKBIO" → 2, others leave `current`; then a
// card-reader row ("Kart Okuyucu") makes it 4.
int afterPassiveRemovalFamily(const TerminalRow& row, int current);

// The first terminal row (by SIRA), which is the current one at main-window
// start; nullopt when BAGLANTI is empty. Throws DbError.
std::optional<TerminalRow> firstTerminalRow(const QSqlDatabase& db);

}  // namespace veltran::shell
