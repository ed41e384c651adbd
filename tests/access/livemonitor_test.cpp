// The live monitor driven offscreen: grid, member panel, "Satır Sil", the
// "Ödeme İşlemi" button, the pass listener and the client's re-read on
// "KAYIT_DEGISTI" from another workstation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "access/monitor.h"
#include "access/screens/livemonitor.h"
#include "access/screens/monitormodel.h"
#include "access/screens/monitorpanelview.h"
#include "data/clock.h"
#include "data/events.h"
#include "data/keys.h"
#include "data/runstate.h"
#include "data/schema/ddl.h"
#include "tests/access/monitorfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "tests/support/testserver.h"

using namespace veltran;
using namespace veltran::access;
using test::DialogKind;
using test::insertMovement;
using test::Movement;

namespace {

// Puts a LiveMonitor over a test database, with scripted dialogs answering for the user, and
// compares its grid and member panel with the ISLEM rows inserted. A test writes rows, lets the
// monitor read them through reload(), passageStored() or windowStarted(), and then looks at cells,
// the current key and the panel texts. Clicks are sent to the grid as real mouse events. The clock
// stands still at noon of kToday, so day counts do not depend on when the tests run. The last test
// uses two connections to a database server, because there the monitor must learn of a row through
// an event from the other connection.
const QDate kToday(2026, 3, 10);

// The monitor is built by the first call of monitor(), model(), panel() or a helper that uses
// them, so a test can set up rows, the role and openPayment beforehand.
struct MonitorFixture : ::testing::Test {
    Database& database() { return testDb.database(); }
    QSqlDatabase main() { return database().main(); }

    // The monitor, made on first use (the rows are inserted first).
    LiveMonitor& monitor() {
        // Resetting monitor_ makes the next call build a new monitor, which the role test uses to
        // start with an empty panel.
        if (!monitor_) {
            // The callback looks at openPayment when the button is clicked, so a test may set it
            // after the monitor exists. Calling an empty std::function would throw, so without one
            // it returns null and no screen opens.
            monitor_ = std::make_unique<LiveMonitor>(
                database(), state, dialogs, clock, data.path(),
                [this](QWidget* parent, int key) { return openPayment ? openPayment(parent, key) : nullptr; });
            // The click tests aim at the centre of visualRect(), which has to lie inside the
            // visible part of the grid to be hit.
            monitor_->resize(1400, 800);
        }
        return *monitor_;
    }
    MonitorModel& model() { return *monitor().model(); }
    MonitorPanelView& panel() { return *monitor().panel(); }
    // Gives 0 when no row is current, a value that no row in these tests has as its key.
    int currentKey() {
        const QModelIndex current = monitor().grid()->currentIndex();
        return current.isValid() ? model().movement(current.row()).key : 0;
    }
    QString cell(int row, int column) { return model().index(row, column).data().toString(); }
    QString photoFolder() { return QDir(data.path()).filePath("FOTOGRAFLAR"); }

