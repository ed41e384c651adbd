// The rebuild without interest (statement screen): lines, status row,
// running-balance pass, scopes and key numbering.
#include <gtest/gtest.h>

#include "fees/statement.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

// Checks the statement rebuild on small databases whose balances can be worked out by hand. Each
// test stores members, debts and payments through the fixture, runs a rebuild and reads back the
// statement lines and mostly the status rows too. A rebuild writes KALAN as the balance at the end
// of the line's month, while the status row totals the rows up to the accrual date. The
// running-balance pass is a second step over one member's stored lines and replaces those
// month-end values, so it has to follow a rebuild. Other tests cover which rows a rebuild deletes
// and how the new ones are numbered.
TEST(StatementWithoutInterest, DebtAndPaymentOfOneMember) {
    FeesFixture f;
    f.addClub(1, "Aylık", 5, 0);
    f.addMember(7, 7);
    f.addDebt(7, 100, day(2024, 3, 10));
    f.addPayment(7, 40, day(2024, 3, 20));
    const QDate accrual = day(2024, 4, 30);

    const fees::RebuildSummary done = fees::rebuildMember(f.main(), 7, accrual, monthly());
    EXPECT_EQ(done.lines, 2);
    EXPECT_EQ(done.members, 1);

    auto lines = f.lines();
    ASSERT_EQ(lines.size(), 2u);
    const fees::StatementLine& debt = lines[0];
    EXPECT_EQ(debt.sirakod, 1);
    EXPECT_EQ(debt.kartid, 7);
    EXPECT_EQ(debt.tahakkukTarih, accrual);
    EXPECT_EQ(debt.islemTarihi, day(2024, 3, 10));
    EXPECT_EQ(debt.islemTur, "Borç");
    EXPECT_EQ(debt.ay, "Mart");
    EXPECT_EQ(debt.may.toInt(), 3);
    EXPECT_EQ(debt.kullanici.toString(), "Ayşe Kaya");
    EXPECT_EQ(number(debt.tutar), 100);
    EXPECT_EQ(number(debt.borc), 100);
    EXPECT_TRUE(debt.odenen.isNull());
    EXPECT_TRUE(debt.faiz.isNull());
    EXPECT_EQ(number(debt.kalan), 60);  // the balance at March 31
    EXPECT_EQ(debt.odemeTuru.toString(), "1");
    EXPECT_EQ(debt.odemeTipi.toString(), "Nakit");
    EXPECT_EQ(debt.odemeAd.toString(), "Aidat");
    EXPECT_EQ(debt.rengi.toString(), "clYellow");
    EXPECT_EQ(debt.paraBirimi.toString(), "TL");
    EXPECT_TRUE(debt.islemAdi.isNull());
    EXPECT_TRUE(debt.makbuzNo.isNull());

    const fees::StatementLine& paid = lines[1];
    EXPECT_EQ(paid.sirakod, 2);
    EXPECT_EQ(paid.islemTur, "Ödenen");
    EXPECT_EQ(paid.islemTarihi, day(2024, 3, 20));
    EXPECT_EQ(paid.ay, "Mart");
    EXPECT_EQ(paid.may.toInt(), 3);
    EXPECT_EQ(paid.islemAdi.toString(), "Nakit");
    EXPECT_EQ(paid.makbuzNo.toString(), "1001");
    EXPECT_EQ(number(paid.tutar), 40);
    EXPECT_EQ(number(paid.odenen), 40);
    EXPECT_TRUE(paid.borc.isNull());
    // The payment shows the same 60 as the debt above it, because both lines belong to March and
    // take the balance at the end of that month: 100 - 40.
    EXPECT_EQ(number(paid.kalan), 60);
    EXPECT_EQ(paid.kullanici.toString(), "Mehmet Şahin");
    EXPECT_EQ(paid.odemeTipi.toString(), "Nakit");
    EXPECT_EQ(paid.odemeAd.toString(), "Aidat");

    auto status = f.statuses();
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].sira, 1);
    EXPECT_EQ(status[0].kartid, 7);
    EXPECT_EQ(status[0].tahakkukTarihi, accrual);
    EXPECT_EQ(status[0].borc, 100);
    EXPECT_EQ(status[0].alacak, 40);
    EXPECT_EQ(status[0].faiz, 0);
    EXPECT_EQ(status[0].toplam, 60);
    EXPECT_EQ(status[0].birim.toString(), "TL");
    EXPECT_EQ(status[0].borclu.toString(), "Borçlu");
    // The debt was added without a due date of its own, and the status row then shows the date of
    // the debt.
    EXPECT_EQ(status[0].vadeTarihi.toDate(), day(2024, 3, 10));

    // The pass goes line by line instead of month by month: the debt line changes from 60 to 100,
    // and the payment line comes to 100 - 40 = 60.
    fees::runningBalance(f.main(), 7);
    // The lines have to be read again to see the new KALAN. The references debt and paid point
    // into the earlier contents, so they must not be used after this assignment.
    lines = f.lines();
    EXPECT_EQ(number(lines[0].kalan), 100);
    EXPECT_EQ(number(lines[1].kalan), 60);

    const std::optional<fees::MemberBalance> balance = fees::memberBalance(f.main(), 7);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->total, 60);
    EXPECT_EQ(balance->dueDate, day(2024, 3, 10));
    // Member 8 has no status row, which gives an empty optional and not a balance of zero.
    EXPECT_FALSE(fees::memberBalance(f.main(), 8));
}

