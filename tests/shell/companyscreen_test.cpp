/*
 * Drives the company screen as a user would, by typing, clicking and answering dialogs, and then
 * compares the boxes, the recorded dialogs and the KOOPERATIF rows. CompanyScreenTest bundles the
 * database fixture, the scripted dialogs and the screen. A test first adds the clubs it needs and
 * then opens the screen, and it queues a dialog answer before the click that asks for it. Edits
 * stay in the boxes until Save or New writes them, so several tests look at the column both before
 * and after that step.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <memory>

#include "data/sql.h"
#include "shell/screens/companyscreen.h"
#include "tests/shell/screentyping.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/scripteddialogs.h"
#include "ui/datefield.h"

using namespace veltran;
using shell::CompanyScreen;
using test::DialogKind;
using ui::RecordCommand;

namespace {

const QString kNewDatabase = QString::fromUtf8(shell::kNewDatabaseMessage);

// The member order matters: the screen is built from the fixture and the dialogs, and being
// declared last it is destroyed first, while both still exist.
struct CompanyScreenTest {
    test::ShellFixture f;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<CompanyScreen> screen;

    // Kept apart from construction so that a test can add clubs beforehand; an empty table makes
    // the screen start in insert state instead.
    void openScreen() {
        screen = std::make_unique<CompanyScreen>(f.db.database(), f.settings, f.state, dialogs);
        test::open(*screen);
    }
    const CompanyScreen::Fields& w() const { return screen->fields(); }
    void click(RecordCommand command) { test::click(*screen, command); }
    // Makes the page that holds the box current, since a box on another page is not visible for
    // typing. A box outside the pages leaves the current page as it is.
    void showTabOf(QWidget* box) const {
        for (int i = 0; i < w().tabs->count(); ++i) {
            if (w().tabs->widget(i)->isAncestorOf(box)) w().tabs->setCurrentIndex(i);
        }
    }
    // The column name is placed in the SQL text because a name cannot be bound as a parameter; the
    // key is bound as a double. A club without a row gives a null value, which the delete test
    // relies on.
    QVariant column(int key, const QString& name) const {
        return scalar(f.db.main(), QString("SELECT %1 FROM KOOPERATIF WHERE BLGLKODU = ?").arg(name),
                      {static_cast<double>(key)});
    }
    QString file(int key) const { return f.db.folder() + QString("/Maviko%1.GDB").arg(key); }
};

// Gives the tables that a new club's copy empties one row apiece, so that the emptying can be
// observed.
void fillClubData(const QSqlDatabase& db) {
    exec(db, "INSERT INTO KART (SIRA, ADI) VALUES (1, ?)", {"Ali"});
    exec(db, "INSERT INTO BORC (SIRA, TUTAR) VALUES (1, 100)");
    exec(db, "INSERT INTO ODEME (SIRA, TUTAR) VALUES (1, 50)");
    exec(db, "INSERT INTO BANKAHAREKET (SIRA) VALUES (1)");
}

}  // namespace

TEST(CompanyScreen, EmptyTableStartsClubOneWithoutADatabaseFile) {
    CompanyScreenTest t;
    t.openScreen();
    EXPECT_EQ(t.screen->windowTitle(), "Veltran Kurum / Firma Tanımı");
    EXPECT_EQ(test::commandCaptions(*t.screen),
              (QStringList{"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil",
                           "Çıkış"}));
    QStringList tabs;
    for (int i = 0; i < t.w().tabs->count(); ++i) tabs << t.w().tabs->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Kurum / Firma Genel Tanımı", "Yönetici Bilgileri Tanımı", "Diğer Tanımlar",
                                 "E-Mail Tanımları", "Web Adresi"}));
    EXPECT_EQ(t.w().tabs->currentIndex(), 0);
    // The box has to sit directly inside the titled group; with another parent the cast gives null
    // and the test stops.
    auto* group = qobject_cast<QGroupBox*>(t.w().name->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "İşletme Bilgileri");

    // With no club in the table the screen offers a new record with key 1, and the key box cannot
    // be edited.
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.w().key->text(), "1");
    EXPECT_TRUE(t.w().key->isReadOnly());

    test::typeInto(t.w().name, "Mavi Spor");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Bilgileri Kayıt Edildi"});
    EXPECT_EQ(t.column(1, "UNVANI").toString(), "Mavi Spor");
    EXPECT_EQ(t.column(1, "FAIZTIPI").toString(), "Aylık");
    // Saving the first club here leaves ODA null, unlike createFirstClub of the service, which
    // stores a path there. Neither of them creates the file.
    EXPECT_TRUE(t.column(1, "ODA").isNull());
    EXPECT_FALSE(QFileInfo::exists(t.file(1)));
    EXPECT_EQ(t.w().key->text(), "1");
}

TEST(CompanyScreen, BoxesReachTheirColumns) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.f.addClub(2, "İkinci");
    t.openScreen();
    // The edits go to the second club, so a save that reached the wrong row would show up in the
    // check on club 1 below.
    t.click(RecordCommand::Last);
    EXPECT_EQ(t.w().key->text(), "2") << "BLGLKODU is shown as a whole number";

    // Pairs a box with the column it writes. The column name can mislead: the mail password is
    // kept in FAX and the database file in ODA.
    const struct {
        QLineEdit* box;
        const char* column;
        QString text;
    } cases[] = {
        {t.w().name, "UNVANI", "Yeşil Vadi Spor"},
        {t.w().taxOffice, shell::kTaxOfficeColumn, "Kadıköy"},
        {t.w().taxNumber, "VERGINO", "1234567890"},
        {t.w().address, "ADRESI", "Çiçek Sok. 5"},
        {t.w().managerName, "ADI_SOYADI", "Şule Işık"},
        {t.w().managerId, "TCKIMLIK", "12345678901"},
        {t.w().databaseFile, "ODA", "/srv/Zentira/Maviko2.GDB"},
        {t.w().mailUser, "EMAIL", "kulup@ornek.com"},
        {t.w().mailPassword, "FAX", "gizli"},
        {t.w().webAddress, "WEBADRES", "http://ornek.com/giris"},
    };
    // The boxes are filled before a single save, so a box that wrote into another one's column
    // would spoil a value checked afterwards.
    for (const auto& c : cases) {
        t.showTabOf(c.box);
        test::typeInto(c.box, c.text);
    }
    t.showTabOf(t.w().birthDate);
    test::typeInto(t.w().birthDate, "07.03.1980");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Warning), QStringList{});
    for (const auto& c : cases) EXPECT_EQ(t.column(2, c.column).toString(), c.text) << c.column;
    // The day comes before the month: "07.03" is 7 March, not 3 July.
    EXPECT_EQ(t.column(2, "DOGTAR").toDate(), QDate(1980, 3, 7));
    // The tax office name goes to the column named by kTaxOfficeColumn, and VERGIDAIRE has to stay
    // null.
    EXPECT_TRUE(t.column(2, "VERGIDAIRE").isNull());
    EXPECT_EQ(t.column(1, "UNVANI").toString(), "Birinci");

    // A tax office name longer than its column is refused with a message and stays typed.
    t.showTabOf(t.w().taxOffice);
    // One character more than the column holds is enough for the refusal.
    test::typeInto(t.w().taxOffice, QString(shell::kTaxOfficeMaxLength + 1, 'k'));
    t.click(RecordCommand::Save);
    ASSERT_EQ(t.dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(t.dialogs.texts(DialogKind::Warning)[0].contains("Vergi Dairesi"));
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Edit);
    // The text is neither cut nor discarded, and the record stays in edit state, so the user can
    // shorten it; the column keeps the earlier "Kadıköy".
    EXPECT_EQ(t.w().taxOffice->text().size(), shell::kTaxOfficeMaxLength + 1);
    EXPECT_EQ(t.column(2, shell::kTaxOfficeColumn).toString(), "Kadıköy");
}

TEST(CompanyScreen, EnterMovesToTheNextBox) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.openScreen();
    t.screen->activateWindow();
    // Qt reports a focus widget only for the active window, so the focus check would be
    // meaningless before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.screen.get()));
    t.w().name->setFocus();
    QTest::keyClick(t.w().name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.w().taxOffice);
}

// "Telefon" and "Yedek Alma Yolu" are both TEL, "Doğum Yeri" and "Gönderilecek
// Adres 1" both DOGYER: the box typed last is what is stored, and the other box
// shows it at once.
TEST(CompanyScreen, TwoBoxesOfOneColumnHoldWhatWasTypedLast) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.openScreen();
    const struct {
        QLineEdit* first;
        QLineEdit* second;
        const char* column;
    } pairs[] = {
        {t.w().phone, t.w().backupFolder, "TEL"},
        {t.w().birthPlace, t.w().mailAddress, "DOGYER"},
    };
    for (const auto& p : pairs) {
        t.showTabOf(p.first);
        test::typeInto(p.first, "0216 555 44 33");
        // The second box follows while typing, before anything is saved.
        EXPECT_EQ(p.second->text(), "0216 555 44 33") << p.column;
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.column(1, p.column).toString(), "0216 555 44 33") << p.column;

        // "ilk" is typed into the first box and then replaced through the second without a save
        // between them. The stored value has to be "/yedek/klasör", whichever box the screen
        // writes first.
        test::typeInto(p.first, "ilk");
        t.showTabOf(p.second);
        test::typeInto(p.second, "/yedek/klasör");
        EXPECT_EQ(p.first->text(), "/yedek/klasör") << p.column;
        t.click(RecordCommand::Save);
        EXPECT_EQ(t.column(1, p.column).toString(), "/yedek/klasör") << p.column;
        EXPECT_EQ(p.first->text(), "/yedek/klasör");
        EXPECT_EQ(p.second->text(), "/yedek/klasör");
    }
    // Sharing a column is normal use here, so it must cause neither a warning nor an error.
    EXPECT_EQ(t.dialogs.count(DialogKind::Warning) + t.dialogs.count(DialogKind::Error), 0);
}

// TEL1 is both the unlabelled "Online"/"Ofline" choice and the switch "Borcu
// Olana Turnikeyi Açma".
TEST(CompanyScreen, OnlineChoiceAndDebtSwitchShareTel1) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.openScreen();
    QComboBox* choice = t.w().onlineChoice;
    QCheckBox* debt = t.w().refuseDebtors;
    EXPECT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(0), "Online");
    EXPECT_EQ(choice->itemText(1), "Ofline");
    // The empty third entry is what the choice shows when TEL1 holds neither "Online" nor
    // "Ofline".
    EXPECT_EQ(choice->itemText(2), "");

    test::choose(choice, "Online");
    // Ticking the switch changes the shared value from "Online" to "True". The choice has no entry
    // for that, so it falls back to the empty one.
    debt->click();
    EXPECT_EQ(choice->currentText(), "") << "the choice follows the switch";
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.column(1, "TEL1").toString(), "True");
    EXPECT_TRUE(debt->isChecked());

    test::choose(choice, "Ofline");
    EXPECT_FALSE(debt->isChecked()) << "the switch follows the choice";
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.column(1, "TEL1").toString(), "Ofline");

    // The opposite order to the first round: the switch is ticked first and "Online" chosen after
    // it, so the choice wins and the tick disappears.
    debt->click();
    test::choose(choice, "Online");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.column(1, "TEL1").toString(), "Online");
    EXPECT_FALSE(debt->isChecked());
    EXPECT_EQ(choice->currentText(), "Online");
}

TEST(CompanyScreen, SwitchesAreStoredAsTrueAndFalse) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.openScreen();
    using Box = QCheckBox* CompanyScreen::Fields::*;
    // Uses pointers to members instead of widget pointers, because the screen is destroyed and
    // rebuilt halfway through; t.w().*s.box then finds the box of the new screen.
    const struct {
        Box box;
        const char* column;
        QString caption;
    } switches[] = {
        {&CompanyScreen::Fields::creditOncePerDay, "TEL3", "Bir Günde Kontör 1 Defa Düş"},
        {&CompanyScreen::Fields::oneEntryPerDay, "TEL2", "Bir üye günde yanlızca 1 defa girebilsin"},
        {&CompanyScreen::Fields::noGateTrigger, "CEP", "Cihazı Tetiklemeyi Devre Dışı Bırak"},
        {&CompanyScreen::Fields::refuseDebtors, "TEL1", "Borcu Olana Turnikeyi Açma"},
        {&CompanyScreen::Fields::webTransfer, "WEBEKLE", "Web e Veriler Aktarılsın"},
    };
    for (const auto& s : switches) {
        EXPECT_EQ((t.w().*s.box)->text(), s.caption);
        (t.w().*s.box)->click();
    }
    t.w().active->click();
    t.click(RecordCommand::Save);
    for (const auto& s : switches) EXPECT_EQ(t.column(1, s.column).toString(), "True") << s.column;
    // This switch is stored as a number, while the ones in the table are stored as the texts
    // "True" and "False".
    EXPECT_EQ(t.column(1, "AKTIF").toInt(), 1);

    // Shown again from the database when the screen opens anew.
    t.screen.reset();
    // The old screen was released first. Otherwise the assignment in openScreen would build the
    // new one while the old one still existed.
    t.openScreen();
    for (const auto& s : switches) EXPECT_TRUE((t.w().*s.box)->isChecked()) << s.column;
    EXPECT_TRUE(t.w().active->isChecked());
    // A second click clears the switches; the columns must then hold the text "False", not null.
    for (const auto& s : switches) (t.w().*s.box)->click();
    t.click(RecordCommand::Save);
    for (const auto& s : switches) EXPECT_EQ(t.column(1, s.column).toString(), "False") << s.column;
}

TEST(CompanyScreen, LogoIsAddedFromAPictureFileAndRemoved) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.openScreen();
    // The two pictures differ in format and size, so the size read back tells which one was
    // stored.
    const QString jpeg = test::writePicture(t.f.db.folder() + "/logo.jpg", "JPG", QSize(12, 9));
    const QString bitmap = test::writePicture(t.f.db.folder() + "/logo.bmp", "BMP", QSize(5, 4));

    // The answer is queued before the click, since the click opens the file dialog and takes the
    // answer at once.
    t.dialogs.answerOpenFile(jpeg);
    QTest::mouseClick(t.w().addLogo, Qt::LeftButton);
    ASSERT_EQ(t.dialogs.count(DialogKind::OpenFile), 1);
    EXPECT_EQ(t.dialogs.last().title, "Resim Seç");
    EXPECT_EQ(t.dialogs.last().text, shell::kLogoFilter);
    EXPECT_TRUE(t.dialogs.last().text.contains("*.jpg"));
    EXPECT_TRUE(t.dialogs.last().text.contains("*.bmp"));
    EXPECT_FALSE(t.w().logo->pixmap().isNull());
    EXPECT_TRUE(t.column(1, "LOGO").isNull()) << "stored by the next save";

    t.click(RecordCommand::Save);
    const QVariant stored = t.column(1, "LOGO");
    // "BM" is the signature at the start of a bitmap file. The size check after it shows that the
    // conversion kept the 12 by 9 picture.
    EXPECT_TRUE(stored.toByteArray().startsWith("BM")) << "a JPEG becomes a bitmap";
    EXPECT_EQ(test::imageOf(stored).size(), QSize(12, 9));

    t.dialogs.answerOpenFile(bitmap);
    QTest::mouseClick(t.w().addLogo, Qt::LeftButton);
    t.click(RecordCommand::Save);
    EXPECT_EQ(test::imageOf(t.column(1, "LOGO")).size(), QSize(5, 4));

    // Removal works like adding: the label is cleared at once and the column becomes null with the
    // next save.
    QTest::mouseClick(t.w().removeLogo, Qt::LeftButton);
    EXPECT_TRUE(t.w().logo->pixmap().isNull());
    t.click(RecordCommand::Save);
    EXPECT_TRUE(t.column(1, "LOGO").isNull());
    EXPECT_TRUE(t.dialogs.allAnswersUsed());
}

// With clubs 1 and 2, "Yeni Kayıt" makes club 3 with the new-club values and
// an emptied copy of the club database as Maviko3.GDB, and shows it for typing.
TEST(CompanyScreen, NewClubGetsItsDatabaseFileAndIsShownForTyping) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.f.addClub(2, "İkinci");
    fillClubData(t.f.db.main());
    t.openScreen();
    // Left unsaved on purpose: New has to write this name to club 1 before it moves on to the new
    // club.
    test::typeInto(t.w().name, "Birinci Kulüp");
    // Leaves the first page so that the later check for page 0 proves that New switched back to
    // it.
    t.w().tabs->setCurrentIndex(2);

    t.screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.screen.get()));
    t.click(RecordCommand::New);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{kNewDatabase});
    EXPECT_EQ(QApplication::focusWidget(), t.w().name) << "the new club is ready for typing its name";
    EXPECT_EQ(t.dialogs.count(DialogKind::Error), 0) << t.dialogs.last().text.toStdString();
    EXPECT_EQ(t.column(1, "UNVANI").toString(), "Birinci Kulüp") << "what was typed is saved first";

    EXPECT_EQ(t.screen->records().currentKey(), 3);
    EXPECT_EQ(t.w().key->text(), "3");
    EXPECT_EQ(t.w().databaseFile->text(), t.file(3));
    EXPECT_EQ(t.w().tabs->currentIndex(), 0);
    EXPECT_EQ(t.column(3, "ODA").toString(), t.file(3));
    EXPECT_EQ(t.column(3, "FAIZTIPI").toString(), "Aylık");
    EXPECT_DOUBLE_EQ(t.column(3, "FAIZORANI").toDouble(), 5.0);
    EXPECT_EQ(t.column(3, "OPSIYONGUN").toInt(), 0);
    ASSERT_TRUE(QFileInfo::exists(t.file(3)));
    {
        Database copy;
        copy.open(DatabaseLocation::parse(t.file(3)), test::testCredentials());
        for (const char* table : {"KART", "BORC", "ODEME", "BANKAHAREKET"})
            EXPECT_EQ(test::countRows(copy.main(), table), 0) << table;
    }
    // The emptying touches the copy; the club database keeps its member row.
    EXPECT_EQ(test::countRows(t.f.db.main(), "KART"), 1);

    test::typeInto(t.w().name, "Üçüncü Kulüp");
    // This save updates the row that New already made, so the table still has three clubs and not
    // four.
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.column(3, "UNVANI").toString(), "Üçüncü Kulüp");
    EXPECT_EQ(test::countRows(t.f.db.main(), "KOOPERATIF"), 3);
}

// Deleting club 3 keeps its database file; adding a club again gives key 3,
// and the file from before is neither overwritten nor emptied.
TEST(CompanyScreen, DeleteAsksAndKeepsTheFileWhichANewClubThreeLeavesAlone) {
    CompanyScreenTest t;
    t.f.addClub(1, "Birinci");
    t.f.addClub(2, "İkinci");
    t.openScreen();
    t.click(RecordCommand::New);
    ASSERT_TRUE(QFileInfo::exists(t.file(3)));
    {
        // Leaves a marker row in club 3's file. It has to be there at the end, after the club was
        // deleted and key 3 was used again.
        Database copy;
        copy.open(DatabaseLocation::parse(t.file(3)), test::testCredentials());
        exec(copy.main(), "INSERT INTO KART (SIRA, ADI) VALUES (5, ?)", {"Kalan Üye"});
    }
    // Drops the dialogs recorded so far, so the question below is compared without the message
    // from New.
    t.dialogs.clear();

    // Answering no must leave the three rows in place; the same click answered with yes then
    // removes one.
    t.dialogs.answerQuestion(false);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Question),
              QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"});
    EXPECT_EQ(test::countRows(t.f.db.main(), "KOOPERATIF"), 3);

    t.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(test::countRows(t.f.db.main(), "KOOPERATIF"), 2);
    // Reading the key of the missing row gives null, which confirms that it was club 3 that went.
    EXPECT_TRUE(t.column(3, "BLGLKODU").isNull());
    EXPECT_TRUE(QFileInfo::exists(t.file(3)));
    t.dialogs.clear();

    // With club 3 gone the next key is 3 again and leads to the file that is still in the folder.
    // The screen reports that it exists instead of announcing a new database.
    t.click(RecordCommand::New);
    EXPECT_EQ(t.screen->records().currentKey(), 3);
    const QStringList messages = t.dialogs.texts(DialogKind::Information);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("zaten var")) << messages[0].toStdString();
    Database copy;
    copy.open(DatabaseLocation::parse(t.file(3)), test::testCredentials());
    EXPECT_EQ(scalar(copy.main(), "SELECT ADI FROM KART WHERE SIRA = 5").toString(), "Kalan Üye");
    EXPECT_TRUE(t.dialogs.allAnswersUsed());
}
