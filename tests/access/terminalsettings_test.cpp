// "Cihaz Bağlantı Ayarları" and the terminal status grid, driven offscreen
// against a fake terminal network.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "access/polltimer.h"
#include "access/screens/terminalsettingsscreen.h"
#include "access/screens/terminalstatusgrid.h"
#include "access/terminalsettings.h"
#include "tests/access/terminalfixture.h"
#include "tests/shell/screentyping.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "ui/grid.h"

using namespace veltran;
using access::TerminalSettingsScreen;
using access::terminal::Family;
using access::terminal::TerminalState;
using test::DialogKind;
using ui::RecordCommand;

namespace {

// Entries come out in list order, so a comparison with a QStringList checks the order of the
// choices as well as their captions.
QStringList items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Hidden columns are left out but still count in the model's numbering, so a position in this list
// is not a model column index. In the status grid "Durumu" is entry 3 here and model column 4.
QStringList headers(const QAbstractItemModel* model, const QTableView* view) {
    QStringList out;
    for (int i = 0; i < model->columnCount(); ++i) {
        if (!view->isColumnHidden(i)) out << model->headerData(i, Qt::Horizontal).toString();
    }
    return out;
}

// Each test builds one of these on its stack. The order of the members matters: `network` takes
// `clock`, and `screen` comes last so that it is destroyed first, while the database, the network
// and the dialogs it was given are still alive.
struct SettingsTest {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    access::terminal::FakeTerminalNetwork network{clock};
    TerminalState zk{Family::Zk, QStringLiteral("Ana Kapı")};
    // The network works on this very object, so a test can read afterwards what the terminal
    // received, as the connection test does with the door signals.
    TerminalState sb{Family::Smackbio, QStringLiteral("Havuz"), 1};
    std::unique_ptr<TerminalSettingsScreen> screen;

    SettingsTest() {
        network.add(QStringLiteral("10.0.0.1"), 4370, zk);
        network.add(QStringLiteral("10.0.0.2"), 5005, sb);
    }
    // Kept apart from the constructor so that a test can insert its BAGLANTI rows first; which row
    // the screen shows, or whether it starts a new one, depends on what the table holds at this
    // moment.
    void open() {
        screen = std::make_unique<TerminalSettingsScreen>(db.main(), network, dialogs);
        test::open(*screen);
    }
    const TerminalSettingsScreen::Fields& w() const { return screen->fields(); }
    void click(RecordCommand command) { test::click(*screen, command); }
    void clickTest() { QTest::mouseClick(w().test, Qt::LeftButton); }
    // A placeholder can stand only for a value, so the column name is put into the SQL text while
    // the slot is bound. When no row has that SIRA the result is an invalid QVariant, which the
    // delete test relies on.
    QVariant stored(int slot, const QString& column) const {
        return scalar(db.main(), QString("SELECT %1 FROM BAGLANTI WHERE SIRA = ?").arg(column), {slot});
    }
    int rows() const { return scalar(db.main(), "SELECT COUNT(*) FROM BAGLANTI").toInt(); }
};

}  // namespace

