// The statement screen "Borç Ödenen Faiz Tahakkuk İşlemi" over a real
// database: what opening it does, the two rebuild commands, "Temizle", the
// accrual date's check, the prints handed to the preview, the single-SMS
// hand-over, and the mail hand-over through a recording xdg-email.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "fees/readback.h"
#include "fees/statement.h"
#include "tests/fees/statementfixture.h"
#include "ui/datefield.h"
#include "ui/grid.h"

using namespace veltran;
using fees::StatementCommand;
using test::DialogKind;
using test::kStatementMember;

namespace {

// Cell text is trimmed, so a test compares the figures and not any blanks around them. An empty
// grid gives an empty list.
QStringList column(const ui::QueryGrid& grid, int index) {
    QStringList out;
    for (int row = 0; row < grid.rowCount(); ++row) out << grid.text(row, index).trimmed();
    return out;
}

// Finds a column by its field name, so the checks below do not depend on the order of the columns.
// An unknown field gives -1, which column() would pass straight on to the grid, so the field has
// to be one the grid really has.
int columnIndex(const ui::QueryGrid& grid, const QString& field) {
    for (int i = 0; i < grid.columns().size(); ++i)
        if (grid.columns().at(i).field == field) return i;
    return -1;
}

// Flattens the statement lines and then the status rows into text. The prefixes "T " and "D " keep
// the two tables apart, so two equal snapshots mean the same rows in the same tables, in the order
// they were read.
QStringList snapshot(const QSqlDatabase& db) {
    QStringList out;
    for (const auto& line : fees::readStatementLines(db)) out << "T " + fees::describe(line);
    for (const auto& row : fees::readStatusRows(db)) out << "D " + fees::describe(row);
    return out;
}

// The expected figures follow from one debt of 100 on 10 March and one payment of 40 on 20 March.
// No command is run here, so whatever the grid, the footer and the status row show was produced by
// opening the screen.
TEST(StatementScreen, OpeningAccruesTheMemberAndShowsTheStatement) {
    test::StatementFixture f;
    auto& screen = f.open();
    EXPECT_EQ(screen.windowTitle(), "Borç Ödenen Faiz Tahakkuk İşlemi");
    EXPECT_EQ(screen.headerText("Üye No"), "1007");
    EXPECT_EQ(screen.headerText("Par/Kart No"), "K-17");
    EXPECT_EQ(screen.headerText("Adı/Soyadı"), "Ayşe Çelik");
    EXPECT_EQ(screen.headerText("Program Adı"), "Yüzme");
    EXPECT_EQ(screen.headerText("Üyelik Tipi"), "Yıllık");
    EXPECT_EQ(screen.headerText("Grup Tipi"), "Yetişkin");
    EXPECT_EQ(screen.headerText("Baş/Bit.Tarihi"), "01.01.2026 - 31.12.2026");
    EXPECT_EQ(screen.accrualDate()->text(), "30.04.2026");
    EXPECT_EQ(screen.note()->text(),
              "Not: Gecikme Cezasını Hesaplamak için Tahakkuk Tarihini girerek ''TAHAKKUK YAP'' butonuna "
              "tıklayınız.");

    // "Tek Tahakkuk Yap" ran with the running-balance pass: KALAN 100, then 60.
    const ui::QueryGrid& grid = *screen.grid();
    // An assertion and not an expectation: the column checks below are only worth reading when
    // both lines are there.
    ASSERT_EQ(grid.rowCount(), 2);
    QStringList captions;
    for (const ui::GridColumn& c : grid.columns()) captions << c.caption;
    EXPECT_EQ(captions, QStringList({"İşlem Tarihi", "İşlem Türü", "Ödeme Türü", "Ödeme Adı", "Ödeme Tipi", "Borç",
                                     "Ödenen", "Faiz", "Kalan", "Birimi"}));
    EXPECT_EQ(column(grid, 0), QStringList({"10.03.2026", "20.03.2026"}));
    EXPECT_EQ(column(grid, columnIndex(grid, "ISLEMTUR")), QStringList({"Borç", "Ödenen"}));
    EXPECT_EQ(column(grid, columnIndex(grid, "ODEMEAD")), QStringList({"Aidat", "Aidat"}));
    EXPECT_EQ(column(grid, columnIndex(grid, "BORC")), QStringList({"100,00", ""}));
    EXPECT_EQ(column(grid, columnIndex(grid, "ODENEN")), QStringList({"", "40,00"}));
    EXPECT_EQ(column(grid, columnIndex(grid, "KALAN")), QStringList({"100,00", "60,00"}));
    EXPECT_EQ(column(grid, columnIndex(grid, "PARABIRIMI")), QStringList({"TL", "TL"}));
    // The footer under the date counts the lines, while the others are amounts: 100 owed less 40
    // paid, with no interest, leaves 60. The last KALAN in the grid and TOPLAM in DURUM must come
    // to the same 60.
    EXPECT_EQ(screen.footerText("ISLEMTARIHI"), "Toplam : 2");
    EXPECT_EQ(screen.footerText("BORC").trimmed(), "100,00");
    EXPECT_EQ(screen.footerText("ODENEN").trimmed(), "40,00");
    EXPECT_EQ(screen.footerText("FAIZ").trimmed(), "0,00");
    EXPECT_EQ(screen.footerText("KALAN").trimmed(), "60,00");
    EXPECT_EQ(scalar(f.main(), "SELECT TOPLAM FROM DURUM WHERE KARTID = ?", {kStatementMember}).toDouble(), 60.0);
    EXPECT_EQ(f.dialogs.messages().size(), 0);

    EXPECT_EQ(screen.toolbarCaptions(),
              QStringList({"Çıkış", "Tahakkuk Yap", "Temizle", "Cari Hesap Ekstresi", "Ödeme Planı Ekstresi",
                           "İhtar İkaz Yazısı", "Sms Gönder", "E-Mail Gönder"}));
    // Collects the captions of the menu behind a toolbar button, in menu order, so a moved entry
    // fails the comparison as well as a missing one.
    auto entries = [&](const char* caption) {
        QStringList out;
        for (QAction* a : screen.menuButton(caption)->menu()->actions()) out << a->text();
        return out;
    };
    EXPECT_EQ(entries("Tahakkuk Yap"), QStringList({"Tek Tahakkuk Yap", "Toplu Tahakkuk Yap"}));
    EXPECT_EQ(entries("E-Mail Gönder"), QStringList({"Cari Hesap Ekstresi E Mail Gönder",
                                                     "İhtar İkaz Yazısı E-Mail Gönder", "Ödeme Planı E-Mail Gönder"}));
    // The single-SMS screen is not plugged in.
    EXPECT_FALSE(screen.action("Sms Gönder")->isEnabled());
    // The command is also run directly, past the disabled action: it must report failure by itself
    // when no single-SMS screen was supplied.
    EXPECT_FALSE(screen.run(StatementCommand::Sms));
}

// Opening has already built two lines for 30.04.2026. Running the single accrual with an earlier
// date must therefore take the payment line away again, which shows that the statement is rebuilt
// and not merely added to.
TEST(StatementScreen, TypedDateIsTheAccrualDate) {
    test::StatementFixture f;
    auto& screen = f.open();
    // 15 March: the payment of 20 March is not on the statement yet.
    screen.accrualDate()->setText("15.03.2026");
    ASSERT_TRUE(screen.run(StatementCommand::SingleAccrual));
    EXPECT_EQ(screen.grid()->rowCount(), 1);
    EXPECT_EQ(screen.footerText("KALAN").trimmed(), "100,00");
}

// Member 8 is active with a debt of 50 and a payment of 20; member 9 is passive with a debt of 70.
// The bulk run has to build two lines for member 8 and none for member 9, although member 9 owes
// money.
TEST(StatementScreen, BulkAccrualRebuildsActiveMembersAndBalancesTheCurrentOne) {
    test::StatementFixture f;
    f.addMember(8, 1008, "Can", "Er", "Aktif");
    f.addMember(9, 1009, "Nur", "Ak", "Pasif");
    f.addDebt(8, 50, QDate(2026, 3, 5));
    f.addPayment(8, 20, QDate(2026, 3, 6));
    f.addDebt(9, 70, QDate(2026, 3, 5));
    auto& screen = f.open();
    ASSERT_TRUE(screen.run(StatementCommand::BulkAccrual));
    EXPECT_EQ(f.lines(kStatementMember), 2);
    EXPECT_EQ(f.lines(8), 2);
    EXPECT_EQ(f.lines(9), 0);
    // One status row for the member shown and one for member 8. The next check makes sure that
    // neither of the two belongs to the passive member.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM DURUM"), 2);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM DURUM WHERE KARTID = 9"), 0);
    // The pass ran for the member shown only: member 8's debt line keeps the
    // balance at its month end (50 − 20), the member's own shows 100.
    EXPECT_EQ(scalar(f.main(), "SELECT KALAN FROM TAHAKKUK WHERE KARTID = 8 AND ISLEMTUR = 'Borç'").toDouble(), 30.0);
    // The grid still shows the running balance of the current member after the bulk run: 100 after
    // the debt, then 100 − 40 = 60.
    EXPECT_EQ(column(*screen.grid(), columnIndex(*screen.grid(), "KALAN")), QStringList({"100,00", "60,00"}));
}

TEST(StatementScreen, ClearEmptiesEveryStatementAndKeepsTheStatus) {
    test::StatementFixture f;
    f.addMember(8, 1008, "Can", "Er", "Aktif");
    f.addDebt(8, 50, QDate(2026, 3, 5));
    auto& screen = f.open();
    ASSERT_TRUE(screen.run(StatementCommand::BulkAccrual));
    // Two lines of the member shown and the single debt line of member 8. Without this check the
    // zero expected after "Temizle" could come from a table that had been empty all along.
    ASSERT_EQ(f.count("SELECT COUNT(*) FROM TAHAKKUK"), 3);
    // Counted after the bulk run and before the clearing, so the later comparison sees only what
    // "Temizle" did to the status rows.
    const int statusRows = f.count("SELECT COUNT(*) FROM DURUM");
    ASSERT_TRUE(screen.run(StatementCommand::Clear));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TAHAKKUK"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM DURUM"), statusRows);
    EXPECT_EQ(screen.grid()->rowCount(), 0);
    EXPECT_EQ(screen.footerText("ISLEMTARIHI"), "Toplam : 0");
    EXPECT_EQ(screen.footerText("BORC").trimmed(), "0,00");
    // The balance is the status row's, which "Temizle" leaves alone.
    EXPECT_EQ(screen.footerText("KALAN").trimmed(), "60,00");
}