TEST(StatementWithoutInterest, StatusMarksDebtorsAndCreditors) {
    struct Case { double debt; double paid; double total; const char* borclu; };
    const Case cases[] = {
        {50, 80, -30, "Alacaklı"},
        {50, 50, 0, nullptr},  // exactly even: empty
        {80, 50, 30, "Borçlu"},
    };
    for (const Case& c : cases) {
        // A new database for each case keeps the status count at one and the totals free of the
        // previous case.
        FeesFixture f;
        f.addMember(1, 1);
        f.addDebt(1, c.debt, day(2024, 1, 5));
        f.addPayment(1, c.paid, day(2024, 1, 6));
        fees::rebuildMember(f.main(), 1, day(2024, 2, 1), monthly());
        const auto status = f.statuses();
        ASSERT_EQ(status.size(), 1u);
        // The total is debt minus payments, so 50 owed and 80 paid gives -30, a credit for the
        // member.
        EXPECT_EQ(status[0].toplam, c.total) << c.debt << " " << c.paid;
        if (c.borclu) {
            EXPECT_EQ(status[0].borclu.toString(), QString::fromUtf8(c.borclu));
        } else {
            // An even balance leaves the column null. It is neither of the two words.
            EXPECT_TRUE(status[0].borclu.isNull());
        }
    }
}

TEST(StatementWithoutInterest, RowsAfterTheAccrualDateWriteNoLineButCountInMonthEndBalances) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 4, 10));
    f.addDebt(1, 30, day(2024, 4, 25));                     // after the accrual date, same month
    f.addDebt(1, 70, day(2024, 5, 3), day(2024, 6, 1));     // the last debt; its due date goes to DURUM
    f.addPayment(1, 20, day(2024, 4, 22));                  // after the accrual date
    // With the accrual date at 20 April only the debt of 10 April gets a line. Its KALAN is 100 +
    // 30 - 20 = 110, and the debt of 70 stays out because it falls in May.
    fees::rebuildMember(f.main(), 1, day(2024, 4, 20), monthly());

    // The April line's KALAN is the balance at April 30, which holds the later April rows.
    EXPECT_EQ(briefs(f.lines()), QStringList{"Borç 2024-04-10 T=100 K=110"});
    const auto status = f.statuses();
    ASSERT_EQ(status.size(), 1u);
    // The status row stops at the accrual date, unlike KALAN: the later 30 and 70 and the payment
    // of 20 are all left out, so 100 - 0 = 100 stands beside a line that shows 110.
    EXPECT_EQ(status[0].borc, 100);
    EXPECT_EQ(status[0].alacak, 0);
    EXPECT_EQ(status[0].toplam, 100);
    // The due date does not stop at the accrual date: it comes from the debt of 3 May, which has
    // no line and is not in the totals.
    EXPECT_EQ(status[0].vadeTarihi.toDate(), day(2024, 6, 1));
}

TEST(StatementWithoutInterest, PaymentsFollowTheirDueDateAndKalanTheirPaymentDate) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 300, day(2024, 1, 2));
    f.addPayment(1, 100, day(2024, 2, 1), day(2024, 3, 1));
    f.addPayment(1, 50, day(2024, 1, 15), day(2024, 1, 10));
    // The 50 is stored second but listed first, as its dates are the earlier ones. January ends at
    // 300 - 50 = 250. The 100 was paid on 1 February and is due on 1 March, and it already lowers
    // the February balance to 150, so the payment date decides the month.
    fees::rebuildMember(f.main(), 1, day(2024, 3, 31), monthly());
    EXPECT_EQ(briefs(f.lines()), (QStringList{"Borç 2024-01-02 T=300 K=250", "Ödenen 2024-01-15 T=50 K=250",
                                              "Ödenen 2024-02-01 T=100 K=150"}));
}