// With no row to show, the screen starts in the Insert state with key 1 and a full set of
// defaults. The test checks captions and choices first, then saves that row and looks at the
// stored columns, then adds a second row to see the numbering go on.
TEST(TerminalSettingsScreen, EmptyTableOpensOnANewRowWithTheDefaults) {
    SettingsTest t;
    t.open();
    EXPECT_EQ(t.screen->windowTitle(), "Cihaz Bağlantı Ayarları");
    EXPECT_EQ(test::commandCaptions(*t.screen),
              (QStringList{"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil",
                           "Yöneticiyi Kaldır", "Çıkış"}));
    EXPECT_FALSE(t.w().removeAdmin->isEnabled());
    EXPECT_EQ(items(t.w().linkKind), (QStringList{"Ethernet", "Comm Port"}));
    EXPECT_EQ(items(t.w().reader), (QStringList{"Parmak İzi Okuyucu", "Kart Okuyucu"}));
    EXPECT_EQ(items(t.w().direction), (QStringList{"Giriş", "Çıkış", "Giriş / Çıkış"}));
    EXPECT_EQ(items(t.w().marker), (QStringList{"ZKSOFTWARE", "SMACKBIO"}));
    EXPECT_EQ(headers(t.w().list->view()->model(), t.w().list->view()),
              (QStringList{"Sıra", "Cihaz No", "Cihaz Adı", "Okuyucu", "Bağlantı Tipi", "İp Adres"}));
    EXPECT_EQ(t.w().test->text(), "Bağlantıyı Test Et");

    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.w().key->text(), "1");
    EXPECT_TRUE(t.w().key->isReadOnly());
    EXPECT_EQ(t.w().machineNo->text(), "1");
    EXPECT_EQ(t.w().linkKind->currentText(), "Ethernet");
    EXPECT_EQ(t.w().reader->currentText(), "Parmak İzi Okuyucu");
    EXPECT_EQ(t.w().direction->currentText(), "Giriş");
    EXPECT_EQ(t.w().marker->currentText(), "ZKSOFTWARE");

    // Only the name and the address are typed. The other values checked after the save therefore
    // come from the screen's defaults.
    test::typeInto(t.w().name, "Ana Kapı");
    test::typeInto(t.w().address, "10.0.0.1");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Bilgileri Kayıt Edildi"});
    EXPECT_EQ(t.stored(1, "CIHAZADI").toString(), "Ana Kapı");
    EXPECT_EQ(t.stored(1, "CIHAZNO").toInt(), 1);
    EXPECT_EQ(t.stored(1, "MAKINENO").toInt(), 1);
    EXPECT_EQ(t.stored(1, "BAUDRATE").toInt(), 115200);
    // No port was entered on the screen; 4370 goes with the marker "ZKSOFTWARE".
    EXPECT_EQ(t.stored(1, "IPPORT").toString(), "4370");
    EXPECT_EQ(t.stored(1, "BAGTIP").toString(), "Ethernet");
    // The column names do not tell what they hold: PORTNO takes the text of the reader choice, and
    // PASSWORD, checked next, takes the marker.
    EXPECT_EQ(t.stored(1, "PORTNO").toString(), "Parmak İzi Okuyucu");
    EXPECT_EQ(t.stored(1, "PASSWORD").toString(), "ZKSOFTWARE");
    EXPECT_EQ(t.stored(1, "DURUMU").toString(), "Giriş");

    // "Yeni Kayıt" numbers on and puts the focus on "Cihaz Adı".
    t.click(RecordCommand::New);
    EXPECT_EQ(t.w().key->text(), "2");
    EXPECT_EQ(t.w().machineNo->text(), "2");
    EXPECT_EQ(t.screen->focusWidget(), t.w().name);
    test::typeInto(t.w().name, "Havuz");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.stored(2, "CIHAZNO").toInt(), 2);
    EXPECT_EQ(t.w().list->rowCount(), 2);
}

// Two things are covered: the screen opens on the highest slot, here 2, not on the first row, and
// Return walks through the fields.
TEST(TerminalSettingsScreen, OpensOnTheLastRowAndEnterMovesOn) {
    SettingsTest t;
    test::insertTerminal(t.db.main(), {.slot = 1, .name = "Ana Kapı"});
    test::insertTerminal(t.db.main(), {.slot = 2, .name = "Havuz"});
    t.open();
    EXPECT_EQ(t.screen->records().currentKey(), 2);
    EXPECT_EQ(t.w().name->text(), "Havuz");
    t.click(RecordCommand::First);
    EXPECT_EQ(t.w().name->text(), "Ana Kapı");

    // A widget reports hasFocus() only while its window is the active one, so the window has to be
    // activated and waited for before keys are sent.
    t.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.screen.get()));
    t.w().machineNo->setFocus();
    QTest::keyClick(t.w().machineNo, Qt::Key_Return);
    EXPECT_TRUE(t.w().name->hasFocus());
    QTest::keyClick(t.w().name, Qt::Key_Return);
    EXPECT_TRUE(t.w().linkKind->hasFocus());
    // Return must only move the focus; it must not close the screen.
    EXPECT_TRUE(t.screen->isVisible());
}

