// The windows before the main window: first club, login, server name and club selection.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include "data/secret.h"
#include "shell/companies.h"
#include "shell/login.h"
#include "shell/screens/companyselection.h"
#include "shell/screens/firstclub.h"
#include "shell/screens/loginwindow.h"
#include "shell/screens/servername.h"
#include "tests/shell/screens/screentest.h"
#include "ui/grid.h"

using namespace veltran;
using shell::CompanySelection;
using shell::LoginWindow;
using test::DialogKind;

namespace {

// Hides every modal window that opens while it lives, and counts them.
class ModalWatch {
public:
    // A modal window runs its own event loop and would hold the test inside the call that opened
    // it. The timer still fires in that loop, so the window is counted and hidden, and the call
    // can return. The timer is a member, so the connection that uses this object ends together
    // with it.
    ModalWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Hiding one modal window can bring another beneath it to the front, so the loop goes
            // on until none is left. Each pass adds one to seen.
            while (QWidget* modal = QApplication::activeModalWidget()) {
                ++seen;
                modal->hide();
            }
        });
        timer_.start(10);
    }
    int seen = 0;

private:
    QTimer timer_;
};

// The key goes to the view inside the window, since that is where the focus is. No row is picked
// first, so this takes whichever row the selection made current.
void chooseCurrentRowWithEnter(CompanySelection* selection) {
    QTest::keyClick(selection->list()->view(), Qt::Key_Return);
}

}  // namespace

