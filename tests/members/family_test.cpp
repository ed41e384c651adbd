/*
 * Drives the family screen through its widgets and record commands, then checks the outcome both
 * on the screen and in the table AILE. FamilyTest seeds two members and gives family rows to one
 * of them; open() puts the owner into the shared run state before the screen is built from the
 * fixture's parts. Reports that would go to a preview are collected in a list, so their texts can
 * be searched page by page. Dialog answers are queued before the action that asks for them. A test
 * has to call open() before it uses the screen, because the pointer is empty until then.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "members/family.h"
#include "members/screens/familyscreen.h"
#include "tests/members/membersfixture.h"
#include "tests/shell/screentyping.h"
#include "ui/datefield.h"
#include "ui/grid.h"

using namespace veltran;
using members::FamilyScreen;
using test::DialogKind;
using ui::RecordCommand;

namespace {

// The screen is declared after the fixture and is therefore destroyed before the state and dialogs
// it was built on. The viewer lambda holds this, so an instance has to stay where it was
// constructed.
struct FamilyTest {
    test::MembersFixture f;
    std::unique_ptr<FamilyScreen> screen;
    QList<reports::RenderedReport> previews;

    FamilyTest() {
        f.addMember(12, "1012", "Ayşe", "Yılmaz", 12, "Fitness", "Aylık");
        f.addMember(13, "1013", "Can", "Öz", 13);
        // Another member's family: it takes keys 1 and 4 of the whole table.
        f.addFamily(1, "13", "Deniz", "Öz", "Eşi");
        // The gap between 1 and 4 matters: a new row must get 4 + 1 = 5, whereas counting the rows
        // would give 3 and filling the gap would give 2.
        f.addFamily(4, "13", "Ece", "Öz", "Kızı");
    }
    // The owner key is set before the factory runs because the screen takes its member from the
    // run state. The function must return void, since ASSERT_NE leaves it with a plain return when
    // the factory gave no screen.
    void open(const QString& owner) {
        f.state.ownerMemberKey = owner;
        screen.reset(static_cast<FamilyScreen*>(members::createFamilyScreen(
            f.parts([this](const reports::RenderedReport& report, QWidget*) { previews << report; }))));
        ASSERT_NE(screen, nullptr);
        test::open(*screen);
    }
    const FamilyScreen::Fields& w() const { return screen->fields(); }
    void click(RecordCommand command) { test::click(*screen, command); }
    // A column name cannot be a bound value, so it is put into the statement text; the key is
    // bound.
    QVariant column(int key, const QString& name) const {
        return scalar(f.main(), QString("SELECT %1 FROM AILE WHERE SIRA = ?").arg(name), {key});
    }
};

// Joins the text items of the pages into one list. Since contains() on a string list compares
// whole items, the tests must name a text exactly as printed, for example ": Deniz" with its
// colon.
QStringList allTexts(const reports::RenderedReport& report) {
    QStringList texts;
    for (qsizetype page = 0; page < report.pageCount(); ++page) texts << report.pageTexts(page);
    return texts;
}

}  // namespace

// Member 12 owns no row in AILE, so there is nothing to browse and the screen starts in Insert
// with the owner already filled in.
TEST(FamilyScreen, MemberWithoutFamilyOpensOnANewRowOfThatMember) {
    FamilyTest t;
    t.open("12");
    EXPECT_EQ(t.screen->windowTitle(), "Aile Bilgileri");
    EXPECT_EQ(test::commandCaptions(*t.screen),
              (QStringList{"İlk Kayıt", "Önceki Kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni Kayıt", "Kaydet", "Sil",
                           "Raporlar", "Çıkış"}));
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.screen->records().value("ORTAKNO").toString(), "12");
    EXPECT_EQ(t.w().key->text(), "5");  // the largest key of the whole table plus one
    EXPECT_TRUE(t.w().key->isReadOnly());
    EXPECT_EQ(t.w().list->rowCount(), 0);
    QStringList relations;
    for (int i = 0; i < t.w().relationship->count(); ++i) relations << t.w().relationship->itemText(i);
    EXPECT_EQ(relations, (QStringList{"Eşi", "Çocuğu", "Babası", "Annesi", "Kızı", "Oğlu", "Ananesi", "Babannesi", "Diğer"}));
    EXPECT_TRUE(t.w().relationship->isEditable());

    test::typeInto(t.w().firstName, "Mehmet");
    test::typeInto(t.w().lastName, "Yılmaz");
    // This relation is not among the nine in the list; the box is editable, and the text must be
    // stored as typed.
    t.w().relationship->setEditText("Kuzeni");
    test::typeInto(t.w().birthDate, "05.06.1990");
    t.click(RecordCommand::Save);
    EXPECT_TRUE(t.f.dialogs.messages().isEmpty());
    EXPECT_EQ(t.column(5, "ORTAKNO").toString(), "12");
    EXPECT_EQ(t.column(5, "ADI").toString(), "Mehmet");
    EXPECT_EQ(t.column(5, "AILEDURUM").toString(), "Kuzeni");
    // The date is read day first: 05.06.1990 is 5 June, where a month-first reading would give 6
    // May.
    EXPECT_EQ(t.column(5, "DOGTAR").toDate(), QDate(1990, 6, 5));
    ASSERT_EQ(t.w().list->rowCount(), 1);
    EXPECT_EQ(t.w().list->value(0, "ORTAKNO").toString(), "12");

    // "Yeni Kayıt" puts the focus into "Adı".
    t.click(RecordCommand::New);
    // The row saved above took key 5, so the next one is offered 6.
    EXPECT_EQ(t.w().key->text(), "6");
    EXPECT_TRUE(t.w().firstName->hasFocus());
}

TEST(FamilyScreen, ShowsOnlyTheMembersRowsAndRefusesAnImpossibleDate) {
    FamilyTest t;
    t.open("13");
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Browse);
    EXPECT_EQ(t.w().firstName->text(), "Deniz");
    ASSERT_EQ(t.w().list->rowCount(), 2);
    QStringList captions;
    for (const ui::GridColumn& c : t.w().list->columns()) {
        if (!c.hidden) captions << c.caption;
    }
    EXPECT_EQ(captions, (QStringList{"Üye No", "Adı", "Soyadı", "TC Kimlik No", "Yakınlık", "Plaka", "Doğum Tarihi",
                                     "Doğum Yeri", "Cep Telefonu", "İş Telefonu"}));

    // The text has the right form but the day does not exist, so only a check against the calendar
    // can refuse it. The column must stay null while the typed text remains for the operator to
    // correct.
    test::typeInto(t.w().birthDate, "31.02.2020");
    t.click(RecordCommand::Save);
    EXPECT_GE(t.f.dialogs.count(DialogKind::Warning), 1);
    EXPECT_TRUE(t.column(1, "DOGTAR").isNull());
    EXPECT_EQ(t.w().birthDate->text(), "31.02.2020");

    // Empties the refused date so that the delete below starts without an impossible value in the
    // field.
    test::typeInto(t.w().birthDate, "");
    t.f.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.f.dialogs.texts(DialogKind::Question), QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"});
    // Of the keys 1 and 4 the shown row, 1, is gone; the screen moves on to the remaining one,
    // Ece.
    EXPECT_EQ(t.f.count("AILE"), 1);
    EXPECT_EQ(t.w().firstName->text(), "Ece");
}

TEST(FamilyScreen, PictureIsAddedAsABitmapOfTheSameSizeAndRemoved) {
    FamilyTest t;
    t.open("13");
    const QString jpg = test::writePicture(t.f.dataDir.path() + "/foto.jpg", "JPG", QSize(40, 30));
    t.f.dialogs.answerOpenFile(jpg);
    EXPECT_TRUE(t.screen->addPicture());
    // The file dialog is recorded like a message, with its filter as the text.
    EXPECT_EQ(t.f.dialogs.messages().first().title, "Resim Seç");
    EXPECT_EQ(t.f.dialogs.messages().first().text, members::kFamilyPictureFilter);
    EXPECT_FALSE(t.w().picture->pixmap().isNull());
    t.click(RecordCommand::Save);
    // The column is decoded back to picture bytes and then to an image, so the size check covers
    // the whole way into the table and out again.
    const QImage stored = test::imageOf(members::storedPicture(t.column(1, "RESIM")));
    EXPECT_EQ(stored.size(), QSize(40, 30));

    // Showing the row again reads the picture back.
    t.click(RecordCommand::Next);
    // The second row has no picture. The label must be emptied on the move, or Deniz's picture
    // would stand beside Ece's data.
    EXPECT_TRUE(t.w().picture->pixmap().isNull());
    t.click(RecordCommand::First);
    EXPECT_FALSE(t.w().picture->pixmap().isNull());

    // A file that is no picture changes nothing.
    const QString text = t.f.dataDir.path() + "/not.jpg";
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    t.f.dialogs.clear();
    t.f.dialogs.answerOpenFile(text);
    EXPECT_FALSE(t.screen->addPicture());
    EXPECT_EQ(t.f.dialogs.texts(DialogKind::Warning), QStringList{"\"not.jpg\" dosyası resim olarak okunamadı."});
    // A refused file must not leave the record in an editing state, as there would be a change to
    // save that nobody made.
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Browse);

    t.w().removePicture->click();
    t.click(RecordCommand::Save);
    EXPECT_TRUE(members::storedPicture(t.column(1, "RESIM")).isEmpty());
    EXPECT_TRUE(t.w().picture->pixmap().isNull());
}

TEST(FamilyScreen, BitmapFileIsKeptAsItIsAndOlderRawPicturesAreShown) {
    // The bytes are read completely inside the lambda because the temporary folder and its file
    // vanish when it returns.
    const QByteArray bmp = [] {
        QTemporaryDir dir;
        QFile file(test::writePicture(dir.path() + "/a.bmp", "BMP"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const members::PictureResult kept = members::pictureForStorage("a.bmp", bmp);
    EXPECT_EQ(QByteArray::fromBase64(kept.stored.toLatin1()), bmp);
    // The reader has to accept both forms of the column: Base64 text, which for a bitmap starts
    // with "Qk", and the raw bytes, which start with "BM". Anything that is neither yields an
    // empty result, as the last check shows.
    EXPECT_EQ(members::storedPicture(QVariant(kept.stored.toLatin1())), bmp);
    EXPECT_EQ(members::storedPicture(QVariant(bmp)), bmp);
    EXPECT_TRUE(members::storedPicture(QVariant(QByteArray("kırık"))).isEmpty());
}

TEST(FamilyScreen, FamilyFormsShowTheMemberAndTheFamilyRows) {
    FamilyTest t;
    exec(t.f.main(), "UPDATE AILE SET MEDHAL = 'EVLİ', CEPTEL = '5321112233' WHERE SIRA = 1");
    t.open("13");
    ASSERT_EQ(t.w().reports->menu()->actions().size(), 2);
    EXPECT_EQ(t.w().infoForm->text(), "Aile Bilgi Formu");
    EXPECT_EQ(t.w().detailForm->text(), "Aile Detay Formu");

    t.w().infoForm->trigger();
    ASSERT_EQ(t.previews.size(), 1);
    const QStringList info = allTexts(t.previews.at(0));
    EXPECT_TRUE(info.contains("AİLE BİLGİ FORMU"));
    EXPECT_TRUE(info.contains(": Deniz"));
    EXPECT_TRUE(info.contains(": Ece"));
    EXPECT_TRUE(info.contains(": EVLİ"));
    EXPECT_TRUE(info.contains("Medeni Hali"));
    // The warnings are streamed into the message, so a failure names what the layout complained
    // about.
    EXPECT_TRUE(t.previews.at(0).warnings.isEmpty()) << t.previews.at(0).warnings.join("; ").toStdString();

    t.w().detailForm->trigger();
    ASSERT_EQ(t.previews.size(), 2);
    const QStringList detail = allTexts(t.previews.at(1));
    EXPECT_TRUE(detail.contains("AİLE DETAY FORMU"));
    EXPECT_TRUE(detail.contains("Genel Bilgiler"));
    EXPECT_TRUE(detail.contains("Üye Aile Bilgileri"));
    // "Can" is the member and the next two are family rows, so the detail form has to bring both
    // tables together.
    EXPECT_TRUE(detail.contains("Can"));
    EXPECT_TRUE(detail.contains("Deniz"));
    EXPECT_TRUE(detail.contains("Ece"));
    EXPECT_TRUE(detail.contains("5321112233"));
    EXPECT_TRUE(t.previews.at(1).warnings.isEmpty()) << t.previews.at(1).warnings.join("; ").toStdString();
    EXPECT_TRUE(t.f.dialogs.messages().isEmpty());
}

TEST(FamilyScreen, DetailFormOfAMemberWithoutFamilyStillShowsTheMember) {
    FamilyTest t;
    t.open("12");
    t.w().detailForm->trigger();
    ASSERT_EQ(t.previews.size(), 1);
    const QStringList detail = allTexts(t.previews.at(0));
    EXPECT_TRUE(detail.contains("Ayşe"));
    EXPECT_FALSE(detail.contains("Deniz"));
    // The information form has nothing to show: the operator is told.
    t.w().infoForm->trigger();
    // The count stays at 1 from the detail form: without rows the information form must not open
    // an empty preview.
    EXPECT_EQ(t.previews.size(), 1);
    EXPECT_EQ(t.f.dialogs.texts(DialogKind::Information), QStringList{"Basılacak aile bilgisi bulunamadı."});
}

// Uses the bare fixture because FamilyTest::open() insists on a screen. Here no owner was chosen,
// and the factory answers with null after its warning, so callers have to check the pointer.
TEST(FamilyScreen, WithoutAMemberNothingOpens) {
    test::MembersFixture f;
    EXPECT_EQ(members::createFamilyScreen(f.parts(), QString()), nullptr);
    EXPECT_EQ(f.dialogs.texts(DialogKind::Warning), QStringList{"Aile bilgileri için önce bir üye seçiniz."});
}