// The port in IPPORT follows the marker at each save, whatever the column held before. Of the four
// markers here only "ZKSOFTWARE" gives 4370; the other three give 5005.
TEST(TerminalSettingsScreen, SaveWritesThePortOfTheMarker) {
    SettingsTest t;
    struct Case {
        const char* marker;
        const char* storedPort;  // IPPORT before the save
        const char* port;        // after it
    };
    int slot = 0;
    // The rows get slots 1 to 4 in the order of the cases. The second loop walks the same cases
    // with First and Next, so both lists must keep the same order, or a case would be compared
    // with another case's row.
    for (const Case& c : {Case{"ZKSOFTWARE", "5005", "4370"}, Case{"SMACKBIO", "4370", "5005"},
                          Case{"MAGICPASS", "4370", "5005"}, Case{"SMACKBIO2", "", "5005"}}) {
        SCOPED_TRACE(c.marker);
        test::insertTerminal(t.db.main(), {.slot = ++slot, .marker = c.marker, .port = c.storedPort});
    }
    t.open();
    t.click(RecordCommand::First);
    for (const Case& c : {Case{"ZKSOFTWARE", "5005", "4370"}, Case{"SMACKBIO", "4370", "5005"},
                          Case{"MAGICPASS", "4370", "5005"}, Case{"SMACKBIO2", "", "5005"}}) {
        SCOPED_TRACE(c.marker);
        // Taken before the save, so the stored values are read from the row that was on the screen
        // when Save was clicked.
        const int key = *t.screen->records().currentKey();
        EXPECT_EQ(t.w().marker->currentText(), c.marker);  // a marker the list does not offer is shown too
        // Without this the messages of the earlier saves would still be in the list, and the
        // comparison with a single text would fail from the second case on.
        t.dialogs.clear();
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Bilgileri Kayıt Edildi"});
        EXPECT_EQ(t.stored(key, "IPPORT").toString(), c.port);
        EXPECT_EQ(t.stored(key, "PASSWORD").toString(), c.marker);
        t.click(RecordCommand::Next);
    }

    // Choosing the other marker on the screen changes the port with the save.
    t.click(RecordCommand::First);
    // Row 1 was left with 4370 by the loop, so finding 5005 afterwards shows that the save
    // followed the new choice.
    test::choose(t.w().marker, "SMACKBIO");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.stored(1, "IPPORT").toString(), "5005");
    // A typed "MAGICPASS" row gets 5005.
    t.click(RecordCommand::New);
    test::typeInto(t.w().name, "Yan Kapı");
    // The marker box is editable and its list offers only two markers, so any other one is typed
    // into its line edit.
    test::typeInto(t.w().marker->lineEdit(), "MAGICPASS");
    t.click(RecordCommand::Save);
    // Slots 1 to 4 are taken, so the new row is stored as 5.
    EXPECT_EQ(t.stored(5, "PASSWORD").toString(), "MAGICPASS");
    EXPECT_EQ(t.stored(5, "IPPORT").toString(), "5005");
}

// The screen opens on the last row, so both clicks on Remove aim at slot 2. Answering no must
// leave both rows, and answering yes must remove that row alone.
TEST(TerminalSettingsScreen, DeleteAsksTheTwoLineQuestion) {
    SettingsTest t;
    test::insertTerminal(t.db.main(), {.slot = 1});
    test::insertTerminal(t.db.main(), {.slot = 2});
    t.open();
    t.dialogs.answerQuestion(false);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.dialogs.last().kind, DialogKind::Question);
    EXPECT_EQ(t.dialogs.last().text, "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");
    EXPECT_EQ(t.rows(), 2);
    t.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.rows(), 1);
    EXPECT_FALSE(t.stored(2, "SIRA").isValid());
    // Both prepared answers were consumed, so the question was asked each time and the second
    // deletion did not go through without it.
    EXPECT_TRUE(t.dialogs.allAnswersUsed());
}

