// The screens behind the main window's commands. Each subsystem's screen is
// plugged in here, by its command, as it comes into existence.
#pragma once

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

// The parts main() created, for the screens to use for the whole run.
struct AppParts {
    Database& database;
    const Settings& settings;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
};

void registerScreens(shell::MainWindow& window, const AppParts& parts);

}  // namespace veltran::app
