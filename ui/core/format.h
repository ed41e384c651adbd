// Turkish display and entry of numbers, dates and times.
//
// Numbers are shown with "." between thousands and "," before the decimals.
// Amount patterns are written the way the club's screens and printouts name
// them: ",0.00 ;-,0.00 " (a positive and a negative section, thousands
// grouping, two decimals, a trailing blank), ",0.00 TL;-,0.00 TL",
// "#,###.##" (grouping, at most two decimals) and its Turkish spelling
// "#.###,##". Dates are "dd.mm.yyyy", times "hh:nn:ss" (nn = minutes).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace veltran::ui {

inline const QString kAmountPattern = QStringLiteral(",0.00 ;-,0.00 ");
inline const QString kAmountTlPattern = QStringLiteral(",0.00 TL;-,0.00 TL");

// Formats `value` with a pattern of up to three sections "positive;negative;zero".
// In a section, "0" is a digit that is always shown, "#" one that is shown
// when it is not a leading or trailing zero, "," anywhere turns on thousands
// grouping, "." marks the decimals; text in quotes and every other character
// is copied as it stands. A pattern written with Turkish separators
// ("#.###,##": "." before ",") is read with the two swapped. Without a
// negative section a negative number gets a leading "-". A number that rounds
// to zero is shown with the positive (or the zero) section.
QString formatAmount(double value, const QString& pattern);

// `value` with `decimals` decimals and thousands grouping: formatNumber(1234.5, 2) = "1.234,50".
QString formatNumber(double value, int decimals, bool grouping = true);

// A typed amount: "1.234,56", "1234,56", "1234.56", "-12", "1.234" (= 1234),
// blanks and a trailing "TL" allowed. Empty optional for empty or other text.
std::optional<double> parseAmount(const QString& text);

// "dd.mm.yyyy"; an invalid or null date gives an empty text.
QString formatDate(const QDate& date);
// "hh:nn:ss"; an invalid or null time gives an empty text.
QString formatTime(const QTime& time);
// "dd.mm.yyyy hh:nn:ss".
QString formatDateTime(const QDateTime& dateTime);

// "dd.mm.yyyy" (one-digit day and month allowed) or "ddmmyyyy"; the date must
// exist (no 31.02.2026, no month 13, no day 0). Empty optional otherwise.
std::optional<QDate> parseDate(const QString& text);
// "hh:nn:ss" or "hh:nn" (seconds 0), hours 0-23, minutes and seconds 0-59.
std::optional<QTime> parseTime(const QString& text);
// A date, optionally followed by a blank and a time.
std::optional<QDateTime> parseDateTime(const QString& text);

}  // namespace veltran::ui