TEST(StatementWithoutInterest, RunningBalanceFollowsDateTypeCodeAndPaidAmount) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addMember(2, 2);
    const QDate d = day(2024, 3, 5);
    f.addDebt(1, 50, d, {}, "TL", "9");
    f.addDebt(1, 20, d, {}, "TL", "10");
    f.addPayment(1, 30, d);             // type "1", ODENEN 30
    f.addDebt(1, 10, d);                // type "1", ODENEN empty: before the payment
    f.addPayment(1, 5, day(2024, 3, 1));
    // A debt of another member on the same date would show up in the sums below if the pass did
    // not keep to member 1.
    f.addDebt(2, 999, d);
    fees::rebuildActiveMembers(f.main(), day(2024, 3, 31), monthly());
    const auto before = f.lines(2);
    // Worked through for member 1: the payment of 1 March gives -5. On 5 March type "1" comes
    // first, with the debt of 10 giving 5 and the payment of 30 giving -25. Type "10" then adds 20
    // for -5, and type "9" adds 50 for 45.
    fees::runningBalance(f.main(), 1);

    // Codes compare as text: "1" < "10" < "9".
    QStringList order;
    for (const fees::StatementLine& line : f.lines(1)) {
        // Each entry reads type/amount=KALAN. The amounts differ, so every entry names exactly one
        // line.
        order << QStringLiteral("%1/%2=%3").arg(line.odemeTuru.toString()).arg(line.tutar.toDouble()).arg(line.kalan.toDouble());
    }
    order.sort();  // order by SIRAKOD is the insertion order; compare the pairs as a set
    EXPECT_EQ(order, (QStringList{"1/10=5", "1/30=-25", "1/5=-5", "10/20=-5", "9/50=45"}));
    // Other members keep the KALAN written at insertion.
    EXPECT_EQ(fees::describe(f.lines(2)[0]), fees::describe(before[0]));
}

TEST(StatementWithoutInterest, OneMemberKeepsTheOthersAndNumbersAfterTheLargestKey) {
    FeesFixture f;
    for (int m = 1; m <= 3; ++m) {
        f.addMember(m, m);
        f.addDebt(m, 10.0 * m, day(2024, 1, m));
        f.addPayment(m, 1, day(2024, 1, 20));
    }
    // Keys run through the members in turn: 1 and 2 for the first, 3 and 4 for the second, 5 and 6
    // for the third. The status rows get 1 to 3.
    fees::rebuildActiveMembers(f.main(), day(2024, 1, 31), monthly());
    ASSERT_EQ(f.lines().size(), 6u);

    // Member 2's rows (keys 3, 4 and status 2) are replaced by rows numbered after the largest remaining key.
    f.addDebt(2, 5, day(2024, 1, 25));
    // The largest key left after the delete is 6, so the two debts and one payment get 7, 8 and 9.
    // The gap at 3 and 4 is not filled.
    fees::rebuildMember(f.main(), 2, day(2024, 1, 31), monthly());
    std::vector<int> keys;
    for (const auto& line : f.lines(2)) keys.push_back(line.sirakod);
    EXPECT_EQ(keys, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(f.lines(1).size(), 2u);
    EXPECT_EQ(f.lines(3).size(), 2u);
    const auto status = f.statuses();
    ASSERT_EQ(status.size(), 3u);
    // The new status row follows the same rule: the largest remaining key is 3, so member 2 gets 4
    // and moves to the end.
    EXPECT_EQ(status[2].kartid, 2);
    EXPECT_EQ(status[2].sira, 4);

    // A deleted highest key is free again: member 2 rebuilt once more gets the same keys.
    fees::rebuildMember(f.main(), 2, day(2024, 1, 31), monthly());
    keys.clear();
    for (const auto& line : f.lines(2)) keys.push_back(line.sirakod);
    EXPECT_EQ(keys, (std::vector<int>{7, 8, 9}));
}

TEST(StatementWithoutInterest, ActiveMembersInMemberNumberOrder) {
    FeesFixture f;
    // Keys and member numbers run in different orders here, so lines written in key order would
    // fail the checks below.
    f.addMember(1, 30);
    f.addMember(2, 10);
    f.addMember(3, 20, "Pasif");
    for (int m = 1; m <= 3; ++m) f.addDebt(m, 10.0 * m, day(2024, 2, 1));
    // An earlier statement of the passive member disappears with the bulk rebuild.
    fees::rebuildMember(f.main(), 3, day(2024, 2, 28), monthly());
    ASSERT_EQ(f.lines(3).size(), 1u);

    const fees::RebuildSummary done = fees::rebuildActiveMembers(f.main(), day(2024, 2, 28), monthly());
    EXPECT_EQ(done.members, 2);
    EXPECT_EQ(done.lines, 2);
    const auto lines = f.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kartid, 2);  // CARIKODU 10 first
    // The bulk rebuild removes the old lines of all members first, including the passive one, so
    // numbering starts at 1.
    EXPECT_EQ(lines[0].sirakod, 1);
    EXPECT_EQ(lines[1].kartid, 1);
    const auto status = f.statuses();
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].kartid, 2);
    EXPECT_EQ(status[1].kartid, 1);
}

