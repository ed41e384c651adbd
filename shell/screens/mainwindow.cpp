/*
 * Builds the menu bar from the command table, runs the start-up sequence and carries out menu
 * commands. Openers are kept in two tables keyed by command, and registering one updates its menu
 * entry. runCommand() prepares the run state, openScreen() runs the action or dialog, and
 * finishCommand() settles the polling family and the terminals afterwards, for a modeless screen
 * only when it is finished. The start-up steps reach back into the window through hooks_, so steps
 * supplied from outside must be set before runStartup().
 */
#include "shell/screens/mainwindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>

#include "data/clock.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/memberstatus.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "shell/companies.h"
#include "shell/screens/companyselection.h"
#include "shell/screens/loginwindow.h"

namespace veltran::shell {

namespace {

constexpr char kHeading[] = "VELTRAN ÜYE TAKİP PROGRAMI";

int slot(CommandId id) { return static_cast<int>(id); }

}  // namespace

MainWindow::MainWindow(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                       const Clock& clock, QWidget* parent)
    : QMainWindow(parent),
      database_(database),
      settings_(settings),
      state_(state),
      dialogs_(dialogs),
      clock_(clock),
      heading_(new QLabel(QString::fromUtf8(kHeading))) {
    setWindowTitle(QString::fromUtf8(kHeading));
    resize(1000, 680);

    // The heading, then the body (the terminal status grid and the live monitor, set by app/).
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    body_ = layout;
    QFont font = heading_->font();
    font.setPointSize(font.pointSize() + 8);
    font.setBold(true);
    heading_->setFont(font);
    heading_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(heading_);
    layout->addStretch();
    setCentralWidget(centre);

    buildMenus();
    // Wide enough for the whole menu bar, as far as the screen allows (placeInCorner).
    resize(std::max(width(), menuBar()->sizeHint().width() + 16), height());

    hooks_.placeWindow = [this] { placeInCorner(); };
    hooks_.showLogin = [this] { showLogin(); };
    hooks_.closeMainWindow = [this] { close(); };
    hooks_.setCaption = [this](const QString& caption, const QString& heading) {
        setWindowTitle(caption);
        heading_->setText(heading);
    };
    currentTerminalRow_ = [this] { return firstTerminalRow(database_.main()); };
}

MainWindow::~MainWindow() = default;

// Relies on the stretch being the last layout item: with heading and stretch, count() is 2 and
// index 1 is taken. After the first call that place holds the body, hence one call per window.
void MainWindow::setBody(QWidget* body) {
    // The stretch that kept the heading at the top gives way to the body.
    if (QLayoutItem* stretch = body_->takeAt(body_->count() - 1)) delete stretch;
    body_->addWidget(body, 1);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setAccessibleName(QStringLiteral("Ana Menü"));
    for (const MenuEntry& entry : shell::menuBar()) {
        QMenu* menu = entry.isMenu ? bar->addMenu(entry.caption) : nullptr;
        for (const Command* c : entry.commands) {
            QAction* action = menu ? menu->addAction(c->caption) : bar->addAction(c->caption);
            const CommandId id = c->id;
            connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
            // Stored before updateEnabled(), which looks the action up here. No opener is
            // registered while the constructor builds the menus, so screen and action commands
            // start disabled, apart from the club selection.
            menuActions_.insert(slot(id), action);
            updateEnabled(id);
        }
    }
}

void MainWindow::updateEnabled(CommandId id) {
    QAction* entry = menuActions_.value(slot(id));
    if (!entry) return;
    const Command& c = command(id);
    bool enabled = false;
    switch (c.kind) {
        case CommandKind::Exit: enabled = true; break;
        case CommandKind::Unavailable: enabled = false; break;
        case CommandKind::Screen:
        case CommandKind::Action: enabled = id == CommandId::CompanySelection || hasOpener(id); break;  // the selection is built in
    }
    entry->setEnabled(enabled);
}

void MainWindow::registerScreen(CommandId id, ScreenFactory factory) {
    // Keeps one opener per command: openScreen() looks in actions_ first, so an action left behind
    // would hide the new screen.
    actions_.remove(slot(id));
    screens_.insert(slot(id), std::move(factory));
    updateEnabled(id);
}

void MainWindow::registerAction(CommandId id, CommandAction action) {
    screens_.remove(slot(id));
    actions_.insert(slot(id), std::move(action));
    updateEnabled(id);
}

bool MainWindow::hasOpener(CommandId id) const {
    return screens_.contains(slot(id)) || actions_.contains(slot(id));
}

QAction* MainWindow::action(CommandId id) const { return menuActions_.value(slot(id)); }

void MainWindow::setCurrentTerminalRow(std::function<std::optional<TerminalRow>()> current) {
    currentTerminalRow_ = std::move(current);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can be shown again after it was hidden. started_ limits the automatic run to one,
    // and it is set before the timer fires, so a second show in between queues nothing.
    if (started_ || !startupOnShow_) return;
    started_ = true;
    // After the window is on the screen, not inside its show.
    QTimer::singleShot(0, this, [this] { runStartup(); });
}

StartupSequence::Outcome MainWindow::runStartup() {
    // Also set here for a direct call made before the first show, so that showEvent() does not
    // start a second run.
    started_ = true;
    StartupSequence startup(database_, state_, clock_, hooks_);
    try {
        return startup.run();
    } catch (const DbError& error) {
        // The step in progress stopped; the window stays as far as it got.
        dialogs_.error(error.message());
        // loginAccepted tells which side of the login the failed step was on: after an accepted
        // login the program counts as running, before it as ended.
        return state_.loginAccepted ? StartupSequence::Outcome::Running : StartupSequence::Outcome::Ended;
    }
}

// Bottom-right corner of the screen.
void MainWindow::placeInCorner() {
    const QScreen* where = screen();
    if (!where) return;
    const QRect area = where->availableGeometry();
    const QSize frame = frameGeometry().size();
    // Title bar and borders, for example 16 by 39. A 1000 by 680 window on a free area of 1920 by
    // 1040 at 0,0 then measures 1016 by 719 outside and goes to 904,321. On an area 900 wide it is
    // first narrowed to 884.
    const QSize extra = frame - size();
    resize(std::min(width(), area.width() - extra.width()), std::min(height(), area.height() - extra.height()));
    const QSize outer = size() + extra;
    move(area.x() + area.width() - outer.width(), area.y() + area.height() - outer.height());
}

void MainWindow::showLogin() {
    LoginWindow login(database_, settings_, state_, dialogs_, this);
    // The connection has &login as its context, so the lambda cannot run after the local window it
    // refers to is gone.
    connect(&login, &LoginWindow::terminalSettingsRequested, &login, [this, &login] {
        const ScreenFactory factory = screens_.value(slot(CommandId::TerminalSettings));
        if (!factory) return;
        try {
            std::unique_ptr<QDialog> screen(factory(&login));
            if (screen) screen->exec();
        } catch (const DbError& error) {
            dialogs_.error(error.message());
        }
    });
    login.exec();
}

void MainWindow::runCommand(CommandId id) {
    const Command& c = command(id);
    if (c.kind == CommandKind::Unavailable) return;
    if (c.kind == CommandKind::Exit) {
        exitProgram();
        return;
    }
    if (id == CommandId::CompanySelection) {
        reselectCompany();
        return;
    }
    if (!hasOpener(id)) return;
    // The pointer is null again once the dialog has been deleted, so a leftover entry counts as
    // not open. Returning here, before the run state is touched, leaves the values of the open
    // screen alone.
    if (QDialog* open = modeless_.value(slot(id))) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Both calls work on state_ before the factory runs, so the new screen finds the values
    // already in place.
    familyBeforeCommand(c.family, state_);
    applyHandover(c.handover, state_);
    try {
        if (c.refreshMemberStatusFirst) refreshMemberStatus(database_.main(), clock_.today());
        openScreen(c);
    } catch (const DbError& error) {
        dialogs_.error(error.message());
        // The exception left openScreen() before its own finishCommand(), so the polling family is
        // settled here.
        finishCommand(c);
    } catch (const std::exception& error) {
        // A screen that could not be made: told, and the program goes on.
        dialogs_.error(QString::fromStdString(error.what()));
        finishCommand(c);
    }
}

void MainWindow::openScreen(const Command& c) {
    const CommandId id = c.id;
    if (const CommandAction action = actions_.value(slot(id))) {
        action(this);
        finishCommand(c);
        return;
    }
    QDialog* screen = screens_.value(slot(id))(this);
    if (!screen) {
        finishCommand(c);
        return;
    }
    if (c.modeless) {
        // The dialog outlives this function, so Qt deletes it on close and modeless_ follows it by
        // QPointer. finishCommand() waits for finished(); called here, it would settle the polling
        // while the screen is still open.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->setModal(false);
        modeless_.insert(slot(id), screen);
        connect(screen, &QDialog::finished, this, [this, id] { finishCommand(command(id)); });
        screen->show();
        return;
    }
    // Without this owner the screen, a child of the main window, would stay in memory until that
    // window is destroyed.
    const std::unique_ptr<QDialog> owned(screen);
    owned->exec();
    finishCommand(c);
}

// After a command: the polling family from the current terminal row, and the
// terminals connected again where the command changed their settings.
void MainWindow::finishCommand(const Command& c) {
    try {
        if (c.family != FamilyRule::None) familyAfterCommand(c.family, currentTerminalRow_(), state_);
        if (c.reconnectTerminalsAfter && hooks_.connectTerminals) hooks_.connectTerminals();
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

// "Kurum / Firma Seçiniz..": the selection again; the caption follows the club.
void MainWindow::reselectCompany() {
    CompanySelection selection(database_, settings_, state_, dialogs_, this);
    selection.exec();
    try {
        setWindowTitle(reselectedCaption(companyTitle(state_.companyKey)));
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
    emit companyChanged();
}

// The club's title on the main connection, or in this workstation's file when
// the main connection (a server) does not have that row.
QString MainWindow::companyTitle(const QString& key) const {
    const QString sql = QStringLiteral("SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = ?");
    const QVariant main = scalar(database_.main(), sql, {key.toDouble()});
    if (main.isValid()) return main.toString();
    return scalar(database_.local(), sql, {key.toDouble()}).toString();
}

// "  Çıkış": the main connection is disconnected, then the window closes.
void MainWindow::exitProgram() {
    database_.close();
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // Modeless screens are windows of their own and are not closed along with this one. Entries of
    // dialogs already deleted are null and skipped.
    for (const QPointer<QDialog>& open : std::as_const(modeless_)) {
        if (open) open->close();
    }
    emit ended();
}

}  // namespace veltran::shell