TEST(TerminalSettingsScreen, TestConnectionReportsInTheScreensMessageBox) {
    SettingsTest t;
    // IPPORT as an older program version left it; the test saves the right one first.
    test::insertTerminal(t.db.main(), {.slot = 1, .marker = "SMACKBIO", .address = "10.0.0.2", .port = "4370"});
    test::insertTerminal(t.db.main(), {.slot = 2, .address = "10.0.0.1", .port = "5005"});
    test::insertTerminal(t.db.main(), {.slot = 3, .address = "10.0.0.77"});
    test::insertTerminal(t.db.main(), {.slot = 4, .marker = "MAGICPASS", .address = "10.0.0.1"});
    test::insertTerminal(t.db.main(), {.slot = 5, .address = "COM2"});
    t.open();
    t.click(RecordCommand::First);
    struct Case {
        int slot;
        bool connected;
        const char* port;  // IPPORT stored by the test
    };
    for (const Case& c : {Case{1, true, "5005"}, Case{2, true, "4370"}, Case{3, false, "4370"},
                          Case{4, true, "5005"},  // the ZK test goes to 4370 whatever IPPORT says
                          Case{5, false, "4370"}}) {
        SCOPED_TRACE(c.slot);
        ASSERT_EQ(t.screen->records().currentKey(), c.slot);
        // The old text makes the exact comparison below meaningful: the result has to replace what
        // stands in the box, not follow it.
        t.w().messages->setPlainText("eski");
        t.clickTest();
        EXPECT_EQ(t.stored(c.slot, "IPPORT").toString(), c.port);
        EXPECT_EQ(t.w().messages->toPlainText(), c.connected ? "Connect Bağlantı Kuruldu" : "Disconnect Bağlantı Kurulamadı");
        // After a successful test the same button becomes the way to disconnect. The second click
        // ends the connection before the loop moves to the next row, so each case starts
        // unconnected.
        if (c.connected) {
            EXPECT_EQ(t.w().test->text(), "Disconnect");
            t.clickTest();  // disconnects
            EXPECT_EQ(t.w().test->text(), "Connect");
        } else {
            // On a failure only this is required of the caption: it must not offer to disconnect.
            EXPECT_NE(t.w().test->text(), "Disconnect");
        }
        t.click(RecordCommand::Next);
    }
    EXPECT_TRUE(t.dialogs.texts(DialogKind::Information).isEmpty());  // the test saves without the message
    // The SMACKBIO test released the door of machine 1: values 2 then 1.
    EXPECT_EQ(t.sb.receivedSignals(), (QStringList{"door 1 2", "door 1 1"}));
}

// Drives the tester without the screen or a database, from an entry filled by hand. A successful
// test() keeps the connection open until disconnect(), and a failed one leaves an error code
// behind.
TEST(TerminalSettingsScreen, TheTesterUsesItsOwnInstances) {
    FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 30))};
    access::terminal::FakeTerminalNetwork network{clock};
    TerminalState zk{Family::Zk};
    network.add("10.0.0.1", 4370, zk);
    access::TerminalTester tester(network);
    access::TerminalEntry entry;
    entry.slot = 1;
    entry.marker = "ZKSOFTWARE";
    entry.address = "10.0.0.1";
    entry.port = "4370";
    ASSERT_TRUE(tester.test(entry));
    EXPECT_TRUE(tester.connected());
    // Switched off by hand while the tester is connected, so that finding it enabled again can
    // only come from the disconnect.
    zk.setEnabled(false);
    tester.disconnect();
    EXPECT_TRUE(zk.enabled());  // the disconnect enables the terminal before leaving it
    EXPECT_FALSE(tester.connected());
    entry.address = "10.0.0.9";
    EXPECT_FALSE(tester.test(entry));
    EXPECT_NE(tester.lastError(), 0);
}

