// "Üye Kayıt Ekranı" driven as an operator would (offscreen): the new
// member, saving, the refusal, the entry-day figures, the status list and
// its search, the pass rights, the photograph and the ID card.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "members/screens/memberscreen.h"
#include "reports/export.h"
#include "tests/members/memberfixture.h"
#include "tests/shell/screentyping.h"
#include "ui/datefield.h"
#include "ui/grid.h"

namespace veltran::test {
namespace {

using members::MemberCommand;
using members::MemberLink;
using members::MemberScreen;
using members::StatusChoice;

// Opens member screens on the fixture's database with links the test can fill. The links are
// handed over in open(), so a test sets its own before calling it. The viewer holds this, so the
// fixture must not be moved.
struct ScreenFixture : MemberFixture {
    members::MemberLinks links;
    QList<reports::RenderedReport> shown;  // what the preview would have shown

    ScreenFixture() {
        links.viewer = [this](const reports::RenderedReport& report, QWidget*) { shown << report; };
    }

    // A test keeps the returned screen in a variable declared after the fixture, so the screen is
    // destroyed before the database and dialogs it uses. The inner call needs its full name
    // because this method hides the free function of the same name.
    std::unique_ptr<MemberScreen> open() {
        auto screen = std::make_unique<MemberScreen>(db.database(), settings, state, dialogs, clock, links);
        veltran::test::open(*screen);
        return screen;
    }
};

QString cell(const ui::QueryGrid* grid, int row, const QString& field) { return grid->value(row, field).toString(); }

void typeDate(ui::DateField* field, const QString& text) { typeInto(field, text); }

// Supplies the four values a save demands. The default period contains the fixture's clock, 15
// March 2026, so the member comes out as "Aktif" unless a test changes a date afterwards.
void fillRequired(MemberScreen& screen, const QString& first = "ali", const QString& last = "kaya") {
    typeInto(screen.fields().firstName, first);
    typeInto(screen.fields().lastName, last);
    typeDate(screen.fields().startDate, "01.01.2026");
    typeDate(screen.fields().endDate, "31.12.2026");
}

TEST(MemberScreen, EmptyTableStartsANewMemberWithItsDefaults) {
    ScreenFixture f;
    // Has to be set before open(), because the new row takes its KOOPID from the run state as it
    // starts.
    f.state.companyKey = "4";
    auto screen = f.open();
    EXPECT_EQ(screen->windowTitle(), "Üye Kayıt Ekranı");
    EXPECT_EQ(screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(screen->fields().memberNo->text(), "1");
    EXPECT_TRUE(screen->fields().unlimited->isChecked());
    // Unlimited passage is on by default, and the weekday settings are locked while it is.
    EXPECT_FALSE(screen->fields().weekdayPanel->isEnabled());
    EXPECT_EQ(screen->fields().dayStarts.first()->text(), "09:00:00");
    EXPECT_EQ(screen->fields().dayEnds.last()->text(), "23:00:00");
    EXPECT_EQ(screen->fields().entryTime->text(), "09:00:00");

    typeInto(screen->fields().not1, "55");
    fillRequired(*screen, "ayşe", "yılmaz");
    EXPECT_EQ(screen->fields().firstName->text(), "AYŞE");  // capitals as typed
    EXPECT_EQ(screen->fields().heading->text(), "AYŞE YILMAZ");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(f.dialogs.last().text, "Üye Bilgileri Kayıt Edildi");

    // From here on the values are read from the table. Most of these were not typed, so they show
    // that the defaults reach the database and not just the widgets.
    EXPECT_EQ(f.column(1, "CARIKODU").toInt(), 1);
    EXPECT_EQ(f.column(1, "ISLEM").toString(), "NORMAL");
    EXPECT_EQ(f.column(1, "YAPIALANI").toString(), "100");
    EXPECT_EQ(f.column(1, "SINIRSIZ").toString(), "True");
    EXPECT_EQ(f.column(1, "KOOPID").toString(), "4");
    EXPECT_EQ(f.column(1, "GIRISSAATI").toTime(), QTime(9, 0));
    EXPECT_EQ(f.column(1, "CIKISSAATI").toTime(), QTime(23, 0));
    for (const QString day : {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"}) {
        EXPECT_EQ(f.column(1, day + "1").toString(), "09:00:00") << day.toStdString();
        EXPECT_EQ(f.column(1, day + "2").toString(), "23:00:00") << day.toStdString();
    }
    EXPECT_EQ(f.column(1, "DURUS").toString(), "Aktif");  // the dates contain today
    EXPECT_EQ(screen->records().currentKey(), 1);
}

// The list starts with active members, so a lone passive member leaves it empty and the screen
// begins a new row. The number is still taken from the whole table: 7 + 1 = 8, not 1.
TEST(MemberScreen, NoActiveMemberStartsANewOne) {
    ScreenFixture f;
    f.addMember(7, "ESKİ", "ÜYE", "Pasif");
    auto screen = f.open();
    EXPECT_EQ(screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(screen->fields().memberNo->text(), "8");
}

TEST(MemberScreen, SaveRefusedWithoutNamesOrDates) {
    ScreenFixture f;
    auto screen = f.open();
    // The surname and the end date are left out, so the save must be refused before anything is
    // inserted.
    typeInto(screen->fields().firstName, "ali");
    typeDate(screen->fields().startDate, "01.01.2026");
    EXPECT_FALSE(screen->save());
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_EQ(f.dialogs.last().text, "Lütfen  Adı, Soyadı, Başlangıç ve Bitiş Tarihi Alanını Boş Geçmeyiniz!");
    EXPECT_EQ(scalar(f.db.main(), "SELECT COUNT(*) FROM KART").toInt(), 0);
    EXPECT_EQ(screen->fields().firstName->text(), "ALİ");  // nothing typed is lost
}

TEST(MemberScreen, SavingKeepsTheColumnsNoScreenEdits) {
    ScreenFixture f;
    // Fills columns that the screen does not edit, to catch a save that blanks them. ISLEM and
    // YAPIALANI hold values other than the new-member defaults "NORMAL" and "100", so a save that
    // applied those defaults to an existing member would be noticed.
    f.addMember(3, "VELİ", "DEMİR", "Aktif",
                {{"ADRESI", "Eski adres"}, {"TEL1", "2120000"}, {"NOT2", "not iki"}, {"KAYDEDEN", "ADMIN"},
                 {"PARMAKIZINO", "9"}, {"OZEL_KODU1", "kod"}, {"BLKOOPKODU", 12.5}, {"KABULTARIHI", QDate(2020, 5, 6)},
                 {"ISLEM", "AKTARIM"}, {"YAPIALANI", "7"}});
    auto screen = f.open();
    ASSERT_EQ(screen->records().currentKey(), 3);
    // Thirteen digits are typed and the last three must be dropped.
    typeInto(screen->fields().mobile, "5321234567890");
    EXPECT_EQ(screen->fields().mobile->text(), "5321234567");  // ten characters at most
    typeInto(screen->fields().consultant, "ilker");
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(f.column(3, "EVCEP").toString(), "5321234567");
    // Capitals follow Turkish rules here too: i becomes İ, not I.
    EXPECT_EQ(f.column(3, "UNVANI").toString(), "İLKER");
    EXPECT_EQ(f.column(3, "ADRESI").toString(), "Eski adres");
    EXPECT_EQ(f.column(3, "TEL1").toString(), "2120000");
    EXPECT_EQ(f.column(3, "NOT2").toString(), "not iki");
    EXPECT_EQ(f.column(3, "KAYDEDEN").toString(), "ADMIN");
    EXPECT_EQ(f.column(3, "PARMAKIZINO").toString(), "9");
    EXPECT_EQ(f.column(3, "OZEL_KODU1").toString(), "kod");
    EXPECT_DOUBLE_EQ(f.column(3, "BLKOOPKODU").toDouble(), 12.5);
    EXPECT_EQ(f.column(3, "KABULTARIHI").toDate(), QDate(2020, 5, 6));
    EXPECT_EQ(f.column(3, "ISLEM").toString(), "AKTARIM");
    EXPECT_EQ(f.column(3, "YAPIALANI").toString(), "7");
}

TEST(MemberScreen, UsedAndRemainingDays) {
    ScreenFixture f;
    f.addMember(1, "A", "B", "Aktif", {{"FAX", "10"}, {"OZEL_KODU3", "Standart"}});
    f.addMember(2, "C", "D", "Aktif", {{"FAX", "10"}, {"OZEL_KODU3", "Aylık"}});
    int key = 1;
    // Each member gets 13 movements on 12 different days. The key runs on across both, so member 1
    // has the entries 1 to 13 and member 2 has 14 to 26.
    for (int member : {1, 2}) {
        for (int day = 1; day <= 12; ++day) f.addMovement(key++, member, QDate(2026, 2, day));
        f.addMovement(key++, member, QDate(2026, 2, 5));  // the same day again
    }
    auto screen = f.open();
    ASSERT_EQ(screen->records().currentKey(), 1);
    EXPECT_EQ(screen->fields().used->text(), "12");
    EXPECT_EQ(screen->fields().remaining->text(), "-2");
    EXPECT_EQ(screen->fields().statusBand->text(), "AKTİF ÜYE");
    // The movement list shows each entry, the repeated day included, while the used figure above
    // counts days; 13 and 12 are both right.
    EXPECT_EQ(screen->fields().movements->rowCount(), 13);
    // Entry 13 is dated 5 February, earlier than entry 12 of 12 February, so "newest" goes by the
    // entry number and not by the date.
    EXPECT_EQ(screen->fields().movements->value(0, "SIRAKOD").toInt(), 13);  // newest first
    click(*screen, ui::RecordCommand::Next);
    ASSERT_EQ(screen->records().currentKey(), 2);
    EXPECT_EQ(screen->fields().used->text(), "12");
    // The same 12 days and the same "10", but the monthly type has no remainder, so the field is
    // empty.
    EXPECT_EQ(screen->fields().remaining->text(), "");
}

TEST(MemberScreen, RightsThatAreNotAWholeNumberAreToldAndNothingStops) {
    ScreenFixture f;
    f.addMember(1, "A", "B", "Aktif", {{"FAX", "on"}});
    f.addMember(2, "C", "D", "Aktif", {{"FAX", "3"}});
    f.addMovement(1, 1, QDate(2026, 2, 1));
    auto screen = f.open();
    // Exactly one message: filling the screen must not report the same bad value twice.
    EXPECT_EQ(f.dialogs.count(DialogKind::Error), 1);
    EXPECT_TRUE(f.dialogs.texts(DialogKind::Error).first().contains("\"on\""));
    // The days can be counted without valid rights, so this figure is still shown and only the
    // remainder is left blank.
    EXPECT_EQ(screen->fields().used->text(), "1");
    EXPECT_EQ(screen->fields().remaining->text(), "");
    click(*screen, ui::RecordCommand::Next);
    EXPECT_EQ(screen->records().currentKey(), 2);
    // This member has no movements, and 3 - 0 gives 3; no entries must count as zero used days,
    // not as unknown.
    EXPECT_EQ(screen->fields().remaining->text(), "3");
}

TEST(MemberScreen, StatusChoiceAndTypedSurname) {
    ScreenFixture f;
    f.addMember(1, "AYŞE", "IŞIK", "Aktif");
    f.addMember(2, "MEHMET", "IŞIK", "Pasif");
    f.addMember(3, "CAN", "DEMİR", "Aktif");
    f.addMember(4, "ECE", "TAŞ", "");
    auto screen = f.open();
    const ui::QueryGrid* list = screen->fields().list;
    // Of the four members, 1 and 3 are active; the passive one and the one without a status are
    // left out at first.
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->footerText(1), "2");

    // A part of the surname is enough. The text is applied on top of the status choice, so MEHMET,
    // who has the same surname but is passive, stays out.
    typeInto(screen->fields().search, "ışı");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(cell(list, 0, "ADI"), "AYŞE");
    // The record commands move within the filtered list, so their count has to shrink together
    // with the grid.
    EXPECT_EQ(screen->records().count(), 1);
    EXPECT_EQ(screen->records().currentKey(), 1);

    choose(screen->fields().statusChoice, "Tüm Üyeler");
    EXPECT_EQ(screen->fields().search->text(), "");  // the choice clears the search
    EXPECT_EQ(list->rowCount(), 4);
    typeInto(screen->fields().search, "IŞIK");
    EXPECT_EQ(list->rowCount(), 2);
    screen->fields().search->clear();
    // clear() changes the text from the program, and Qt emits textEdited only for edits by the
    // user, so the signal is sent by hand to stand for the operator emptying the box.
    emit screen->fields().search->textEdited(QString());
    EXPECT_EQ(list->rowCount(), 2);  // emptying the box leaves the list

    choose(screen->fields().statusChoice, "Pasif Üyeler");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(cell(list, 0, "ADI"), "MEHMET");
    // The changed list brings a different member to the front, and the band has to follow it.
    EXPECT_EQ(screen->fields().statusBand->text(), "PASİF ÜYE");
}

TEST(MemberScreen, NewMemberOutsideTheChosenStatusIsShownAfterSaving) {
    ScreenFixture f;
    f.addMember(1, "AYŞE", "IŞIK", "Aktif");
    auto screen = f.open();
    click(*screen, ui::RecordCommand::New);
    fillRequired(*screen, "eski", "üye");
    // Typed over the end date that fillRequired() entered; 31 January lies before the clock's 15
    // March, so the save gives the status "Pasif".
    typeDate(screen->fields().endDate, "31.01.2026");  // ended before today
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(f.column(2, "DURUS").toString(), "Pasif");
    // The list was limited to active members and would not contain the saved row. The choice
    // therefore widens to all, so that the member just entered stays on the screen.
    EXPECT_EQ(screen->statusChoice(), StatusChoice::All);
    EXPECT_EQ(screen->records().currentKey(), 2);
    EXPECT_EQ(screen->fields().heading->text(), "ESKİ ÜYE");
}

TEST(MemberScreen, UnlimitedPassageAndPassPlan) {
    ScreenFixture f;
    // Starts with limited passage and Tuesday allowed. The flags are indexed from Monday, so 1 is
    // SALI and 6 is PAZAR.
    f.addMember(1, "A", "B", "Aktif", {{"SINIRSIZ", "False"}, {"SALI", "True"}});
    // Stands for the plan lookup: it returns the columns to take over, keyed by name. It has to be
    // in place before the screen is opened.
    f.links.passPlan = [](const QSqlDatabase&, const QString& plan) {
        return QVariantMap{{"SINIRSIZ", "False"}, {"GIRISSAATI", QTime(7, 0)}, {"PAZAR", "True"},
                           {"PAZAR1", "10:00:00"}, {"DERSPLANIGRUP", plan}};
    };
    auto screen = f.open();
    const auto& fields = screen->fields();
    EXPECT_TRUE(fields.weekdayPanel->isEnabled());
    EXPECT_TRUE(fields.dayFlags.at(1)->isChecked());
    // Switching to unlimited clears the day flags as well as locking the panel. Switching back
    // unlocks it, but Tuesday does not return, and the save below stores it as "False".
    fields.unlimited->click();
    EXPECT_FALSE(fields.weekdayPanel->isEnabled());
    EXPECT_FALSE(fields.dayFlags.at(1)->isChecked());
    fields.unlimited->click();
    EXPECT_TRUE(fields.weekdayPanel->isEnabled());

    // The plan fills the fields first; the table changes with the save that follows.
    ASSERT_TRUE(screen->applyPassPlan("SABAH"));
    EXPECT_EQ(fields.entryTime->text(), "07:00:00");
    EXPECT_TRUE(fields.dayFlags.at(6)->isChecked());
    ASSERT_TRUE(screen->save());
    EXPECT_EQ(f.column(1, "SALI").toString(), "False");
    EXPECT_EQ(f.column(1, "PAZAR").toString(), "True");
    EXPECT_EQ(f.column(1, "PAZAR1").toString(), "10:00:00");
    EXPECT_EQ(f.column(1, "GIRISSAATI").toTime(), QTime(7, 0));
    EXPECT_EQ(f.column(1, "DERSPLANIGRUP").toString(), "SABAH");
}

TEST(MemberScreen, PhotographFoundStoredAndRefused) {
    ScreenFixture f;
    // The blank in the number is dropped for the file name, so "12 34" belongs to 1234.jpg.
    f.addMember(1, "A", "B", "Aktif", {{"NOT1", "12 34"}});
    f.addMember(2, "C", "D", "Aktif");
    QDir().mkpath(f.photoFolder());
    // The file must be there before open(), because the screen looks for the photograph when it
    // shows the first member.
    QImage(30, 40, QImage::Format_RGB32).save(QDir(f.photoFolder()).filePath("1234.jpg"), "JPG");
    auto screen = f.open();
    EXPECT_FALSE(screen->fields().photo->pixmap().isNull());
    EXPECT_TRUE(screen->fields().photo->property("photoPath").toString().endsWith("FOTOGRAFLAR/1234.jpg"));

    // A new one from a file replaces it (after the question).
    f.dialogs.answerOpenFile(f.writePicture("yeni.png", QColor(250, 0, 0)));
    // Two answers are needed in this step: the file to take, and the consent to replace the
    // existing photograph.
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen->runCommand(MemberCommand::PhotoFromFile));
    // The file on disk is read, not the label. The limit of 200 against a red of 250 leaves room
    // for JPEG losses.
    EXPECT_GT(qRed(QImage(QDir(f.photoFolder()).filePath("1234.jpg")).pixel(5, 5)), 200);

    // From the clipboard.
    QImage copied(20, 20, QImage::Format_RGB32);
    copied.fill(QColor(0, 0, 250));
    QGuiApplication::clipboard()->setImage(copied);
    // A photograph exists again after the previous step, so the replacement is confirmed once
    // more.
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen->runCommand(MemberCommand::PhotoFromClipboard));
    EXPECT_GT(qBlue(QImage(QDir(f.photoFolder()).filePath("1234.jpg")).pixel(5, 5)), 200);

    // A member without NOT1 is told why.
    click(*screen, ui::RecordCommand::Next);
    ASSERT_EQ(screen->records().currentKey(), 2);
    EXPECT_TRUE(screen->fields().photo->pixmap().isNull());
    // Drops the earlier messages, so that last() can only be the refusal for this member.
    f.dialogs.clear();
    EXPECT_FALSE(screen->runCommand(MemberCommand::PhotoFromFile));
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Warning);
    EXPECT_TRUE(f.dialogs.last().text.contains("Par/K. No"));
    EXPECT_TRUE(f.dialogs.allAnswersUsed());
}

TEST(MemberScreen, PhotographFromTheSaneTestScanner) {
    // Declared before the fixture and the screen so that the scanner configuration folder outlives
    // both.
    QTemporaryDir config;
    useSaneTestBackend(config);
    ScreenFixture f;
    f.addMember(1, "A", "B", "Aktif", {{"NOT1", "77"}});
    auto screen = f.open();
    EXPECT_TRUE(screen->fields().photo->pixmap().isNull());
    // No question is answered here because member 77 has no photograph to replace; removing it
    // further down does ask.
    ASSERT_TRUE(screen->runCommand(MemberCommand::PhotoFromScanner)) << f.dialogs.last().text.toStdString();
    const QImage stored(QDir(f.photoFolder()).filePath("77.jpg"));
    EXPECT_FALSE(stored.isNull());
    EXPECT_FALSE(screen->fields().photo->pixmap().isNull());
    f.dialogs.answerQuestion(true);
    ASSERT_TRUE(screen->runCommand(MemberCommand::RemovePhoto));
    EXPECT_FALSE(QFile::exists(QDir(f.photoFolder()).filePath("77.jpg")));
    EXPECT_TRUE(screen->fields().photo->pixmap().isNull());
}

TEST(MemberScreen, IdCardOfAMemberWithAPhotograph) {
    ScreenFixture f;
    exec(f.db.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'DENİZ SPOR')");
    f.addMember(1, "ŞEVAL", "GÜNDÜZ", "Aktif", {{"NOT1", "12 34"}});
    QDir().mkpath(f.photoFolder());
    QImage face(60, 80, QImage::Format_RGB32);
    face.fill(QColor(0, 200, 0));
    face.save(QDir(f.photoFolder()).filePath("1234.jpg"), "JPG");
    auto screen = f.open();
    ASSERT_TRUE(screen->runCommand(MemberCommand::MemberCard));
    ASSERT_EQ(f.shown.size(), 1);
    const reports::RenderedReport& card = f.shown.first();
    bool photo = false;
    // The point (30, 40) is the middle of the 60 by 80 picture; its green of 200 has to stay above
    // 150 after the way through JPEG and the layout.
    for (const reports::PageItem& item : card.pages.first().items)
        photo = photo || (item.kind == reports::PageItem::Kind::Image && qGreen(item.image.pixel(30, 40)) > 150);
    EXPECT_TRUE(photo);
    const QString pdf = QDir(f.dataDir()).filePath("kart.pdf");
    ASSERT_TRUE(reports::exportPdf(card, pdf));
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("ŞEVAL GÜNDÜZ"));

