// The window-free part of the live monitor: the paged read of the movement
// log, "Satır Sil", and the member panel's figures, texts and photograph.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "access/monitor.h"
#include "access/monitorpanel.h"
#include "data/clock.h"
#include "data/keys.h"
#include "tests/access/monitorfixture.h"
#include "tests/support/testdb.h"

using namespace veltran;
using namespace veltran::access;
using test::insertMovement;
using test::Movement;

namespace {

// Matches the default date of test::Movement, so a row inserted without a date can be compared
// with this constant. Change the two together.
const QDate kToday(2026, 3, 10);

// Page order and repeated keys are kept, so comparing the result checks the order of the rows as
// well as which rows came back.
QList<int> keysOf(const MonitorPage& page) {
    QList<int> keys;
    for (const MonitorRow& row : page.rows) keys << row.key;
    return keys;
}

// Both ends are included. With from below to the list is empty, which the case of no rows relies
// on: descending(0, 1) must equal the keys of an empty log.
QList<int> descending(int from, int to) {
    QList<int> keys;
    for (int key = from; key >= to; --key) keys << key;
    return keys;
}

// Every page until the end, as the grid reads them.
QList<MonitorPage> allPages(const QSqlDatabase& db) {
    // The first read has no starting key; each later one passes the key of the last row already
    // read and continues below it. The isEmpty() test in the loop keeps last() from being called
    // on a page without rows.
    QList<MonitorPage> pages{readMonitorPage(db)};
    while (pages.last().more && !pages.last().rows.isEmpty()) pages << readMonitorPage(db, pages.last().rows.last().key);
    return pages;
}

}  // namespace

