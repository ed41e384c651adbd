/*
 * Runs the start-up sequence without any window, against a test database and a fixed clock. A
 * Recorder supplies hooks that write down their names, and its login callback changes the run
 * state as the login window would. The tests then compare the recorded calls, the steps run and
 * the terminal family. They cover a rejected login, no chosen club, client and server stations,
 * the daily reminders and missing hooks.
 */
#include <gtest/gtest.h>

#include "data/clock.h"
#include "shell/startup.h"
#include "tests/shell/shellfixture.h"

using namespace veltran;
using shell::StartupHooks;
using shell::StartupSequence;

namespace {

// Hooks that record their calls; the login hook plays the login window.
struct Recorder {
    // Holds the hook names in call order, so comparing the list checks both which hooks ran and
    // their sequence.
    QStringList calls;
    QString caption, heading;
    std::function<void()> login;

    // The hooks capture `this`, so the Recorder must outlive the sequence that receives them.
    StartupHooks hooks() {
        StartupHooks h;
        // Keeps only the pointer to the name, which is fine for the string literals passed below.
        auto note = [this](const char* name) { return [this, name] { calls << name; }; };
        h.placeWindow = note("place");
        h.showLogin = [this] {
            calls << "login";
            // Without a callback the login counts as accepted, because the sequence sets the
            // acceptance before it calls the hook.
            if (login) login();
        };
        h.closeMainWindow = note("close");
        h.reloadCompanies = note("reload");
        h.openTerminalTable = note("terminal-table");
        h.subscribeMovementEvents = note("subscribe");
        h.openMovementLog = note("movement-log");
        h.connectTerminals = note("connect");
        h.showNewestMemberValidity = note("newest");
        h.setCaption = [this](const QString& c, const QString& head) {
            calls << "caption";
            caption = c;
            heading = head;
        };
        h.runDailyReminders = note("reminders");
        h.layoutMonitor = note("layout");
        return h;
    }
};

QStringList names(const std::vector<StartupSequence::Step>& steps) {
    QStringList result;
    for (StartupSequence::Step s : steps) result << StartupSequence::stepName(s);
    return result;
}

const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 30));

}  // namespace

TEST(StartupSequence, RejectedLoginEndsTheProgram) {
    test::ShellFixture f;
    FixedClock clock(kNow);
    Recorder r;
    // A rejection has to be set inside the hook; a value set before run() would be overwritten.
    r.login = [&] { f.state.loginAccepted = false; };
    StartupSequence startup(f.db.database(), f.state, clock, r.hooks());
    EXPECT_EQ(startup.run(), StartupSequence::Outcome::Ended);
    EXPECT_EQ(r.calls, (QStringList{"place", "login", "close"}));
    EXPECT_EQ(names(startup.stepsRun()), (QStringList{"prepare", "login", "check-login"}));
}

TEST(StartupSequence, NoChosenClubSkipsToTheMonitorLayout) {
    test::ShellFixture f;
    FixedClock clock(kNow);
    Recorder r;
    StartupSequence startup(f.db.database(), f.state, clock, r.hooks());
    EXPECT_EQ(startup.run(), StartupSequence::Outcome::Running);
    // With companyKey left empty, everything between the reload of the clubs and the monitor
    // layout is skipped.
    EXPECT_EQ(r.calls, (QStringList{"place", "login", "reload", "layout"}));
}

TEST(StartupSequence, FullSequenceOnAClient) {
    test::ShellFixture f;
    f.addClub(1, "Birinci Kulüp");
    f.addClub(2, "Mavi Spor");
    // Inserted in reverse order on purpose: the first row is the one with the lowest SIRA, here
    // SMACKBIO, which gives family 2. Going by insertion order would give 1 for ZKSOFTWARE.
    exec(f.db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD) VALUES (2, 'ZKSOFTWARE')");
    exec(f.db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD) VALUES (1, 'SMACKBIO')");
    FixedClock clock(kNow);
    Recorder r;
    // Starts at a value other than 0, so the login hook can see that the polling was paused.
    f.state.terminalFamily = 1;
    r.login = [&] {
        // The login window finds the polling paused and the acceptance set.
        EXPECT_EQ(f.state.terminalFamily, 0);
        EXPECT_TRUE(f.state.loginAccepted);
        f.state.companyKey = "2";
        f.state.stationRole = "Client";
    };
    StartupSequence startup(f.db.database(), f.state, clock, r.hooks());
    EXPECT_EQ(startup.run(), StartupSequence::Outcome::Running);
    EXPECT_EQ(r.calls, (QStringList{"place", "login", "reload", "terminal-table", "subscribe", "movement-log",
                                    "connect", "newest", "caption", "reminders", "layout"}));
    EXPECT_EQ(names(startup.stepsRun()), names(StartupSequence::steps()));
    EXPECT_EQ(r.caption, QString::fromUtf8("VELTRAN ÜYE TAKİP PROGRAMI - Mavi Spor "));
    EXPECT_EQ(r.heading, QString::fromUtf8("VELTRAN ÜYE TAKİP PROGRAMI"));
    EXPECT_EQ(f.state.terminalFamily, 2) << "from the first terminal row";
}

TEST(StartupSequence, ServerDoesNotSubscribeAndRemindersRunOncePerDay) {
    test::ShellFixture f;
    f.addClub(1, "Birinci Kulüp");
    // A row dated today marks the reminders as sent, which keeps the first run from calling the
    // hook.
    exec(f.db.main(), "INSERT INTO SMSYOLLA (SMSTARIH) VALUES (?)", {kNow.date()});
    FixedClock clock(kNow);
    Recorder r;
    r.login = [&] {
        f.state.companyKey = "1";
        f.state.stationRole = "Server";
    };
    StartupSequence startup(f.db.database(), f.state, clock, r.hooks());
    startup.run();
    EXPECT_FALSE(r.calls.contains("subscribe"));
    EXPECT_FALSE(r.calls.contains("reminders")) << "already sent today";
    EXPECT_EQ(f.state.terminalFamily, 0) << "no terminal row: the value stays";

    // On 16 March the stored row is a day old, so a second run of the same sequence sends the
    // reminders again. The calls are cleared first to keep the first run out of the check.
    clock.set(kNow.addDays(1));
    r.calls.clear();
    startup.run();
    EXPECT_TRUE(r.calls.contains("reminders"));
}

TEST(StartupSequence, RunsWithoutAnyHook) {
    test::ShellFixture f;
    f.addClub(1, "Birinci Kulüp");
    // This marker gives family 3.
    exec(f.db.main(), "INSERT INTO BAGLANTI (SIRA, PASSWORD) VALUES (1, 'MAGICPASS 2')");
    f.state.companyKey = "1";
    FixedClock clock(kNow);
    StartupSequence startup(f.db.database(), f.state, clock, {});
    EXPECT_EQ(startup.run(), StartupSequence::Outcome::Running);
    EXPECT_EQ(f.state.terminalFamily, 3);

    bool derived = false;
    StartupHooks hooks;
    // A supplied hook takes the place of the built-in derivation. It leaves the family alone, so
    // the paused 0 remains although the same row gave 3 above.
    hooks.deriveTerminalFamily = [&] { derived = true; };
    StartupSequence replaced(f.db.database(), f.state, clock, hooks);
    replaced.run();
    EXPECT_TRUE(derived);
    EXPECT_EQ(f.state.terminalFamily, 0);
}