    // The designer command opens on the card's layout file.
    QString designed;
    // The designer is linked after the first screen was built, so a second screen is opened to
    // receive it. The lambda records the layout path and opens nothing.
    f.links.designer = [&](const reports::ReportJob& job, const reports::ReportContext&, QWidget*) {
        designed = job.layoutPath;
    };
    auto second = f.open();
    ASSERT_TRUE(second->runCommand(MemberCommand::DesignVisitorCard));
    EXPECT_EQ(designed, "Kimlik Kartları/ZYDIZAYN.frf");
}

TEST(MemberScreen, CommandsLightUpWithTheirScreens) {
    ScreenFixture f;
    f.addMember(6, "A", "B", "Aktif", {{"EVCEP", "5550001122"}});
    int opened = 0;
    // The dialog would wait for an operator. The zero timer fires once its event loop runs and
    // accepts it, so the command returns by itself.
    f.links.screens[MemberLink::SingleSms] = [&](QWidget* parent) {
        ++opened;
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    };
    f.links.screens[MemberLink::Payments] = [&](QWidget* parent) {
        ++opened;
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    };
    auto screen = f.open();
    // None of these has a screen linked in this test, so each must be greyed out; the two linked
    // above are the contrast.
    for (MemberCommand id : {MemberCommand::Family, MemberCommand::Guests, MemberCommand::Debts,
                             MemberCommand::Nutrition, MemberCommand::Accrual, MemberCommand::MovementReport,
                             MemberCommand::DefineCard, MemberCommand::RemoveCard, MemberCommand::CopyFingerprints})
        EXPECT_FALSE(screen->command(id)->isEnabled());
    EXPECT_TRUE(screen->command(MemberCommand::SingleSms)->isEnabled());
    ASSERT_TRUE(screen->runCommand(MemberCommand::SingleSms));
    // The called screen gets its data through the run state: the phone comes from EVCEP, and the
    // payments command below leaves the member's key there as text.
    EXPECT_EQ(f.state.smsPhone, "5550001122");
    EXPECT_EQ(f.state.smsFirstName, "A");
    ASSERT_TRUE(screen->runCommand(MemberCommand::Payments));
    EXPECT_EQ(f.state.selectedMemberKey, "6");
    EXPECT_EQ(opened, 2);
    // Calling a disabled command directly must fail as well, since runCommand() can be reached
    // without the button.
    EXPECT_FALSE(screen->runCommand(MemberCommand::Guests));
}

TEST(MemberScreen, DeleteLeavesTheMovements) {
    ScreenFixture f;
    f.addMember(1, "A", "B", "Aktif");
    f.addMember(2, "C", "D", "Aktif");
    f.addMovement(1, 1, QDate(2026, 3, 1));
    auto screen = f.open();
    f.dialogs.answerQuestion(true);
    click(*screen, ui::RecordCommand::Remove);
    EXPECT_EQ(f.dialogs.texts(DialogKind::Question).last(), "Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");
    // A query without a row gives an invalid value, which is how the missing member is recognised.
    EXPECT_FALSE(f.column(1, "SIRA").isValid());
    // The member number is stored as text in ISLEM, hence the quotes. The movement stays although
    // its member is gone.
    EXPECT_EQ(scalar(f.db.main(), "SELECT COUNT(*) FROM ISLEM WHERE ILGILIKISIKOD = '1'").toInt(), 1);
    // After the delete the next member in the list becomes the current one.
    EXPECT_EQ(screen->records().currentKey(), 2);
}

}  // namespace
}  // namespace veltran::test
