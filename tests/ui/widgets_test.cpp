/*
 * Checks the form widgets as an operator meets them: Enter moving between controls, message boxes,
 * date and time fields, and QueryGrid. Key presses and mouse clicks are sent to real windows,
 * which must be shown and active before focus can be tested. Fields and grids report to a
 * ScriptedDialogs object that records messages, so no box blocks the run. Grid tests set key
 * field, columns and query, then refresh; an edit goes from typed text through parsing to the
 * commit callback, and then back to the cells and footer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/sql.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "ui/core/format.h"
#include "ui/datefield.h"
#include "ui/focusnext.h"
#include "ui/grid.h"
#include "ui/qtdialogs.h"

using namespace veltran;
using namespace veltran::ui;
using test::DialogKind;

namespace {

// Types `text` key by key; QTest::keyClicks only knows ASCII letters.
void typeText(QWidget* widget, const QString& text) {
    // The character travels in the event's text, with Key_unknown as its key code, so letters
    // without a Qt key code work too. sendEvent delivers at once, which matters because the events
    // live on the stack.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// hasFocus() is true only inside the active window, so being visible is not enough. The function
// returns void because the ASSERT macros require it.
void showActive(QWidget* window) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace

TEST(FocusNextOnEnter, EnterMovesThroughEntryControlsAndLeavesOthersAlone) {
    QDialog window;  // a dialog: Enter would otherwise press its default button
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit;
    auto* kind = new QComboBox;
    kind->addItems({"Gelir", "Gider"});
    auto* count = new QSpinBox;
    auto* flag = new QCheckBox("Aktif");
    auto* notes = new QPlainTextEdit;
    auto* button = new QPushButton("Tamam");
    // If an Enter slipped past the filter, this button would accept the dialog. The accepted spy
    // therefore shows any leak.
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &window, &QDialog::accept);
    auto* exempt = new QLineEdit;
    auto* password = new QLineEdit;
    // Adding a control to the layout makes the window its parent and owner. The order here is also
    // the order in which Enter is expected to move.
    for (QWidget* w : std::initializer_list<QWidget*>{name, kind, count, flag, notes, button, exempt, password})
        layout->addWidget(w);
    FocusNextOnEnter* focus = installFocusNextOnEnter(&window);
    focus->exempt(exempt);
    int confirmed = 0;
    // A control with its own Enter action runs that action, and the focus stays where it is.
    focus->setEnterAction(password, [&confirmed] { ++confirmed; });
    QSignalSpy accepted(&window, &QDialog::accepted);
    showActive(&window);

    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(kind->hasFocus());
    // The keypad's Enter has another key code than Return and must be handled as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(count->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(flag->hasFocus());
    QTest::keyClick(flag, Qt::Key_Return);
    EXPECT_TRUE(notes->hasFocus());
    typeText(notes, "a");
    // In a box of several lines Enter belongs to the text: it adds a line break and the focus
    // stays.
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_TRUE(notes->hasFocus());
    EXPECT_EQ(notes->toPlainText(), "a\n");
    EXPECT_TRUE(accepted.isEmpty());

    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    // The action ran once, without the focus moving on to the next control.
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(password->hasFocus());

    // A control added after installing behaves the same.
    auto* late = new QLineEdit;
    layout->insertWidget(0, late);
    late->show();
    late->setFocus();
    QTest::keyClick(late, Qt::Key_Return);
    // Just the loss of focus is checked; a control's place in the layout need not be its place in
    // the tab order.
    EXPECT_FALSE(late->hasFocus());
    EXPECT_TRUE(accepted.isEmpty());

    // The exempt box keeps its Enter: the dialog's default button takes it.
    exempt->setFocus();
    QTest::keyClick(exempt, Qt::Key_Return);
    // Exactly one acceptance, from this key press: the earlier Enter presses did not reach the
    // default button.
    EXPECT_EQ(accepted.size(), 1);
}

TEST(QtDialogs, QuestionIsAWarningWithEvetAndHayirAndCarriageReturnsBreakLines) {
    EXPECT_EQ(QtDialogs::lineBreaks("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"),
              "Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?");
    // A carriage return followed by a line feed counts as one break, not two.
    EXPECT_EQ(QtDialogs::lineBreaks("a\r\nb"), "a\nb");
    QtDialogs dialogs;
    QString shownText;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool found = false;
    // question() blocks in an event loop of its own. The timer is queued beforehand and fires
    // inside that loop, where it reads the box and clicks a button so that the call can return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box on screen, found stays false and the assertion after the call reports it,
        // instead of a null pointer being used.
        if (!box) return;
        found = true;
        shownText = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        // The buttons keep their standard identities although their labels are Turkish, so they
        // can be found without the text.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(dialogs.question("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"));
    ASSERT_TRUE(found);
    EXPECT_EQ(shownText, "Bu Kayıt Silinecektir.\nDevam Etmek İsiyor musunuz ?");
    EXPECT_EQ(icon, QMessageBox::Warning);
    // The order of buttons in a message box can differ by platform, so the labels are sorted
    // before they are compared.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Evet", "Hayır"}));

    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(dialogs.question("Emin misiniz?"));
}

TEST(DateField, TakesEmptyOrPossibleDatesAndTellsAboutImpossibleOnes) {
    // Records the warnings that the fields would otherwise show on screen.
    test::ScriptedDialogs dialogs;
    DateField date(&dialogs);
    date.setCaption("Başlama Tarihi");
    date.setDate(QDate(2026, 1, 5));
    EXPECT_EQ(date.text(), "05.01.2026");
    EXPECT_EQ(date.readForSave(), QDate(2026, 1, 5));
    date.clear();
    // The result has two levels: no value means the entry was refused and saving must stop, while
    // a value holding a null date means the field was left empty, which is allowed.
    ASSERT_TRUE(date.readForSave().has_value());
    EXPECT_TRUE(date.readForSave()->isNull());
    // 2026 is not a leap year, so 29 February has the right form but does not exist.
    date.setText("29.02.2026");
    EXPECT_FALSE(date.isAcceptable());
    EXPECT_TRUE(date.date().isNull());
    EXPECT_FALSE(date.readForSave().has_value());
    // Exactly one warning is recorded, so isAcceptable() and date() judge the entry silently, and
    // neither the valid date nor the empty one raised a message.
    EXPECT_EQ(dialogs.texts(DialogKind::Warning),
              QStringList{"\"Başlama Tarihi\" alanındaki tarih geçersiz: \"29.02.2026\". Tarihi gg.aa.yyyy biçiminde "
                          "yazınız (örnek: 31.01.2026)."});

    // No caption is set here, so the message starts with general words instead of a field name.
    TimeField time(&dialogs);
    time.setText("25:00:00");
    EXPECT_FALSE(time.readForSave().has_value());
    EXPECT_EQ(dialogs.last().text, "Yazılan saat geçersiz: \"25:00:00\". Saati ss:dd:sn biçiminde yazınız (örnek: 09:30:00).");
    time.setText("9:30");
    // A one-digit hour is taken and missing seconds count as zero, although the display uses the
    // full form.
    EXPECT_EQ(time.readForSave(), QTime(9, 30));
    time.setTime(QTime(18, 5, 0));
    EXPECT_EQ(time.text(), "18:05:00");
}

namespace {

// Members are destroyed in reverse order, so the grid goes first, before the dialogs it points to
// and the database it reads from.
struct GridFixture {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QueryGrid grid;

    GridFixture() {
        // The three rows cover a positive amount, a negative one, and a row whose date and amount
        // are both NULL.
        exec(db.main(), "INSERT INTO BORC (SIRA, ISLEMTAR, TUTAR, ACIKLAMA, KARTID) VALUES (?, ?, ?, ?, ?)",
             {1, QDate(2026, 1, 5), 1234.5, "Aidat", 0});
        exec(db.main(), "INSERT INTO BORC (SIRA, ISLEMTAR, TUTAR, ACIKLAMA, KARTID) VALUES (?, ?, ?, ?, ?)",
             {2, QDate(2026, 2, 5), -10.0, "İade", 0});
        exec(db.main(), "INSERT INTO BORC (SIRA, ISLEMTAR, TUTAR, ACIKLAMA, KARTID) VALUES (?, ?, ?, ?, ?)",
             {3, QVariant(), QVariant(), "Boş", 0});
        grid.setDialogs(&dialogs);
        grid.setKeyField("SIRA");
        // SIRA is the one column not marked editable, since it is the key by which a changed row
        // is found.
        grid.setColumns({
            GridColumn{.field = "SIRA", .caption = "Sıra", .format = CellFormat::Integer, .footer = FooterKind::Count},
            GridColumn{.field = "ISLEMTAR", .caption = "İşlem Tarihi", .format = CellFormat::Date, .editable = true},
            GridColumn{.field = "TUTAR", .caption = "Tutar", .format = CellFormat::Amount, .pattern = kAmountTlPattern,
                       .footer = FooterKind::Sum, .editable = true},
            GridColumn{.field = "ACIKLAMA", .caption = "Açıklama", .editable = true},
        });
        // The query must return the key field, and its order decides the row numbers used in the
        // tests: row 0 is SIRA 1.
        grid.setQuery(db.main(), "SELECT SIRA, ISLEMTAR, TUTAR, ACIKLAMA FROM BORC WHERE KARTID = ? ORDER BY SIRA", {0});
        grid.refresh();
    }
};

}  // namespace

TEST(QueryGrid, ShowsFormattedCellsCaptionsAndFooter) {
    GridFixture f;
    ASSERT_EQ(f.grid.rowCount(), 3);
    QAbstractItemModel* model = f.grid.view()->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Tutar");
    EXPECT_EQ(f.grid.text(0, 0), "1");
    EXPECT_EQ(f.grid.text(0, 1), "05.01.2026");
    EXPECT_EQ(f.grid.text(0, 2), "1.234,50 TL");
    EXPECT_EQ(f.grid.text(1, 2), "-10,00 TL");
    // NULL is shown as an empty cell, not as 0,00 TL or some default date.
    EXPECT_EQ(f.grid.text(2, 1), "");
    EXPECT_EQ(f.grid.text(2, 2), "");
    // The count covers the rows themselves, so the row with the NULL amount is included.
    EXPECT_EQ(f.grid.footerText(0), "3");
    // 1234.50 - 10.00 = 1224.50; the NULL amount adds nothing.
    EXPECT_EQ(f.grid.footerText(2), "1.224,50 TL");
    EXPECT_EQ(f.grid.footerText(3), "");
    // The alignment is a set of flags that may also hold a vertical part, so the mask picks out
    // the horizontal one.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST(QueryGrid, ColoursComeFromTheRowsValues) {
    GridFixture f;
    // The callback is asked with both row and column: the background depends on the row alone, the
    // text colour on the amount column too.
    f.grid.setColorCallback([](const GridRow& row, const GridColumn& column) {
        CellColors colors;
        if (row.value("SIRA").toInt() % 2 == 1) colors.background = QColor(Qt::lightGray);
        if (column.field == "TUTAR" && row.value("TUTAR").toDouble() < 0) colors.foreground = QColor(Qt::red);
        return colors;
    });
    QAbstractItemModel* model = f.grid.view()->model();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::lightGray));
    // A colour the callback leaves unset gives an invalid variant, and the view then uses its
    // normal colour. Row 1 holds SIRA 2, which is even.
    EXPECT_FALSE(model->data(model->index(1, 0), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->data(model->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The row has a negative amount, but this is the date column, so its text is not red.
    EXPECT_FALSE(model->data(model->index(1, 1), Qt::ForegroundRole).isValid());
}

TEST(QueryGrid, EditsInPlaceAreCheckedAndCommittedThroughTheCallback) {
    GridFixture f;
    QAbstractItemModel* model = f.grid.view()->model();
    // Without a commit callback nothing is editable.
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
    QList<std::tuple<QVariant, QString, QVariant>> commits;
    // The callback decides over each parsed value: nullopt accepts it, a returned text refuses it
    // with that message, and a thrown DbError is shown as an error.
    f.grid.setCommitCallback([&](const QVariant& key, const QString& field, const QVariant& value) -> std::optional<QString> {
        commits << std::make_tuple(key, field, value);
        if (field == "ACIKLAMA" && value.toString() == "yasak") return QStringLiteral("Bu açıklama kullanılamaz.");
        if (field == "ACIKLAMA" && value.toString() == "hata") throw DbError("engine said no");
        // A column name cannot be a bound parameter, so it goes into the text as a quoted
        // identifier, while value and key are bound.
        exec(f.db.main(), QStringLiteral("UPDATE BORC SET %1 = ? WHERE SIRA = ?").arg(quoteIdentifier(field)),
             {value, key});
        return std::nullopt;
    });
    EXPECT_TRUE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // The editor gets the number without thousands separator and currency, unlike the displayed
    // 1.234,50 TL.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::EditRole).toString(), "1234,50");

    // Row 1 is the row with key 2. The text is parsed first, so the callback receives the number
    // 1000.25, not what was typed.
    EXPECT_TRUE(f.grid.editCell(1, 2, "1.000,25"));
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(std::get<0>(commits[0]).toInt(), 2);
    EXPECT_EQ(std::get<1>(commits[0]), "TUTAR");
    EXPECT_DOUBLE_EQ(std::get<2>(commits[0]).toDouble(), 1000.25);
    EXPECT_EQ(f.grid.text(1, 2), "1.000,25 TL");
    // The footer follows the edit: 1234.50 + 1000.25 = 2234.75.
    EXPECT_EQ(f.grid.footerText(2), "2.234,75 TL");
    EXPECT_DOUBLE_EQ(scalar(f.db.main(), "SELECT TUTAR FROM BORC WHERE SIRA = 2").toDouble(), 1000.25);

    EXPECT_FALSE(f.grid.editCell(0, 1, "31.02.2026"));
    // Text that cannot be parsed is stopped before the callback, so the number of commits stays at
    // 1.
    EXPECT_EQ(commits.size(), 1);
    EXPECT_TRUE(f.dialogs.last().text.startsWith("\"İşlem Tarihi\" alanındaki tarih geçersiz"));
    EXPECT_FALSE(f.grid.editCell(0, 2, "on lira"));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(f.grid.text(0, 2), "1.234,50 TL");

    // Here the text itself is fine, so the callback is reached and its own words are shown as the
    // message.
    EXPECT_FALSE(f.grid.editCell(0, 3, "yasak"));
    EXPECT_EQ(f.dialogs.last().text, "Bu açıklama kullanılamaz.");
    // The grid catches the exception, so it does not escape into Qt's event handling. The cell
    // keeps its old text, as after a refusal.
    EXPECT_FALSE(f.grid.editCell(0, 3, "hata"));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Error);
    EXPECT_EQ(f.dialogs.last().text, "engine said no");
    EXPECT_EQ(f.grid.text(0, 3), "Aidat");
}

TEST(QueryGrid, CurrentRowSignalsAndActivation) {
    GridFixture f;
    showActive(&f.grid);
    QSignalSpy current(&f.grid, &QueryGrid::currentKeyChanged);
    QSignalSpy activated(&f.grid, &QueryGrid::activated);
    EXPECT_TRUE(f.grid.selectKey(2));
    EXPECT_EQ(f.grid.currentKey().toInt(), 2);
    // Selecting from code emits no signal, so a form can set the row without setting off its own
    // reaction to the operator's choice.
    EXPECT_TRUE(current.isEmpty());  // chosen by the program, not by the operator
    EXPECT_FALSE(f.grid.selectKey(99));

    QTableView* view = f.grid.view();
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // view. Index 2 is the row with key 3.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    ASSERT_EQ(current.size(), 1);
    EXPECT_EQ(current.at(0).at(0).toInt(), 3);

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    // Return activates the current row and passes its key, not its row number.
    EXPECT_EQ(activated.at(0).at(0).toInt(), 3);
    // A double click as the window system delivers it: a click, then the second press as a double click.
    const QPoint firstRow = view->visualRect(view->model()->index(0, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, firstRow);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, firstRow);
    // The click and double click together add one activation, not two; the first click just makes
    // row 0 current.
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);

    // Refreshing keeps the current row.
    exec(f.db.main(), "INSERT INTO BORC (SIRA, TUTAR, KARTID) VALUES (?, ?, ?)", {0, 1.0, 0});
    // The new row has SIRA 0 and sorts first, which moves key 1 from index 0 to index 1. The
    // current row must follow its key and not its index.
    f.grid.refresh();
    EXPECT_EQ(f.grid.rowCount(), 4);
    EXPECT_EQ(f.grid.currentKey().toInt(), 1);
}

TEST(QueryGrid, SeveralThousandRowsLoadQuickly) {
    test::TestDatabase db;
    // The loop runs inside the database engine as one statement, which avoids sending 5000
    // separate inserts.
    exec(db.main(),
         "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
         "INSERT INTO BORC (SIRA, TUTAR, ISLEMTAR, ACIKLAMA, KARTID) VALUES (:I, :I * 1.5, CURRENT_DATE, 'satır', 0); "
         "I = I + 1; END END");
    QueryGrid grid;
    grid.setKeyField("SIRA");
    grid.setColumns({GridColumn{.field = "SIRA", .caption = "Sıra", .format = CellFormat::Integer, .footer = FooterKind::Count},
                     GridColumn{.field = "TUTAR", .caption = "Tutar", .format = CellFormat::Amount, .footer = FooterKind::Sum},
                     GridColumn{.field = "ISLEMTAR", .caption = "Tarih", .format = CellFormat::Date},
                     GridColumn{.field = "ACIKLAMA", .caption = "Açıklama"}});
    grid.setColorCallback([](const GridRow& row, const GridColumn&) {
        return CellColors{row.index() % 2 ? QColor(Qt::lightGray) : QColor(), QColor()};
    });
    grid.resize(800, 600);
    grid.setQuery(db.main(), "SELECT SIRA, TUTAR, ISLEMTAR, ACIKLAMA FROM BORC ORDER BY SIRA");
    // The clock starts after the rows are stored, so it covers reading, showing, selecting and
    // painting but not the preparation.
    QElapsedTimer timer;
    timer.start();
    grid.refresh();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // A row near the end makes the view scroll through nearly the whole list within the measured
    // time.
    grid.selectKey(4999);
    QApplication::processEvents();
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(grid.rowCount(), 5000);
    EXPECT_EQ(grid.footerText(0), "5.000");
    // The amounts are 1.5 times 1 to 5000. The sum of 1 to 5000 is 12502500, and 1.5 times that is
    // 18753750.
    EXPECT_EQ(grid.footerText(1), formatAmount(1.5 * 5000 * 5001 / 2, kAmountPattern));
}

TEST(QueryGrid, CheckColumnsShowAndStoreTrueFalse) {
    test::TestDatabase db;
    // The check state is kept in a text column, as the words True and False.
    exec(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD, ACIKLAMA) VALUES (?, ?, ?)", {1, "A", "True"});
    exec(db.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD, ACIKLAMA) VALUES (?, ?, ?)", {2, "B", QVariant()});
    QueryGrid grid;
    grid.setKeyField("SIRA");
    // SIRA is the key field but not a visible column; it is enough that the query returns it.
    grid.setColumns({GridColumn{.field = "KURAAD", .caption = "Adı"},
                     GridColumn{.field = "ACIKLAMA", .caption = "Seçili", .format = CellFormat::Check, .editable = true}});
    grid.setCommitCallback([&](const QVariant& key, const QString& field, const QVariant& value) -> std::optional<QString> {
        exec(db.main(), QStringLiteral("UPDATE KURAGRUPTANIM SET %1 = ? WHERE SIRA = ?").arg(field), {value, key});
        return std::nullopt;
    });
    grid.setQuery(db.main(), "SELECT SIRA, KURAAD, ACIKLAMA FROM KURAGRUPTANIM ORDER BY SIRA");
    grid.refresh();
    QAbstractItemModel* model = grid.view()->model();
    EXPECT_EQ(model->data(model->index(0, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->data(model->index(1, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);  // NULL reads as unchecked
    EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsUserCheckable);
    // This is the call a view makes when the box is clicked. It goes through the commit callback
    // like a typed edit, and the table receives the word True.
    EXPECT_TRUE(model->setData(model->index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 2").toString(), "True");
    // A check cell also takes its state as text, through the same path as other cells.
    EXPECT_TRUE(grid.editCell(0, 1, "False"));
    EXPECT_EQ(scalar(db.main(), "SELECT ACIKLAMA FROM KURAGRUPTANIM WHERE SIRA = 1").toString(), "False");
}