TEST(LoginWindow, LoginsAndTheirOutcome) {
    struct Case {
        const char* name;
        bool operators;          // PERSONEL has rows
        QString user, password;  // typed; empty user: the pre-filled boxes are used
        bool accepted;
        QString operatorName, operatorKey;
    };
    // The fallback login has a name but no row in PERSONEL, so its operatorKey stays empty; an
    // operator from the table gets the key of the row, here "1". A rejected case leaves both
    // expectations empty, and they are not compared.
    const Case cases[] = {
        {"fallback on an empty operator table", false, {}, {}, true, "Admin", ""},
        {"fallback with operators defined", true, "VELT", "VELT", true, "Admin", ""},
        {"operator with a hashed password", true, "ayse", "gizli", true, "Ayşe Yılmaz", "1"},
        {"wrong password", true, "ayse", "yanlis", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScreenFixture f;
        // Two clubs make the result meaningful: companyKey "1" at the end shows that Enter took
        // the first row and not merely the only one.
        f.addClub(1, "Birinci");
        f.addClub(2, "İkinci");
        if (c.operators) f.addOperator(1, "ayse", hashSecret("gizli"), "Ayşe", "Yılmaz");

        LoginWindow login(f.db.database(), f.settings, f.state, f.dialogs);
        EXPECT_EQ(login.windowTitle(), "Veltran Üye Takip Geçiş Kontrol Programı");
        ASSERT_TRUE(test::showActive(&login));
        EXPECT_TRUE(login.userBox()->hasFocus());
        // Once operators exist the boxes start empty and the credentials are typed. With an empty
        // table they are filled in already, so pressing Enter twice is enough to log in.
        if (c.operators) {
            EXPECT_EQ(login.userBox()->text(), "");
            EXPECT_EQ(login.passwordBox()->text(), "");
            test::typeText(login.userBox(), c.user);
            QTest::keyClick(login.userBox(), Qt::Key_Return);
            test::typeText(login.passwordBox(), c.password);
        } else {
            EXPECT_EQ(login.userBox()->text(), "VELT");
            EXPECT_EQ(login.passwordBox()->text(), "VELT");
            QTest::keyClick(login.userBox(), Qt::Key_Return);
        }
        EXPECT_TRUE(login.passwordBox()->hasFocus()) << "Enter in Kullanıcı moves to Parola";
        // One asterisk is shown for each character, so "gizli" appears as five of them.
        EXPECT_EQ(login.passwordBox()->displayText(), QString(login.passwordBox()->text().size(), '*'));

        int selections = 0;
        // Created only for a login that should fail. In an accepted case it would hide the club
        // selection before the handler below could choose from it.
        std::unique_ptr<ModalWatch> watch;
        if (c.accepted) {
            // Registered before the key press that logs in, because the selection opens and is
            // answered while that key press is still being handled.
            test::whenModal<CompanySelection>([&](CompanySelection* s) {
                ++selections;
                EXPECT_EQ(s->parentWidget(), &login);
                // Accepting the login does not choose a club by itself; the key is still empty
                // here and is set by the choice in this window.
                EXPECT_EQ(f.state.companyKey, "");
                chooseCurrentRowWithEnter(s);
            });
        } else {
            watch = std::make_unique<ModalWatch>();
        }
        QTest::keyClick(login.passwordBox(), Qt::Key_Return);  // acts as "Tamam"

        EXPECT_FALSE(login.isVisible());
        // Compared for both outcomes, so a rejected login must also leave the flag false.
        EXPECT_EQ(f.state.loginAccepted, c.accepted);
        EXPECT_TRUE(f.dialogs.messages().isEmpty()) << f.dialogs.last().text.toStdString();
        if (c.accepted) {
            EXPECT_EQ(login.result(), QDialog::Accepted);
            EXPECT_EQ(selections, 1);
            EXPECT_EQ(f.state.operatorName, c.operatorName);
            EXPECT_EQ(f.state.operatorKey, c.operatorKey);
            EXPECT_EQ(f.state.companyKey, "1") << "the first row is selected";
        } else {
            EXPECT_EQ(login.result(), QDialog::Rejected);
            EXPECT_EQ(watch->seen, 0) << "no selection and no message box";
            EXPECT_EQ(f.state.companyKey, "");
        }
    }
}

// The login itself would be accepted, as the first test shows for an empty operator table. The
// club's server, given as the third argument of addClub, cannot be reached, and that alone turns
// the result into a rejection.
TEST(LoginWindow, UnreachableServerIsToldAndTheLoginEnds) {
    test::ScreenFixture f;
    f.addClub(1, "Kulüp", "127.0.0.1/1");
    LoginWindow login(f.db.database(), f.settings, f.state, f.dialogs);
    ASSERT_TRUE(test::showActive(&login));
    ModalWatch watch;
    // No operator is defined, so the boxes are already filled in and the button can be clicked
    // without typing.
    login.okButton()->click();
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_FALSE(f.state.loginAccepted);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.last().kind, DialogKind::Error);
    EXPECT_EQ(f.dialogs.last().text, QString::fromUtf8(shell::kServerUnreachableMessage));
    // The text is also spelled out in full, because the comparison with the constant would still
    // pass if the constant itself were changed.
    EXPECT_EQ(f.dialogs.last().text,
              "Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP Numaranızı Kontrol "
              "Ediniz!!!");
    EXPECT_EQ(watch.seen, 0) << "no club selection";
}

