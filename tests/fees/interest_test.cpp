// The rebuild with late interest (business ledger): monthly and daily
// interest, grace days, exempt members and the status row.
#include <gtest/gtest.h>

#include "fees/statement.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

namespace {

// Runs the rebuild on small hand-made ledgers and compares the written statement lines and status
// rows with worked figures. Each case fills a fresh FeesFixture, calls rebuild() with an accrual
// date and the club's interest mode, and reads the result back from the database. Monthly mode
// writes a charge for a month with debts and then for the months after the last one; daily mode
// writes one line for the days until the debt is settled. A rebuild replaces what an earlier one
// wrote, which some tests use by running it twice.
const QString kOperator = QStringLiteral("Zeynep Öztürk");

// Fixes the operator, whose name monthly interest lines carry. Daily lines take theirs from the
// member's first payment instead.
fees::RebuildSummary rebuild(FeesFixture& f, const QDate& accrual, const fees::ClubInterest& club) {
    return fees::rebuildAllWithInterest(f.main(), accrual, club, kOperator);
}

}  // namespace

// Each charge is 5 percent of the bare debt of 100, not of the debt with earlier interest. That is
// why the balance reads 105 on all three interest lines and does not climb to 110 and 115.
TEST(StatementWithInterest, MonthlyChargesTheDebtMonthAndTheTrailingMonths) {
    // February has 29 days in 2024 and 28 in 2023.
    for (const int year : {2024, 2023}) {
        FeesFixture f;
        f.addMember(1, 1);
        // A currency other than the default shows that interest lines take it over from the debt.
        f.addDebt(1, 100, day(year, 1, 15), {}, "$");
        const QDate accrual = day(year, 3, 31);
        rebuild(f, accrual, monthly(5, 0));

        const auto lines = f.lines();
        // Computed from the calendar, so the same expectation covers 29 and 28 February.
        const QDate february = day(year, 2, QDate(year, 2, 1).daysInMonth());
        EXPECT_EQ(briefs(lines),
                  (QStringList{QStringLiteral("Borç %1-01-15 T=100 K=100").arg(year),
                               QStringLiteral("Gecikme Faizi %1-01-31 T=5 F=5 K=105").arg(year),
                               "Gecikme Faizi " + february.toString(Qt::ISODate) + " T=5 F=5 K=105",
                               QStringLiteral("Gecikme Faizi %1-03-31 T=5 F=5 K=105").arg(year)}));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_TRUE(lines[0].may.isNull());
        EXPECT_EQ(lines[0].odemeTipi.toString(), "Nakit");
        const QStringList months{"Ocak", "Şubat", "Mart"};
        for (int i = 1; i <= 3; ++i) {
            const fees::StatementLine& line = lines[static_cast<std::size_t>(i)];
            EXPECT_EQ(line.sirakod, i + 1);
            EXPECT_EQ(line.tahakkukTarih, accrual);
            EXPECT_EQ(line.odemeTuru.toString(), "25");
            EXPECT_EQ(line.odemeAd.toString(), "Gecikme Faizi");
            EXPECT_EQ(line.rengi.toString(), "clRed");
            EXPECT_EQ(line.ay, months[i - 1]);
            EXPECT_EQ(line.kullanici.toString(), kOperator);
            EXPECT_EQ(line.paraBirimi.toString(), "$");
            EXPECT_TRUE(line.borc.isNull());
            EXPECT_TRUE(line.odenen.isNull());
            EXPECT_TRUE(line.may.isNull());
            EXPECT_TRUE(line.islemAdi.isNull());
            EXPECT_TRUE(line.odemeTipi.isNull());
        }
        const auto status = f.statuses();
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].borc, 100);
        EXPECT_EQ(status[0].alacak, 0);
        // Three charges of 5 make 15, and the total is 100 - 0 + 15 = 115, although no single line
        // shows that balance.
        EXPECT_EQ(status[0].faiz, 15);
        EXPECT_EQ(status[0].toplam, 115);
        EXPECT_TRUE(status[0].birim.isNull());
        EXPECT_TRUE(status[0].borclu.isNull());
        EXPECT_TRUE(status[0].vadeTarihi.isNull());
    }
}