TEST(StatementScreen, UnusableAccrualDateIsToldAndChangesNothing) {
    // 31.02.2026 has the right shape but is no day of the calendar, and "abc" has not even the
    // shape. For these two only the field's name is looked for in the warning; the empty date must
    // bring its whole sentence.
    const std::pair<const char*, const char*> cases[] = {
        {"31.02.2026", "Tahakkuk Tarihi"},
        {"", "Tahakkuk Tarihi boş olamaz. Tarihi gg.aa.yyyy biçiminde yazınız."},
        {"abc", "Tahakkuk Tarihi"},
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed);
        // Each date gets a fresh database and screen, so a change caused by one case cannot hide
        // in the starting point of the next.
        test::StatementFixture f;
        auto& screen = f.open();
        // Taken after opening, because opening itself writes statement lines and a status row.
        // Taken earlier, it would differ from the later snapshot even if the refused commands
        // wrote nothing.
        const QStringList before = snapshot(f.main());
        f.dialogs.clear();
        screen.accrualDate()->setText(QString::fromUtf8(typed));
        // Both rebuild commands must refuse the date. The recorder is emptied after each of them,
        // so the count of one warning holds for each command separately.
        for (StatementCommand command : {StatementCommand::SingleAccrual, StatementCommand::BulkAccrual}) {
            EXPECT_FALSE(screen.run(command));
            ASSERT_EQ(f.dialogs.count(DialogKind::Warning), 1);
            EXPECT_TRUE(f.dialogs.last().text.contains(QString::fromUtf8(message)))
                << f.dialogs.last().text.toStdString();
            f.dialogs.clear();
        }
        EXPECT_EQ(snapshot(f.main()), before);
        EXPECT_EQ(screen.grid()->rowCount(), 2);
    }
}