TEST(MonitorPages, NewestFirstInPagesOfFifty) {
    struct Case {
        int rows;
        QList<int> pageSizes;
    };
    // An empty log still gives one page, with no rows. The pair 50 and 51 fixes what "more" means:
    // a full page of 50 with nothing after it must not announce another, while one further row
    // gives a second page of size 1.
    const Case cases[] = {{0, {0}}, {1, {1}}, {50, {50}}, {51, {50, 1}}, {120, {50, 50, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // A new database for each case, so keys start at 1 again and no rows of the previous case
        // are counted.
        test::TestDatabase db;
        test::insertMovements(db.main(), c.rows);
        const QList<MonitorPage> pages = allPages(db.main());
        QList<int> sizes;
        QList<int> keys;
        for (const MonitorPage& page : pages) {
            sizes << static_cast<int>(page.rows.size());
            keys << keysOf(page);
        }
        EXPECT_EQ(sizes, c.pageSizes);
        // The joined pages must run from the highest key to 1 without a gap or repeat; for 120
        // rows that is 120 … 71, 70 … 21 and 20 … 1.
        EXPECT_EQ(keys, descending(c.rows, 1));
        EXPECT_FALSE(pages.last().more);
        for (qsizetype i = 0; i + 1 < pages.size(); ++i) EXPECT_TRUE(pages[i].more);
    }
}

// The next page is asked for by key alone, so a page may not end in the middle of rows with equal
// keys. Cut at exactly fifty, the first page would hold one of the three rows with key 51, and
// continuing below 51 would lose the other two.
TEST(MonitorPages, RowsSharingAKeyAcrossThePageEndAreReadOnce) {
    test::TestDatabase db;
    // Keys 100 … 52 (49 rows), three rows with key 51, then 50 … 1: the
    // three straddle the end of the first page.
    for (int key = 1; key <= 100; ++key) insertMovement(db.main(), Movement{.key = key});
    insertMovement(db.main(), Movement{.key = 51, .name = QStringLiteral("İKİNCİ")});
    insertMovement(db.main(), Movement{.key = 51, .name = QStringLiteral("ÜÇÜNCÜ")});

    const QList<MonitorPage> pages = allPages(db.main());
    ASSERT_GE(pages.size(), 2);
    QList<int> first = keysOf(pages[0]);
    // 49 rows with keys 100 … 52 plus the three with key 51: the page grows past fifty to finish
    // the key.
    EXPECT_EQ(first.size(), 52);
    EXPECT_EQ(first.count(51), 3);
    QList<int> all;
    QSet<QString> namesOf51;
    for (const MonitorPage& page : pages) {
        all << keysOf(page);
        for (const MonitorRow& row : page.rows)
            if (row.key == 51) namesOf51 << row.name;
    }
    // 100 rows from the loop and the two extra ones with key 51.
    EXPECT_EQ(all.size(), 102);
    EXPECT_EQ(all.count(51), 3);
    // Three different names show that three separate rows were read, not one row three times.
    EXPECT_EQ(namesOf51.size(), 3);
    // With std::greater equal neighbours still count as sorted, so the repeated 51 is accepted and
    // only a rising key fails.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), std::greater<int>()));
}

TEST(MonitorPages, RowValuesAndRowsWithoutKey) {
    test::TestDatabase db;
    insertMovement(db.main(), Movement{.key = 7, .member = 12, .fee = 1234.5});
    insertMovement(db.main(), Movement{.key = 8, .direction = kDirectionOut, .verdict = kVerdictExitApproved});
    // This row gives no SIRAKOD. It must not appear in the page, as paging and deleting both go by
    // that key.
    exec(db.main(), "INSERT INTO ISLEM (ISLEMAD) VALUES (?)", {"Aranan Telefon Görüşmesi"});

    const MonitorPage page = readMonitorPage(db.main());
    ASSERT_EQ(keysOf(page), (QList<int>{8, 7}));
    // Newest first, so key 8, the exit, comes before key 7. The fixture fills only the exit time
    // for it, and the entry time has to come back invalid rather than as midnight.
    const MonitorRow& out = page.rows[0];
    EXPECT_EQ(out.direction, kDirectionOut);
    EXPECT_FALSE(out.entryTime.isValid());
    EXPECT_EQ(out.exitTime, QTime(9, 30, 15));
    // A missing fee stays distinct from a fee of 0, and a missing member key reads as empty text.
    EXPECT_FALSE(out.fee.has_value());
    EXPECT_TRUE(out.memberKey.isEmpty());
    const MonitorRow& in = page.rows[1];
    EXPECT_EQ(in.date, kToday);
    EXPECT_EQ(in.time, QTime(9, 30, 15));
    EXPECT_EQ(in.entryTime, QTime(9, 30, 15));
    EXPECT_EQ(in.name, QStringLiteral("AYşE YıLMAZ"));
    EXPECT_EQ(in.verdict, kVerdictApproved);
    EXPECT_EQ(in.payment, QStringLiteral("Ödeme Yapılmadı"));
    EXPECT_EQ(in.userNumber, QStringLiteral("1001"));
    EXPECT_EQ(in.terminal, QStringLiteral("Turnike 1"));
    EXPECT_EQ(in.programme, QStringLiteral("Fitness"));
    EXPECT_EQ(in.membershipType, QStringLiteral("Kontörlü"));
    EXPECT_EQ(in.memberKey, QStringLiteral("12"));
    ASSERT_TRUE(in.fee.has_value());
    EXPECT_DOUBLE_EQ(*in.fee, 1234.5);
}

// Removing 2 from the middle leaves its neighbours alone. Once 3 is gone too, only key 1 remains
// and the next key is 2, so a key freed at the top is handed out again; peekNextKey and
// insertWithNewKey must agree on it.
TEST(MonitorDelete, RemovesOnlyThatRowAndFreesTheNewestKey) {
    test::TestDatabase db;
    test::insertMovements(db.main(), 3);
    deleteMovementRow(db.main(), 2);
    EXPECT_EQ(keysOf(readMonitorPage(db.main())), (QList<int>{3, 1}));
    deleteMovementRow(db.main(), 3);
    EXPECT_EQ(peekNextKey(db.main(), "ISLEM", "SIRAKOD"), 2);
    EXPECT_EQ(insertWithNewKey(db.main(), "ISLEM", "SIRAKOD", {{"ISLEMAD", QStringLiteral("Üye Hareket")}}), 2);
}

// The figures are the rights as stored, the number used and the remainder. The remainder may go
// below zero (5 - 7 = -2), but is "0" when the rights are not a number. Spaces are ignored for the
// sum, 12 - 0 = 12, yet kept in the displayed text.
TEST(MonitorPanel, RightsFigures) {
    struct Case {
        QString rights;
        int used;
        RightsFigures expected;
    };
    const Case cases[] = {
        {"10", 3, {"10", "3", "7"}},
        {"5", 7, {"5", "7", "-2"}},
        {"", 3, {"", "3", "0"}},
        {"on", 2, {"on", "2", "0"}},  // not a whole number: no counted limit
        {" 12 ", 0, {" 12 ", "0", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights.toStdString());
        EXPECT_EQ(rightsFigures(c.rights, c.used), c.expected);
    }
}

// The last day itself still counts as running, with 0 days left; the wording changes from the day
// after. Without a valid end date there is no text at all.
TEST(MonitorPanel, DaysLeftText) {
    EXPECT_EQ(daysLeftText(kToday.addDays(-5), kToday), QStringLiteral("Üyeliğiniz 5 Gün Önce Bitmiştir"));
    EXPECT_EQ(daysLeftText(kToday.addDays(-1), kToday), QStringLiteral("Üyeliğiniz 1 Gün Önce Bitmiştir"));
    EXPECT_EQ(daysLeftText(kToday, kToday), QStringLiteral("Üyelik Bitiş Tarihine 0 Gün Kaldı"));
    EXPECT_EQ(daysLeftText(kToday.addDays(400), kToday), QStringLiteral("Üyelik Bitiş Tarihine 400 Gün Kaldı"));
    EXPECT_FALSE(daysLeftText(QDate(), kToday).has_value());
}

// Member keys are stored as text in the log, so an empty or partly numeric one yields no key
// instead of 0 or 12. Balances use the Turkish form: dot between thousands, comma before two
// decimals.
TEST(MonitorPanel, MemberKeyOfARowAndBalanceText) {
    EXPECT_EQ(rowMemberKey("12"), 12);
    EXPECT_EQ(rowMemberKey(" 7 "), 7);
    EXPECT_FALSE(rowMemberKey("").has_value());
    EXPECT_FALSE(rowMemberKey("12a").has_value());
    EXPECT_EQ(balanceText(1234.5), QStringLiteral("1.234,50 TL"));
    EXPECT_EQ(balanceText(-12), QStringLiteral("-12,00 TL"));
    EXPECT_EQ(balanceText(0), QStringLiteral("0,00 TL"));
}

TEST(MonitorPanel, FiguresOfAMember) {
    test::TestDatabase db;
    const QSqlDatabase main = db.main();
    test::insertMember(main, {.key = 4, .rights = "10", .from = QDate(2026, 1, 1), .to = kToday.addDays(-5)});
    int key = 0;
    // Three days with an approved entry (one of them twice); a refusal, an
    // exit and an entry outside the membership do not count.
    for (const QDate day : {QDate(2026, 1, 5), QDate(2026, 1, 6), QDate(2026, 1, 6), QDate(2026, 2, 1)})
        insertMovement(main, Movement{.key = ++key, .member = 4, .date = day});
    // 2 and 3 February lie inside the membership, so only the verdict or direction can keep these
    // two rows out of the count.
    insertMovement(main, Movement{.key = ++key, .member = 4, .date = QDate(2026, 2, 2), .verdict = kVerdictRightsUsed});
    insertMovement(main, Movement{.key = ++key, .member = 4, .date = QDate(2026, 2, 3), .direction = kDirectionOut,
                                  .verdict = kVerdictExitApproved});
    // The day before the membership starts.
    insertMovement(main, Movement{.key = ++key, .member = 4, .date = QDate(2025, 12, 31)});
    // Another member's entry, on a day inside member 4's membership. It is used again below:
    // member 5 has this approved entry but no end date, and still shows 0 used.
    insertMovement(main, Movement{.key = ++key, .member = 5, .date = QDate(2026, 1, 7)});
    test::insertBalance(main, 1, 4, 150.5);

    // The days left are reckoned from this clock, not the system date: 10 March against an end on
    // 5 March gives 5 days ago.
    const FixedClock clock(QDateTime(kToday, QTime(12, 0)));
    const PanelFigures figures = readPanelFigures(main, 4, clock);
    EXPECT_EQ(figures.rights, (RightsFigures{"10", "3", "7"}));
    EXPECT_DOUBLE_EQ(figures.balance, 150.5);
    EXPECT_EQ(figures.daysLeft, QStringLiteral("Üyeliğiniz 5 Gün Önce Bitmiştir"));

    // Without an end date nothing is counted and no days-left text is given.
    test::insertMember(main, {.key = 5, .rights = "8", .from = QDate(2026, 1, 1)});
    const PanelFigures open = readPanelFigures(main, 5, clock);
    EXPECT_EQ(open.rights, (RightsFigures{"8", "0", "8"}));
    EXPECT_DOUBLE_EQ(open.balance, 0);
    EXPECT_FALSE(open.daysLeft.has_value());

    // A key without a KART row (the member was deleted).
    const PanelFigures gone = readPanelFigures(main, 99, clock);
    // For a missing member the used figure is empty, not "0", unlike member 5 above.
    EXPECT_EQ(gone.rights, (RightsFigures{"", "", "0"}));
    EXPECT_FALSE(gone.daysLeft.has_value());
}

TEST(MonitorPanel, MemberQuery) {
    test::TestDatabase db;
    test::insertMember(db.main(), {.key = 4, .not1 = "77", .rights = "10", .from = QDate(2026, 1, 1), .to = kToday});
    const std::optional<PanelMember> member = readPanelMember(db.main(), 4);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->not1, "77");
    EXPECT_EQ(member->rights, "10");
    EXPECT_EQ(member->endDate, kToday);
    EXPECT_EQ(member->startDate, QDate(2026, 1, 1));
    EXPECT_EQ(member->firstName, QStringLiteral("Ayşe"));
    EXPECT_EQ(member->lastName, QStringLiteral("Yılmaz"));
    EXPECT_EQ(member->membershipType, QStringLiteral("Kontörlü"));
    EXPECT_FALSE(readPanelMember(db.main(), 5).has_value());
}

TEST(MonitorPanel, PhotoFromThePhotoFolder) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The lookup itself creates this folder, so the first call has to come before the picture is
    // saved: QImage::save does not make directories.
    const QString folder = QDir(data.path()).filePath("FOTOGRAFLAR");

    // No folder yet: it is made, and there is no photograph.
    EXPECT_TRUE(panelPhotoPath(data.path(), "1001").isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());

    EXPECT_TRUE(panelPhotoPath(data.path(), "1001").isEmpty()) << "no file";
    EXPECT_TRUE(panelPhotoPath(data.path(), "").isEmpty()) << "no NOT1";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QDir(folder).filePath("1001.jpg"), "JPG"));
    EXPECT_EQ(QFileInfo(panelPhotoPath(data.path(), "1001")).fileName(), "1001.jpg");
    // Repeated now that the folder holds a picture, so an empty number must not pick up whatever
    // file is there.
    EXPECT_TRUE(panelPhotoPath(data.path(), "").isEmpty());
    // This path leads back to the picture saved above, so the empty result shows that the name is
    // refused, not that the file is absent.
    EXPECT_TRUE(panelPhotoPath(data.path(), "../FOTOGRAFLAR/1001").isEmpty()) << "no path outside the folder";
}
