// Every rebuild replaces its rows in one transaction: a failure or a refused
// date leaves the previous statement as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "data/dberror.h"
#include "fees/calendar.h"
#include "fees/statement.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

namespace {

// Three members with a statement built on 31 March.
struct Built : FeesFixture {
    // Statement lines and status rows as the first build left them. Tests compare a later snapshot
    // with this to see that nothing was replaced.
    std::vector<QString> before;
    Built() {
        for (int m = 1; m <= 3; ++m) {
            addMember(m, m);
            addDebt(m, 100.0 * m, day(2024, 3, 10));
            addPayment(m, 10, day(2024, 3, 12));
        }
        fees::rebuildActiveMembers(main(), day(2024, 3, 31), monthly());
        // Taken before the extra debts are added. A rebuild that got through would pick those up
        // and differ from this snapshot, so equality shows that it was undone.
        before = snapshot();
        // New source rows that a rebuild would pick up.
        for (int m = 1; m <= 3; ++m) addDebt(m, 5, day(2024, 3, 15));
    }
    // Makes the engine refuse statement lines (or status rows) of `member`.
    void failOn(const char* table, int member) {
        // The trigger names this exception, so it has to exist first. Refusing single inserts lets
        // the rebuild delete and write other rows before it fails, which puts the failure in the
        // middle of its work.
        exec(main(), "CREATE EXCEPTION FEES_TEST_FAIL 'deliberate failure'");
        exec(main(), QStringLiteral("CREATE TRIGGER FEES_TEST_FAIL_T FOR %1 BEFORE INSERT AS BEGIN "
                                    "IF (NEW.KARTID = %2) THEN EXCEPTION FEES_TEST_FAIL; END")
                         .arg(QLatin1String(table))
                         .arg(member));
    }
};

}  // namespace

TEST(StatementTransaction, AFailureHalfwayLeavesThePreviousStatement) {
    // The member is the one whose row gets refused, and what appears in the failure output.
    struct Case { const char* table; int member; const char* what; };
    const Case cases[] = {
        {"TAHAKKUK", 3, "bulk rebuild failing at the last member's first line"},
        {"DURUM", 2, "bulk rebuild failing at the second status row"},
        {"DURUM", 1, "interest rebuild failing at the first status row"},
        {"DURUM", 2, "one-member rebuild failing after its lines"},
    };
    // The position in the table selects the rebuild to call, since the second and fourth cases
    // share table and member. Reordering the cases means changing the switch as well.
    int index = 0;
    for (const Case& c : cases) {
        // Each case needs a new fixture, because failOn creates its exception and trigger under
        // fixed names.
        Built f;
        f.failOn(c.table, c.member);
        const auto attempt = [&] {
            switch (index) {
                case 0:
                case 1: fees::rebuildActiveMembers(f.main(), day(2024, 3, 31), monthly()); break;
                case 2: fees::rebuildAllWithInterest(f.main(), day(2024, 3, 31), monthly(), "Admin"); break;
                // Member 2 is fixed here and must match the member of the fourth case; otherwise
                // the trigger would not fire.
                default: fees::rebuildMemberWithBalance(f.main(), 2, day(2024, 3, 31), monthly()); break;
            }
        };
        EXPECT_THROW(attempt(), DbError) << c.what;
        EXPECT_EQ(f.snapshot(), f.before) << c.what;
        ++index;
    }
}

TEST(StatementTransaction, AnInvalidAccrualDateDeletesNothing) {
    Built f;
    EXPECT_THROW(fees::rebuildMember(f.main(), 1, QDate(), monthly()), std::invalid_argument);
    // February 2024 has 29 days, so this QDate is invalid, just like a default-built one.
    EXPECT_THROW(fees::rebuildActiveMembers(f.main(), QDate(2024, 2, 30), monthly()), std::invalid_argument);
    EXPECT_THROW(fees::rebuildAllWithInterest(f.main(), QDate(), monthly(), "Admin"), std::invalid_argument);
    EXPECT_EQ(f.snapshot(), f.before);
    // EXPECT_THROW does not show the exception, so the call is repeated to check the text given to
    // the user.
    try {
        fees::rebuildMember(f.main(), 1, QDate(), monthly());
    } catch (const std::invalid_argument& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("Tahakkuk tarihi geçersiz"));
    }
}

TEST(StatementTransaction, AConcurrentWriterIsWaitedForAndItsKeysAreNotReused) {
    Built f;
    // Another workstation holds the statement's lock row with a line of its own
    // (SIRAKOD 100) not yet committed; the rebuild waits, meets the conflict,
    // starts again and numbers after that line.
    std::promise<void> locked;
    // The second workstation is a thread with its own connection, as a Qt connection may not be
    // shared between threads.
    std::thread other([&] {
        {
            QSqlDatabase db = Database::openConnection("fees-other", f.db.location(), testCredentials());
            Transaction tx(db);
            // Writing this row takes its lock until the transaction ends, whether the row was
            // there before or not.
            exec(db, "UPDATE OR INSERT INTO ANAHTAR (TABLOADI) VALUES ('TAHAKKUK') MATCHING (TABLOADI)");
            exec(db, "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTUR) VALUES (100, 9, 'Borç')");
            // Signalled after both writes and before the commit, so the rebuild begins while the
            // lock is held.
            locked.set_value();
            // Keeps the transaction open long enough for the rebuild to run into the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            tx.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase("fees-other");
    });
    locked.get_future().wait();
    fees::rebuildMember(f.main(), 2, day(2024, 3, 31), monthly());
    // Joined before the checks, as destroying a thread that is still joinable ends the process.
    other.join();

    std::vector<int> keys;
    for (const auto& line : f.lines(2)) keys.push_back(line.sirakod);
    // Member 2 has two debts and one payment, which make three lines. With 100 taken by the other
    // connection, they get 101 to 103.
    EXPECT_EQ(keys, (std::vector<int>{101, 102, 103}));
    // The other connection's line must survive, as the rebuild concerned member 2 alone.
    EXPECT_EQ(f.lines(9).size(), 1u);
}

TEST(Calendar, MonthEndsAndNames) {
    EXPECT_EQ(fees::monthEnd(day(2024, 2, 3)), day(2024, 2, 29));
    // A date that is already the month's last day stays as it is.
    EXPECT_EQ(fees::monthEnd(day(2023, 2, 28)), day(2023, 2, 28));
    EXPECT_EQ(fees::nextMonthEnd(day(2024, 12, 31)), day(2025, 1, 31));
    // The day is not carried over: 31 January leads to 29 February, the end of a leap-year month.
    EXPECT_EQ(fees::nextMonthEnd(day(2024, 1, 31)), day(2024, 2, 29));
    EXPECT_FALSE(fees::monthEnd(QDate()).isValid());
    EXPECT_EQ(fees::turkishMonthName(2), "Şubat");
    EXPECT_EQ(fees::turkishMonthName(12), "Aralık");
    // A number outside the months gives an empty name and no error.
    EXPECT_EQ(fees::turkishMonthName(0), "");
}

// Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the
// half and gives 3. For -0.5 the sign of a zero result does not matter, as -0.0 equals 0.
TEST(Calendar, RoundsHalfToEven) {
    struct Case { double value; double rounded; };
    const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},  {4.5, 4},  {5.5, 6},  {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},  {-3.2, -3}, {-3.7, -4}};
    for (const Case& c : cases) EXPECT_EQ(fees::roundHalfToEven(c.value), c.rounded) << c.value;
}
