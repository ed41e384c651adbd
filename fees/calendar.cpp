/*
 * Works out month ends, Turkish month names and banker's rounding without shared state; arguments
 * out of range give an empty result, not an error.
 */
#include "fees/calendar.h"

#include <array>
#include <cmath>

namespace veltran::fees {

QDate monthEnd(const QDate& date) {
    if (!date.isValid()) return {};
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QDate nextMonthEnd(const QDate& date) {
    if (!date.isValid()) return {};
    return monthEnd(QDate(date.year(), date.month(), 1).addMonths(1));
}

QString turkishMonthName(int month) {
    static const std::array<const char*, 12> names = {"Ocak",   "Şubat",   "Mart",   "Nisan", "Mayıs", "Haziran",
                                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(names[static_cast<std::size_t>(month - 1)]);
}

double roundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1.0;
    // Only an exact half gets here, and the even neighbour wins: -2.5 has floor -3 and fraction
    // 0.5, and as -3 is odd the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace veltran::fees