// The charge falls ten days after the month's end: 31 January gives 10 February, and 29 February
// gives 10 March. It is written once the accrual date reaches that day, the day itself included,
// as the last case shows.
TEST(StatementWithInterest, GraceDaysDelayTheMonthlyCharge) {
    struct Case { QDate accrual; QStringList interestDays; };
    const Case cases[] = {
        {day(2024, 2, 5), {}},                                      // 5 days after January's end: not due yet
        {day(2024, 3, 5), {"2024-02-10"}},                          // January due, February not yet
        {day(2024, 3, 10), {"2024-02-10", "2024-03-10"}},
    };
    for (const Case& c : cases) {
        FeesFixture f;
        f.addMember(1, 1);
        f.addDebt(1, 100, day(2024, 1, 15));
        rebuild(f, c.accrual, monthly(5, 10));
        QStringList interestDays;
        double total = 0;
        for (const auto& line : f.lines()) {
            if (line.islemTur != "Gecikme Faizi") continue;
            interestDays << line.islemTarihi.toString(Qt::ISODate);
            EXPECT_EQ(number(line.tutar), 5);
            // The line is dated in the following month but names the month it charges.
            EXPECT_EQ(line.ay, interestDays.size() == 1 ? "Ocak" : "Şubat");  // the month that ended
            total += number(line.tutar);
        }
        EXPECT_EQ(interestDays, c.interestDays) << c.accrual.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(f.statuses()[0].faiz, total);
    }
}

// Interest in a debt month builds on the balance with earlier interest, while the trailing months
// use the one without. The lines are compared in the order they are written, debts before
// payments, and not by date.
TEST(StatementWithInterest, MonthlyOverSeveralDebtsAndPayments) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 1, 10));
    f.addDebt(1, 50, day(2024, 1, 20));   // same month: no second charge
    f.addDebt(1, 200, day(2024, 3, 5));   // February, between two debt months, gets none
    f.addPayment(1, 30, day(2024, 1, 25));
    f.addPayment(1, 100, day(2024, 4, 15));
    rebuild(f, day(2024, 5, 31), monthly(10, 0));
    // January's balance is 100 + 50 - 30 = 120, already shown on its first debt, and 10 percent of
    // it is 12. In March T is 10 percent of 332 = 132 + 200, and F is 10 percent of 320 = 120 +
    // 200. For April and May the base is 350 - 130 = 220, which gives 22 and a balance of 242.
    EXPECT_EQ(briefs(f.lines()), (QStringList{
                                     "Borç 2024-01-10 T=100 K=120",
                                     "Gecikme Faizi 2024-01-31 T=12 F=12 K=132",
                                     "Borç 2024-01-20 T=50 K=132",
                                     "Borç 2024-03-05 T=200 K=332",
                                     "Gecikme Faizi 2024-03-31 T=33.2 F=32 K=365.2",  // on the balance with interest
                                     "Ödenen 2024-01-25 T=30 K=120",
                                     "Ödenen 2024-04-15 T=100 K=265.2",
                                     "Gecikme Faizi 2024-04-30 T=22 F=22 K=242",  // trailing: without interest
                                     "Gecikme Faizi 2024-05-31 T=22 F=22 K=242",
                                 }));
    const auto status = f.statuses();
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].borc, 350);
    EXPECT_EQ(status[0].alacak, 130);
    // The status adds up the T amounts: 12 + 33.2 + 22 + 22 = 89.2. The F amounts would give 88.
    // The total is 350 - 130 + 89.2 = 309.2.
    EXPECT_DOUBLE_EQ(status[0].faiz, 89.2);
    EXPECT_DOUBLE_EQ(status[0].toplam, 309.2);
}

TEST(StatementWithInterest, TrailingMonthsChargeTheBalanceWithoutInterestEvenBelowZero) {
    // The trailing check looks at the balance with interest, the charge at the one without.
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 1, 10));
    f.addPayment(1, 120, day(2024, 2, 10));
    rebuild(f, day(2024, 3, 31), monthly(50, 0));
    // After the payment the balance with interest is 150 - 120 = 30, so the trailing months go on.
    // The one without interest is 100 - 120 = -20, and 50 percent of it is the charge of -10.
    EXPECT_EQ(briefs(f.lines()), (QStringList{"Borç 2024-01-10 T=100 K=100", "Gecikme Faizi 2024-01-31 T=50 F=50 K=150",
                                              "Ödenen 2024-02-10 T=120 K=30",
                                              "Gecikme Faizi 2024-02-29 T=-10 F=-10 K=-30",
                                              "Gecikme Faizi 2024-03-31 T=-10 F=-10 K=-30"}));
}

TEST(StatementWithInterest, TrailingMonthsStopAfterThirty) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2020, 1, 15));
    rebuild(f, day(2024, 12, 31), monthly(1, 0));
    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 32u);  // the debt, its month and 30 trailing months
    // Counting thirty months from February 2020 ends in July 2022, well before the accrual date,
    // so it is the limit that stops the charges.
    EXPECT_EQ(lines.back().islemTarihi, day(2022, 7, 31));
}

