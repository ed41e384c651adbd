/*
 * Checks that a new key is one above the highest in the table, or in a chosen subset of its rows,
 * and 1 in an empty table. Peeking reports the next key, inserting stores a row under it and
 * returns it. The last test lets two threads insert at the same time and judges the outcome from
 * the stored rows.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <thread>

#include "data/keys.h"
#include "data/sql.h"
#include "tests/support/testdb.h"

using namespace veltran;

TEST(KeyAllocation, EmptyTableGivesOneAndHighestKeyPlusOneOtherwise) {
    test::TestDatabase db;
    EXPECT_EQ(peekNextKey(db.main(), "KURAGRUPTANIM", "SIRA"), 1);
    EXPECT_EQ(insertWithNewKey(db.main(), "KURAGRUPTANIM", "SIRA", {{"KURAAD", "Aylık"}}), 1);
    // Keys with gaps: the highest decides.
    exec(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (?, ?)", {41, "Yıllık"});
    exec(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (?, ?)", {7, "Haftalık"});
    EXPECT_EQ(peekNextKey(db.main(), "KURAGRUPTANIM", "SIRA"), 42);
    EXPECT_EQ(insertWithNewKey(db.main(), "KURAGRUPTANIM", "SIRA", {{"KURAAD", "Günlük"}}), 42);
    EXPECT_EQ(scalar(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 42").toString(), "Günlük");
    // A deleted highest row frees its key.
    exec(db.main(), "DELETE FROM KURAGRUPTANIM WHERE SIRA = 42");
    EXPECT_EQ(peekNextKey(db.main(), "KURAGRUPTANIM", "SIRA"), 42);
}

TEST(KeyAllocation, SubsetCountsOnlyItsOwnRows) {
    test::TestDatabase db;
    exec(db.main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (?, ?, ?)", {90, 5, 100.0});
    exec(db.main(), "INSERT INTO BORC (SIRA, KARTID, TUTAR) VALUES (?, ?, ?)", {3, 0, 10.0});
    // The subset holds just the row with SIRA 3, so its next key is 4 although the table also has
    // 90. The whole table still gives 91 after that insert.
    const KeySubset expenses{"KARTID = ?", {0}};
    EXPECT_EQ(peekNextKey(db.main(), "BORC", "SIRA", expenses), 4);
    EXPECT_EQ(insertWithNewKey(db.main(), "BORC", "SIRA", {{"KARTID", 0}, {"TUTAR", 12.5}}, expenses), 4);
    EXPECT_EQ(peekNextKey(db.main(), "BORC", "SIRA"), 91);
}

TEST(KeyAllocation, TwoConnectionsInsertingAtOnceGetDistinctKeysAndLoseNoRow) {
    test::TestDatabase db;
    constexpr int kPerWriter = 150;
    std::atomic<int> failures{0};
    auto writer = [&](int id) {
        const QString name = QStringLiteral("writer-%1").arg(id);
        {
            // A Qt SQL connection may be used only in the thread that created it, so each writer
            // opens its own under its own name.
            QSqlDatabase connection = Database::openConnection(name, db.location(), test::testCredentials());
            for (int i = 0; i < kPerWriter; ++i) {
                try {
                    insertWithNewKey(connection, "KURAGRUPTANIM", "SIRA",
                                     {{"KURAAD", QStringLiteral("w%1-%2").arg(id).arg(i)}});
                } catch (const DbError&) {
                    // An exception leaving a thread function would end the process, so failures
                    // are counted here and checked after the joins.
                    ++failures;
                }
            }
            connection.close();
        }
        // Qt wants no QSqlDatabase handle alive at this call, hence the inner scope above.
        QSqlDatabase::removeDatabase(name);
    };
    std::thread first(writer, 1);
    std::thread second(writer, 2);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 2 * kPerWriter);
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(DISTINCT SIRA) FROM KURAGRUPTANIM").toInt(), 2 * kPerWriter);
    // With 300 distinct keys, a maximum of 300 means that numbering ran from 1 without a gap.
    EXPECT_EQ(scalar(db.main(), "SELECT MAX(SIRA) FROM KURAGRUPTANIM").toInt(), 2 * kPerWriter);
}
