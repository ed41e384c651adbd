// The whole-club rebuild with interest writes its rows in blocks through the
// client library: every row must be exactly the line the accrual computed,
// across block boundaries, with keys 1, 2, 3 … and text, nulls and amounts
// unchanged.
#include <gtest/gtest.h>

#include "data/dberror.h"
#include "fees/accrual.h"
#include "fees/statement.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

namespace {

// The lines and status rows the accrual gives for every member, numbered as
// the rebuild numbers them.
std::vector<QString> expectedRows(FeesFixture& f, const QDate& accrual, const fees::ClubInterest& club,
                                  const QString& operatorName) {
    const fees::PaymentTypes types = fees::readPaymentTypes(f.main());
    const auto sources = fees::readSources(f.main());
    fees::InterestTerms terms;
    terms.mode = club.mode;
    terms.graceDays = club.graceDays;
    terms.operatorName = operatorName;
    QHash<int, fees::DatedSum> interest;
    std::vector<QString> lines;
    std::vector<QString> statuses;
    int line = 0;
    int status = 0;
    for (const fees::MemberRow& member : fees::readMembers(f.main(), fees::MemberScope::All)) {
        terms.rate = member.ozelKodu2.toString() == fees::kNoInterestMark ? 0.0 : fees::interestRate(club);
        fees::MemberStatement statement = fees::accrueWithInterest(
            member.sira, sources.value(member.sira), accrual, types, terms, interest[member.sira]);
        for (fees::StatementLine& l : statement.lines) {
            l.sirakod = ++line;
            lines.push_back("T " + fees::describe(l));
        }
        statement.status.sira = ++status;
        statuses.push_back("D " + fees::describe(statement.status));
    }
    lines.insert(lines.end(), statuses.begin(), statuses.end());
    return lines;
}

}  // namespace

TEST(StatementBulkWrite, RowsMatchTheAccrualAcrossBlocks) {
    FeesFixture f;
    // Enough lines for several full blocks and a partial one; Turkish text,
    // a null receipt number, an exempt member and a member without rows.
    for (int m = 1; m <= 7; ++m) {
        f.addMember(m, 100 + m, "Aktif", m == 4 ? QVariant(fees::kNoInterestMark) : kNullText);
        if (m == 6) continue;
        for (int k = 0; k < 14; ++k) {
            f.addDebt(m, 100.1 + m * 3.7 + k * 0.35, day(2023, 1, 5 + m).addMonths(k), {}, k % 4 ? "TL" : "€");
            if (k % 3 != 2)
                f.addPayment(m, 90.05 + m, day(2023, 1, 20).addMonths(k), {}, "TL",
                             k % 2 ? QStringLiteral("Çağrı Ünlü") : QStringLiteral("İlkay Şıkgöz"));
        }
    }
    exec(f.main(), "UPDATE ODEME SET MAKBUZNO = NULL WHERE SIRA = 3");
    const QDate accrual = day(2024, 6, 30);
    const fees::ClubInterest club = monthly(3, 5);
    const QString op = QStringLiteral("Gece Tahakkuku Şube");

    const std::vector<QString> expected = expectedRows(f, accrual, club, op);
    const fees::RebuildSummary summary = fees::rebuildAllWithInterest(f.main(), accrual, club, op);
    EXPECT_EQ(summary.members, 7);
    EXPECT_GT(summary.lines, 200);
    EXPECT_EQ(f.snapshot(), expected);
    // A second run replaces the first one with the same rows and keys.
    fees::rebuildAllWithInterest(f.main(), accrual, club, op);
    EXPECT_EQ(f.snapshot(), expected);
    EXPECT_EQ(scalar(f.main(), "SELECT SONANAHTAR FROM ANAHTAR WHERE TABLOADI = 'TAHAKKUK'").toInt(), summary.lines);
}

TEST(StatementBulkWrite, RefusedInsideAnOpenTransactionAndChangesNothing) {
    FeesFixture f;
    f.addMember(1, 1);
    f.addDebt(1, 100, day(2024, 1, 15));
    fees::rebuildAllWithInterest(f.main(), day(2024, 3, 31), monthly(), "Admin");
    const std::vector<QString> before = f.snapshot();
    f.addDebt(1, 50, day(2024, 2, 15));
    {
        Transaction outer(f.main());
        EXPECT_THROW(fees::rebuildAllWithInterest(f.main(), day(2024, 3, 31), monthly(), "Admin"), DbError);
    }
    EXPECT_EQ(f.snapshot(), before);
}
