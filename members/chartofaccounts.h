// The chart of accounts the program ships: the classes, groups and main
// accounts of the Turkish uniform chart of accounts (Tekdüzen Hesap Planı),
// kept as a data file of the program (data/tekduzen_hesap_plani.tsv, a Qt
// resource), and "Hesapları Aktar", which replaces the account definitions
// of HESAPTANIM with it.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace veltran::members {

struct AccountEntry {
    QString code;  // "1", "10", "100", ...
    QString name;  // "DÖNEN VARLIKLAR", "HAZIR DEĞERLER", "KASA", ...
    bool operator==(const AccountEntry&) const = default;
};

// The resource that holds the shipped list.
inline const QString kChartOfAccountsResource = QStringLiteral(":/veltran/uyeler/data/tekduzen_hesap_plani.tsv");

// Reads a list in the file's form: one entry a line, code, a tab, name;
// empty lines and lines starting with "#" are skipped. Throws
// std::runtime_error with a Turkish message naming the line of a mistake
// (no tab, empty code or name, a code that is not digits and dots).
QList<AccountEntry> parseChartOfAccounts(const QString& text);

// The shipped list, in its order. Throws std::runtime_error when the
// resource is missing or broken.
const QList<AccountEntry>& builtInChartOfAccounts();

// "Hesapları Aktar": deletes every row of HESAPTANIM and inserts one row per
// entry, SIRA numbered from 1 in the list's order, HESAPKODU and HESAPADI
// from the entry. One transaction: a failure leaves the old rows as they
// were. Returns the number of rows written. Throws DbError.
int importChartOfAccounts(const QSqlDatabase& db, const QList<AccountEntry>& entries);

}  // namespace veltran::members
