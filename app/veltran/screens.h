// The screens behind the main window's commands. Each subsystem's screen is
// plugged in here, by its command, as it comes into existence.
#pragma once

#include <functional>

namespace veltran {
class Clock;
class Database;
class Dialogs;
class MailClient;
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
    MailClient& mail;  // the workstation's mail program
    std::function<void()> memberScreenOpened;  // the poll timer slows down and polls once
};

void registerScreens(shell::MainWindow& window, const AppParts& parts);

}  // namespace veltran::app
