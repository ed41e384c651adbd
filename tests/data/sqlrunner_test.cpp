/*
 * Checks the runner for statements typed by a user, which reports either affected rows or the
 * columns and rows of a SELECT, and throws DbError for a statement it cannot run. Each test
 * prepares its own database and reads the stored rows to confirm the effect.
 */
#include <gtest/gtest.h>

#include "data/sql.h"
#include "data/sqlrunner.h"
#include "tests/support/testdb.h"

using namespace veltran;

TEST(TypedStatement, RunsAndCommitsAndShowsSelectRows) {
    test::TestDatabase db;
    const TypedStatementResult insert =
        runTypedStatement(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Aylık');");
    EXPECT_FALSE(insert.isSelect);
    EXPECT_EQ(insert.rowsAffected, 1);
    runTypedStatement(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'Yıllık')");

    const TypedStatementResult select =
        runTypedStatement(db.main(), "SELECT SIRA, KURAAD FROM KURAGRUPTANIM ORDER BY SIRA");
    ASSERT_TRUE(select.isSelect);
    EXPECT_EQ(select.columns, QStringList({"SIRA", "KURAAD"}));
    ASSERT_EQ(select.rows.size(), 2);
    EXPECT_EQ(select.rows[1][1].toString(), "Yıllık");

    // The last argument caps the rows: two are stored and one is returned, so the result is marked
    // as truncated.
    const TypedStatementResult limited = runTypedStatement(db.main(), "SELECT SIRA FROM KURAGRUPTANIM", 1);
    EXPECT_TRUE(limited.truncated);
    EXPECT_EQ(limited.rows.size(), 1);
}

TEST(TypedStatement, RefusedStatementChangesNothing) {
    test::TestDatabase db;
    EXPECT_THROW(runTypedStatement(db.main(), "INSERT INTO YOKTABLO VALUES (1)"), DbError);
    // Only blanks and a semicolon leave no statement to run, which counts as an error.
    EXPECT_THROW(runTypedStatement(db.main(), "   ;"), DbError);
    exec(db.main(), "INSERT INTO KART (SIRA, ADI) VALUES (5, 'Ali')");
    EXPECT_THROW(runTypedStatement(db.main(), "UPDATE KART SET SIRA = 'harf'"), DbError);
    // The text 'harf' has no integer value, so the update fails and the key stays 5.
    EXPECT_EQ(scalar(db.main(), "SELECT SIRA FROM KART").toInt(), 5);
}