TEST(StatementWithInterest, DailyInterestUntilTheDebtIsSettled) {
    struct Payment { double amount; QDate date; };
    // An interest of -1 marks a case where no line is expected. Zero would not do, because daily
    // mode can write a line with an amount of 0.
    struct Case { const char* what; std::vector<Payment> payments; double interest; };
    // With a rate of 6 a debt of 300 costs 0.6 a day, counted from the end of its month, 31 May.
    // Ten days to 10 June give 6, thirty to 30 June 18 and forty to 10 July 24. In two parts the
    // full 300 counts until the second payment, so twenty days give 12.
    const Case cases[] = {
        {"paid in full on June 10", {{300, day(2024, 6, 10)}}, 6},             // 300 × 6 × 10 / 3000
        {"not paid", {}, 18},                                                  // until the accrual date
        {"paid in two parts", {{100, day(2024, 6, 10)}, {200, day(2024, 6, 20)}}, 12},
        {"less than 1 left open", {{299.5, day(2024, 6, 10)}}, 18},            // stops, but runs to the accrual date
        {"paid after the accrual date", {{300, day(2024, 7, 10)}}, 24},
        {"paid before the month end", {{300, day(2024, 5, 20)}}, -1},          // no interest line
    };
    for (const Case& c : cases) {
        FeesFixture f;
        f.addMember(1, 1);
        f.addDebt(1, 300, day(2024, 5, 5));
        // The payments are in euros and the debt in TL, so the currency check below can tell which
        // of them the interest line follows.
        for (const Payment& p : c.payments) f.addPayment(1, p.amount, p.date, {}, "€", "Ali Veli");
        rebuild(f, day(2024, 6, 30), daily(6));
        std::vector<fees::StatementLine> interest;
        for (const auto& line : f.lines()) {
            if (line.islemTur == "Gecikme Faizi") interest.push_back(line);
        }
        if (c.interest < 0) {
            EXPECT_TRUE(interest.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(interest.size(), 1u) << c.what;
        const fees::StatementLine& line = interest[0];
        EXPECT_DOUBLE_EQ(number(line.tutar), c.interest) << c.what;
        EXPECT_DOUBLE_EQ(number(line.faiz), c.interest) << c.what;
        // The line keeps the debt's own balance; the interest is not added to it.
        EXPECT_EQ(number(line.kalan), 300) << c.what;
        EXPECT_EQ(line.islemTarihi, day(2024, 5, 31)) << c.what;
        // In daily mode the line's accrual date is the end of the debt's month and not the date
        // passed to the rebuild.
        EXPECT_EQ(line.tahakkukTarih, day(2024, 5, 31)) << c.what;
        EXPECT_EQ(line.ay, "Mayıs");
        EXPECT_EQ(line.odemeTuru.toString(), "25");
        // Operator and currency come from the member's first payment.
        EXPECT_EQ(line.kullanici.toString(), c.payments.empty() ? QString() : "Ali Veli") << c.what;
        EXPECT_EQ(line.paraBirimi.isNull(), c.payments.empty()) << c.what;
    }
}

TEST(StatementWithInterest, DailyExampleWholeStatement) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 300, day(2024, 5, 5));
    f.addPayment(1, 300, day(2024, 6, 10));
    rebuild(f, day(2024, 6, 30), daily(6));
    // The interest shows up in the balance of the payment: 300 + 6 - 300 = 6. The same 6 is what
    // the status row leaves open.
    EXPECT_EQ(briefs(f.lines()), (QStringList{"Borç 2024-05-05 T=300 K=300", "Gecikme Faizi 2024-05-31 T=6 F=6 K=300",
                                              "Ödenen 2024-06-10 T=300 K=6"}));
    const auto status = f.statuses();
    EXPECT_EQ(status[0].faiz, 6);
    EXPECT_EQ(status[0].toplam, 6);
}

TEST(StatementWithInterest, FaizIslemesinMembersPayNoInterest) {
    FeesFixture f;
    f.addMember(1, 1, "Aktif", "Faiz İşlemesin");
    f.addMember(2, 2);
    for (int m = 1; m <= 2; ++m) f.addDebt(m, 300, day(2024, 5, 5));

    // The second member has the same debt without the exemption, which shows that the missing
    // charge is due to the member's code and not to the dates.
    rebuild(f, day(2024, 6, 30), monthly(5, 0));
    EXPECT_EQ(briefs(f.lines(1)), QStringList{"Borç 2024-05-05 T=300 K=300"});
    EXPECT_EQ(f.lines(2).size(), 3u);  // May and the trailing June

    // Daily mode still writes the line, with an amount of 0.
    rebuild(f, day(2024, 6, 30), daily(6));
    EXPECT_EQ(briefs(f.lines(1)), (QStringList{"Borç 2024-05-05 T=300 K=300", "Gecikme Faizi 2024-05-31 T=0 F=0 K=300"}));
    // Two lines and not five, since this run replaced the monthly lines. The charge is 300 × 6 ×
    // 30 / 3000 = 18.
    EXPECT_EQ(briefs(f.lines(2)), (QStringList{"Borç 2024-05-05 T=300 K=300", "Gecikme Faizi 2024-05-31 T=18 F=18 K=300"}));
}

