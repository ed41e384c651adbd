// The main window: start-up through the real login, the menu of the command
// table, opening registered screens with the polling paused, the club
// selection from the menu and "  Çıkış".
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>

#include "shell/commands.h"
#include "shell/companies.h"
#include "shell/screens/companyselection.h"
#include "shell/screens/loginwindow.h"
#include "shell/screens/mainwindow.h"
#include "tests/shell/screens/screentest.h"
#include "ui/grid.h"

using namespace veltran;
using shell::CommandId;
using shell::CompanySelection;
using shell::LoginWindow;
using shell::MainWindow;

namespace {

// The window is declared after the base class has built the database, settings, run state, dialogs
// and clock it is given, so it is created last and destroyed before them.
struct MainFixture : test::ScreenFixture {
    MainWindow window{db.database(), settings, state, dialogs, clock};

    // With this off, a test can show the window without a login dialog holding it up. Tests of the
    // start-up turn it on again or call runStartup() themselves.
    MainFixture() { window.setRunStartupOnShow(false); }

    // The login with the pre-filled fallback, then the first club.
    static void loginAsFallback() {
        // Each handler is armed before the click or show that opens its window, because a modal
        // window keeps its caller waiting and the handler's timer must fire inside that window's
        // own event loop.
        test::whenModal<LoginWindow>([](LoginWindow* login) {
            test::whenModal<CompanySelection>([](CompanySelection* s) { QTest::keyClick(s->list()->view(), Qt::Key_Return); });
            login->okButton()->click();
        });
    }
};

// What a registered screen saw while it was open.
struct Seen {
    int opened = 0;
    bool modal = false;
    QWidget* parent = nullptr;
    // Starts at -1, a value none of the expectations uses, so a probe that never ran cannot pass
    // as a paused family of 0.
    int family = -1;
    // A copy rather than a reference, because terminalFamily changes again when the screen closes.
    RunState state;
};

// A screen that notes what it sees once it is shown, then closes (when `closeItself`).
shell::ScreenFactory probe(Seen& seen, const RunState& state, bool closeItself = true) {
    // The factory keeps references to `seen` and `state`, so both must outlive every screen it
    // creates.
    return [&seen, &state, closeItself](QWidget* parent) {
        auto* screen = new QDialog(parent);
        // The zero timer fires only when an event loop runs again, which is after the factory has
        // returned and the main window has opened the dialog. With `screen` as context, the call
        // is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, screen, [&seen, &state, screen, closeItself] {
            ++seen.opened;
            // A modeless screen is never the active modal widget, so this one comparison tells the
            // two ways of opening apart.
            seen.modal = QApplication::activeModalWidget() == screen;
            seen.parent = screen->parentWidget();
            seen.family = state.terminalFamily;
            seen.state = state;
            // Accepting ends the modal loop, and so lets the trigger() that opened the screen
            // return to the test.
            if (closeItself) screen->accept();
        });
        return screen;
    };
}

}  // namespace

TEST(MainWindow, FirstShowRunsTheLoginAndShowsTheClub) {
    MainFixture f;
    f.addClub(1, "Deneme Spor");
    f.addTerminal(1, "ZKSOFTWARE");
    f.window.setRunStartupOnShow(true);
    // Armed before show(), since the start-up opens the login without further action from the
    // test.
    f.loginAsFallback();
    f.window.show();
    // The space at the end belongs to the expected caption; the comparison is exact.
    const QString caption = "VELTRAN ÜYE TAKİP PROGRAMI - Deneme Spor ";
    // Waiting runs the event loop that the login handlers need. The caption is set only after the
    // login and the club choice, so the expectations below see their results.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.window.windowTitle() == caption; }, 15000))
        << f.window.windowTitle().toStdString();
    EXPECT_EQ(f.window.heading()->text(), "VELTRAN ÜYE TAKİP PROGRAMI");
    EXPECT_TRUE(f.state.loginAccepted);
    EXPECT_EQ(f.state.operatorName, "Admin");
    EXPECT_EQ(f.state.companyKey, "1");
    EXPECT_EQ(f.state.terminalFamily, 1) << "derived from the first terminal row";
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    // Bottom-right corner of the screen.
    const QRect area = f.window.screen()->availableGeometry();
    EXPECT_EQ(f.window.frameGeometry().bottomRight(), area.bottomRight());
}

TEST(MainWindow, RejectedLoginClosesTheWindow) {
    MainFixture f;
    f.addClub(1, "Deneme Spor");
    ASSERT_TRUE(test::showActive(&f.window));
    QSignalSpy ended(&f.window, &MainWindow::ended);
    test::whenModal<LoginWindow>([](LoginWindow* login) {
        login->passwordBox()->setText("yanlış");
        login->okButton()->click();
    });
    // Called directly instead of through show(), so the outcome can be checked. One wrong password
    // is enough to end the start-up.
    EXPECT_EQ(f.window.runStartup(), shell::StartupSequence::Outcome::Ended);
    EXPECT_FALSE(f.window.isVisible());
    // Exactly one signal, even though the start-up both fails and closes the window.
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(f.state.loginAccepted);
}

