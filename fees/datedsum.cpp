/*
 * Keeps running totals while rows arrive in date order, so a sum needs one binary search; the
 * first earlier date switches the object to scanning for good.
 */
#include "fees/datedsum.h"

#include <algorithm>

namespace veltran::fees {

void DatedSum::append(const QDate& date, double amount) {
    if (!date.isValid()) return;
    if (!dates_.empty() && date < dates_.back()) sorted_ = false;
    dates_.push_back(date);
    amounts_.push_back(amount);
    if (sorted_) prefix_.push_back(prefix_.back() + amount);
}

double DatedSum::upTo(const QDate& day) const {
    if (sorted_) {
        const auto end = std::upper_bound(dates_.cbegin(), dates_.cend(), day);
        // prefix_ starts with 0.0, so index 0 (no date up to the day) gives 0.
        return prefix_[static_cast<std::size_t>(end - dates_.cbegin())];
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < dates_.size(); ++i) {
        if (dates_[i] <= day) sum += amounts_[i];
    }
    return sum;
}

}  // namespace veltran::fees