TEST(StatementWithInterest, RateIsRoundedHalfToEven) {
    struct Case { double rate; double charge; };
    // On a debt of 100 the charge equals the rounded rate. A half goes to the even neighbour: 4.5
    // becomes 4 and 5.5 becomes 6, while rounding halves up would make 2.5 a 3. The -1 marks the
    // case where no charge is expected.
    const Case cases[] = {{4.5, 4}, {5.5, 6}, {2.5, 2}, {3.5, 4}, {4.4, 4}, {4.6, 5}, {0.4, -1}};
    for (const Case& c : cases) {
        FeesFixture f;
        f.addMember(1, 1);
        f.addDebt(1, 100, day(2024, 1, 15));
        // The accrual date is the end of the debt's own month, so no trailing month adds a line.
        rebuild(f, day(2024, 1, 31), monthly(c.rate, 0));
        const auto lines = f.lines();
        if (c.charge < 0) {  // rounds to 0: no monthly charge
            EXPECT_EQ(lines.size(), 1u) << c.rate;
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << c.rate;
        EXPECT_EQ(number(lines[1].tutar), c.charge) << c.rate;
    }
}

TEST(StatementWithInterest, EveryMemberInKeyOrderAndAnUnknownModeWritesNothing) {
    FeesFixture f;
    // Member 2 is entered first, so the order of the status rows below shows that the rebuild
    // follows the key and not the order of entry.
    f.addMember(2, 1, "Pasif");
    f.addMember(1, 2);
    f.addDebt(1, 100, day(2024, 1, 15));
    f.addDebt(2, 100, day(2024, 1, 15));
    const fees::RebuildSummary done = rebuild(f, day(2024, 1, 31), monthly(5, 0));
    EXPECT_EQ(done.members, 2);
    const auto status = f.statuses();
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].kartid, 1);
    EXPECT_EQ(status[1].kartid, 2);
    EXPECT_EQ(f.lines(2).size(), 2u);  // passive members too

    // The run before left lines and status rows. With a mode it does not know the rebuild still
    // clears them, and writes none in their place.
    rebuild(f, day(2024, 1, 31), fees::ClubInterest{"Yıllık", 5, 0});
    EXPECT_TRUE(f.lines().empty());
    EXPECT_TRUE(f.statuses().empty());
}

TEST(StatementWithInterest, OldDatabaseWithFloatAmounts) {
    // The figures are those of the 2024 case of the first monthly test, so the column types and
    // the old layout must not change the result.
    FeesFixture f(schema::DdlOptions{.floatAmounts = true, .oldLayout = true});
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 1, 15));
    rebuild(f, day(2024, 3, 31), monthly(5, 0));
    EXPECT_EQ(briefs(f.lines()), (QStringList{"Borç 2024-01-15 T=100 K=100", "Gecikme Faizi 2024-01-31 T=5 F=5 K=105",
                                              "Gecikme Faizi 2024-02-29 T=5 F=5 K=105",
                                              "Gecikme Faizi 2024-03-31 T=5 F=5 K=105"}));
    EXPECT_EQ(f.statuses()[0].toplam, 115);
}

TEST(StatementWithInterest, LongDerivedTextsAreCutToTheirColumn) {
    FeesFixture f;
    // The name has 68 characters and the description 90, more than the 40 and 80 that are kept.
    // The Turkish letters take two bytes in UTF-8, so a cut by bytes would give shorter texts than
    // expected.
    const QString longName = QString("Ayşegül ") + QString(60, QChar('x'));
    const QString longDescription = QString(90, QChar(u'ş'));
    f.addType("7", longDescription, "clBlue");
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 1, 15), {}, "TL", "7");
    // Called directly because the helper above would pass its own operator name.
    fees::rebuildAllWithInterest(f.main(), day(2024, 1, 31), monthly(5, 0), longName);
    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].odemeAd.toString(), longDescription.left(80));
    EXPECT_EQ(lines[1].kullanici.toString(), longName.left(40));
}