TEST(MainWindow, LoginPanelOpensTheRegisteredTerminalSettings) {
    MainFixture f;
    Seen seen;
    f.window.registerScreen(CommandId::TerminalSettings, probe(seen, f.state));
    ASSERT_TRUE(test::showActive(&f.window));
    QWidget* login = nullptr;
    test::whenModal<LoginWindow>([&](LoginWindow* window) {
        login = window;
        // The probe opens on top of the login and closes itself, after which the login can be
        // cancelled and the start-up ends.
        QTest::mouseDClick(window->terminalPanel(), Qt::LeftButton);
        window->cancelButton()->click();
    });
    EXPECT_EQ(f.window.runStartup(), shell::StartupSequence::Outcome::Ended);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_TRUE(seen.modal);
    // Only the addresses are compared; `login` is not dereferenced here because the dialog may
    // already be gone.
    EXPECT_EQ(seen.parent, login);
}

TEST(MainWindow, MenuBarShowsTheCommandTable) {
    MainFixture f;
    const std::vector<shell::MenuEntry> entries = shell::menuBar();
    const QList<QAction*> bar = f.window.menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(entries.size()));
    int commands = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const shell::MenuEntry& entry = entries[i];
        QAction* top = bar.at(static_cast<qsizetype>(i));
        SCOPED_TRACE(entry.caption.toStdString());
        EXPECT_EQ(top->text(), entry.caption);
        // An entry without a submenu stands for a single command, the front of its list, and its
        // action sits directly on the bar.
        if (!entry.isMenu) {
            EXPECT_EQ(top->menu(), nullptr);
            // Comparing pointers, not captions, proves that enabling action(id) changes the very
            // item the operator sees.
            EXPECT_EQ(top, f.window.action(entry.commands.front()->id));
            ++commands;
            continue;
        }
        ASSERT_NE(top->menu(), nullptr);
        const QList<QAction*> items = top->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(entry.commands.size()));
        for (std::size_t j = 0; j < entry.commands.size(); ++j) {
            EXPECT_EQ(items.at(static_cast<qsizetype>(j))->text(), entry.commands[j]->caption);
            EXPECT_EQ(items.at(static_cast<qsizetype>(j)), f.window.action(entry.commands[j]->id));
            ++commands;
        }
    }
    // The positions were checked entry by entry; the total shows that the menu leaves no command
    // of the table out.
    EXPECT_EQ(commands, static_cast<int>(shell::commands().size()));
    EXPECT_EQ(f.window.action(CommandId::Exit)->text(), "  Çıkış");
    EXPECT_EQ(f.window.action(CommandId::CompanySelection)->text(), "Kurum / Firma Seçiniz..");

    // Only the built-in entries work before any screen is registered.
    for (const shell::Command& c : shell::commands()) {
        const bool builtIn = c.id == CommandId::Exit || c.id == CommandId::CompanySelection;
        EXPECT_EQ(f.window.action(c.id)->isEnabled(), builtIn) << c.key;
    }
    Seen seen;
    f.window.registerScreen(CommandId::SqlScreen, probe(seen, f.state));
    f.window.registerAction(CommandId::Backup, [](QWidget*) {});
    // Registering a screen does not enable this command, unlike the two before it.
    f.window.registerScreen(CommandId::MonthlyDebtPaidStatusList, probe(seen, f.state));
    EXPECT_TRUE(f.window.action(CommandId::SqlScreen)->isEnabled());
    EXPECT_TRUE(f.window.action(CommandId::Backup)->isEnabled());
    EXPECT_FALSE(f.window.action(CommandId::MonthlyDebtPaidStatusList)->isEnabled()) << "nothing behind it";
    EXPECT_FALSE(f.window.action(CommandId::Operators)->isEnabled());
}