TEST(LoginWindow, CancelAndClosingClearTheAcceptance) {
    test::ScreenFixture f;
    f.addClub(1, "Kulüp");
    // The three ways out are the cancel button, Escape and closing the window. Each round needs a
    // new window, since the one before has been closed.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Set to true first, so that false at the end proves the window cleared it. A fresh state
        // could not tell clearing from doing nothing.
        f.state.loginAccepted = true;
        LoginWindow login(f.db.database(), f.settings, f.state, f.dialogs);
        ASSERT_TRUE(test::showActive(&login));
        if (way == 0) login.cancelButton()->click();
        if (way == 1) QTest::keyClick(login.userBox(), Qt::Key_Escape);
        if (way == 2) login.close();
        EXPECT_FALSE(login.isVisible());
        EXPECT_FALSE(f.state.loginAccepted);
    }
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(LoginWindow, ConnectionButtonEditsTheServerName) {
    test::ScreenFixture f;
    f.addClub(1, "Kulüp");
    LoginWindow login(f.db.database(), f.settings, f.state, f.dialogs);
    ASSERT_TRUE(test::showActive(&login));
    bool shown = false;
    // The handler runs while the click on the connection button is still being handled, so it has
    // to be registered before that click. It must also close the screen itself, or the click would
    // not return.
    test::whenModal<shell::ServerNameScreen>([&](shell::ServerNameScreen* screen) {
        shown = true;
        EXPECT_EQ(screen->windowTitle(), "Ana Makina Bağlantısı");
        EXPECT_EQ(screen->nameBox()->text(), "");
        // A name of 101 characters is refused with one warning; the screen stays open and the next
        // name can be saved from it.
        screen->nameBox()->setText(QString(101, 'x'));
        screen->saveButton()->click();
        EXPECT_TRUE(screen->isVisible()) << "a refused name keeps the screen open";
        EXPECT_EQ(f.dialogs.count(DialogKind::Warning), 1);
        screen->nameBox()->setText("kasa-pc");
        screen->saveButton()->click();
        EXPECT_FALSE(screen->isVisible());
    });
    login.connectionButton()->click();
    // Without this the test could pass with no screen opened at all, since the checks inside the
    // handler would simply not run.
    EXPECT_TRUE(shown);
    // Asked through a separate LoginService, so the name has to come from what was stored and not
    // from a box on a window.
    EXPECT_EQ(shell::LoginService(f.db.database(), f.settings, f.state).serverName(), "kasa-pc");

    // Opened again, the screen shows the stored name.
    test::whenModal<shell::ServerNameScreen>([&](shell::ServerNameScreen* screen) {
        EXPECT_EQ(screen->nameBox()->text(), "kasa-pc");
        // Leaves without saving. Some way of closing is needed here, because the click below waits
        // for the screen.
        screen->reject();
    });
    login.connectionButton()->click();
}

TEST(LoginWindow, DoubleClickOnTheTerminalPanelAsksForTheTerminalSettings) {
    test::ScreenFixture f;
    LoginWindow login(f.db.database(), f.settings, f.state, f.dialogs);
    EXPECT_EQ(login.terminalPanel()->text(), "Cihaz Bağlantı Ayarı Yapınız");
    ASSERT_TRUE(test::showActive(&login));
    // The spy records from its construction onwards, so it is made before the first click. The
    // single click must leave its count at 0 and the double click must bring it to 1.
    QSignalSpy requested(&login, &LoginWindow::terminalSettingsRequested);
    QTest::mouseClick(login.terminalPanel(), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 0);
    QTest::mouseDClick(login.terminalPanel(), Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);
    // The window only emits the signal and stays open; the login can go on afterwards.
    EXPECT_TRUE(login.isVisible());
}

