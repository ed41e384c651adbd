// Sums of a member's amounts dated up to a day, as the engine's
// SUM(...) WHERE date BETWEEN <start> AND x gives them.
//
// The engine adds the rows up in the order they are stored, and a floating
// point sum depends on that order in its last digit. The amounts are
// therefore kept in storage order and every sum adds them in that order:
// when the stored dates do not decrease (rows entered in date order, the
// usual case) the rows up to a day are a prefix and its running total is the
// sum; otherwise the rows are filtered and added one by one.
#pragma once

#include <QDate>
#include <vector>

namespace veltran::fees {

class DatedSum {
public:
    // Adds a row at the end of the storage order; rows without a date take
    // part in no sum.
    void append(const QDate& date, double amount);

    // Sum of the amounts dated up to `day` inclusive, 0 when there is none.
    double upTo(const QDate& day) const;

private:
    std::vector<QDate> dates_;
    std::vector<double> amounts_;
    std::vector<double> prefix_{0.0};  // prefix_[i] = total of the first i rows while sorted_
    bool sorted_ = true;
};

}  // namespace veltran::fees
