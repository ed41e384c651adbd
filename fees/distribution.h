// Spreading a planned amount over instalments: the values the dialog
// "Dağıtım Bilgileri" hands over, the instalment date step (every month
// counts as 30 days) and the payments it makes. The debt screen uses the
// values and the date step as well.
#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace veltran::fees {

struct DistributionValues {
    int count = 0;          // instalments; 0 when the dialog was closed without "Dağıt"
    QDate firstDate;
    int monthStep = 1;
    int dayStep = 0;
    double amount = 0;      // per instalment
    QString description;
    QString typeCode;       // TURTANIM.TURAD
    QString bankNumber;     // BANKA.BANKANO
    QString method = QStringLiteral("Nakit");
    QString currency = QStringLiteral("TL");
    QString membershipType; // KURAGRUPTANIM.KURAAD
    QString programme;      // GRUPTANIM.GRUPAD
};

// A day, month and year that need not form a calendar date (30 February).
struct InstalmentDate {
    int day = 0;
    int month = 0;
    int year = 0;
    QDate date() const { return QDate(year, month, day); }  // invalid when not a calendar date
    bool isValid() const { return date().isValid(); }
    QString text() const;  // "dd.mm.yyyy", also when invalid
};

// The running date after one instalment: d := d + D; n := m + M + d div 30;
// y := y + n div 12; m := n mod 12; d := d mod 30; a day 0 becomes the 30th
// of the month before, a month 0 (or below) December of the year before.
// 31 January + 1 month = 1 March; the 30th stays on the 30th, also where the
// month has no 30th (30 February, which the caller refuses).
InstalmentDate stepInstalmentDate(const QDate& from, int monthStep, int dayStep);

// The message for a running date that is not a calendar date.
QString invalidInstalmentDateMessage(const InstalmentDate& date);

struct DistributionOutcome {
    QList<int> keys;                 // the payments added, in order
    std::optional<QString> message;  // why it stopped early
};

// Adds `values.count` payments of `member` from the first date on, each
// committed on its own (ISLEMTAR = VADETAR = ODEMETARIHI = the running date,
// ISLEMTUR "Nakit", TUTAR = FIYATI = the amount, ACIKLAMA, DEKONTNO = the
// method, PARABIRIMI, TUR "Alacak", BANKNO, ODEMETURU, ORAN = `rate`). A
// running date that is not a calendar date stops it; the payments added
// before stay. Throws DbError (the payments added before stay as well).
// The instalment walk shared by payments and debts: `insertRow` stores one row
// dated `date` and returns its key; the walk stops with a message at the first
// impossible date after the rows already stored. Throws DbError.
DistributionOutcome distributeInstalments(const DistributionValues& values,
                                          const std::function<int(const QDate& date)>& insertRow);

DistributionOutcome distributePayments(const QSqlDatabase& db, int member, const DistributionValues& values,
                                       double rate);

}  // namespace veltran::fees