// Each case sets a starting family and a first terminal row, then reads the family while the
// screen is open and after it closes. IncomeList with SMACKBIO goes 1, 0, 2: paused on opening,
// then derived from the marker. With an unknown marker rule A leaves the 0, while rule B settles
// on 2.
TEST(MainWindow, RegisteredScreenOpensModallyWithThePollingPaused) {
    struct Case {
        CommandId id;
        const char* marker;     // PASSWORD of the first terminal row
        int before, whileOpen, after;
    };
    const Case cases[] = {
        {CommandId::IncomeList, "SMACKBIO", 1, 0, 2},            // rule A, screenMode 1
        {CommandId::IncomeList, "BILINMEYEN", 1, 0, 0},          // rule A keeps the paused value
        {CommandId::PurchaseInvoice, "MAGICPASS", 2, 0, 1},      // rule B
        {CommandId::PurchaseInvoice, "BILINMEYEN", 1, 0, 2},     // rule B: any other marker is SMACKBIO
        {CommandId::Firms, "SMACKBIO", 1, 1, 1},                 // none
        {CommandId::AbsentBetweenDates, "ZKSOFTWARE", 2, 2, 1},  // none before, rule A after
    };
    MainFixture f;
    f.window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(shell::command(c.id).key + std::string(" ") + c.marker);
        // Removes the previous case's row, so that this marker is the first terminal row.
        exec(f.db.main(), "DELETE FROM BAGLANTI");
        f.addTerminal(1, c.marker);
        f.state.terminalFamily = c.before;
        Seen seen;
        // Some commands occur in two cases, and the earlier probe refers to a Seen that has gone
        // out of scope. The new registration has to replace it before the trigger.
        f.window.registerScreen(c.id, probe(seen, f.state));
        // Returns only once the probe has closed, so the family read afterwards is the resumed
        // one.
        f.window.action(c.id)->trigger();
        EXPECT_EQ(seen.opened, 1);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.parent, &f.window);
        EXPECT_EQ(seen.family, c.whileOpen);
        EXPECT_EQ(f.state.terminalFamily, c.after);
    }
    // The hand-over values were in the run state while the screens were open.
    Seen seen;
    f.window.registerScreen(CommandId::PurchaseInvoice, probe(seen, f.state));
    f.window.action(CommandId::PurchaseInvoice)->trigger();
    // Read from the probe's copy, which was taken while the screen was open.
    EXPECT_EQ(seen.state.screenKind, "Alış Faturası");
    f.window.registerScreen(CommandId::DailyNotCameList, probe(seen, f.state));
    f.window.action(CommandId::DailyNotCameList)->trigger();
    EXPECT_EQ(seen.state.screenMode, 4);
    EXPECT_EQ(seen.state.attendanceMode, "Gelmedi");
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(MainWindow, MemberScreenIsModelessAndRefreshesTheMemberStatusFirst) {
    MainFixture f;
    f.addTerminal(1, "ZKSOFTWARE");
    // The member is stored as "Pasif" although the fixed clock, 15 March 2024, lies between the
    // two dates. Opening the screen must therefore turn the status to "Aktif".
    exec(f.db.main(), "INSERT INTO KART (SIRA, ADI, DURUS, KAYIT_TARIHI, IPTALTARIHI) VALUES (1, 'Can', 'Pasif', ?, ?)",
         {QDate(2024, 1, 1), QDate(2024, 12, 31)});
    ASSERT_TRUE(test::showActive(&f.window));
    f.state.terminalFamily = 2;
    Seen seen;
    int created = 0;
    QPointer<QDialog> screen;
    f.window.registerScreen(CommandId::MemberRegistration, [&](QWidget* parent) {
        ++created;
        // The probe stays open here, and the QPointer becomes null by itself when the dialog is
        // deleted.
        screen = probe(seen, f.state, false)(parent);
        return screen.data();
    });
    f.window.action(CommandId::MemberRegistration)->trigger();
    // A modeless screen does not hold trigger(), so the test waits for the probe's timer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.opened == 1; }));
    EXPECT_FALSE(seen.modal);
    EXPECT_EQ(seen.family, 0);
    EXPECT_TRUE(screen && screen->isVisible());
    EXPECT_EQ(scalar(f.db.main(), "SELECT DURUS FROM KART WHERE SIRA = 1").toString(), "Aktif");

    // A second use of the entry shows the open screen instead of another one.
    f.window.action(CommandId::MemberRegistration)->trigger();
    EXPECT_EQ(created, 1);
    // Using the entry again must not resume the polling while the screen is still open.
    EXPECT_EQ(f.state.terminalFamily, 0);

    screen->close();
    EXPECT_EQ(f.state.terminalFamily, 1) << "rule B after the member screen";
    // Deferred deletions are otherwise left to the event loop; this carries them out at once so
    // the release can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "released when closed";
}

TEST(MainWindow, CompanySelectionFromTheMenuChangesTheCaption) {
    MainFixture f;
    f.addClub(1, "Birinci");
    f.addClub(2, "İkinci");
    // No login runs in this test, so the current club is set by hand.
    f.state.companyKey = "1";
    f.state.terminalFamily = 2;
    f.window.show();
    QSignalSpy changed(&f.window, &MainWindow::companyChanged);
    // The club key is passed as a number and arrives in the run state as the text "2".
    test::whenModal<CompanySelection>([](CompanySelection* s) { s->choose(2.0); });
    f.window.action(CommandId::CompanySelection)->trigger();
    EXPECT_EQ(f.state.companyKey, "2");
    // This caption has its own wording and no space at the end, unlike the one set by the
    // start-up.
    EXPECT_EQ(f.window.windowTitle(), "Veltran Spor Klup Yönetim Programı - İkinci");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(f.state.terminalFamily, 2) << "the selection leaves the polling alone";
}

TEST(MainWindow, ExitDisconnectsAndCloses) {
    MainFixture f;
    ASSERT_TRUE(test::showActive(&f.window));
    QSignalSpy ended(&f.window, &MainWindow::ended);
    f.window.action(CommandId::Exit)->trigger();
    EXPECT_FALSE(f.window.isVisible());
    // The exit command closes the database as well as the window.
    EXPECT_FALSE(f.db.database().isOpen());
    EXPECT_EQ(ended.count(), 1);
}
