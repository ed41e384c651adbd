// The start-up of the main window, from the login to a working monitor, as an
// ordered list of named steps. The subsystems that do the real work (login
// window, movement monitor, terminals, reminders) plug into the hooks; a hook
// that is not set makes its step do nothing. The main window only calls run().
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "data/clock.h"
#include "data/database.h"
#include "data/runstate.h"

namespace veltran::shell {

struct StartupHooks {
    std::function<void()> placeWindow;               // bottom-right corner of the screen
    std::function<void()> showLogin;                 // login window, then the club selection; modal
    std::function<void()> closeMainWindow;           // the login was not accepted: the program ends
    std::function<void()> reloadCompanies;           // the main window's club table
    std::function<void()> openTerminalTable;         // the terminal status grid over BAGLANTI
    std::function<void()> subscribeMovementEvents;   // "Client" only: follow the movement log
    std::function<void()> openMovementLog;           // newest movement first
    std::function<void()> connectTerminals;          // every BAGLANTI row
    std::function<void()> showNewestMemberValidity;  // validity of the member of the newest movement
    std::function<void(const QString& caption, const QString& heading)> setCaption;
    std::function<void()> runDailyReminders;         // only when SMSYOLLA has no row of today
    // Replaces the built-in derivation of terminalFamily (the opener rule on the first BAGLANTI row).
    std::function<void()> deriveTerminalFamily;
    std::function<void()> layoutMonitor;             // panels and the details of the newest movement
};

class StartupSequence {
public:
    enum class Step {
        Prepare, Login, CheckLogin, ReloadCompanies, CheckCompany, OpenTerminalTable,
        SubscribeMovementEvents, OpenMovementLog, ConnectTerminals, NewestMember, Caption,
        DailyWork, LayoutMonitor,
    };
    enum class Outcome { Running, Ended };

    StartupSequence(Database& database, RunState& state, const Clock& clock, StartupHooks hooks);

    // Runs the steps in order. Ended when the login was not accepted.
    Outcome run();

    // The steps in their order, and those the last run() went through.
    static const std::vector<Step>& steps();
    static QString stepName(Step step);
    const std::vector<Step>& stepsRun() const { return stepsRun_; }

    // "VELTRAN ÜYE TAKİP PROGRAMI - " + title + " "
    static QString mainWindowCaption(const QString& clubTitle);

private:
    enum class Next { Continue, SkipToLayout, End };
    Next runStep(Step step);
    QString clubTitle() const;
    void dailyWork();

    Database& database_;
    RunState& state_;
    const Clock& clock_;
    StartupHooks hooks_;
    std::vector<Step> stepsRun_;
};

}  // namespace veltran::shell
