// The sums of the rebuild equal the engine's SUM over the same rows to the
// last binary digit, also for amounts that are not exact in binary and for
// rows entered out of date order.
#include <gtest/gtest.h>

#include "fees/datedsum.h"
#include "fees/sources.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

TEST(StatementSums, EqualTheEnginesSumInStorageOrder) {
    const double amounts[] = {0.1, 0.7, 1e-3, 123.456, 0.2, 33.33, 1e10, 0.3, 7.77, 1e-7, 99.99, 0.15};
    for (const bool inDateOrder : {true, false}) {
        FeesFixture f;
        f.addMember(1, 1);
        const int n = static_cast<int>(std::size(amounts));
        for (int k = 0; k < n; ++k) {
            // Out of order: every third row is dated before the rows entered earlier.
            const int offset = inDateOrder ? 3 * k : (k % 3 == 2 ? -5 * k : 3 * k);
            f.addDebt(1, amounts[k], day(2024, 3, 1).addDays(offset));
        }
        const auto sources = fees::readSources(f.main(), 1);
        fees::DatedSum sum;
        for (const auto& debt : sources.value(1).debts) sum.append(debt.islemTar, debt.amount());
        for (int offset = -60; offset <= 40; offset += 3) {
            const QDate x = day(2024, 3, 1).addDays(offset);
            const QVariant engine = scalar(
                f.main(), "SELECT SUM(TUTAR) FROM BORC WHERE KARTID = 1 AND ISLEMTAR BETWEEN ? AND ?", {QDate(1, 1, 1), x});
            EXPECT_EQ(sum.upTo(x), engine.isNull() ? 0.0 : engine.toDouble())
                << (inDateOrder ? "in order " : "out of order ") << x.toString(Qt::ISODate).toStdString();
        }
    }
}