// The fixture's argument sets the club's mode. With each of these three values opening the screen
// must write neither statement lines nor a status row, and the balance in the footer falls back to
// 0,00 when there is no status row to read.
TEST(StatementScreen, ClubWithoutMonthlyModeLeavesTheMemberWithoutRows) {
    for (const char* mode : {"Günlük", "Yok", ""}) {
        SCOPED_TRACE(mode);
        test::StatementFixture f(QString::fromUtf8(mode));
        auto& screen = f.open();
        EXPECT_EQ(screen.grid()->rowCount(), 0);
        EXPECT_EQ(f.lines(kStatementMember), 0);
        EXPECT_EQ(f.count("SELECT COUNT(*) FROM DURUM"), 0);
        EXPECT_EQ(screen.footerText("KALAN").trimmed(), "0,00");
    }
}

TEST(StatementScreen, UnknownMemberIsToldAndNothingRuns) {
    test::StatementFixture f;
    // The key has to be set before open(), since the accrual and its warning belong to the
    // opening. The screen still comes up afterwards, but a print command on it returns false and
    // hands nothing to the preview.
    f.state.selectedMemberKey = "99";
    auto& screen = f.open();
    EXPECT_EQ(f.dialogs.texts(DialogKind::Warning), QStringList({"Tahakkuk işlemi için önce bir üye seçiniz."}));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TAHAKKUK"), 0);
    EXPECT_FALSE(screen.run(StatementCommand::AccountStatement));
    EXPECT_TRUE(f.shown.empty());
}

