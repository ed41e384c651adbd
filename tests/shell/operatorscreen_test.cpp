/*
 * Drives the operator screen with typed text, command clicks and scripted dialog answers, then
 * compares the boxes and the list with what PERSONEL holds. Each test builds its own
 * OperatorScreenTest, adds the rows it needs and only then calls openScreen, because the record
 * the screen starts on depends on the rows present. Column values are read by SQL and not from the
 * screen, so a value that was shown but not written is noticed. Dialog answers are queued before
 * the click that needs them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "data/secret.h"
#include "data/sql.h"
#include "shell/screens/operatorscreen.h"
#include "tests/shell/screentyping.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/scripteddialogs.h"
#include "ui/grid.h"

using namespace veltran;
using shell::OperatorScreen;
using test::DialogKind;
using ui::RecordCommand;

namespace {

// The members are destroyed in reverse order, so the screen goes first, while the database and the
// dialogs it was given still exist. Keep it declared last.
struct OperatorScreenTest {
    test::ShellFixture f;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<OperatorScreen> screen;

    // Kept apart from construction so that a test can add operators before the screen opens. Until
    // this has run, screen is null and w(), click() and the other uses of it must not be called.
    void openScreen() {
        screen = std::make_unique<OperatorScreen>(f.db.database(), dialogs);
        test::open(*screen);
    }
    const OperatorScreen::Fields& w() const { return screen->fields(); }
    void click(RecordCommand command) { test::click(*screen, command); }
    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for an identifier; the key is bound as usual. Names come from the tests themselves.
    QVariant column(int key, const QString& name) const {
        return scalar(f.db.main(), QString("SELECT %1 FROM PERSONEL WHERE SIRA = ?").arg(name), {key});
    }
    QString parola(int key) const { return column(key, "PAROLA").toString(); }
};

}  // namespace

TEST(OperatorScreen, EmptyTableStartsOperatorOne) {
    OperatorScreenTest t;
    t.openScreen();
    EXPECT_EQ(t.screen->windowTitle(), "Kullanıcı Kayıt Ekranı");
    EXPECT_EQ(t.screen->toolBar()->windowTitle(), "İşlem Çubuğu");
    EXPECT_EQ(test::commandCaptions(*t.screen),
              (QStringList{"İlk Kayıt", "Önceki kayıt", "Sonraki Kayıt", "Son Kayıt", "Yeni", "Bilgileri Kaydet",
                           "Üye Kaydını Sil", "Kapat"}));
    // With no rows there is no record to show, so the screen starts a new one and already offers
    // key 1. The key box is read-only, so the number cannot be typed over.
    EXPECT_EQ(t.screen->records().state(), ui::RecordState::Insert);
    EXPECT_EQ(t.w().key->text(), "1");
    EXPECT_TRUE(t.w().key->isReadOnly());
    EXPECT_EQ(t.w().password->echoMode(), QLineEdit::Password);

    QStringList captions;
    for (const ui::GridColumn& c : t.w().list->columns()) captions << c.caption;
    EXPECT_EQ(captions, (QStringList{"Adı", "T.C Kimlik No", "Baba Adı", "Cep Tel", "E-Mail", "Öğrenim Durumu",
                                     "Uyruğu", "İstihdam"}));
    // Collects the entries in their order, so the comparisons below also fail when two entries
    // change places.
    const auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(t.w().education),
              (QStringList{"İlköğretim", "Ortaöğretim", "Lise", "Ön Lisans", "Lisans", "Yüksek Lisans", "Master"}));
    EXPECT_EQ(items(t.w().nationality), (QStringList{"TC", "Diğer"}));
    EXPECT_EQ(items(t.w().employment), (QStringList{"Çalışıyor", "Çalışmıyor"}));
}

TEST(OperatorScreen, NewOperatorSavedWithoutPasswordHasNullParola) {
    OperatorScreenTest t;
    t.openScreen();
    test::typeInto(t.w().firstName, "Ayşe");
    test::typeInto(t.w().lastName, "Öztürk");
    test::typeInto(t.w().login, "ayse");
    test::typeInto(t.w().phone, "5554433");
    test::choose(t.w().education, "Yüksek Lisans");
    test::choose(t.w().nationality, "TC");
    test::choose(t.w().employment, "Çalışıyor");
    t.click(RecordCommand::Save);
    // The whole list of information messages is compared, so this also proves that the save
    // reported itself exactly once.
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Bilgiler Kayıt Edildi"});
    EXPECT_EQ(t.dialogs.count(DialogKind::Warning), 0);

    EXPECT_EQ(t.column(1, "AD").toString(), "Ayşe");
    EXPECT_EQ(t.column(1, "SOYAD").toString(), "Öztürk");
    EXPECT_EQ(t.column(1, "KULLANICI").toString(), "ayse");
    // The phone is typed as text but read back as a number, which is why letters in that box are
    // refused in the test of refused values.
    EXPECT_EQ(t.column(1, "TEL1").toInt(), 5554433);
    // The password box was left empty, and the column must then be NULL, not an empty string.
    EXPECT_TRUE(t.column(1, "PAROLA").isNull());
    EXPECT_EQ(t.column(1, "OGDURUMU").toString(), "Yüksek Lisans");
    EXPECT_EQ(t.column(1, "UYRUGU").toString(), "TC");
    EXPECT_EQ(t.column(1, "ISTIHDAM").toString(), "Çalışıyor");
    EXPECT_EQ(t.w().list->rowCount(), 1);
}

TEST(OperatorScreen, TypedPasswordIsStoredHashedAndNeverShown) {
    OperatorScreenTest t;
    // Operator 1 has no password, so a save that reached the wrong row would show up as a value in
    // its PAROLA.
    t.f.addOperator(1, "ali", QVariant(QMetaType(QMetaType::QString)));
    t.f.addOperator(2, "veli", hashSecret("eski"));
    t.openScreen();
    EXPECT_EQ(t.screen->records().currentKey(), 2) << "the last operator is current on opening";
    EXPECT_EQ(t.w().password->text(), "");

    test::typeInto(t.w().password, "Gizli.Şifre1");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Information), QStringList{"Bilgiler Kayıt Edildi"});
    // Kept as the reference for the next save, which must leave exactly this text in place.
    const QString stored = t.parola(2);
    EXPECT_TRUE(isHashedSecret(stored)) << stored.toStdString();
    EXPECT_TRUE(verifySecret("Gizli.Şifre1", stored));
    EXPECT_FALSE(verifySecret("eski", stored));
    EXPECT_EQ(t.w().password->text(), "") << "the box is emptied after the save";

    // Saved again with an empty box: the stored password stays as it is.
    test::typeInto(t.w().firstName, "Veli");
    t.click(RecordCommand::Save);
    // Equal text means the password was not hashed again: a second hash of the same password would
    // carry a fresh salt and differ.
    EXPECT_EQ(t.parola(2), stored);
    EXPECT_EQ(t.column(2, "AD").toString(), "Veli");

    // Moving away with a typed password saves it like any other change.
    test::typeInto(t.w().password, "ikinci");
    // No Save comes between the typing and this move, so the move itself has to write. The new
    // password must land in row 2, which is being left, while row 1, which becomes current, keeps
    // its NULL and shows an empty box.
    t.click(RecordCommand::First);
    EXPECT_EQ(t.screen->records().currentKey(), 1);
    EXPECT_TRUE(verifySecret("ikinci", t.parola(2)));
    EXPECT_EQ(t.w().password->text(), "");
    EXPECT_TRUE(t.column(1, "PAROLA").isNull());

    // Neither the box nor the list ever holds the stored value.
    t.click(RecordCommand::Last);
    EXPECT_EQ(t.w().password->text(), "");
    // Operator 2 has a hash stored at this point, so the search through every cell has something
    // it could find.
    for (int row = 0; row < t.w().list->rowCount(); ++row) {
        for (int c = 0; c < t.w().list->columns().size(); ++c)
            EXPECT_FALSE(t.w().list->text(row, c).contains(kSecretMarker));
    }
}

// A password kept as clear text by an earlier version is replaced by the hash
// the next time it is saved with a typed password.
TEST(OperatorScreen, LegacyClearTextIsReplacedByTheHash) {
    OperatorScreenTest t;
    t.f.addOperator(4, "eski", "duz123");
    t.openScreen();
    EXPECT_EQ(t.w().password->text(), "");

    // Another field is changed so that the save has something to write while the password box
    // stays empty.
    test::typeInto(t.w().address, "Bağdat Cad.");
    t.click(RecordCommand::Save);
    EXPECT_EQ(t.parola(4), "duz123") << "no password typed: nothing changes";

    test::typeInto(t.w().password, "yeni-parola");
    t.click(RecordCommand::Save);
    EXPECT_TRUE(isHashedSecret(t.parola(4)));
    EXPECT_TRUE(verifySecret("yeni-parola", t.parola(4)));
    EXPECT_FALSE(verifySecret("duz123", t.parola(4)));
}

// A value that its column cannot hold gives a message; the row stays in edit
// with everything typed and nothing is written.
TEST(OperatorScreen, RefusedValuesKeepTheRowInEditWithWhatWasTyped) {
    // The box is a pointer to a member of Fields, not a pointer to a widget, because every round
    // opens a new screen and the widget exists only there. The first two values are not numbers;
    // the other two, 61 and 21 characters long, do not fit their columns.
    const struct {
        QLineEdit* OperatorScreen::Fields::*box;
        QString typed;
        QString caption;
    } cases[] = {
        {&OperatorScreen::Fields::phone, "216a555", "Tel"},
        {&OperatorScreen::Fields::fax, "faks", "Fax"},
        {&OperatorScreen::Fields::firstName, QString(61, QChar(u'Ş')), "Adı"},
        {&OperatorScreen::Fields::identity, QString(21, '1'), "T.C. Kimlik No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Each value is tried on a new row and on a stored one. Refused on a new row, the table
        // stays empty; refused on operator 7, the stored surname "Ad" and password "x" must
        // survive.
        for (bool existing : {false, true}) {
            OperatorScreenTest t;
            if (existing) t.f.addOperator(7, "mevcut", "x", "Eski", "Ad");
            t.openScreen();
            // The surname and the password are valid by themselves. They are typed along with the
            // bad value so that a partial write would be seen in the table, and a cleared box on
            // the screen.
            test::typeInto(t.w().lastName, "Yılmaz");
            test::typeInto(t.w().password, "parola");
            test::typeInto(t.w().*c.box, c.typed);
            t.click(RecordCommand::Save);

            // Stops here when no warning came, because the next line takes the first text of the
            // list. Its message must name the refused box by its caption in quotes, for example
            // "Tel".
            ASSERT_EQ(t.dialogs.count(DialogKind::Warning), 1);
            EXPECT_TRUE(t.dialogs.texts(DialogKind::Warning)[0].contains("\"" + c.caption + "\""))
                << t.dialogs.texts(DialogKind::Warning)[0].toStdString();
            EXPECT_EQ(t.dialogs.count(DialogKind::Information), 0);
            // The state is the one from before the save: a new row is still Insert, a stored one
            // is still Edit, so the user can correct the value and save again.
            EXPECT_EQ(t.screen->records().state(), existing ? ui::RecordState::Edit : ui::RecordState::Insert);
            EXPECT_EQ((t.w().*c.box)->text(), c.typed);
            EXPECT_EQ(t.w().lastName->text(), "Yılmaz");
            EXPECT_EQ(t.w().password->text(), "parola");
            EXPECT_EQ(test::countRows(t.f.db.main(), "PERSONEL"), existing ? 1 : 0);
            if (existing) {
                EXPECT_EQ(t.column(7, "SOYAD").toString(), "Ad");
                EXPECT_EQ(t.parola(7), "x");
            }
        }
    }
}

TEST(OperatorScreen, DeleteAsksAndDeletesOnlyOnYes) {
    OperatorScreenTest t;
    t.f.addOperator(1, "ali", "a");
    t.f.addOperator(2, "veli", "b");
    t.openScreen();
    ASSERT_EQ(t.screen->records().currentKey(), 2);

    // The answer is queued before the click, because the question is put and answered while the
    // click is being handled.
    t.dialogs.answerQuestion(false);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(t.dialogs.texts(DialogKind::Question),
              QStringList{"Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?"});
    EXPECT_EQ(test::countRows(t.f.db.main(), "PERSONEL"), 2);

    t.dialogs.answerQuestion(true);
    t.click(RecordCommand::Remove);
    EXPECT_EQ(test::countRows(t.f.db.main(), "PERSONEL"), 1);
    EXPECT_EQ(t.column(1, "KULLANICI").toString(), "ali");
    // With operator 2 gone, the remaining operator becomes current.
    EXPECT_EQ(t.screen->records().currentKey(), 1);
    EXPECT_EQ(t.w().list->rowCount(), 1);
    // Two answers were queued for two clicks; none left over means that both clicks really asked.
    EXPECT_TRUE(t.dialogs.allAnswersUsed());
}

TEST(OperatorScreen, ClickingALineOfTheListMakesThatOperatorCurrent) {
    OperatorScreenTest t;
    t.f.addOperator(1, "ali", "a", "Ali", "Kaya");
    t.f.addOperator(2, "veli", "b", "Veli", "Demir");
    t.f.addOperator(3, "can", "c", "Can", "Ak");
    t.openScreen();
    ASSERT_EQ(t.w().list->rowCount(), 3);
    EXPECT_EQ(t.w().list->text(0, 0), "Ali");

    // The screen opens on the last operator, so this password belongs to operator 3, although the
    // click below goes to the line of operator 1.
    test::typeInto(t.w().password, "yazildi");
    QTableView* view = t.w().list->view();
    // The click goes to the viewport because that is the widget in which an item view receives the
    // mouse, and visualRect gives its rectangle in viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(t.screen->records().currentKey(), 1);
    EXPECT_EQ(t.w().firstName->text(), "Ali");
    EXPECT_EQ(t.w().login->text(), "ali");
    EXPECT_EQ(t.w().password->text(), "");
    EXPECT_TRUE(verifySecret("yazildi", t.parola(3))) << "the typed password of the row left is saved";
}

TEST(OperatorScreen, PictureFromAFileAndRemoved) {
    OperatorScreenTest t;
    t.f.addOperator(1, "ali", "a");
    t.openScreen();
    // The two pictures differ in size, so the size read back from RESIM tells which file was
    // stored: 6 by 8 for the bitmap, 10 by 4 for the JPEG.
    const QString bitmap = test::writePicture(t.f.db.folder() + "/ali.bmp", "BMP", QSize(6, 8));
    const QString jpeg = test::writePicture(t.f.db.folder() + "/ali.jpg", "JPG", QSize(10, 4));
    // Under this policy Qt builds the context menu from the widget's own actions, so the list
    // checked on the next line is the menu with its order.
    EXPECT_EQ(t.w().picture->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(t.w().picture->actions(), (QList<QAction*>{t.w().pictureFromFile, t.w().clearPictureAction}));
    EXPECT_EQ(t.w().pictureFromFile->text(), "Dosyadan Resim Al");
    EXPECT_EQ(t.w().clearPictureAction->text(), "Resmi Sil");

    t.dialogs.answerOpenFile(bitmap);
    QTest::mouseClick(t.w().addPicture, Qt::LeftButton);
    EXPECT_TRUE(t.dialogs.last().text.startsWith("Bitmaps (*.bmp)"));
    EXPECT_FALSE(t.w().picture->pixmap().isNull());
    t.click(RecordCommand::Save);
    EXPECT_EQ(test::imageOf(t.column(1, "RESIM")).size(), QSize(6, 8));

    t.dialogs.answerOpenFile(jpeg);
    // The menu action takes the same path as the button: it asks for a file, and the save then
    // replaces the stored bitmap.
    t.w().pictureFromFile->trigger();
    t.click(RecordCommand::Save);
    EXPECT_EQ(test::imageOf(t.column(1, "RESIM")).size(), QSize(10, 4));

    // The picture leaves the screen at once; the column is looked at after the save.
    t.w().clearPictureAction->trigger();
    EXPECT_TRUE(t.w().picture->pixmap().isNull());
    t.click(RecordCommand::Save);
    EXPECT_TRUE(t.column(1, "RESIM").isNull());

    // A picture that is added and removed again before the save must leave no trace in the row.
    t.dialogs.answerOpenFile(bitmap);
    QTest::mouseClick(t.w().addPicture, Qt::LeftButton);
    QTest::mouseClick(t.w().removePicture, Qt::LeftButton);
    t.click(RecordCommand::Save);
    EXPECT_TRUE(t.column(1, "RESIM").isNull());
    EXPECT_TRUE(t.dialogs.allAnswersUsed());
}