namespace {

// The scheduler gets recording passes in place of real ones, so a test can read from `passes.runs`
// which pass was started and for which slot. `state` stands before both because each of them is
// built with it.
struct GridTest {
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    RunState state;
    test::RecordingPasses passes{state};
    access::PollScheduler scheduler{db.database(), state, passes, dialogs};
};

}  // namespace

// Follows the link between grid and scheduler in both directions: selecting a row sets the
// scheduler's current row, and a move by the scheduler changes the grid's selection.
TEST(TerminalStatusGrid, ShowsTheStateInColourAndSelectsTheCurrentRow) {
    GridTest t;
    test::insertTerminal(t.db.main(), {.slot = 1, .state = "Bağlandı", .name = "Ana Kapı"});
    // No state is given for this row; it is expected in red like the one marked "Bağlanmadı".
    test::insertTerminal(t.db.main(), {.slot = 2, .marker = "SMACKBIO", .address = "10.0.0.3", .name = "Havuz"});
    test::insertTerminal(t.db.main(), {.slot = 3, .state = "Bağlanmadı", .reader = "Kart Okuyucu", .name = "Otopark"});
    access::TerminalStatusGrid grid(t.db.database(), t.scheduler, t.dialogs);
    grid.show();
    grid.reload();

    QTableView* view = grid.grid()->view();
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(headers(model, view), (QStringList{"Cihaz Adı", "İşlem", "Bağlantı IP", "Durumu"}));
    ASSERT_EQ(grid.grid()->rowCount(), 3);
    // Model indices include the hidden SIRA in column 0, so the fourth visible column has index 4.
    const int state = 4;  // SIRA, CIHAZADI, DURUMU, IPADRES, ACIKLAMA
    EXPECT_EQ(grid.grid()->text(0, 1), "Ana Kapı");
    EXPECT_EQ(grid.grid()->text(0, 2), "Giriş");
    EXPECT_EQ(grid.grid()->text(0, 3), "10.0.0.1");
    EXPECT_EQ(grid.grid()->text(0, state), "Bağlandı");
    EXPECT_EQ(model->data(model->index(0, state), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
    EXPECT_EQ(model->data(model->index(1, state), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(model->data(model->index(2, state), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    // Only the state cell is coloured. A cell without a background returns no colour value, which
    // converts to an invalid QColor.
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QColor>().isValid());

    // The operator's selection is the row the next ZK pass reads.
    view->setCurrentIndex(model->index(2, 1));
    ASSERT_TRUE(t.scheduler.currentRow());
    EXPECT_EQ(t.scheduler.currentRow()->slot, 3);
    EXPECT_EQ(t.scheduler.currentRow()->readerType, "Kart Okuyucu");
    // With this value the next tick runs a ZK pass, and the recorded "zk 3" shows that it was
    // handed the row selected above.
    t.state.terminalFamily = 1;
    t.scheduler.tick();
    EXPECT_EQ(t.passes.runs, QStringList{"zk 3"});

    // The grid follows the scheduler: the pass left the last row current; the start moves to the first.
    EXPECT_EQ(grid.grid()->currentKey().toInt(), 3);
    t.scheduler.startAtFirstRow();
    EXPECT_EQ(grid.grid()->currentKey().toInt(), 1);

    // reload() shows a changed state.
    exec(t.db.main(), "UPDATE BAGLANTI SET ACIKLAMA = 'Bağlandı' WHERE SIRA = 2");
    grid.reload();
    EXPECT_EQ(model->data(model->index(1, state), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 0));
    // The reload keeps the current row; it does not jump to the changed one or to the end.
    EXPECT_EQ(grid.grid()->currentKey().toInt(), 1);
}
