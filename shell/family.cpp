/*
 * Maps a terminal row's marker text to a family number. The rules keep no state and differ mainly
 * in what an unmatched marker yields: nullopt, the caller's current value or a fixed family. Only
 * firstTerminalRow reads the database.
 */
#include "shell/family.h"

#include <QSqlQuery>

#include "data/sql.h"

namespace veltran::shell {

namespace {

// Matches whole strings, case included, so "MAGICPASS 2" fails here and can reach its own test in
// familyFromMarker.
bool isZkMarker(const QString& marker) {
    return marker == QLatin1String("ZKSOFTWARE") || marker == QLatin1String("MAGICPASS");
}

}  // namespace

std::optional<int> familyFromMarker(const QString& marker) {
    if (isZkMarker(marker)) return 1;
    if (marker == QLatin1String("SMACKBIO")) return 2;
    if (marker == QLatin1String("MAGICPASS 2")) return 3;
    if (marker == QLatin1String("SMACKBIO2")) return 4;
    return std::nullopt;
}

int openerFamily(const QString& marker, int current) { return familyFromMarker(marker).value_or(current); }

// "SMACKBIO2" gives 2 here but 4 under openerFamily, so the two rules are not interchangeable.
int timerFamily(const QString& marker) { return isZkMarker(marker) ? 1 : 2; }

int afterBackupFamily(const QString& marker, int current) {
    if (marker == QLatin1String("ZKSOFTWARE")) return 1;
    if (marker == QLatin1String("SMACKBIO")) return 2;
    return current;
}

int afterPassiveRemovalFamily(const TerminalRow& row, int current) {
    int family = current;
    if (isZkMarker(row.marker)) {
        family = 1;
    } else if (row.marker == QLatin1String("SMACKBIO")) {
        family = 2;
    }
    // Tested last so the reader type overrides the marker: "ZKSOFTWARE" with "Kart Okuyucu" ends
    // as 4, not 1.
    if (row.readerType == QLatin1String("Kart Okuyucu")) family = 4;
    return family;
}

std::optional<TerminalRow> firstTerminalRow(const QSqlDatabase& db) {
    QSqlQuery query =
        exec(db, QStringLiteral("SELECT FIRST 1 PASSWORD, PORTNO FROM BAGLANTI ORDER BY SIRA"));
    if (!query.next()) return std::nullopt;
    // A NULL column becomes an empty string.
    return TerminalRow{query.value(0).toString(), query.value(1).toString()};
}

}  // namespace veltran::shell