    test::TestDatabase testDb;
    RunState state{.stationRole = QStringLiteral("Server")};
    test::ScriptedDialogs dialogs;
    // A fixed time keeps texts such as "5 Gün" the same on every day the tests run.
    FixedClock clock{QDateTime(kToday, QTime(12, 0))};
    QTemporaryDir data;
    std::function<QDialog*(QWidget*, int)> openPayment;
    // Declared last, so it is destroyed first, while the database, state, dialogs, clock and data
    // folder it was built from still exist.
    std::unique_ptr<LiveMonitor> monitor_;
};

using LiveMonitorTest = MonitorFixture;

// Keeps the event loop going for the whole time and does not stop early. That suits chains of
// events, and checks that something does not happen.
void processEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// With no current row, reload, delete and window start must all do nothing and show no message.
TEST_F(LiveMonitorTest, EmptyLogShowsNothing) {
    monitor().reload();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_FALSE(model().canFetchMore({}));
    EXPECT_TRUE(panel().name()->text().isEmpty());
    EXPECT_TRUE(panel().photoPath().isEmpty());
    monitor().deleteRowAction()->trigger();  // nothing to delete, nothing asked
    monitor().windowStarted();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Keys run from 120 down and come in pages of 50: 120 to 71, 70 to 21, then the last 20. The
// current row must stay on 120 while older pages are added below it.
TEST_F(LiveMonitorTest, ColumnsPagesAndNewestRowCurrent) {
    test::insertMovements(main(), 120);
    monitor().reload();

    const QStringList captions = {"Sıra",        "İşlem Tarihi", "İşlem Tipi", "Parm./Kart No", "Adı Soyadı",
                                  "Program Adı", "Üyelik Tipi",  "Ödeme İşlemi", "Ücreti",      "Cihaz Adı",
                                  "Tarih",       "Giriş Saati",  "Çıkış Saati", "Durum"};
    ASSERT_EQ(model().columnCount(), captions.size());
    for (int column = 0; column < captions.size(); ++column)
        EXPECT_EQ(model().headerData(column, Qt::Horizontal).toString(), captions[column]);

    EXPECT_EQ(model().rowCount(), 50);
    EXPECT_EQ(currentKey(), 120);
    EXPECT_EQ(cell(0, MonitorModel::KeyColumn), "120");
    // Row 49 is the last of the first page: 120 - 49 = 71.
    EXPECT_EQ(cell(49, MonitorModel::KeyColumn), "71");
    ASSERT_TRUE(model().canFetchMore({}));
    model().fetchMore({});
    EXPECT_EQ(model().rowCount(), 100);
    EXPECT_EQ(cell(50, MonitorModel::KeyColumn), "70");
    EXPECT_EQ(cell(99, MonitorModel::KeyColumn), "21");
    EXPECT_EQ(currentKey(), 120) << "reading more rows keeps the current row";
    // Only 20 rows are left, so this page is short and canFetchMore() turns false.
    model().fetchMore({});
    EXPECT_EQ(model().rowCount(), 120);
    EXPECT_FALSE(model().canFetchMore({}));
    // Row r must hold key 120 - r, which would show a row repeated or skipped where two pages
    // meet. ASSERT stops at the first mismatch instead of reporting every row after it.
    for (int row = 0; row < 120; ++row) ASSERT_EQ(model().movement(row).key, 120 - row);

    // Several rows can be selected.
    EXPECT_EQ(monitor().grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// Rows are shown newest first, so key 7 is row 3 and key 10 is row 0 in all the checks below.
TEST_F(LiveMonitorTest, CellTextsColoursAndIcons) {
    insertMovement(main(), Movement{.key = 7, .fee = 1234.5});
    insertMovement(main(), Movement{.key = 8, .direction = kDirectionOut, .verdict = kVerdictExitApproved});
    insertMovement(main(), Movement{.key = 9, .verdict = kVerdictExpired, .fee = -3});
    insertMovement(main(), Movement{.key = 10, .verdict = "elle yazılmış", .fee = 0});
    monitor().reload();
    ASSERT_EQ(model().rowCount(), 4);  // 10, 9, 8, 7

    // Turkish number format: a dot between thousands and a comma before the decimals.
    EXPECT_EQ(cell(3, MonitorModel::FeeColumn), "1.234,50 TL");
    // A missing fee gives an empty cell while a fee of 0 gives "0,00 TL", so the model must keep
    // null and zero apart.
    EXPECT_EQ(cell(2, MonitorModel::FeeColumn), "") << "no fee typed yet";
    EXPECT_EQ(cell(1, MonitorModel::FeeColumn), "-3,00 TL");
    EXPECT_EQ(cell(0, MonitorModel::FeeColumn), "0,00 TL");
    EXPECT_EQ(cell(3, MonitorModel::ProcessDateColumn), "10.03.2026");
    EXPECT_EQ(cell(3, MonitorModel::DateColumn), "10.03.2026");
    EXPECT_EQ(cell(3, MonitorModel::EntryTimeColumn), "09:30:15");
    EXPECT_EQ(cell(3, MonitorModel::ExitTimeColumn), "");
    // Key 8 goes out, so its time stands in the exit column; key 7 has the same time in the entry
    // column and an empty exit cell.
    EXPECT_EQ(cell(2, MonitorModel::ExitTimeColumn), "09:30:15");
    EXPECT_EQ(cell(3, MonitorModel::PaymentColumn), "Ödeme Yapılmadı");

    auto background = [&](int row) { return model().index(row, MonitorModel::NameColumn).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(background(3), MonitorModel::oddRowColor()) << "SIRAKOD 7";
    EXPECT_EQ(background(2), QColor(Qt::white)) << "SIRAKOD 8";
    EXPECT_EQ(background(1), MonitorModel::oddRowColor()) << "SIRAKOD 9";
    EXPECT_NE(MonitorModel::oddRowColor(), QColor(Qt::white));

    auto icon = [&](int row, int column) { return model().index(row, column).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_FALSE(icon(3, MonitorModel::DirectionColumn).isNull());
    EXPECT_FALSE(icon(2, MonitorModel::DirectionColumn).isNull());
    // QIcon has no equality operator, so cacheKey() serves to tell whether two icons are the same.
    EXPECT_NE(icon(3, MonitorModel::DirectionColumn).cacheKey(), icon(2, MonitorModel::DirectionColumn).cacheKey());
    for (const QString& verdict : verdictTexts()) EXPECT_FALSE(model().verdictIcon(verdict).isNull()) << verdict.toStdString();
    EXPECT_NE(model().verdictIcon(kVerdictApproved).cacheKey(), model().verdictIcon(kVerdictExpired).cacheKey());
    // Approved entry and approved exit share one icon, so the model must hand out the same QIcon
    // for both texts.
    EXPECT_EQ(model().verdictIcon(kVerdictApproved).cacheKey(), model().verdictIcon(kVerdictExitApproved).cacheKey());
    EXPECT_TRUE(icon(0, MonitorModel::VerdictColumn).isNull()) << "a text that is no verdict has no icon";
    EXPECT_TRUE(icon(3, MonitorModel::NameColumn).isNull());
}

// Follows one member through the panel, then one without rights, balance or end date, then that
// member again once an end date is set.
TEST_F(LiveMonitorTest, PassageStoredFillsThePanel) {
    test::insertMember(main(), {.key = 4, .rights = "10", .from = QDate(2026, 1, 1), .to = kToday.addDays(-5)});
    test::insertBalance(main(), 1, 4, 150.5);
    insertMovement(main(), Movement{.key = 1, .member = 4, .date = QDate(2026, 1, 5)});
    insertMovement(main(), Movement{.key = 2, .member = 4, .date = QDate(2026, 1, 6)});
    monitor().reload();
    // Written after reload(), so the panel can show this row only if passageStored() reads the
    // table again.
    insertMovement(main(), Movement{.key = 3, .member = 4, .date = kToday, .time = QTime(8, 1, 2),
                                    .verdict = kVerdictExpired});
    monitor().passageStored(3, 4);

    EXPECT_EQ(currentKey(), 3);
    EXPECT_EQ(panel().name()->text(), QStringLiteral("AYşE YıLMAZ"));
    EXPECT_EQ(panel().time()->text(), "08:01:02");
    EXPECT_EQ(panel().date()->text(), "10.03.2026");
    EXPECT_EQ(panel().verdict()->text(), kVerdictExpired);
    EXPECT_EQ(panel().membershipType()->text(), QStringLiteral("Kontörlü"));
    EXPECT_EQ(panel().programme()->text(), "Fitness");
    EXPECT_EQ(panel().endDate()->text(), "05.03.2026");
    EXPECT_EQ(panel().rightsTotal()->text(), "10");
    // Three movements exist but two count as used: the one of today has the expired verdict and
    // lies after the end date. That leaves 10 - 2 = 8.
    EXPECT_EQ(panel().rightsUsed()->text(), "2");
    EXPECT_EQ(panel().rightsRemaining()->text(), "8");
    EXPECT_EQ(panel().balance()->text(), "150,50 TL");
    // The membership ended on 5 March and the clock says 10 March, hence 5 days.
    EXPECT_EQ(panel().daysLeft()->text(), QStringLiteral("Üyeliğiniz 5 Gün Önce Bitmiştir"));

    // A member without an end date: the days-left text stays as it was.
    test::insertMember(main(), {.key = 5, .not1 = "", .rights = "", .from = QDate(2026, 1, 1)});
    // The name is given on the movement, and that is the one the panel shows.
    insertMovement(main(), Movement{.key = 4, .member = 5, .name = "ALİ VELİ"});
    monitor().passageStored(4, 5);
    EXPECT_EQ(panel().name()->text(), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(panel().endDate()->text(), "");
    EXPECT_EQ(panel().rightsTotal()->text(), "");
    // Nothing used is shown as "0", whereas a missing total stays empty.
    EXPECT_EQ(panel().rightsUsed()->text(), "0");
    EXPECT_EQ(panel().rightsRemaining()->text(), "0");
    EXPECT_EQ(panel().balance()->text(), "0,00 TL");
    EXPECT_EQ(panel().daysLeft()->text(), QStringLiteral("Üyeliğiniz 5 Gün Önce Bitmiştir"));

    // End date today.
    exec(main(), "UPDATE KART SET IPTALTARIHI = ? WHERE SIRA = 5", {kToday});
    // The same movement is announced again; the panel must pick up the member's changed end date.
    monitor().passageStored(4, 5);
    // The end date itself still counts as a day of membership: 0 days left, not ended.
    EXPECT_EQ(panel().daysLeft()->text(), QStringLiteral("Üyelik Bitiş Tarihine 0 Gün Kaldı"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Separates two parts of the panel. Texts of the current row, such as name and end date, appear
// for both roles; rights, balance and days left are filled only on the server.
TEST_F(LiveMonitorTest, FiguresOnCellClickAndWindowStartOnlyOnTheServer) {
    test::insertMember(main(), {.key = 4, .rights = "10", .from = QDate(2026, 1, 1), .to = kToday});
    test::insertBalance(main(), 1, 4, 20);
    insertMovement(main(), Movement{.key = 1, .member = 4});
    insertMovement(main(), Movement{.key = 2});  // no member
    for (const QString& role : {QStringLiteral("Client"), QStringLiteral("Server")}) {
        SCOPED_TRACE(role.toStdString());
        // A new monitor for each role, so figures filled for one role cannot remain visible for
        // the next.
        monitor_.reset();
        state.stationRole = role;
        // The mouse click below needs a shown window with its grid laid out.
        monitor().show();
        monitor().windowStarted();
        const bool server = role == QStringLiteral("Server");
        // The newest row has no member: remaining "0" on the server, nothing on a client.
        EXPECT_EQ(panel().rightsRemaining()->text(), server ? "0" : "");
        EXPECT_TRUE(panel().name()->text().startsWith(QStringLiteral("AYşE")));

        QTableView* grid = monitor().grid();
        const QRect second = grid->visualRect(model().index(1, MonitorModel::NameColumn));
        // Sent to the viewport, because that widget receives the cell clicks and visualRect() is
        // given in its coordinates. Row 1 holds key 1, the movement that has a member.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        EXPECT_EQ(currentKey(), 1);
        EXPECT_EQ(panel().endDate()->text(), "10.03.2026") << "the row part follows the current row everywhere";
        EXPECT_EQ(panel().rightsTotal()->text(), server ? "10" : "");
        EXPECT_EQ(panel().balance()->text(), server ? "20,00 TL" : "");
        EXPECT_EQ(panel().daysLeft()->text(), server ? QStringLiteral("Üyelik Bitiş Tarihine 0 Gün Kaldı") : QString());
    }
}

// The photograph is looked up by the member's NOT1, here 1001.jpg, and must vanish when the next
// row has none.
TEST_F(LiveMonitorTest, PhotoOfTheCurrentRow) {
    test::insertMember(main(), {.key = 1, .not1 = "1001"});
    test::insertMember(main(), {.key = 2, .not1 = ""});
    test::insertMember(main(), {.key = 3, .not1 = "3003"});
    insertMovement(main(), Movement{.key = 1, .member = 1});
    insertMovement(main(), Movement{.key = 2, .member = 2});
    insertMovement(main(), Movement{.key = 3, .member = 3});
    insertMovement(main(), Movement{.key = 4, .member = 0});

    // Key and member number are the same for rows 1 to 3. Row 4 is announced with member 4 but
    // stores 0, and it shows no photograph.
    auto show = [&](int key) {
        monitor().passageStored(key, key);
        return panel().photoPath();
    };
    // The newest row names no member: the photo folder is not looked at.
    monitor().reload();
    EXPECT_FALSE(QFileInfo(photoFolder()).exists());
    // No photo folder: it is made; no photograph.
    EXPECT_TRUE(show(1).isEmpty());
    // The first row with a member makes the empty folder, into which the next line puts the
    // picture.
    EXPECT_TRUE(QFileInfo(photoFolder()).isDir());
    ASSERT_TRUE(QImage(40, 50, QImage::Format_RGB32).save(QDir(photoFolder()).filePath("1001.jpg"), "JPG"));

    EXPECT_EQ(QFileInfo(show(1)).fileName(), "1001.jpg");
    EXPECT_FALSE(panel().photo()->pixmap().isNull());
    EXPECT_TRUE(show(2).isEmpty()) << "no NOT1";
    EXPECT_TRUE(panel().photo()->pixmap().isNull());
    // Puts a picture back before the next case; otherwise the empty label checked there could be
    // left over from the previous one.
    EXPECT_FALSE(show(1).isEmpty());
    EXPECT_TRUE(show(3).isEmpty()) << "no file for 3003";
    EXPECT_TRUE(panel().photo()->pixmap().isNull());
    EXPECT_FALSE(show(1).isEmpty());
    EXPECT_TRUE(show(4).isEmpty()) << "no member";
    EXPECT_TRUE(panel().photo()->pixmap().isNull());
}

// Selection and current row differ on purpose: two rows are selected, yet only the current one may
// be deleted.
TEST_F(LiveMonitorTest, DeleteRowDeletesOnlyTheCurrentRow) {
    test::insertMovements(main(), 4);
    monitor().reload();
    QTableView* grid = monitor().grid();
    auto rowIndex = [&](int row) { return model().index(row, 0); };

    // Rows of keys 3 and 2 selected, 3 current; "Hayır" keeps everything.
    grid->selectionModel()->setCurrentIndex(rowIndex(1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->selectionModel()->select(rowIndex(2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection, so rows 1 and 2 stay selected
    // while row 1, key 3, is current.
    grid->selectionModel()->setCurrentIndex(rowIndex(1), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(currentKey(), 3);
    EXPECT_EQ(monitor().deleteRowAction()->text(), "Satır Sil");
    // The answer is queued before the action is triggered, because the question is asked and
    // answered inside trigger().
    dialogs.answerQuestion(false);
    monitor().deleteRowAction()->trigger();
    ASSERT_EQ(dialogs.count(DialogKind::Question), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"));
    EXPECT_EQ(scalar(main(), "SELECT COUNT(*) FROM ISLEM").toInt(), 4);

    dialogs.answerQuestion(true);
    monitor().deleteRowAction()->trigger();
    // One row fewer, not two: key 2 was selected as well and is still there.
    EXPECT_EQ(scalar(main(), "SELECT COUNT(*) FROM ISLEM").toInt(), 3);
    EXPECT_FALSE(scalar(main(), "SELECT SIRAKOD FROM ISLEM WHERE SIRAKOD = 3").isValid());
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(currentKey(), 4) << "the newest row after the re-read";

    // Deleting the newest row gives its key to the next row written.
    dialogs.answerQuestion(true);
    // Key 4 is current after the re-read, so this deletes it; keys 2 and 1 remain and 2 becomes
    // current.
    monitor().deleteRowAction()->trigger();
    EXPECT_EQ(currentKey(), 2);
    // The next key is one above the highest left in the table, 2 + 1 = 3, so a key freed at the
    // top is used again.
    EXPECT_EQ(peekNextKey(main(), "ISLEM", "SIRAKOD"), 3);
    EXPECT_EQ(insertWithNewKey(main(), "ISLEM", "SIRAKOD", {{"ISLEMAD", QStringLiteral("Üye Hareket")}}), 3);
    // Fails if an answer is left over, that is, if a delete did not ask.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Clicks the payment cell of one row and checks that the screen opens for that row's key, and that
// the grid is read again when it closes.
TEST_F(LiveMonitorTest, PaymentButtonOpensTheVisitPaymentOfTheRow) {
    test::insertMovements(main(), 3);
    QList<int> opened;
    openPayment = [&](QWidget* parent, int key) -> QDialog* {
        opened << key;
        // What "Ödeme Ekranı" does, then it is closed; a new passage came meanwhile.
        exec(main(), "UPDATE ISLEM SET UCRET = ?, ODEME = ? WHERE SIRAKOD = ?", {25.0, "Ödeme Yapıldı", key});
        // A passage arriving while the screen is open shifts the rows, so the re-read has to bring
        // more than the changed fee.
        insertMovement(main(), Movement{.key = 4});
        auto* screen = new QDialog(parent);
        // Closes the screen as soon as the event loop runs, since no user is there to do it.
        QTimer::singleShot(0, screen, &QDialog::accept);
        return screen;
    };
    monitor().show();
    monitor().reload();
    QTableView* grid = monitor().grid();
    // Row 1 of keys 3, 2, 1 is key 2, the key expected in opened.
    const QRect button = grid->visualRect(model().index(1, MonitorModel::PaymentColumn));
    ASSERT_TRUE(button.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
    // Leaves time for the screen to open, close and trigger the re-read.
    processEventsFor(200);

    ASSERT_EQ(opened, QList<int>{2});
    EXPECT_EQ(model().rowCount(), 4) << "re-read after the screen closed";
    EXPECT_EQ(currentKey(), 4);
    // Key 2 now stands in row 2, because key 4 came in at the top.
    EXPECT_EQ(cell(2, MonitorModel::FeeColumn), "25,00 TL");
    EXPECT_EQ(cell(2, MonitorModel::PaymentColumn), QStringLiteral("Ödeme Yapıldı"));

    // A click elsewhere in the row opens nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(model().index(1, MonitorModel::NameColumn)).center());
    // The absence of a second screen can only be judged after events had time to run.
    processEventsFor(100);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(LiveMonitorTest, UnknownUserIsToldWithItsNumber) {
    monitor().unknownUser("4711");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("4711 Numaralı Parmak Yazılımda Tanımlı Değil!"));
}

// Dropping a column that the monitor reads makes its query fail. reload() must report this once,
// not throw, and leave an empty grid and panel instead of the old rows.
TEST_F(LiveMonitorTest, DatabaseErrorIsShownAndTheMonitorGoesOn) {
    test::insertMovements(main(), 2);
    monitor().reload();
    exec(main(), "ALTER TABLE ISLEM DROP ODEME");
    monitor().reload();
    EXPECT_EQ(dialogs.count(DialogKind::Error), 1);
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_TRUE(panel().name()->text().isEmpty());
}

namespace {

// A client workstation and a writer on the loopback server.
struct ServerMonitorTest : ::testing::Test {
    // Creates the database through the server, then opens it twice. A failed ASSERT in SetUp keeps
    // the test body from running.
    void SetUp() override {
        const QString server = test::testServerAddress();
        // The folder lies where the server process can reach it, because the server and not the
        // test opens the database file.
        dir = std::make_unique<QTemporaryDir>(test::serverFileFolder() + "/monitor-XXXXXX");
        ASSERT_TRUE(dir->isValid());
        location = DatabaseLocation::parse(server + ":" + dir->filePath("MAVIKO.GDB"));
        schema::createDatabase(location, test::testCredentials());
        writer.open(location, test::testCredentials());
        client.open(location, test::testCredentials());
    }

    // Members are destroyed in reverse order, so the folder is removed after both connections are
    // gone.
    std::unique_ptr<QTemporaryDir> dir;
    DatabaseLocation location;
    Database writer;
    Database client;
};

// Returns as soon as the condition holds, so a generous limit costs nothing when all goes well.
// The condition is asked once more at the end, so success in the last round still counts.
bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

}  // namespace

// Rows are written through one connection and shown through the other, and nothing calls reload()
// after the subscription. The row count can therefore grow only through the event.
TEST_F(ServerMonitorTest, ClientReReadsOnEveryMovementOfAnotherWorkstation) {
    RunState state{.stationRole = QStringLiteral("Client")};
    test::ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(kToday, QTime(12, 0))};
    QTemporaryDir data;
    LiveMonitor monitor(client, state, dialogs, clock, data.path(), nullptr);
    // Reads the empty table first, so both later rows must come from re-reads.
    monitor.reload();
    MovementEvents events;
    ASSERT_TRUE(monitor.subscribeToEvents(events));
    auto newest = [&] {
        const QModelIndex current = monitor.grid()->currentIndex();
        return current.isValid() ? monitor.model()->movement(current.row()).key : 0;
    };

    // The first key in an empty table is 1.
    EXPECT_EQ(insertWithNewKey(writer.main(), "ISLEM", "SIRAKOD",
                               {{"ISLEMAD", QStringLiteral("Üye Hareket")}, {"ILGILIKISIAD", QStringLiteral("AYşE")}}),
              1);
    EXPECT_TRUE(waitFor([&] { return monitor.model()->rowCount() == 1; }, 10000));
    EXPECT_EQ(newest(), 1);
    EXPECT_EQ(monitor.panel()->name()->text(), QStringLiteral("AYşE"));

    // A second movement shows that the subscription goes on after its first event.
    insertWithNewKey(writer.main(), "ISLEM", "SIRAKOD", {{"ISLEMAD", QStringLiteral("Üye Hareket")}});
    EXPECT_TRUE(waitFor([&] { return monitor.model()->rowCount() == 2; }, 10000));
    EXPECT_EQ(newest(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Ends the subscription while the monitor and the client connection still exist.
    events.unsubscribe();
}