TEST(StatementScreen, PrintsGoToThePreview) {
    test::StatementFixture f;
    auto& screen = f.open();
    // A stale balance is brought up to date before the statement prints.
    exec(f.main(), "UPDATE TAHAKKUK SET KALAN = 0 WHERE KARTID = ?", {kStatementMember});
    const std::tuple<StatementCommand, const char*, const char*> prints[] = {
        {StatementCommand::AccountStatement, "CARİ HESAP EKSTRESİ", "Tahakkuk/CARİ HESAP EKSTRESİ.vrl"},
        {StatementCommand::PaymentPlan, "ÖDEME PLANI EKSTRESİ", "Tahakkuk/ÖDEME PLANI EKSTRESİ.vrl"},
        {StatementCommand::WarningLetter, "İHTAR İKAZ YAZISI", "Tahakkuk/İHTAR İKAZ YAZISI.vrl"},
    };
    // The list of shown documents is emptied before each command, so exactly one document must
    // come from that command. Besides its title, the club's name must be on the first page and the
    // layout file must be found under the data folder afterwards.
    for (const auto& [command, title, layout] : prints) {
        SCOPED_TRACE(title);
        f.shown.clear();
        ASSERT_TRUE(screen.run(command));
        ASSERT_EQ(f.shown.size(), 1u);
        EXPECT_EQ(f.shown.front().title, QString::fromUtf8(title));
        EXPECT_TRUE(f.shown.front().pageTexts(0).join("\n").contains(test::kClubTitle));
        EXPECT_TRUE(QFile::exists(QDir(f.dataDir()).filePath(QString::fromUtf8(layout))));
    }
    // The zeros were written straight to the table, behind the screen's back. Seeing 100,00 and
    // 60,00 here means that the balances were worked out again and that the grid was reloaded too.
    EXPECT_EQ(column(*screen.grid(), columnIndex(*screen.grid(), "KALAN")), QStringList({"100,00", "60,00"}));
    // After "Temizle" there is no statement to print.
    ASSERT_TRUE(screen.run(StatementCommand::Clear));
    f.shown.clear();
    EXPECT_FALSE(screen.run(StatementCommand::AccountStatement));
    EXPECT_TRUE(f.shown.empty());
    EXPECT_EQ(f.dialogs.last().text, "Yazdırılacak kayıt yok.");
}

// The hand-over goes through the shared state: smsAmount must hold the member's balance, 100 − 40
// = 60, once the command has run. Supplying the singleSms part is also what enables the action
// that is disabled in the opening test.
TEST(StatementScreen, SmsHandsTheBalanceToTheSingleSmsScreen) {
    test::StatementFixture f;
    int opened = 0;
    fees::StatementScreenParts parts = f.parts();
    parts.singleSms = [&](QWidget* parent) {
        ++opened;
        auto* dialog = new QDialog(parent);
        // The dialog accepts itself as soon as an event loop runs. A modal dialog would otherwise
        // wait for a user and the test would never end.
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    };
    auto& screen = f.open(std::move(parts));
    EXPECT_TRUE(screen.action("Sms Gönder")->isEnabled());
    ASSERT_TRUE(screen.run(StatementCommand::Sms));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.state.smsAmount, 60.0);
}

// Looks only at the three bytes that begin a JPEG file, not at the picture. A file that is
// missing, unreadable or shorter than three bytes gives false.
bool isJpeg(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(3) == QByteArray("\xFF\xD8\xFF", 3);
}