TEST(StatementWithoutInterest, ScreenCommandsRunTheRunningBalanceOfTheCurrentMember) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addMember(2, 2);
    for (int m = 1; m <= 2; ++m) {
        f.addDebt(m, 100, day(2024, 3, 10));
        f.addPayment(m, 40, day(2024, 3, 20));
    }
    // The last argument is the current member. Both members are rebuilt, but only member 2 gets
    // the running balance, so its debt line shows 100 where member 1 still has the month-end 60.
    fees::rebuildActiveWithBalance(f.main(), day(2024, 4, 30), monthly(), 2);
    EXPECT_EQ(briefs(f.lines(1)), (QStringList{"Borç 2024-03-10 T=100 K=60", "Ödenen 2024-03-20 T=40 K=60"}));
    EXPECT_EQ(briefs(f.lines(2)), (QStringList{"Borç 2024-03-10 T=100 K=100", "Ödenen 2024-03-20 T=40 K=60"}));

    fees::rebuildMemberWithBalance(f.main(), 1, day(2024, 4, 30), monthly());
    EXPECT_EQ(briefs(f.lines(1)), (QStringList{"Borç 2024-03-10 T=100 K=100", "Ödenen 2024-03-20 T=40 K=60"}));
}

TEST(StatementWithoutInterest, OnlyAMonthlyClubGetsLines) {
    // The third mode differs from the monthly one only in the case of its first letter, and it
    // gets no lines either.
    for (const QString& mode : {QStringLiteral("Günlük"), QStringLiteral(""), QStringLiteral("aylık")}) {
        FeesFixture f;
        f.addMember(1, 1);
        f.addMember(2, 2);
        f.addDebt(1, 100, day(2024, 3, 10));
        f.addDebt(2, 100, day(2024, 3, 10));
        // Lines from a monthly rebuild come first, so the test also shows that a non-monthly club
        // removes existing lines and does not merely skip writing new ones.
        fees::rebuildActiveMembers(f.main(), day(2024, 4, 30), monthly());
        ASSERT_EQ(f.lines().size(), 2u);

        const fees::ClubInterest club{mode, 5, 0};
        fees::rebuildMember(f.main(), 1, day(2024, 4, 30), club);
        EXPECT_TRUE(f.lines(1).empty()) << mode.toStdString();
        EXPECT_EQ(f.lines(2).size(), 1u);
        // The one status row left belongs to member 2, since the rebuild of member 1 deleted that
        // member's status along with the line.
        ASSERT_EQ(f.statuses().size(), 1u);

        fees::rebuildActiveMembers(f.main(), day(2024, 4, 30), club);
        EXPECT_TRUE(f.lines().empty());
        EXPECT_TRUE(f.statuses().empty());
    }
}

TEST(StatementWithoutInterest, TemizleEmptiesTheStatementOfEveryMemberAndKeepsTheStatus) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addMember(2, 2);
    f.addDebt(1, 100, day(2024, 3, 10));
    f.addDebt(2, 50, day(2024, 3, 10));
    fees::rebuildActiveMembers(f.main(), day(2024, 4, 30), monthly());

    fees::clearStatements(f.main());
    EXPECT_TRUE(f.lines().empty());
    ASSERT_EQ(f.statuses().size(), 2u);
    // The balance is read from the status row, so it still says 50 with no lines stored.
    EXPECT_EQ(fees::memberBalance(f.main(), 2)->total, 50);
    // A new rebuild numbers from 1 again.
    fees::rebuildMember(f.main(), 2, day(2024, 4, 30), monthly());
    EXPECT_EQ(f.lines()[0].sirakod, 1);
}