TEST(CompanySelection, ListsTheClubsAndRefusesToCloseWithoutAChoice) {
    test::ScreenFixture f;
    // Club 2 is added before club 1, so finding 1 in the first row shows that the list is ordered
    // and does not follow the order of insertion. Club 2 also gets the name of another machine,
    // and choosing it below makes the station a "Client".
    f.addClub(2, "İkinci", "başka-pc");
    f.addClub(1, "Birinci");
    CompanySelection selection(f.db.database(), f.settings, f.state, f.dialogs);
    EXPECT_EQ(selection.windowTitle(), "Kurum / Firma Seçimi ");
    ui::QueryGrid* list = selection.list();
    const QAbstractItemModel* model = list->view()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Sıra");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Ünvanı");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->text(0, 0), "1");
    EXPECT_EQ(list->text(0, 1), "Birinci");
    EXPECT_EQ(list->text(1, 0), "2");
    EXPECT_EQ(list->text(1, 1), "İkinci");
    EXPECT_EQ(list->view()->currentIndex().row(), 0) << "the first row is selected";

    ASSERT_TRUE(test::showActive(&selection));
    EXPECT_TRUE(list->view()->hasFocus());
    // Closing the window and pressing Escape are both refused while companyKey is empty. Each
    // attempt gives one warning, hence the two equal texts in the comparison below.
    selection.close();
    QTest::keyClick(list->view(), Qt::Key_Escape);
    EXPECT_TRUE(selection.isVisible());
    EXPECT_EQ(f.dialogs.texts(DialogKind::Warning),
              QStringList({shell::kChooseClubMessage, shell::kChooseClubMessage}));
    EXPECT_EQ(f.state.companyKey, "");

    // The rectangle is in viewport coordinates, which is why both clicks below are sent to the
    // viewport. Row 1 holds club 2.
    const QRect second = list->view()->visualRect(model->index(1, 1));
    // A double click as the window system delivers it: a click, then the second press as a double click.
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->view()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(selection.isVisible());
    EXPECT_EQ(selection.result(), QDialog::Accepted);
    EXPECT_EQ(f.state.companyKey, "2");
    EXPECT_EQ(f.state.stationRole, "Client");
    // Still the two warnings from before: leaving through a choice adds none.
    EXPECT_EQ(f.dialogs.count(DialogKind::Warning), 2);
}

TEST(CompanySelection, ClosesFreelyOnceAClubIsChosen) {
    test::ScreenFixture f;
    f.addClub(1, "Birinci");
    f.state.companyKey = "1";  // opened again from the menu
    CompanySelection selection(f.db.database(), f.settings, f.state, f.dialogs);
    ASSERT_TRUE(test::showActive(&selection));
    // The same call was refused in the test above. The difference is companyKey, which was filled
    // before the window was made; closing now neither warns nor changes the key.
    selection.close();
    EXPECT_FALSE(selection.isVisible());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_EQ(f.state.companyKey, "1");
}

TEST(FirstClubDialog, NamesTheFirstClubOrEndsTheProgram) {
    test::ScreenFixture f;
    shell::CompanyService companies(f.db.database(), f.settings, f.state);
    ASSERT_TRUE(companies.needsFirstClub());

    // "Vazgeç": nothing is made and the program is to end.
    test::whenModal<shell::FirstClubDialog>([](shell::FirstClubDialog* d) { d->cancelButton()->click(); });
    // False tells the caller that the program is to end. The second check confirms that cancelling
    // left no club behind, so the question is still open for the next call.
    EXPECT_FALSE(shell::ensureFirstClub(companies, f.dialogs));
    EXPECT_TRUE(companies.needsFirstClub());

    bool shown = false;
    test::whenModal<shell::FirstClubDialog>([&](shell::FirstClubDialog* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Kulüp Tanımı");
        EXPECT_TRUE(d->nameBox()->hasFocus());
        // The same key is used for the refused and for the accepted name, so it is the text in the
        // box that decides. After the refusal the dialog stays open and takes the real name.
        QTest::keyClick(d->nameBox(), Qt::Key_Return);  // an empty name is refused
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(f.dialogs.count(DialogKind::Warning), 1);
        EXPECT_FALSE(f.dialogs.last().text.isEmpty());
        test::typeText(d->nameBox(), "Deneme Spor Kulübü");
        QTest::keyClick(d->nameBox(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        // The first club gets key 1, the same number that the query below uses to find its row.
        EXPECT_EQ(d->createdKey(), 1);
    });
    EXPECT_TRUE(shell::ensureFirstClub(companies, f.dialogs));
    EXPECT_TRUE(shown);
    EXPECT_EQ(scalar(f.db.main(), "SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = 1").toString(),
              "Deneme Spor Kulübü");

    // With a club there is nothing to ask.
    ModalWatch watch;
    // If a dialog did open here, the watch would hide it and count it, so the test would fail on
    // the next line instead of waiting for an answer.
    EXPECT_TRUE(shell::ensureFirstClub(companies, f.dialogs));
    EXPECT_EQ(watch.seen, 0);
}
