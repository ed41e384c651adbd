/*
 * Checks the decision whether a member may pass a terminal, first as a pure function and then with
 * its inputs read from a test database. The table-driven part starts each case from one admissible
 * input, changes it with small Setup steps and compares verdict and direction, which also fixes
 * the order in which competing refusals win for the two terminal families. The reader part fills
 * the tables through AdmissionDb, whose fixed clock supplies today's date, and checks the counted
 * days, the debt dates and the club switches, both alone and through the whole admit() call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "access/admission.h"
#include "data/clock.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

using namespace veltran;
using namespace veltran::access;

namespace {

constexpr auto Zk = TerminalFamily::Zk;
constexpr auto Sb = TerminalFamily::SmackBio;

const QDate kMonday(2026, 12, 21);  // a Monday
// Written out in full instead of taken from the code under test, so a change of the wording fails
// the tests.
const QString kMondayRefusal = QStringLiteral("Giriş Reddedildi Pazartesi Günü Geçiş Hakkı Yok");

// A member allowed on Mondays 09:00:00-10:00:00, valid all of 2026, no
// limit; a Monday record at 09:30 through a "Giriş / Çıkış" terminal; all
// club switches off.
AdmissionInput baseInput(TerminalFamily family) {
    // Each case gets a fresh copy, so no setup leaks into the next. The input must be approved as
    // it stands: a case that expects a refusal then proves that its own change caused it.
    AdmissionInput in;
    in.family = family;
    in.member.key = 7;
    in.member.unlimited = QStringLiteral("False");
    in.member.dayAllowed[0] = QStringLiteral("True");
    in.member.dayStart[0] = QStringLiteral("09:00:00");
    in.member.dayEnd[0] = QStringLiteral("10:00:00");
    in.member.from = QDate(2026, 1, 1);
    in.member.to = QDate(2026, 12, 31);
    in.record.at = QDateTime(kMonday, QTime(9, 30, 0));
    in.terminalDirection = kDirectionBoth;
    // Separate from the record's date. The validity and debt setups work against today, while the
    // weekday and the window come from record.at, so one can move without the other.
    in.today = kMonday;
    return in;
}

using Setup = std::function<void(AdmissionInput&)>;

// Changes the time only; the date stays on Monday and the Monday window keeps applying.
Setup at(int hour, int minute, int second = 0) {
    return [=](AdmissionInput& in) { in.record.at.setTime(QTime(hour, minute, second)); };
}
// Applies the steps in the order given, and the order can matter. With {expired, notStarted} today
// becomes 1 January 2027 and the start date 2 January, so both refusals hold; the other way round
// the start would be 22 December, already past on 1 January, and only the expiry would be left.
// The list is copied into a vector because the array behind an initializer_list does not outlive
// the call expression.
Setup all(std::initializer_list<Setup> steps) {
    std::vector<Setup> list(steps);
    return [list](AdmissionInput& in) {
        for (const Setup& step : list) step(in);
    };
}
const Setup none = [](AdmissionInput&) {};
const Setup unlimited = [](AdmissionInput& in) { in.member.unlimited = QStringLiteral("True"); };
const Setup noMondayFlag = [](AdmissionInput& in) { in.member.dayAllowed[0].clear(); };
// One day past the end date, 1 January 2027 for the base member. The record itself stays on Monday
// 21 December, inside its window.
const Setup expired = [](AdmissionInput& in) { in.today = in.member.to.addDays(1); };
const Setup notStarted = [](AdmissionInput& in) { in.member.from = in.today.addDays(1); };
const Setup onceOn = [](AdmissionInput& in) { in.club.oncePerDay = true; };
// Has no effect on the verdict unless onceOn is set as well, which the "once-a-day off" case
// relies on.
const Setup enteredToday = [](AdmissionInput& in) { in.history.approvedEntriesToday = 1; };
const Setup rights10 = [](AdmissionInput& in) { in.member.rights = QStringLiteral("10"); };
Setup used(int days) {
    return [=](AdmissionInput& in) { in.history.usedDays = days; };
}
// Also turns the club's debtor switch on. The date is counted from today as it is when this step
// runs, so a later step that moves today makes the debt older: debt(50, 1) gives 20 December, and
// a following expired puts today at 1 January.
Setup debt(double balance, int latestDaysBeforeToday) {
    return [=](AdmissionInput& in) {
        in.club.refuseDebtors = true;
        in.history.balance = balance;
        in.history.latestDebt = in.today.addDays(-latestDaysBeforeToday);
    };
}
Setup terminal(const QString& direction) {
    return [=](AdmissionInput& in) { in.terminalDirection = direction; };
}
Setup inOut(int value) {
    return [=](AdmissionInput& in) { in.record.inOut = value; };
}

// The direction defaults to an entry, refusals included, so only cases that expect an exit name
// it.
struct Case {
    const char* name;
    TerminalFamily family;
    Setup setup;
    QString verdict;
    QString direction = kDirectionIn;
};

std::vector<Case> cases() {
    const QString ok = kVerdictApproved;
    std::vector<Case> list;
    // Rules that both families share: each row is run once for either family. Both ends of the
    // window count, compared by the minute, so 10:00:59 still passes and 10:01 does not. The
    // rights limit is exceeded only above its number: 10 of 10 days is approved, 11 is not.
    for (TerminalFamily f : {Zk, Sb}) {
        const std::vector<Case> both = {
            {"window match", f, none, ok},
            {"window start included", f, at(9, 0), ok},
            {"window end included, seconds ignored", f, at(10, 0, 59), ok},
            {"after the window", f, at(10, 1), kMondayRefusal},
            {"before the window", f, at(8, 59, 59), kMondayRefusal},
            {"unlimited skips the weekday", f, all({unlimited, noMondayFlag}), ok},
            {"weekday flag empty", f, noMondayFlag, kMondayRefusal},
            {"weekday flag False", f, [](AdmissionInput& in) { in.member.dayAllowed[0] = "False"; }, kMondayRefusal},
            {"window column empty", f, [](AdmissionInput& in) { in.member.dayEnd[0].clear(); }, kMondayRefusal},
            {"once-a-day, entered today", f, all({onceOn, enteredToday}), kVerdictOncePerDay},
            {"once-a-day, first entry today", f, onceOn, ok},
            {"once-a-day off", f, enteredToday, ok},
            {"FAX 10, 10 days used", f, all({rights10, used(10)}), ok},
            {"FAX 10, 11 days used", f, all({rights10, used(11)}), kVerdictRightsUsed},
            {"FAX not a whole number = no limit", f,
             all({[](AdmissionInput& in) { in.member.rights = "on gün"; }, used(99)}), ok},
            {"FAX empty = no limit", f, used(99), ok},
            {"today is the end date", f, [](AdmissionInput& in) { in.today = in.member.to; }, ok},
            {"today after the end date", f, expired, kVerdictExpired},
            {"today is the start date", f, [](AdmissionInput& in) { in.member.from = in.today; }, ok},
            {"today before the start date", f, notStarted, kVerdictNotStarted},
            {"no dates, no date checks", f,
             [](AdmissionInput& in) {
                 // Invalid dates switch the start and end checks off instead of refusing the
                 // member.
                 in.member.from = {};
                 in.member.to = {};
             },
             ok},
            {"expired, outside the window", f, all({expired, at(11, 0)}), kVerdictExpired},
            {"start wins over end", f, all({expired, notStarted}), kVerdictNotStarted},
            {"exit-only terminal, expired", f, all({expired, terminal(kDirectionOut)}), kVerdictExitApproved,
             kDirectionOut},
            {"exit-only terminal, refused weekday and rights", f,
             all({noMondayFlag, rights10, used(12), terminal(kDirectionOut)}), kVerdictExitApproved, kDirectionOut},
            {"entry-only terminal", f, all({inOut(1), terminal(kDirectionIn)}), ok},
        };
        list.insert(list.end(), both.begin(), both.end());
    }
    // Together with the shared rows these fix the order for this family: start date, end date,
    // rights, once a day, weekday. Rights are checked even when the weekday refuses as well, so
    // that refusal is replaced by the rights text. A two-way terminal takes the direction from the
    // record's in/out value, where anything but 0 is an exit.
    const std::vector<Case> zk = {
        {"exit record through a two-way terminal", Zk, inOut(1), kVerdictApproved, kDirectionOut},
        {"any non-zero in/out is out", Zk, inOut(4), kVerdictApproved, kDirectionOut},
        {"end wins over rights", Zk, all({expired, rights10, used(11)}), kVerdictExpired},
        {"rights win over once-a-day", Zk, all({onceOn, enteredToday, rights10, used(11)}), kVerdictRightsUsed},
        {"once-a-day wins over weekday", Zk, all({noMondayFlag, onceOn, enteredToday}), kVerdictOncePerDay},
        {"end date wins over once-a-day", Zk, all({expired, onceOn, enteredToday}), kVerdictExpired},
        {"rights checked after a weekday refusal", Zk, all({noMondayFlag, rights10, used(11)}), kVerdictRightsUsed},
        {"no debt check", Zk, debt(50, 1), kVerdictApproved},
    };
    // This family ranks differently: debt comes first, then once a day, then the dates and the
    // weekday, and rights give a verdict only if nothing else refused. A debt refuses when the
    // balance is above 0 and the latest debt is not from today; a missing debt date still refuses,
    // a missing balance does not. Only an exit-only terminal comes before the debt.
    const std::vector<Case> sb = {
        {"in/out value not used", Sb, inOut(1), kVerdictApproved},
        {"once-a-day wins over end date", Sb, all({expired, onceOn, enteredToday}), kVerdictOncePerDay},
        {"once-a-day wins over start date", Sb, all({notStarted, onceOn, enteredToday}), kVerdictOncePerDay},
        {"once-a-day wins over weekday", Sb, all({noMondayFlag, onceOn, enteredToday}), kVerdictOncePerDay},
        {"no rights message after a weekday refusal", Sb, all({noMondayFlag, rights10, used(11)}), kMondayRefusal},
        {"no rights message after an end-date refusal", Sb, all({expired, rights10, used(11)}), kVerdictExpired},
        {"no rights message after once-a-day", Sb, all({onceOn, enteredToday, rights10, used(11)}),
         kVerdictOncePerDay},
        {"debt, latest debt yesterday", Sb, debt(50, 1), kVerdictDebt},
        {"debt, latest debt today", Sb, debt(50, 0), kVerdictApproved},
        {"debt, no BORC rows", Sb, all({debt(50, 0), [](AdmissionInput& in) { in.history.latestDebt = {}; }}),
         kVerdictDebt},
        {"debt, no DURUM row", Sb, all({debt(50, 1), [](AdmissionInput& in) { in.history.balance.reset(); }}),
         kVerdictApproved},
        {"debt, balance 0", Sb, debt(0, 1), kVerdictApproved},
        {"debt, credit balance", Sb, debt(-20, 1), kVerdictApproved},
        {"debt switch off", Sb, all({debt(50, 1), [](AdmissionInput& in) { in.club.refuseDebtors = false; }}),
         kVerdictApproved},
        {"debt wins over everything but exit-only", Sb, all({debt(50, 1), expired, onceOn, enteredToday}),
         kVerdictDebt},
        {"debt wins over rights", Sb, all({debt(50, 1), rights10, used(11)}), kVerdictDebt},
        {"exit-only wins over debt", Sb, all({debt(50, 1), terminal(kDirectionOut)}), kVerdictExitApproved,
         kDirectionOut},
    };
    list.insert(list.end(), zk.begin(), zk.end());
    list.insert(list.end(), sb.begin(), sb.end());
    return list;
}

const char* familyName(TerminalFamily family) { return family == Zk ? "ZK" : "SMACKBIO"; }

}  // namespace

TEST(AdmissionDecision, TableOfCases) {
    for (const Case& c : cases()) {
        // EXPECT failures do not stop the loop, so the trace tells which family and row a message
        // belongs to.
        SCOPED_TRACE(std::string(familyName(c.family)) + ": " + c.name);
        AdmissionInput in = baseInput(c.family);
        c.setup(in);
        const Admission result = decideAdmission(in);
        EXPECT_EQ(result.verdict.toStdString(), c.verdict.toStdString());
        EXPECT_EQ(result.direction.toStdString(), c.direction.toStdString());
        // The flag on the result has to agree with the classification of the expected text, so the
        // two ways of asking for an approval cannot drift apart.
        EXPECT_EQ(result.approved(), isApproval(c.verdict));
    }
}

// With every weekday flag empty each weekday gets its own refusal.
TEST(AdmissionDecision, EveryWeekdayRefusedWithItsText) {
    // Monday first, in step with the day offsets added to kMonday below and with the indexes of
    // the member's day arrays.
    const char* names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    for (TerminalFamily family : {Zk, Sb}) {
        for (int day = 0; day < 7; ++day) {
            AdmissionInput in = baseInput(family);
            // An empty value counts as not unlimited, just like "False"; otherwise the weekday
            // check would be skipped.
            in.member.unlimited.clear();
            in.member.dayAllowed = {};
            // Only the record moves, from 21 to 27 December, while today stays on Monday. The
            // expected names therefore come out only if the weekday is taken from the record.
            in.record.at = QDateTime(kMonday.addDays(day), QTime(9, 30));
            const QString expected = QStringLiteral("Giriş Reddedildi %1 Günü Geçiş Hakkı Yok").arg(QString::fromUtf8(names[day]));
            EXPECT_EQ(decideAdmission(in).verdict.toStdString(), expected.toStdString()) << familyName(family) << day;
        }
    }
}

// The window of the record's own weekday is used, not Monday's.
TEST(AdmissionDecision, WindowOfTheRecordsWeekday) {
    AdmissionInput in = baseInput(Zk);
    in.record.at = QDateTime(kMonday.addDays(2), QTime(18, 0));  // Wednesday
    // Index 2 is Wednesday. Monday's window from the base input stays in place as the wrong
    // answer: 18:00 fits only Wednesday's window and 09:30 only Monday's, so using the wrong day
    // would turn both results around.
    in.member.dayAllowed[2] = "True";
    in.member.dayStart[2] = "17:00:00";
    in.member.dayEnd[2] = "18:00:00";
    EXPECT_EQ(decideAdmission(in).verdict, kVerdictApproved);
    in.record.at.setTime(QTime(9, 30));
    EXPECT_EQ(decideAdmission(in).verdict.toStdString(), "Giriş Reddedildi Çarşamba Günü Geçiş Hakkı Yok");
}

// The figures are checked apart from the verdict. Remaining is total minus used and may go below
// zero, 10 - 11 = -1. Blanks around the number are ignored, so " 5 " with 2 days used leaves 3.
// Text that is no whole number gives neither total nor remaining, while used is still reported.
TEST(AdmissionDecision, RightsFigures) {
    struct Row {
        TerminalFamily family;
        QString rights;
        int used;
        std::optional<int> total, remaining;
        bool refusedBefore;
    };
    const Row rows[] = {
        {Zk, "10", 10, 10, 0, false},       {Zk, "10", 11, 10, -1, false},   {Zk, " 5 ", 2, 5, 3, false},
        {Zk, "", 4, std::nullopt, std::nullopt, false},
        {Zk, "beş", 4, std::nullopt, std::nullopt, false},
        // Figures are given for the panel even when the rights check did not run.
        {Sb, "10", 11, 10, -1, true},
    };
    for (const Row& row : rows) {
        AdmissionInput in = baseInput(row.family);
        in.member.rights = row.rights;
        in.history.usedDays = row.used;
        // Makes the weekday refuse first, which for this family means that rights no longer
        // influence the verdict.
        if (row.refusedBefore) in.member.dayAllowed[0].clear();
        const Admission result = decideAdmission(in);
        EXPECT_EQ(result.total, row.total) << row.rights.toStdString();
        EXPECT_EQ(result.used, row.used);
        EXPECT_EQ(result.remaining, row.remaining) << row.rights.toStdString();
    }
}

// Distinct texts matter because an approval is recognised by its text. Two positions are pinned as
// well, since swapping entries would leave the set unchanged.
TEST(AdmissionDecision, FourteenDistinctVerdictTexts) {
    const std::array<QString, 14>& texts = verdictTexts();
    const std::set<QString> distinct(texts.begin(), texts.end());
    EXPECT_EQ(distinct.size(), 14u);
    EXPECT_EQ(texts[3].toStdString(), "Giriş Reddedildi Çarşamba Günü Geçiş Hakkı Yok");
    EXPECT_EQ(texts[11].toStdString(), "Giriş Reddedildi Üyelik Baş.Tarihi Başlamamıştır");
    int approvals = 0;
    for (const QString& text : texts) approvals += isApproval(text) ? 1 : 0;
    EXPECT_EQ(approvals, 2);
}

// --- Reading from the database ---

namespace {

// Test database with a clock fixed at Monday 09:45, plus helpers that insert just the columns
// these tests need. Rows are added step by step within a test, so a later check sees all earlier
// ones.
struct AdmissionDb {
    test::TestDatabase db;
    FixedClock clock{QDateTime(kMonday, QTime(9, 45))};

    QSqlDatabase main() const { return db.main(); }

    // Fills only Monday's columns; on another weekday this member has no permission, which the
    // debt test uses when it moves to Tuesday.
    void member(int key, const QString& rights, const QDate& from, const QDate& to) {
        exec(main(),
             "INSERT INTO KART (SIRA, ADI, SINIRSIZ, PAZARTESI, PAZARTESI1, PAZARTESI2, FAX, KAYIT_TARIHI, IPTALTARIHI) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {key, "Ayşe", "False", "True", "09:00:00", "10:00:00", rights, from, to});
    }
    int nextRow = 1;
    // The member key is stored as text in this table, hence the conversion. nextRow gives each
    // movement its own row number.
    void movement(int member, const QDate& day, const QString& type, const QString& verdict) {
        exec(main(), "INSERT INTO ISLEM (SIRAKOD, ILGILIKISIKOD, TARIH, ISLEMTIPI, ACIKLAMA) VALUES (?, ?, ?, ?, ?)",
             {nextRow++, QString::number(member), day, type, verdict});
    }
    // TEL1 holds the debtor switch and TEL2 the once-a-day switch. The key is fixed at 1, the same
    // club that admitAt() asks for.
    void club(const QString& tel1, const QString& tel2) {
        exec(main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, TEL1, TEL2, TEL3) VALUES (?, ?, ?, ?, ?)",
             {1, "Kulüp", tel1, tel2, "False"});
    }
    void balance(int member, double total) {
        exec(main(), "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (?, ?, ?)", {member, member, total});
    }
    void debtRow(int key, int member, const QDate& day) {
        exec(main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR) VALUES (?, ?, ?, ?)", {key, member, 50.0, day});
    }
    // Takes the date from the clock, so setting the clock moves the record and today together. The
    // in/out value is 0, an entry.
    Admission admitAt(TerminalFamily family, int member, QTime time, const QString& direction = kDirectionBoth) {
        const std::optional<Admission> result =
            admit(main(), family, member, AdmissionRecord{QDateTime(clock.today(), time), 0}, direction, "1", clock);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing result is
        // reported here and an empty Admission is returned in its place.
        EXPECT_TRUE(result.has_value());
        return result.value_or(Admission{});
    }
};

}  // namespace

// Used days: distinct days of approved entries inside the validity period;
// exits, refusals, rows outside the period and other members do not count.
TEST(AdmissionReader, CountsUsedDaysAndTodaysEntries) {
    // Of these rows only 2 and 3 December count, which makes 2 used days. With 3 rights that
    // leaves 1.
    AdmissionDb t;
    t.member(7, "3", QDate(2026, 12, 1), QDate(2026, 12, 31));
    t.movement(7, QDate(2026, 12, 2), kDirectionIn, kVerdictApproved);
    t.movement(7, QDate(2026, 12, 2), kDirectionIn, kVerdictApproved);  // same day: one day
    t.movement(7, QDate(2026, 12, 3), kDirectionIn, kVerdictApproved);
    t.movement(7, QDate(2026, 12, 4), kDirectionIn, kMondayRefusal);
    t.movement(7, QDate(2026, 12, 5), kDirectionOut, kVerdictApproved);
    t.movement(7, QDate(2026, 11, 30), kDirectionIn, kVerdictApproved);  // before the start date
    t.movement(8, QDate(2026, 12, 6), kDirectionIn, kVerdictApproved);   // another member
    t.movement(7, kMonday, kDirectionOut, kVerdictApproved);            // an exit today
    t.club("False", "True");

    const std::optional<AdmissionMember> member = readAdmissionMember(t.main(), 7);
    // Stops the test here, because the member is dereferenced below.
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->dayStart[0], "09:00:00");
    EXPECT_EQ(member->to, QDate(2026, 12, 31));
    const AdmissionHistory history = readAdmissionHistory(t.main(), *member, kMonday);
    EXPECT_EQ(history.usedDays, 2);
    EXPECT_EQ(history.approvedEntriesToday, 0);  // the exit row today does not count
    EXPECT_FALSE(history.balance.has_value());
    EXPECT_FALSE(history.latestDebt.isValid());

    Admission result = t.admitAt(Zk, 7, QTime(9, 45));
    EXPECT_EQ(result.verdict, kVerdictApproved);
    EXPECT_EQ(result.total, 3);
    EXPECT_EQ(result.used, 2);
    EXPECT_EQ(result.remaining, 1);

    // An approved entry today: the once-a-day switch (TEL2) refuses the next one.
    t.movement(7, kMonday, kDirectionIn, kVerdictApproved);
    // Today is now the third used day, so remaining is 3 - 3 = 0. Three of three does not exceed
    // the rights, which would otherwise win for this family, so the once-a-day text appears.
    result = t.admitAt(Zk, 7, QTime(9, 50));
    EXPECT_EQ(result.verdict, kVerdictOncePerDay);
    EXPECT_EQ(result.used, 3);
    EXPECT_EQ(result.remaining, 0);

    // A member key without a KART row gives no result at all, not a refusal.
    EXPECT_FALSE(admit(t.main(), Zk, 99, {}, kDirectionBoth, "1", t.clock).has_value());
}

TEST(AdmissionReader, DebtCheckUsesLatestDebtAndClock) {
    AdmissionDb t;
    t.member(7, "", QDate(2026, 1, 1), QDate(2026, 12, 31));
    t.club("True", "False");
    EXPECT_EQ(t.admitAt(Sb, 7, QTime(9, 30)).verdict, kVerdictApproved);  // no DURUM row: no debt

    t.balance(7, 50);
    // The latest of the two debts is from yesterday, so the balance of 50 is due. The same data
    // must not stop the other family or an exit-only terminal.
    t.debtRow(1, 7, kMonday.addDays(-40));
    t.debtRow(2, 7, kMonday.addDays(-1));
    EXPECT_EQ(t.admitAt(Sb, 7, QTime(9, 30)).verdict, kVerdictDebt);
    EXPECT_EQ(t.admitAt(Zk, 7, QTime(9, 30)).verdict, kVerdictApproved);
    EXPECT_EQ(t.admitAt(Sb, 7, QTime(9, 30), kDirectionOut).verdict, kVerdictExitApproved);

    // The two older debts stay in the table, so approval here shows that only the newest date
    // decides.
    t.debtRow(3, 7, kMonday);  // latest debt today: not yet due
    EXPECT_EQ(t.admitAt(Sb, 7, QTime(9, 30)).verdict, kVerdictApproved);

    // The next day the same latest debt is due; the debt refusal wins over the
    // Tuesday refusal of this member.
    t.clock.set(QDateTime(kMonday.addDays(1), QTime(9, 30)));
    EXPECT_EQ(t.admitAt(Sb, 7, QTime(9, 30)).verdict, kVerdictDebt);
}

TEST(AdmissionReader, ClubSwitches) {
    AdmissionDb t;
    // With no club row at all the once-a-day switch reads as off.
    EXPECT_FALSE(readClubSwitches(t.main(), "").oncePerDay);
    t.club("True", "True");
    // Inserted directly because club() can only write key 1. Its switches are the opposite of the
    // first club's, so reading the wrong row would show.
    exec(t.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, TEL1, TEL2) VALUES (?, ?, ?, ?)", {2, "İkinci", "False", "False"});
    // An empty key falls back to the first club, here the one with key 1.
    const ClubSwitches first = readClubSwitches(t.main(), "");
    EXPECT_TRUE(first.refuseDebtors);
    EXPECT_TRUE(first.oncePerDay);
    const ClubSwitches second = readClubSwitches(t.main(), "2");
    EXPECT_FALSE(second.refuseDebtors);
    EXPECT_FALSE(second.oncePerDay);
}
