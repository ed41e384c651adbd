/*
 * Runs the workstation's side of the turnstile: it builds the live monitor, the terminal grid, the
 * pass handling and the poll scheduler, and ties them to the main window. install() must come
 * first; it creates the objects, sets the window's body and fills the start-up hooks. The window's
 * start-up then loads the views, connects the terminals and, as its last step, starts the polling.
 * The objects share one Parts block, to which the hooks keep a reference, so the hooks may run
 * only while this object lives.
 */
#include "app/veltran/turnstile.h"

#include <QSplitter>

#include "access/connections.h"
#include "access/polltimer.h"
#include "access/screens/livemonitor.h"
#include "access/screens/terminalsettingsscreen.h"
#include "access/screens/terminalstatusgrid.h"
#include "access/terminal/protocol.h"
#include "access/terminalbank.h"
#include "access/turnstile.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/events.h"
#include "data/http.h"
#include "data/runstate.h"
#include "data/settings.h"
#include "fees/screens/passagepaymentscreen.h"
#include "shell/screens/mainwindow.h"

namespace veltran::app {

// Member order matters: the bank is built on the network and the instances on the bank, and
// members are constructed in the order of declaration. In destruction the scheduler goes first,
// then the passes it refers to, then the rest.
struct WorkstationTurnstile::Parts {
    Parts(Database& db, const Settings& s, RunState& st, Dialogs& d, const Clock& c)
        : database(db), settings(s), state(st), dialogs(d), clock(c), bank(network), instances(bank) {}

    Database& database;
    const Settings& settings;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
    access::terminal::TcpTerminalNetwork network;
    access::TerminalBank bank;
    access::BankInstances instances;
    NetworkHttpClient http;
    MovementEvents events;
    access::LiveMonitor* monitor = nullptr;           // owned by the main window
    access::TerminalStatusGrid* statusGrid = nullptr; // owned by the main window
    // This and the scheduler stay null until install() has run, which is why the destructor and
    // memberScreenOpened() test the pointer.
    std::unique_ptr<access::TurnstilePasses> passes;
    std::unique_ptr<access::PollScheduler> scheduler;

    // A database error is shown and does not end the start-up; the grid is reloaded in either
    // case, so it shows the state after the attempt.
    void connectAll() {
        try {
            scheduler->reconnect(instances);
        } catch (const DbError& error) {
            dialogs.error(error.message());
        }
        statusGrid->reload();
    }
};

WorkstationTurnstile::WorkstationTurnstile(Database& database, const Settings& settings, RunState& state,
                                           Dialogs& dialogs, const Clock& clock)
    : parts_(std::make_unique<Parts>(database, settings, state, dialogs, clock)) {}

WorkstationTurnstile::~WorkstationTurnstile() {
    // Polling ends before the parts it uses are taken down. main() declares this object after the
    // window, so the monitor and the grid still exist at this point.
    if (parts_->scheduler) parts_->scheduler->stop();
}

void WorkstationTurnstile::install(shell::MainWindow& window) {
    Parts& p = *parts_;
    Database& database = p.database;
    Dialogs& dialogs = p.dialogs;
    // The creation order is fixed: the passes need the monitor, the scheduler needs the passes,
    // and the grid needs the scheduler. The payment screen's connection is fetched when it opens,
    // so it follows a move at login.
    p.monitor = new access::LiveMonitor(
        p.database, p.state, p.dialogs, p.clock, p.settings.dataDir(),
        [&database, &dialogs](QWidget* parent, int rowKey) {
            return fees::createPassagePaymentScreen(database.main(), dialogs, rowKey, parent);
        });
    p.passes = std::make_unique<access::TurnstilePasses>(p.database, p.bank, p.state, *p.monitor, p.clock, p.http,
                                                         p.settings.dataDir());
    p.scheduler = std::make_unique<access::PollScheduler>(p.database, p.state, *p.passes, p.dialogs);
    p.statusGrid = new access::TerminalStatusGrid(p.database, *p.scheduler, p.dialogs);

    auto* body = new QSplitter(Qt::Vertical);
    body->addWidget(p.statusGrid);
    body->addWidget(p.monitor);
    // Extra height is shared 1 to 4: of 100 added pixels the grid gets about 20 and the monitor
    // 80.
    body->setStretchFactor(0, 1);
    body->setStretchFactor(1, 4);
    window.setBody(body);

    shell::StartupHooks& hooks = window.startupHooks();
    // These hooks only store work for the window to run later. They capture p, which lives on the
    // heap behind parts_, not on this function's stack.
    hooks.openTerminalTable = [&p] { p.statusGrid->reload(); };
    hooks.subscribeMovementEvents = [&p] { p.monitor->subscribeToEvents(p.events); };
    hooks.openMovementLog = [&p] { p.monitor->reload(); };
    // Also run when the terminal settings screen closed (after the family rule).
    hooks.connectTerminals = [&p] { p.connectAll(); };
    hooks.showNewestMemberValidity = [&p] { p.monitor->showCurrentRow(); };
    hooks.deriveTerminalFamily = [&p] {
        try {
            p.scheduler->startAtFirstRow();
        } catch (const DbError& error) {
            p.dialogs.error(error.message());
        }
    };
    // The last step: the monitor shows its figures and the terminals are polled from now on.
    hooks.layoutMonitor = [&p] {
        p.monitor->windowStarted();
        p.scheduler->start();
    };
    window.setCurrentTerminalRow([&p] { return p.scheduler->currentTerminalRow(); });

    // Both menu entries open the same screen, which shares the network object that the terminal
    // bank uses.
    for (const shell::CommandId id : {shell::CommandId::TerminalSettings, shell::CommandId::TerminalSettingsFromDefinitions}) {
        window.registerScreen(id, [&p](QWidget* parent) {
            return access::createTerminalSettingsScreen(p.database.main(), p.network, p.dialogs, parent);
        });
    }
}

void WorkstationTurnstile::memberScreenOpened() {
    if (parts_->scheduler) parts_->scheduler->memberScreenOpened();
}

}  // namespace veltran::app