TEST(StatementScreen, MailHandsEachPrintToXdgEmail) {
    // The blanks matter, because the arguments are compared exactly: each body starts with one
    // since it is joined directly to the club's title, and the subject of the warning letter ends
    // with one.
    const std::tuple<StatementCommand, const char*, const char*, const char*> cases[] = {
        {StatementCommand::MailAccount, "Cari Hesap Ekstresi", " Cari Hesap Ekstreniz Ektedir. Bilginize",
         "CariHesap_1.jpg"},
        {StatementCommand::MailWarning, "İhtar İkaz Yazısı ", " İhtar İkaz Yazınız Ektedir. Bilginize",
         "IHTARIKAZ_1.jpg"},
        {StatementCommand::MailPaymentPlan, "Ödeme Planı Listeniz", " Ödeme Planı Listeniz Ektedir. Bilginize",
         "odeme_1.jpg"},
    };
    test::StatementFixture f;
    auto& screen = f.open();
    for (const auto& [command, subject, body, file] : cases) {
        SCOPED_TRACE(subject);
        // A new recorder for each command, so the arguments read below cannot be left over from
        // the command before. The whole list is compared, with the recipient's address as the last
        // argument, after the options.
        test::RecordingXdgEmail xdg;
        f.dialogs.clear();
        ASSERT_TRUE(screen.run(command)) << f.dialogs.last().text.toStdString();
        const QString page = QDir(f.dataDir()).filePath(QString::fromUtf8(file));
        EXPECT_EQ(xdg.arguments(),
                  QStringList({"--utf8", "--subject", QString::fromUtf8(subject), "--body",
                               test::kClubTitle + QString::fromUtf8(body), "--attach", page, test::kMemberAddress}));
        EXPECT_TRUE(isJpeg(page)) << page.toStdString();
        EXPECT_EQ(f.dialogs.messages().size(), 0);
    }
}

// Each failure has its own block, so its PATH override or recorder is destroyed before the next
// case starts. All three share one screen, which must stay usable after a failed mail.
TEST(StatementScreen, MailFailureIsToldAndNothingElseHappens) {
    test::StatementFixture f;
    auto& screen = f.open();
    {
        // No xdg-email on PATH.
        QTemporaryDir empty;
        // The temporary folder is declared before the override and therefore outlives it: the
        // override is destroyed first, the folder after it.
        test::PathOverride path(empty.path());
        f.dialogs.clear();
        EXPECT_FALSE(screen.run(StatementCommand::MailAccount));
        EXPECT_EQ(f.dialogs.texts(DialogKind::Warning), QStringList({kMailProgramMissing}));
    }
    {
        // xdg-email finds no mail program (exit code 3): its words follow the message.
        test::RecordingXdgEmail xdg(3);
        f.dialogs.clear();
        EXPECT_FALSE(screen.run(StatementCommand::MailWarning));
        ASSERT_EQ(f.dialogs.count(DialogKind::Warning), 1);
        EXPECT_TRUE(f.dialogs.last().text.startsWith("E-posta programı açılamadı"))
            << f.dialogs.last().text.toStdString();
        EXPECT_TRUE(f.dialogs.last().text.contains("no method available"));
    }
    {
        // An address that xdg-email would read as an option is never handed over.
        exec(f.main(), "UPDATE KART SET E_MAIL = '--attach=/etc/passwd' WHERE SIRA = ?", {kStatementMember});
        // The recorder is installed although no call is expected; without it wasRun() could not
        // tell a refused address from a missing program. The address was changed after the screen
        // was opened, so the command has to read it from the database when it runs.
        test::RecordingXdgEmail xdg;
        f.dialogs.clear();
        EXPECT_FALSE(screen.run(StatementCommand::MailAccount));
        EXPECT_FALSE(xdg.wasRun());
        EXPECT_EQ(f.dialogs.texts(DialogKind::Warning),
                  QStringList({"E-posta adresi geçersiz: \"--attach=/etc/passwd\""}));
    }
    // None of the failures touched the statement: the two lines built on opening are still there.
    EXPECT_EQ(f.lines(kStatementMember), 2);
}

TEST(StatementScreen, MailOfALongerEarlierExportLeavesOnlyThisPrintsPages) {
    test::StatementFixture f;
    auto& screen = f.open();
    // Pages of an earlier, longer statement.
    for (const char* name : {"CariHesap_2.jpg", "CariHesap_3.jpg"}) {
        // The file object goes out of scope at the end of each pass, which writes and closes the
        // file before the mail command has to deal with it.
        QFile old(QDir(f.dataDir()).filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    test::RecordingXdgEmail xdg;
    ASSERT_TRUE(screen.run(StatementCommand::MailAccount));
    // The statement of two lines fits on one page, so only CariHesap_1.jpg may be attached. Pages
    // 2 and 3 must be neither attached nor left in the folder, where they would look like part of
    // this statement.
    EXPECT_EQ(xdg.arguments().count("--attach"), 1);
    EXPECT_FALSE(QFile::exists(QDir(f.dataDir()).filePath("CariHesap_2.jpg")));
    EXPECT_FALSE(QFile::exists(QDir(f.dataDir()).filePath("CariHesap_3.jpg")));
}

}  // namespace
