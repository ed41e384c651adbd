// The statement lines and the status row of one member, computed from the
// member's debts and payments read once. No database access: the rebuild
// operations read the sources, call these and write the result.
//
// Sums as of a day X (D = debts by ISLEMTAR, P = payments by ODEMETARIHI,
// I = late-interest lines of the member by ISLEMTARIHI) include every row
// dated up to X, also rows after the accrual date, exactly as an aggregate
// query per statement line gives them.
#pragma once

#include <QDate>
#include <QString>

#include "fees/datedsum.h"
#include "fees/rows.h"

namespace veltran::fees {

// The terms of the rebuild with late interest for one member.
struct InterestTerms {
    QString mode;           // kMonthlyInterest or kDailyInterest
    double rate = 0;        // whole percent per month (already rounded; 0 for an exempt member)
    int graceDays = 0;      // days after a month end before a monthly charge is due
    QVariant operatorName;  // KULLANICI of monthly interest lines
};

// Statement without interest (statement screen): a "Borç" line per debt and
// an "Ödenen" line per payment dated up to the accrual date, then the status
// row with BIRIM "TL", BORCLU and VADETARIHI.
MemberStatement accrueWithoutInterest(int member, const MemberSources& sources, const QDate& accrualDate,
                                      const PaymentTypes& types);

// Statement with late interest (business ledger). `interest` holds the
// member's interest lines written so far in this rebuild (the rebuild
// deleted all earlier ones) and receives the new ones; a member that appears
// twice in KART sees the lines of its first pass.
MemberStatement accrueWithInterest(int member, const MemberSources& sources, const QDate& accrualDate,
                                   const PaymentTypes& types, const InterestTerms& terms, DatedSum& interest);

}  // namespace veltran::fees
