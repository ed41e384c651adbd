/*
 * Drives record screens as an operator does, with clicks, typed keys and commands, then checks the
 * widgets, the stored rows and the dialogs. A value goes from a bound field into the screen's
 * RecordSet and, on a save or a move, into the table, where the tests read it back with SQL.
 * ScriptedDialogs supplies the replies, which must be queued before the command that asks for
 * them. Each test has its own database, declared with the dialogs ahead of the screen so that the
 * screen is destroyed first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "data/sql.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "ui/core/format.h"
#include "ui/datefield.h"
#include "ui/grid.h"
#include "ui/recordscreen.h"

using namespace veltran;
using namespace veltran::ui;
using test::DialogKind;

namespace {

// Types `text` key by key; QTest::keyClicks only knows ASCII letters.
void typeText(QWidget* widget, const QString& text) {
    // An edit inserts the text carried by the key press, so the key code can stay unknown.
    // sendEvent delivers at once, so the text has been handled when the loop ends.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The membership-type definition screen, as the reference definitions build it.
struct GroupScreen {
    // The form layout hands the edits over to the screen's widgets, so the raw pointers below are
    // valid only while the screen lives.
    std::unique_ptr<RecordScreen> screen;
    QLineEdit* key = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* note = nullptr;

    GroupScreen(const QSqlDatabase& db, Dialogs& dialogs, RecordScreenOptions options = {}) {
        options.title = QStringLiteral("Üyelik Tipi Tanım");
        // No key column is named here, so the default of RecordSetConfig applies; the queries in
        // the tests show that it is SIRA.
        screen = std::make_unique<RecordScreen>(db, RecordSetConfig{.table = "KURAGRUPTANIM"}, dialogs, options);
        auto* form = new QFormLayout(screen->fieldsArea());
        key = new QLineEdit;
        name = new QLineEdit;
        note = new QLineEdit;
        form->addRow(QStringLiteral("Sıra"), key);
        form->addRow(QStringLiteral("Adı"), name);
        form->addRow(QStringLiteral("Açıklama"), note);
        // The key box displays the row's number and is not an entry field; the first test checks
        // that it is read-only.
        screen->showKey(key);
        screen->bind("KURAAD", name, QStringLiteral("Adı"));
        screen->bind("ACIKLAMA", note, QStringLiteral("Açıklama"));
    }

    // A failed ASSERT inside a helper returns from the helper alone: the failure is recorded, but
    // the calling test goes on. The same holds for click().
    void open() {
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }

    void click(RecordCommand command) {
        // Looks up the button that the toolbar made for the action, so the click takes the
        // operator's route and also proves that the button exists.
        QWidget* button = screen->toolBar()->widgetForAction(screen->action(command));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Replaces the whole text through key events, so the edit emits textEdited as it does for an
    // operator; setText would not emit it.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }
};

// The tests call this before they build the screen, so that the rows are there when it opens.
void addGroup(const QSqlDatabase& db, int key, const QString& name, const QString& note = {}) {
    exec(db, "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD, ACIKLAMA) VALUES (?, ?, ?)", {key, name, note});
}

int groupCount(const QSqlDatabase& db) { return scalar(db, "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(); }

}  // namespace

TEST(RecordScreen, EmptyTableStartsANewRowWithKeyOneAndSaveCommitsWithTheMessage) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    s.open();
    // With no row to show, the screen starts a new one by itself. Key 1 is displayed although
    // nothing has been stored yet.
    EXPECT_EQ(s.screen->records().state(), RecordState::Insert);
    EXPECT_EQ(s.key->text(), "1");
    EXPECT_TRUE(s.key->isReadOnly());

    s.type(s.name, "Aylık");
    s.type(s.note, "Her ay yenilenir");
    s.click(RecordCommand::Save);
    EXPECT_EQ(dialogs.texts(DialogKind::Information), QStringList{"Bilgileri Kayıt Edildi"});
    EXPECT_EQ(dialogs.messages().size(), 1);

    const QString name = "other-workstation";
    {
        // A second connection sees committed data only, so finding the row here proves that Save
        // committed it and did not just write it within the screen's own transaction.
        QSqlDatabase other = Database::openConnection(name, db.location(), test::testCredentials());
        QSqlQuery row = exec(other, "SELECT SIRA, KURAAD, ACIKLAMA FROM KURAGRUPTANIM");
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(0).toInt(), 1);
        EXPECT_EQ(row.value(1).toString(), "Aylık");
        EXPECT_EQ(row.value(2).toString(), "Her ay yenilenir");
        other.close();
    }
    // Qt wants the connection's QSqlDatabase and QSqlQuery objects gone before its name is
    // removed, which is why they live in the inner block above.
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(s.screen->records().state(), RecordState::Browse);
    EXPECT_EQ(s.key->text(), "1");

    // "Yeni Kayıt" shows the next key before anything is typed.
    s.click(RecordCommand::New);
    EXPECT_EQ(s.key->text(), "2");
    EXPECT_TRUE(s.name->text().isEmpty());
    EXPECT_TRUE(s.name->hasFocus());
}

TEST(RecordScreen, DeleteAsksTheExactQuestionAndDeletesOnlyOnYes) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "Aylık");
    addGroup(db.main(), 2, "Yıllık");
    test::ScriptedDialogs dialogs;
    RecordScreenOptions options;
    // Opens on key 2, so that deleting it leaves an earlier row for the screen to fall back to.
    options.openAt = OpenAt::Last;
    GroupScreen s(db.main(), dialogs, options);
    s.open();
    EXPECT_EQ(s.name->text(), "Yıllık");

    // Queued first because the question is asked and answered inside the click.
    dialogs.answerQuestion(false);
    s.click(RecordCommand::Remove);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.last().kind, DialogKind::Question);
    EXPECT_EQ(dialogs.last().text, "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");
    // After a No, both the table and the displayed row are as before.
    EXPECT_EQ(groupCount(db.main()), 2);
    EXPECT_EQ(s.name->text(), "Yıllık");

    dialogs.answerQuestion(true);
    s.click(RecordCommand::Remove);
    EXPECT_EQ(dialogs.count(DialogKind::Question), 2);
    EXPECT_EQ(groupCount(db.main()), 1);
    // The deleted row was the last one, so the screen shows the row that remains.
    EXPECT_EQ(s.name->text(), "Aylık");
    EXPECT_EQ(s.key->text(), "1");
    // Catches the case where a delete went through without asking and left its scripted answer in
    // the queue.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST(RecordScreen, MovesBetweenRowsAndSavesTypedValuesBeforeMoving) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "Aylık");
    addGroup(db.main(), 2, "Çocuk");
    addGroup(db.main(), 3, "Yıllık");
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    s.open();
    EXPECT_EQ(s.name->text(), "Aylık");
    s.click(RecordCommand::Next);
    EXPECT_EQ(s.name->text(), "Çocuk");
    s.click(RecordCommand::Last);
    EXPECT_EQ(s.name->text(), "Yıllık");
    EXPECT_EQ(s.key->text(), "3");
    s.click(RecordCommand::Next);  // stays on the last row
    EXPECT_EQ(s.name->text(), "Yıllık");
    s.click(RecordCommand::Previous);
    EXPECT_EQ(s.name->text(), "Çocuk");

    s.type(s.note, "7-12 yaş");
    s.click(RecordCommand::First);
    EXPECT_EQ(s.name->text(), "Aylık");
    // The move to the first row has written the note of row 2. This reads over the screen's own
    // connection, so it shows the write but does not prove a commit.
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 2").toString(), "7-12 yaş");
    EXPECT_TRUE(dialogs.messages().isEmpty());  // moving saves without the save message

    // A new row left untouched is dropped, not saved.
    s.click(RecordCommand::New);
    // One above the highest key, 3. The number is merely displayed: after the move away the count
    // is still 3.
    EXPECT_EQ(s.key->text(), "4");
    s.click(RecordCommand::Previous);
    EXPECT_EQ(groupCount(db.main()), 3);
    EXPECT_EQ(s.screen->records().state(), RecordState::Browse);
}

TEST(RecordScreen, TooLongTextIsRefusedWithAMessageAndKeepsTheRowAndTypedValues) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    s.open();
    // KURAAD takes 80 characters, so this is one too many. The text must stay whole in the edit,
    // since the checks below compare it with all 81.
    const QString tooLong(81, QLatin1Char('k'));
    s.type(s.name, tooLong);
    s.type(s.note, "açıklama");
    s.click(RecordCommand::Save);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Entries refused before they reach the database give a Warning; errors from the database
    // itself come as Error, as a later test shows.
    EXPECT_EQ(dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.last().text, "\"Adı\" alanına en fazla 80 karakter yazılabilir; yazılan 81 karakter.");
    EXPECT_EQ(s.screen->records().state(), RecordState::Insert);
    EXPECT_EQ(s.name->text(), tooLong);
    EXPECT_EQ(s.note->text(), "açıklama");
    // The focus goes back to the refused field, although the note was the last one typed in.
    EXPECT_TRUE(s.name->hasFocus());
    EXPECT_EQ(groupCount(db.main()), 0);

    // Moving away is refused as well, nothing is lost.
    s.click(RecordCommand::First);
    EXPECT_EQ(dialogs.count(DialogKind::Warning), 2);
    EXPECT_EQ(s.name->text(), tooLong);

    // Exactly 80 characters is the longest accepted text. The note is not typed again: it has to
    // survive both refusals and be stored with this save.
    s.type(s.name, tooLong.left(80));
    s.click(RecordCommand::Save);
    EXPECT_EQ(dialogs.last().text, "Bilgileri Kayıt Edildi");
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "açıklama");
}

TEST(RecordScreen, ImpossibleDateIsRefusedOnSaveAndWhenTheFieldIsLeft) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    // This table's key is not called SIRA, so the column has to be named.
    RecordScreen screen(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"}, dialogs);
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* title = new QLineEdit;
    // The field gets the dialogs itself because it also warns on its own when the operator leaves
    // it.
    auto* born = new DateField(&dialogs);
    auto* after = new QLineEdit;
    form->addRow(QStringLiteral("İşletmenin Adı"), title);
    form->addRow(QStringLiteral("Doğum Tarihi"), born);
    form->addRow(QStringLiteral("Vergi No"), after);
    screen.bind("UNVANI", title, QStringLiteral("İşletmenin Adı"));
    screen.bind("DOGTAR", born, QStringLiteral("Doğum Tarihi"));
    screen.bind("VERGINO", after, QStringLiteral("Vergi No"));
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    screen.activateWindow();
    // A widget has the keyboard focus only in an active window; without this wait the focus checks
    // below could fail for reasons outside the screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    title->setText("Kulüp");
    born->setFocus();
    typeText(born, "31.02.2026");
    // Triggering the action leaves the focus in the date box, so the single warning comes from the
    // check made by Save and not from the one made on leaving the field.
    screen.action(RecordCommand::Save)->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.last().text, "\"Doğum Tarihi\" alanındaki tarih geçersiz: \"31.02.2026\". Tarihi gg.aa.yyyy "
                                   "biçiminde yazınız (örnek: 31.01.2026).");
    EXPECT_EQ(born->text(), "31.02.2026");
    EXPECT_EQ(title->text(), "Kulüp");
    EXPECT_EQ(scalar(db.main(), "SELECT COUNT(*) FROM KOOPERATIF").toInt(), 0);

    // Leaving the box with an impossible date: told, and the focus comes back.
    born->setFocus();
    born->selectAll();
    typeText(born, "00.13.2026");
    QTest::keyClick(born, Qt::Key_Tab);
    // The Tab first moves on as usual. The warning and the return of the focus follow from the
    // event loop, which is why the next line polls for the count instead of comparing once.
    EXPECT_TRUE(after->hasFocus());
    QTRY_COMPARE(dialogs.count(DialogKind::Warning), 2);
    EXPECT_TRUE(dialogs.last().text.contains("\"00.13.2026\""));
    EXPECT_TRUE(born->hasFocus());

    born->selectAll();
    typeText(born, "28.02.2026");
    screen.action(RecordCommand::Save)->trigger();
    EXPECT_EQ(dialogs.last().text, "Bilgileri Kayıt Edildi");
    EXPECT_EQ(scalar(db.main(), "SELECT DOGTAR FROM KOOPERATIF WHERE BLGLKODU = 1").toDate(), QDate(2026, 2, 28));
    // An emptied date is stored as no date.
    born->clear();
    screen.action(RecordCommand::Save)->trigger();
    EXPECT_TRUE(scalar(db.main(), "SELECT DOGTAR FROM KOOPERATIF WHERE BLGLKODU = 1").isNull());
}

TEST(RecordScreen, CaptionsMessagesAndOpeningAreConfigurable) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "A");
    addGroup(db.main(), 2, "B");
    test::ScriptedDialogs dialogs;
    RecordScreenOptions options;
    // The captions for the first, next and last row are not set, so the expected list below mixes
    // given texts with the defaults.
    options.captions.previous = "Önceki kayıt";
    options.captions.newRecord = "Yeni";
    options.captions.save = "Bilgileri Kaydet";
    options.captions.remove = "Üye Kaydını Sil";
    options.captions.close = "Kapat";
    options.saveMessage = kInformationSavedMessage;
    options.openAt = OpenAt::Last;
    GroupScreen s(db.main(), dialogs, options);
    s.open();
    QStringList texts;
    for (QAction* action : s.screen->toolBar()->actions()) {
        // Separators are actions of the toolbar too and would add empty texts to the list.
        if (!action->isSeparator()) texts << action->text();
    }
    EXPECT_EQ(texts, (QStringList{"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni",
                                  "Bilgileri Kaydet", "Üye Kaydını Sil", "Kapat"}));
    EXPECT_EQ(s.name->text(), "B");
    // Nothing was changed, yet the save still reports success, here with the configured message.
    s.click(RecordCommand::Save);
    EXPECT_EQ(dialogs.texts(DialogKind::Information), QStringList{"Bilgiler Kayıt Edildi"});

    test::ScriptedDialogs quiet;
    RecordScreenOptions silent;
    // An empty optional means that a successful save shows no message at all.
    silent.saveMessage.reset();
    // A second screen on the same data with the default opening position: it starts on the first
    // row, so A becomes A2 while B is untouched.
    GroupScreen t(db.main(), quiet, silent);
    t.open();
    t.type(t.name, "A2");
    t.click(RecordCommand::Save);
    EXPECT_TRUE(quiet.messages().isEmpty());
    EXPECT_EQ(scalar(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "A2");

    t.click(RecordCommand::Close);
    EXPECT_FALSE(t.screen->isVisible());
}

TEST(RecordScreen, ScreenThatDoesNotStartANewRowOpensEmpty) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RecordScreenOptions options;
    options.newWhenEmpty = false;
    GroupScreen s(db.main(), dialogs, options);
    s.open();
    // Browse without a current row; the key box is empty because no key has been given out.
    EXPECT_EQ(s.screen->records().state(), RecordState::Browse);
    EXPECT_TRUE(s.key->text().isEmpty());
    // Saving an empty screen writes nothing; typing into it starts a row.
    s.click(RecordCommand::Save);
    EXPECT_EQ(groupCount(db.main()), 0);
    // The first typed text starts the row, which gets key 1 as on a screen that opens with a new
    // one.
    s.type(s.name, "Gelir");
    s.click(RecordCommand::Save);
    EXPECT_EQ(scalar(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "Gelir");
}

TEST(RecordScreen, DatabaseErrorIsShownAndTheRowStaysInEdit) {
    test::TestDatabase db;
    // Takes the name that the new row will try to use; the table does not allow it twice.
    exec(db.main(), "INSERT INTO CARIGRUP (BLCGKODU, GRUP_ADI) VALUES (?, ?)", {1, "Tedarikçi"});
    test::ScriptedDialogs dialogs;
    RecordScreen screen(db.main(), RecordSetConfig{.table = "CARIGRUP", .keyColumn = "BLCGKODU"}, dialogs);
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* name = new QLineEdit;
    auto* note = new QLineEdit;
    form->addRow(QStringLiteral("Adı"), name);
    form->addRow(QStringLiteral("Açıklama"), note);
    screen.bind("GRUP_ADI", name, QStringLiteral("Adı"));
    screen.bind("ACIKLAMA", note, QStringLiteral("Açıklama"));
    screen.show();
    screen.run(RecordCommand::New);
    name->setText("Tedarikçi");
    note->setText("ikinci");
    // run() reports whether the command succeeded, which a click cannot do.
    EXPECT_FALSE(screen.run(RecordCommand::Save));
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1);
    // The text of the database error reaches the operator, including the kind of constraint that
    // was broken.
    EXPECT_TRUE(dialogs.last().text.contains("UNIQUE KEY", Qt::CaseInsensitive)) << dialogs.last().text.toStdString();
    // The failed insert leaves the row in Insert with its typed values, so changing the name alone
    // is enough for the second save. It is then stored under key 2.
    EXPECT_EQ(screen.records().state(), RecordState::Insert);
    EXPECT_EQ(note->text(), "ikinci");
    name->setText("Müşteri");
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM CARIGRUP WHERE BLCGKODU = 2").toString(), "ikinci");
}

TEST(RecordScreen, HooksRewriteRefuseAndGiveDefaults) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    int changes = 0;
    // Runs for the row that the screen starts by itself on an empty table as well, as the note
    // shows right after opening.
    s.screen->setAfterNew([](RecordSet& records) { records.setValue("ACIKLAMA", "varsayılan"); });
    // Runs before the row is written. A returned text stops the save and is shown to the operator;
    // nullopt lets it continue with the values as the hook left them.
    s.screen->setBeforeSave([](RecordSet& records) -> std::optional<QString> {
        if (records.value("KURAAD").toString().trimmed().isEmpty()) return QStringLiteral("Adı boş bırakılamaz.");
        records.setValue("KURAAD", records.value("KURAAD").toString().toUpper());
        return std::nullopt;
    });
    s.screen->setCurrentChanged([&changes](RecordSet&) { ++changes; });
    s.open();
    EXPECT_EQ(s.note->text(), "varsayılan");
    // Opening on the new row counts as one change of the current row.
    EXPECT_EQ(changes, 1);
    s.click(RecordCommand::Save);
    EXPECT_EQ(dialogs.last().text, "Adı boş bırakılamaz.");
    EXPECT_EQ(groupCount(db.main()), 0);
    s.type(s.name, "aylik");
    s.click(RecordCommand::Save);
    EXPECT_EQ(scalar(db.main(), "SELECT KURAAD FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "AYLIK");
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "varsayılan");
    // The value rewritten by the hook is shown in the edit after the save, so screen and table
    // agree.
    EXPECT_EQ(s.name->text(), "AYLIK");
    // The successful save added one; the refused save and the typing added none.
    EXPECT_EQ(changes, 2);
}

TEST(RecordScreen, ValuesTheOperatorDidNotChangeAreNotRewritten) {
    test::TestDatabase db;
    // The rate has more decimals than the screen shows and TEL2 is NULL. A save that wrote back
    // what the widgets display would alter both.
    exec(db.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZORANI, AKTIF, TEL2) VALUES (?, ?, ?, ?, ?)",
         {1, "Kulüp", 1234.5678, 1, QVariant()});
    test::ScriptedDialogs dialogs;
    RecordScreen screen(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"}, dialogs);
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* title = new QLineEdit;
    auto* rate = new QLineEdit;
    auto* active = new QCheckBox(QStringLiteral("Aktif"));
    auto* once = new QCheckBox(QStringLiteral("Bir üye günde yanlızca 1 defa girebilsin"));
    form->addRow(QStringLiteral("İşletmenin Adı"), title);
    form->addRow(QStringLiteral("Faiz"), rate);
    form->addRow(active);
    form->addRow(once);
    screen.bind("UNVANI", title, QStringLiteral("İşletmenin Adı"));
    screen.bind("FAIZORANI", rate, QStringLiteral("Faiz"), kAmountPattern);
    screen.bind("AKTIF", active, QStringLiteral("Aktif"));  // an INTEGER column
    screen.bind("TEL2", once, QStringLiteral("Bir üye günde yanlızca 1 defa girebilsin"));
    screen.show();
    // 1234.5678 is displayed with two decimals; the space at the end belongs to the pattern.
    EXPECT_EQ(rate->text(), "1.234,57 ");
    EXPECT_TRUE(active->isChecked());
    EXPECT_FALSE(once->isChecked());
    title->setText("Yeni Ad");
    // The title is the one value changed here, so the other three columns must come back exactly
    // as inserted.
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    QSqlQuery row = exec(db.main(), "SELECT UNVANI, FAIZORANI, AKTIF, TEL2 FROM KOOPERATIF");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "Yeni Ad");
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 1234.5678);  // shown rounded, stored as it was
    EXPECT_EQ(row.value(2).toInt(), 1);
    EXPECT_TRUE(row.value(3).isNull());  // an unchecked box that nobody touched stays NULL

    // How a box is stored depends on its column: TEL2 receives the text True, while the INTEGER
    // column AKTIF receives 0. The rate is now changed as well, so its text is converted and
    // replaces the unrounded number.
    once->setChecked(true);
    active->setChecked(false);
    rate->setText("5");
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_EQ(scalar(db.main(), "SELECT TEL2 FROM KOOPERATIF").toString(), "True");
    EXPECT_EQ(scalar(db.main(), "SELECT AKTIF FROM KOOPERATIF").toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(db.main(), "SELECT FAIZORANI FROM KOOPERATIF").toDouble(), 5.0);
}

TEST(RecordScreen, LinkedListMakesTheClickedRowCurrentAndFollowsSaves) {
    test::TestDatabase db;
    addGroup(db.main(), 1, "Aylık");
    addGroup(db.main(), 2, "Çocuk");
    addGroup(db.main(), 3, "Yıllık");
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    auto* list = new QueryGrid;
    list->setColumns({GridColumn{.field = "SIRA", .caption = "Sıra No", .format = CellFormat::Integer},
                      GridColumn{.field = "KURAAD", .caption = "Grup Adı"},
                      GridColumn{.field = "ACIKLAMA", .caption = "Açıklama"}});
    // The order by key puts a new row at the end of the list, which the check of row index 3 below
    // relies on.
    list->setQuery(db.main(), "SELECT SIRA, KURAAD, ACIKLAMA FROM KURAGRUPTANIM ORDER BY SIRA");
    // Linked before the screen opens, so the first row is selected in the list as soon as it is
    // shown.
    s.screen->linkList(list);
    s.open();
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->currentKey().toInt(), 1);

    QTableView* view = list->view();
    // Row index 2 and column 1 are the third group's name. visualRect gives viewport coordinates,
    // so the click has to go to the viewport and not to the view.
    const QRect third = view->visualRect(view->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(s.name->text(), "Yıllık");
    EXPECT_EQ(s.key->text(), "3");

    s.click(RecordCommand::New);
    s.type(s.name, "Bayan");
    s.click(RecordCommand::Save);
    // The save reloads the list and selects the new row; nothing in the test refreshes it.
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->currentKey().toInt(), 4);
    EXPECT_EQ(list->text(3, 1), "Bayan");

    // A refused row keeps the operator (and the list) where they are.
    s.type(s.name, QString(90, QLatin1Char('x')));
    const QRect first = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dialogs.count(DialogKind::Warning), 1);
    EXPECT_EQ(s.key->text(), "4");
    EXPECT_EQ(list->currentKey().toInt(), 4);
}

TEST(RecordScreen, PictureIsTakenFromAFileAndRemoved) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RecordScreen screen(db.main(), RecordSetConfig{.table = "PERSONEL"}, dialogs,
                        RecordScreenOptions{.saveMessage = kInformationSavedMessage, .openAt = OpenAt::Last});
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* name = new QLineEdit;
    auto* picture = new QLabel;
    picture->setFixedSize(80, 80);
    form->addRow(QStringLiteral("Adı Soyadı"), name);
    form->addRow(picture);
    screen.bind("AD", name, QStringLiteral("Adı Soyadı"));
    screen.bindPicture("RESIM", picture, QStringLiteral("Resim"));
    screen.show();

    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = QDir(db.folder()).filePath("operator.bmp");
    ASSERT_TRUE(image.save(path, "BMP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept for comparison with the column: the file's own bytes must be stored, not a picture
    // encoded anew.
    const QByteArray bytes = file.readAll();

    name->setText("Ayşe");
    dialogs.answerOpenFile(path);
    EXPECT_TRUE(screen.loadPicture("RESIM", "Bitmaps (*.bmp)"));
    EXPECT_EQ(dialogs.last().kind, DialogKind::OpenFile);
    EXPECT_EQ(dialogs.last().title, "Resim Seç");
    EXPECT_EQ(dialogs.last().text, "Bitmaps (*.bmp)");
    // The picture is displayed as soon as it is chosen; it reaches the table with the save that
    // follows.
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_EQ(scalar(db.main(), "SELECT RESIM FROM PERSONEL WHERE SIRA = 1").toByteArray(), bytes);
    EXPECT_EQ(scalar(db.main(), "SELECT AD FROM PERSONEL WHERE SIRA = 1").toString(), "Ayşe");

    // A file that is not a picture, and a missing one, are refused with a message.
    const QString text = QDir(db.folder()).filePath("not-a-picture.bmp");
    QFile notPicture(text);
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    // The name ends in .bmp but the content cannot be decoded, so the refusal must come from
    // reading the file and not from its extension.
    notPicture.write("hello");
    notPicture.close();
    dialogs.answerOpenFile(text);
    EXPECT_FALSE(screen.loadPicture("RESIM", "Bitmaps (*.bmp)"));
    EXPECT_EQ(dialogs.last().kind, DialogKind::Warning);
    EXPECT_TRUE(dialogs.last().text.contains("resim olarak okunamadı"));
    dialogs.answerOpenFile(QDir(db.folder()).filePath("yok.bmp"));
    EXPECT_FALSE(screen.loadPicture("RESIM", "Bitmaps (*.bmp)"));
    EXPECT_TRUE(dialogs.last().text.contains("açılamadı"));
    // Neither refused file has put the row into edit, so there is nothing to save or discard.
    EXPECT_EQ(screen.records().state(), RecordState::Browse);

    // Clears the display at once; the column becomes NULL with the next save.
    screen.clearPicture("RESIM");
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_TRUE(scalar(db.main(), "SELECT RESIM FROM PERSONEL WHERE SIRA = 1").isNull());
    EXPECT_EQ(dialogs.last().text, "Bilgiler Kayıt Edildi");
}

TEST(RecordScreen, EnterMovesToTheNextField) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    GroupScreen s(db.main(), dialogs);
    s.open();
    s.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.screen.get()));
    s.name->setFocus();
    // A line edit passes Return on to its dialog, where it would usually press the default button;
    // here it moves the focus on instead.
    QTest::keyClick(s.name, Qt::Key_Return);
    EXPECT_TRUE(s.note->hasFocus());
    EXPECT_TRUE(s.screen->isVisible());  // Enter did not close the dialog
}

TEST(RecordScreen, TimeFieldStoresTextTimesAsHhNnSs) {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RecordScreen screen(db.main(), RecordSetConfig{.table = "KART"}, dialogs);
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* from = new TimeField(&dialogs);
    form->addRow(QStringLiteral("Pazartesi Giriş"), from);
    screen.bind("PAZARTESI1", from, QStringLiteral("Pazartesi Giriş"));  // a VARCHAR(10) column
    screen.show();
    // A short time is completed on saving: 9:00 becomes 09:00:00 in the column and in the box.
    // With a fixed width, times kept as text also sort correctly, whereas "9:00" would come after
    // "10:00".
    from->setText("9:00");
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_EQ(scalar(db.main(), "SELECT PAZARTESI1 FROM KART WHERE SIRA = 1").toString(), "09:00:00");
    EXPECT_EQ(from->text(), "09:00:00");
    // Set without leaving the field, so it is the save that refuses the value, and the time stored
    // before stays in the table.
    from->setText("25:00:00");
    EXPECT_FALSE(screen.run(RecordCommand::Save));
    EXPECT_EQ(dialogs.last().kind, DialogKind::Warning);
    EXPECT_TRUE(dialogs.last().text.startsWith("\"Pazartesi Giriş\" alanındaki saat geçersiz"));
    EXPECT_EQ(scalar(db.main(), "SELECT PAZARTESI1 FROM KART WHERE SIRA = 1").toString(), "09:00:00");
}

TEST(RecordScreen, FieldsOfColumnsAnOlderDatabaseLacksAreDisabled) {
    schema::DdlOptions old;
    // Creates the database without the columns that a schema upgrade adds, KULLANICI among them.
    old.oldLayout = true;
    test::TestDatabase db(old);
    test::ScriptedDialogs dialogs;
    RecordScreen screen(db.main(), RecordSetConfig{.table = "KOOPERATIF", .keyColumn = "BLGLKODU"}, dialogs);
    auto* form = new QFormLayout(screen.fieldsArea());
    auto* title = new QLineEdit;
    auto* user = new QLineEdit;
    form->addRow(QStringLiteral("İşletmenin Adı"), title);
    form->addRow(QStringLiteral("Kullanıcı"), user);
    screen.bind("UNVANI", title, QStringLiteral("İşletmenin Adı"));
    screen.bind("KULLANICI", user, QStringLiteral("Kullanıcı"));  // added by the schema upgrade
    screen.show();
    EXPECT_TRUE(title->isEnabled());
    // Binding a column that the table lacks is allowed: the field is disabled, so the operator
    // cannot type a value that has nowhere to go.
    EXPECT_FALSE(user->isEnabled());
    title->setText("Eski Kulüp");
    // The save has to leave the absent column out of its statement; naming it would make the
    // database refuse the whole row and show an Error.
    EXPECT_TRUE(screen.run(RecordCommand::Save));
    EXPECT_EQ(scalar(db.main(), "SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = 1").toString(), "Eski Kulüp");
    EXPECT_EQ(dialogs.count(DialogKind::Error), 0);
}
