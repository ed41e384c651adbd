/*
 * Spreads a periodic amount over a series of dates. distributeInstalments() runs the loop and
 * calls the given function for each row, so payments and debts share the date rules. Dates advance
 * by arithmetic on 30-day months, which can produce a day that does not exist and so end the
 * series early.
 */
#include "fees/distribution.h"

#include <QVariantMap>

#include "fees/payment.h"

namespace veltran::fees {

QString InstalmentDate::text() const {
    // Formats the raw numbers and not a QDate, so that an impossible date such as 30.02.2025 can
    // still be shown in the message.
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

// Counts 30 days as a month: 31 January plus one month has d = 31, which carries one more month
// and leaves day 1, so the result is 1 March.
InstalmentDate stepInstalmentDate(const QDate& from, int monthStep, int dayStep) {
    int d = from.day() + dayStep;
    const int n = from.month() + monthStep + d / 30;
    int y = from.year() + n / 12;
    int m = n % 12;
    d = d % 30;
    // Day 30 divides evenly and has already carried a month, which is taken back here: 30 January
    // plus one month becomes 30 February.
    if (d == 0) {
        d = 30;
        m -= 1;
    }
    // A 30th in a month that ends a year (n a multiple of 12) arrives here
    // with month -1; it belongs to November like every other 30th.
    if (m <= 0) {
        m += 12;
        y -= 1;
    }
    return InstalmentDate{d, m, y};
}

QString invalidInstalmentDateMessage(const InstalmentDate& date) {
    return QStringLiteral("'%1' geçerli bir tarih değildir.").arg(date.text());
}

DistributionOutcome distributeInstalments(const DistributionValues& values,
                                          const std::function<int(const QDate& date)>& insertRow) {
    DistributionOutcome outcome;
    if (values.count <= 0) return outcome;
    if (!values.firstDate.isValid()) {
        outcome.message = QStringLiteral("İlk İşlem Tarihi geçerli bir tarih değildir.");
        return outcome;
    }
    QDate running = values.firstDate;
    for (int i = 0; i < values.count; ++i) {
        outcome.keys.append(insertRow(running));
        // Stops before stepping, so an impossible date after the last instalment is not reported.
        if (i + 1 == values.count) break;
        const InstalmentDate next = stepInstalmentDate(running, values.monthStep, values.dayStep);
        if (!next.isValid()) {
            outcome.message = invalidInstalmentDateMessage(next);
            break;
        }
        running = next.date();
    }
    return outcome;
}

DistributionOutcome distributePayments(const QSqlDatabase& db, int member, const DistributionValues& values,
                                       double rate) {
    return distributeInstalments(values, [&](const QDate& date) {
        QVariantMap row = newPaymentValues(member, date, rate);
        row.insert(QStringLiteral("TUTAR"), values.amount);
        row.insert(QStringLiteral("FIYATI"), values.amount);
        row.insert(QStringLiteral("ACIKLAMA"), values.description);
        // The method goes into DEKONTNO here, whereas distributeDebts() puts it into ISLEMTUR.
        row.insert(QStringLiteral("DEKONTNO"), values.method);
        row.insert(QStringLiteral("PARABIRIMI"), values.currency);
        row.insert(QStringLiteral("BANKNO"), values.bankNumber);
        row.insert(QStringLiteral("ODEMETURU"), values.typeCode);
        return insertPayment(db, row);
    });
}

}  // namespace veltran::fees
