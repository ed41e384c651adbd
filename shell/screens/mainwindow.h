// The main window: its menu bar shows the whole command table of
// shell/commands.h; the start-up sequence (login, club selection, caption,
// and the later steps that other subsystems plug into startupHooks()) runs
// when the window is first shown.
//
// Screens are not known to the window: app/ (or a subsystem's own library)
// registers an opener per command. A command without an opener is shown
// disabled. Running a command pauses the terminal polling, hands its values
// over through the run state, opens the screen (modally, the member screen
// modeless) and derives the polling family again when the screen closes.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

#include "shell/commands.h"
#include "shell/family.h"
#include "shell/startup.h"

class QDialog;
class QLabel;
class QVBoxLayout;

namespace veltran {
class Clock;
class Database;
class Dialogs;
class Settings;
struct RunState;
}  // namespace veltran

namespace veltran::shell {

// Creates the screen of a command, with `parent` as its parent; the main
// window shows it and deletes it when it closes. May return nullptr (nothing opens).
using ScreenFactory = std::function<QDialog*(QWidget* parent)>;
// A command without a screen of its own (backup, key renumbering).
using CommandAction = std::function<void(QWidget* parent)>;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
               const Clock& clock, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Plugs a screen (or an action) in behind a command and enables its menu entry.
    void registerScreen(CommandId id, ScreenFactory factory);
    void registerAction(CommandId id, CommandAction action);
    bool hasOpener(CommandId id) const;

    // The menu entry of a command.
    QAction* action(CommandId id) const;
    QLabel* heading() const { return heading_; }
    // Puts `body` under the heading, taking the rest of the window (once).
    void setBody(QWidget* body);

    // The start-up steps the main window does not do itself (terminal table,
    // movement log, terminals, reminders, monitor) are filled in here before
    // the window is shown. placeWindow, showLogin, closeMainWindow and
    // setCaption are the window's own.
    StartupHooks& startupHooks() { return hooks_; }
    // The terminal row that rule A and B read after a command; by default the first BAGLANTI row.
    void setCurrentTerminalRow(std::function<std::optional<TerminalRow>()> current);
    // Whether the first show runs the start-up sequence (on by default).
    void setRunStartupOnShow(bool run) { startupOnShow_ = run; }

    // The start-up sequence; Ended when the login was not accepted (the window is then closed).
    StartupSequence::Outcome runStartup();
    // Runs a command as its menu entry does.
    void runCommand(CommandId id);

signals:
    // The window was closed: the program ends.
    void ended();
    // The club was chosen again from the menu.
    void companyChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateEnabled(CommandId id);
    void placeInCorner();
    void showLogin();
    void openScreen(const Command& command);
    void finishCommand(const Command& command);
    void reselectCompany();
    void exitProgram();
    QString companyTitle(const QString& key) const;

    Database& database_;
    const Settings& settings_;
    RunState& state_;
    Dialogs& dialogs_;
    const Clock& clock_;
    StartupHooks hooks_;
    std::function<std::optional<TerminalRow>()> currentTerminalRow_;
    QHash<int, ScreenFactory> screens_;
    QHash<int, CommandAction> actions_;
    QHash<int, QAction*> menuActions_;
    QHash<int, QPointer<QDialog>> modeless_;  // open modeless screens, by command
    QLabel* heading_;
    QVBoxLayout* body_ = nullptr;
    bool startupOnShow_ = true;
    bool started_ = false;
};

}  // namespace veltran::shell
