/*
 * Drives the SQL screen as a user would, by filling the editor and clicking buttons found by their
 * captions. Results are read from the table widget and the database, while ScriptedDialogs records
 * the messages that would otherwise open windows. The second test clicks the upgrade button twice
 * on a database of the old layout.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "data/screens/sqlscreen.h"
#include "data/sql.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

using namespace veltran;
using test::DialogKind;

namespace {

// The caption must match exactly; the result is null when no button carries it.
QPushButton* button(QWidget& screen, const QString& caption) {
    for (QPushButton* b : screen.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

}  // namespace

TEST(SqlScreen, RunsTypedStatementsAndShowsTheRowsOfASelect) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    screens::SqlScreen screen(db.main(), dialogs);
    EXPECT_EQ(screen.windowTitle(), "SQL Ekranı");
    for (const char* caption : {"SQL Çalıştır", "Commit", "Vazgeç", "Yeni SQL ler"})
        EXPECT_NE(button(screen, caption), nullptr) << caption;

    screen.editor()->setPlainText("INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Öğrenci')");
    button(screen, "SQL Çalıştır")->click();
    EXPECT_EQ(scalar(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM").toString(), "Öğrenci");

    screen.editor()->setPlainText("SELECT SIRA, KURAAD FROM KURAGRUPTANIM");
    button(screen, "SQL Çalıştır")->click();
    // These two checks stop the test early, because the header and cell lookups below return null
    // outside the table's range.
    ASSERT_EQ(screen.results()->rowCount(), 1);
    ASSERT_EQ(screen.results()->columnCount(), 2);
    EXPECT_EQ(screen.results()->horizontalHeaderItem(1)->text(), "KURAAD");
    EXPECT_EQ(screen.results()->item(0, 1)->text(), "Öğrenci");

    screen.editor()->setPlainText("SELECT * FROM YOKBOYLETABLO");
    button(screen, "SQL Çalıştır")->click();
    // The dialog record runs from the start of the test, so a count of one also shows that the
    // INSERT and the SELECT raised no error.
    EXPECT_EQ(dialogs.count(DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.last().text.contains("YOKBOYLETABLO")) << dialogs.last().text.toStdString();
    button(screen, "Commit")->click();
}

TEST(SqlScreen, UpgradeShowsEachMessageAndASecondRunShowsTheDatabaseError) {
    test::TestDatabase db(schema::DdlOptions{.floatAmounts = true, .oldLayout = true});
    test::ScriptedDialogs dialogs;
    screens::SqlScreen screen(db.main(), dialogs);
    button(screen, "Yeni SQL ler")->click();
    const QStringList shown = dialogs.texts(DialogKind::Information);
    ASSERT_EQ(shown.size(), 26);
    EXPECT_EQ(shown.first(), "Borç alanına CARINO adlı Yeni Alanı Eklenecektir.");
    EXPECT_EQ(shown.last(), "Daire Kayıta kiracı TCKİMLİK adlı Yeni Alanı Eklenecektir.");
    EXPECT_EQ(dialogs.count(DialogKind::Error), 0);

    // Counts add up across clicks; without this the 26 messages of the first run would be counted
    // again.
    dialogs.clear();
    button(screen, "Yeni SQL ler")->click();
    EXPECT_EQ(dialogs.count(DialogKind::Information), 0);
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1);
    // The first run has already added PARMAKNO, so the second stops at that column with one error
    // and before its first message.
    EXPECT_TRUE(dialogs.last().text.contains("PARMAKNO"));
}
