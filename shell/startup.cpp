/*
 * Walks a fixed list of steps that brings up the main window. run() passes each step to runStep(),
 * whose answer makes the walk go on, jump to the final layout or end. Steps share the RunState:
 * CheckLogin reads loginAccepted and CheckCompany reads companyKey after the login hook has had
 * its turn, so reordering the list changes what those checks see. The database is queried here
 * just for the caption and the daily work.
 */
#include "shell/startup.h"

#include <algorithm>

#include "data/sql.h"
#include "shell/family.h"

namespace veltran::shell {

namespace {

constexpr char kHeading[] = "VELTRAN ÜYE TAKİP PROGRAMI";

// Calling an empty std::function throws std::bad_function_call, so an unset hook is passed over
// here.
void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

StartupSequence::StartupSequence(Database& database, RunState& state, const Clock& clock, StartupHooks hooks)
    : database_(database), state_(state), clock_(clock), hooks_(std::move(hooks)) {}

const std::vector<StartupSequence::Step>& StartupSequence::steps() {
    static const std::vector<Step> order{
        Step::Prepare,         Step::Login,           Step::CheckLogin,
        Step::ReloadCompanies, Step::CheckCompany,    Step::OpenTerminalTable,
        Step::SubscribeMovementEvents, Step::OpenMovementLog, Step::ConnectTerminals,
        Step::NewestMember,    Step::Caption,         Step::DailyWork,
        Step::LayoutMonitor,
    };
    return order;
}

QString StartupSequence::stepName(Step step) {
    switch (step) {
        case Step::Prepare: return QStringLiteral("prepare");
        case Step::Login: return QStringLiteral("login");
        case Step::CheckLogin: return QStringLiteral("check-login");
        case Step::ReloadCompanies: return QStringLiteral("reload-companies");
        case Step::CheckCompany: return QStringLiteral("check-company");
        case Step::OpenTerminalTable: return QStringLiteral("open-terminal-table");
        case Step::SubscribeMovementEvents: return QStringLiteral("subscribe-movement-events");
        case Step::OpenMovementLog: return QStringLiteral("open-movement-log");
        case Step::ConnectTerminals: return QStringLiteral("connect-terminals");
        case Step::NewestMember: return QStringLiteral("newest-member");
        case Step::Caption: return QStringLiteral("caption");
        case Step::DailyWork: return QStringLiteral("daily-work");
        case Step::LayoutMonitor: return QStringLiteral("layout-monitor");
    }
    // Reached only by a value outside the enum. Without a default label the compiler can warn when
    // a new step has no name.
    return {};
}

QString StartupSequence::mainWindowCaption(const QString& clubTitle) {
    return QString::fromUtf8(kHeading) + QStringLiteral(" - ") + clubTitle + QLatin1Char(' ');
}

StartupSequence::Outcome StartupSequence::run() {
    // Cleared so that a second run() reports its own steps only.
    stepsRun_.clear();
    const std::vector<Step>& order = steps();
    std::size_t at = 0;
    while (at < order.size()) {
        // Recorded before it runs, so the step that ends or cuts short the walk is listed too: a
        // refused login leaves Prepare, Login, CheckLogin.
        stepsRun_.push_back(order[at]);
        switch (runStep(order[at])) {
            case Next::Continue:
                ++at;
                break;
            case Next::SkipToLayout:
                // LayoutMonitor stands last and behind CheckCompany, so the jump goes forward and
                // the loop ends after it. Moved ahead of CheckCompany in the list, it would make
                // the walk repeat forever while no company is chosen.
                at = static_cast<std::size_t>(std::find(order.cbegin(), order.cend(), Step::LayoutMonitor) -
                                              order.cbegin());
                break;
            case Next::End:
                return Outcome::Ended;
        }
    }
    return Outcome::Running;
}

StartupSequence::Next StartupSequence::runStep(Step step) {
    switch (step) {
        case Step::Prepare:
            // Set before the login step, so a start without a showLogin hook passes CheckLogin; a
            // refusal has to turn it to false.
            state_.loginAccepted = true;
            call(hooks_.placeWindow);
            state_.terminalFamily = 0;
            break;
        case Step::Login:
            call(hooks_.showLogin);
            break;
        case Step::CheckLogin:
            if (!state_.loginAccepted) {
                call(hooks_.closeMainWindow);
                return Next::End;
            }
            break;
        case Step::ReloadCompanies:
            call(hooks_.reloadCompanies);
            break;
        case Step::CheckCompany:
            // With no club chosen the terminal, caption and daily steps are left out, and
            // terminalFamily keeps the 0 from Prepare.
            if (state_.companyKey.isEmpty()) return Next::SkipToLayout;
            break;
        case Step::OpenTerminalTable:
            call(hooks_.openTerminalTable);
            break;
        case Step::SubscribeMovementEvents:
            if (state_.stationRole == QLatin1String("Client")) call(hooks_.subscribeMovementEvents);
            break;
        case Step::OpenMovementLog:
            call(hooks_.openMovementLog);
            break;
        case Step::ConnectTerminals:
            call(hooks_.connectTerminals);
            break;
        case Step::NewestMember:
            call(hooks_.showNewestMemberValidity);
            break;
        case Step::Caption:
            // Tested by hand because call() takes only hooks without arguments.
            if (hooks_.setCaption) hooks_.setCaption(mainWindowCaption(clubTitle()), QString::fromUtf8(kHeading));
            break;
        case Step::DailyWork:
            dailyWork();
            break;
        case Step::LayoutMonitor:
            call(hooks_.layoutMonitor);
            break;
    }
    return Next::Continue;
}

// The title of the chosen club on the main connection, or of its first club
// when the chosen one is not there.
QString StartupSequence::clubTitle() const {
    const QSqlDatabase db = database_.main();
    const QVariant chosen = scalar(db, QStringLiteral("SELECT UNVANI FROM KOOPERATIF WHERE BLGLKODU = ?"),
                                   {state_.companyKey.toDouble()});
    // An invalid result stands for no matching row and leads to the fallback query below.
    if (chosen.isValid()) return chosen.toString();
    return scalar(db, QStringLiteral("SELECT FIRST 1 UNVANI FROM KOOPERATIF ORDER BY BLGLKODU")).toString();
}

// The reminders run once a day: the first start of a day finds no SMSYOLLA row
// with today's date (the reminders write it). Then the polling family is taken
// from the first terminal row.
void StartupSequence::dailyWork() {
    const QSqlDatabase db = database_.main();
    const QVariant sentToday =
        scalar(db, QStringLiteral("SELECT FIRST 1 1 FROM SMSYOLLA WHERE SMSTARIH = ?"), {clock_.today()});
    // Runs before the family is derived, and nothing here marks the day as done: if the hook
    // writes no row, the next start calls it again.
    if (!sentToday.isValid()) call(hooks_.runDailyReminders);

    if (hooks_.deriveTerminalFamily) {
        hooks_.deriveTerminalFamily();
        return;
    }
    const std::optional<TerminalRow> first = firstTerminalRow(db);
    // An empty table passes an empty marker, together with the family held so far.
    state_.terminalFamily = openerFamily(first ? first->marker : QString(), state_.terminalFamily);
}

}  // namespace veltran::shell
