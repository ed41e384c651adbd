// Calendar and rounding rules of the fee lines.
#pragma once

#include <QDate>
#include <QString>

namespace veltran::fees {

// The last day of the month of `date` (an invalid date stays invalid).
QDate monthEnd(const QDate& date);

// The month end of the month after the one of `date`.
QDate nextMonthEnd(const QDate& date);

// "Ocak" … "Aralık" for 1 … 12; empty for anything else.
QString turkishMonthName(int month);

// `value` rounded to the nearest whole number, a half to the even neighbour
// (2.5 → 2, 3.5 → 4, -2.5 → -2).
double roundHalfToEven(double value);

}  // namespace veltran::fees
