// Values of report expressions: how they read as numbers, truth values and
// text, in the Turkish formats of ui/core/format.h.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace veltran::reports {

// The number in a value: numbers as they are, text that reads as a number
// ("12", "1.234,56", "12.5"); empty optional for anything else. A null value
// is no number.
std::optional<double> toNumber(const QVariant& value);

// Numbers are true when not zero, text when not empty, dates when valid.
bool isTrue(const QVariant& value);

bool isNull(const QVariant& value);

// A value as printed. Without a format: whole numbers as digits, other numbers
// with a decimal comma and at most two decimals, dates "dd.mm.yyyy", times
// "hh:nn:ss". A number format (",0.00 TL", "#.###,##") applies to numbers and
// number texts; a date format in the club's spelling ("dd.mm.yyyy",
// "hh:nn:ss", "dd.mm.yyyy hh:nn", with "nn" for minutes) applies to dates and
// times. Other values ignore the format.
QString displayValue(const QVariant& value, const QString& format = {});

// True when `format` is a date or time format rather than a number format.
bool isDateFormat(const QString& format);

// Turkish name of the month of a date ("Ocak" ... "Aralık"); empty for no date.
QString monthName(int month);

// A keyword in a comparable form: lower case, Turkish letters without their
// marks ("Satır" and "satir" both give "satir", "SAYFA-BAŞLIĞI" gives
// "sayfa-basligi").
QString foldKeyword(const QString& word);

}  // namespace veltran::reports
