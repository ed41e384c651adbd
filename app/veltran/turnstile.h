// The turnstile side of a workstation: the terminal adapters, the passes and
// the poll timer, the terminal status grid and the live monitor in the main
// window, and the terminal settings screen. Created once by main() and
// installed into the main window before it is shown.
#pragma once

#include <memory>

namespace veltran {
class Clock;
class Database;
class Dialogs;
class Settings;
struct RunState;
}  // namespace veltran

namespace veltran::shell {
class MainWindow;
}

namespace veltran::app {

class WorkstationTurnstile {
public:
    WorkstationTurnstile(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                         const Clock& clock);
    ~WorkstationTurnstile();
    WorkstationTurnstile(const WorkstationTurnstile&) = delete;
    WorkstationTurnstile& operator=(const WorkstationTurnstile&) = delete;

    // Puts the status grid and the monitor into the window, fills the
    // start-up hooks (terminal table, movement log, events on a "Client",
    // connect all, family, monitor), registers the settings screen and the
    // terminal row the family rules read. The timer starts when the
    // start-up has run.
    void install(shell::MainWindow& window);
    // The member screen opened: 2000 ms from now on and one pass at once.
    void memberScreenOpened();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace veltran::app
