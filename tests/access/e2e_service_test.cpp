// The turnstiles without a window, `veltranctl access serve`, as a process:
// on an embedded file; as workstation A of two on the loopback Firebird
// server, with workstation B's monitor in this process following the
// movement event; and killed in the middle of a fetch that the terminal had
// already forgotten.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <set>

#include "access/screens/livemonitor.h"
#include "access/screens/monitormodel.h"
#include "access/screens/monitorpanelview.h"
#include "data/clock.h"
#include "data/events.h"
#include "data/runstate.h"
#include "data/schema/ddl.h"
#include "data/sql.h"
#include "tests/access/e2efixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"
#include "tests/support/testserver.h"

using namespace veltran;
using namespace veltran::test;
using namespace veltran::test::e2e;

namespace {

// Output line that the tests wait for before they present a finger to a service that is to keep
// running.
const QString kRunning = QStringLiteral("Turnike servisi çalışıyor.");

// Gives an empty text when the file cannot be opened, so a missing log shows up as a failed search
// for the expected line.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A club database on the loopback server, with a connection of the test.
struct ServerDatabase {
    // Creates a new database in a folder of its own below the server's file folder and then opens
    // the test's connection to it. The service is given the same text as its database, so both
    // sides work on one set of tables.
    ServerDatabase() {
        const QString server = testServerAddress();
        // QTemporaryDir replaces the XXXXXX with random letters, so two databases never share a
        // folder.
        dir = std::make_unique<QTemporaryDir>(serverFileFolder() + "/turnstile-XXXXXX");
        text = server + ":" + dir->filePath("MAVIKO.GDB");
        location = DatabaseLocation::parse(text);
        schema::createDatabase(location, testCredentials());
        database.open(location, testCredentials());
    }
    QSqlDatabase sql() const { return database.main(); }

    // Declared first and so destroyed last: the folder is removed with this object, after the
    // connection below has gone.
    std::unique_ptr<QTemporaryDir> dir;
    QString text;  // as --database takes it
    DatabaseLocation location;
    Database database;
};

TEST(TurnstileService, StoresPassagesTellsUnknownNumbersAndStopsOnSigterm) {
    auto zk = startZk();
    ASSERT_TRUE(zk);
    TestDatabase db;
    QTemporaryDir home, data;
    addClub(db.main());
    addMember(db.main(), 4, "25");
    addTerminalRow(db.main(), 3, "ZKSOFTWARE", *zk);
    db.database().close();  // an embedded file is opened by one process

    CtlProcess service(home);
    service.start({"--database", db.path(), "--data-dir", data.path(), "access", "serve"});
    ASSERT_TRUE(service.waitForOutput(kRunning, 30000)) << service.output().toStdString() << service.errors().toStdString();
    EXPECT_TRUE(service.output().contains("Cihaz 3 (Turnike 3): Bağlandı")) << service.output().toStdString();

    ASSERT_TRUE(presentFinger(*zk, "25"));
    EXPECT_TRUE(service.waitForOutput("Geçiş kaydedildi: sıra 1, üye 4", 10000)) << service.output().toStdString();
    // No member has the number 999. The service must tell it but store nothing, which is why one
    // row and one backup line are expected further down.
    ASSERT_TRUE(presentFinger(*zk, "999"));
    EXPECT_TRUE(service.waitForOutput("999 Numaralı Parmak Yazılımda Tanımlı Değil!", 10000))
        << service.output().toStdString();

    QElapsedTimer stopping;
    stopping.start();
    service.terminate();
    ASSERT_TRUE(service.waitForFinished(5000)) << "SIGTERM did not stop the service";
    EXPECT_EQ(service.exitCode(), 0) << service.errors().toStdString();
    EXPECT_LT(stopping.elapsed(), 5000);
    EXPECT_TRUE(service.output().contains("Turnike servisi durdu."));

    // One accepted passage sends these three signals. The unknown number adds none, so the gate
    // stayed shut for it.
    EXPECT_EQ(terminalSignals(*zk), (QStringList{"voice 0", "gate 3 0", "gate 3 1"}));
    EXPECT_TRUE(readText(data.filePath("Yedek/turnike.log")).contains("999 Numaralı Parmak Yazılımda Tanımlı Değil!"));
    QFile backup(data.filePath("Yedek/yedek.txt"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll().count("\r\n"), 1);

    // Possible again because the service has ended and no longer holds the embedded file.
    db.database().open(db.location(), testCredentials());
    const auto rows = islemRows(db.main());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["PARMAKNO"].toString(), "25");
    EXPECT_EQ(rows[0]["ILGILIKISIKOD"].toString(), "4");
    EXPECT_EQ(rows[0]["ACIKLAMA"].toString(), "Giriş Onaylandı Teşekkürler");
}

TEST(TwoWorkstations, APassageStoredByTheServiceAppearsOnTopOfTheClientsMonitor) {
    auto zk = startZk();
    ASSERT_TRUE(zk);
    ServerDatabase server;
    addClub(server.sql());
    addMember(server.sql(), 4, "25");
    // Given in lower case to show how the monitor writes names: only the letters a to z are
    // raised, so "can öztürk" appears as "CAN öZTüRK".
    addMember(server.sql(), 5, "26", {{"ADI", QStringLiteral("can")}, {"SOYADI", QStringLiteral("öztürk")}});
    addTerminalRow(server.sql(), 3, "ZKSOFTWARE", *zk);

    // Workstation B: a client's monitor in this process.
    RunState state;
    state.companyKey = QStringLiteral("1");
    state.stationRole = QStringLiteral("Client");
    ScriptedDialogs dialogs;
    SystemClock clock;
    QTemporaryDir clientData, serviceData, home;
    access::LiveMonitor monitor(server.database, state, dialogs, clock, clientData.path(), nullptr);
    monitor.windowStarted();
    MovementEvents events;
    // Subscribed before the service starts, so the event of the very first passage is not missed.
    ASSERT_TRUE(monitor.subscribeToEvents(events));
    // Key of the topmost movement, or 0 while the list is empty; the lambda below does the same
    // for the selected row. Waiting for both shows that a new passage is put on top and selected
    // too.
    const auto top = [&] { return monitor.model()->rowCount() > 0 ? monitor.model()->movement(0).key : 0; };
    const auto current = [&] {
        const QModelIndex index = monitor.grid()->currentIndex();
        return index.isValid() ? monitor.model()->movement(index.row()).key : 0;
    };

    // Workstation A: the turnstile service on the same server database.
    CtlProcess service(home);
    service.start({"--database", server.text, "--data-dir", serviceData.path(), "access", "serve"});
    ASSERT_TRUE(service.waitForOutput(kRunning, 30000)) << service.output().toStdString() << service.errors().toStdString();

    ASSERT_TRUE(presentFinger(*zk, "25"));
    EXPECT_TRUE(waitFor([&] { return top() == 1 && current() == 1; }, 15000)) << service.output().toStdString();
    EXPECT_EQ(monitor.panel()->name()->text(), "AYşE YıLMAZ");

    ASSERT_TRUE(presentFinger(*zk, "26"));
    EXPECT_TRUE(waitFor([&] { return top() == 2 && current() == 2; }, 15000)) << service.output().toStdString();
    EXPECT_EQ(monitor.model()->rowCount(), 2);
    EXPECT_EQ(monitor.model()->movement(0).name, "CAN öZTüRK");
    EXPECT_EQ(monitor.panel()->name()->text(), "CAN öZTüRK");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The monitor has shown both passages by now, so the service can be stopped; it has to end
    // with code 0 here as well.
    service.terminate();
    EXPECT_TRUE(service.waitForFinished(5000));
    EXPECT_EQ(service.exitCode(), 0);
    events.unsubscribe();
}

// The kill has to come after the terminal was emptied but before all the records are stored. The
// slow web address stretches that time, and the counts taken before the restart check that the
// moment was hit.
TEST(TurnstileService, KilledAfterTheTerminalWasClearedStoresEveryRecordOnceAtTheNextStart) {
    constexpr int kRecords = 30;
    auto zk = startZk();
    ASSERT_TRUE(zk);
    HttpRecorder web(300);  // every passage waits for a slow web address
    ServerDatabase server;
    addClub(server.sql(), {{"WEBEKLE", "True"}, {"WEBADRES", web.url()}});
    // Member 1 gets the number 101 and member 30 the number 130, so every record can be told from
    // the others by its number.
    for (int i = 1; i <= kRecords; ++i) addMember(server.sql(), i, QString::number(100 + i));
    addTerminalRow(server.sql(), 3, "ZKSOFTWARE", *zk);
    SimulatorLink link(*zk);
    for (int i = 1; i <= kRecords; ++i) ASSERT_TRUE(link.present(QString::number(100 + i)));
    // Copied from the terminal before the service starts, since it will hold nothing later. A
    // multiset keeps duplicates, so a record stored twice makes the comparison at the end fail
    // just as a lost one does.
    std::multiset<std::pair<QString, QDateTime>> presented;
    for (const auto& record : link.records()) presented.insert(record);
    ASSERT_EQ(presented.size(), static_cast<size_t>(kRecords));

    QTemporaryDir home, data;
    {
        CtlProcess service(home);
        service.start({"--database", server.text, "--data-dir", data.path(), "access", "serve"});
        // Ends at the first stored row, or at once if the service stops by itself; in that case
        // the count of at least 1 checked after the block fails.
        ASSERT_TRUE(waitFor([&] { return islemCount(server.sql()) > 0 || !service.running(); }, 30000))
            << service.output().toStdString() << service.errors().toStdString();
        // Unlike terminate(), this gives the service no chance to finish or tidy up.
        service.kill();
        ASSERT_TRUE(service.waitForFinished(5000));
    }
    const int beforeRestart = islemCount(server.sql());
    EXPECT_GE(beforeRestart, 1);
    EXPECT_LT(beforeRestart, kRecords) << "the kill should come in the middle of the fetch";
    EXPECT_EQ(link.heldRecords(), 0) << "the terminal had already forgotten the records";

    // The delay has done its work; without it the restarted run need not wait for the web address
    // at each remaining record.
    web.setDelay(0);
    CtlProcess again(home);
    // The terminal is already empty, so the records not yet stored can come only from what the
    // killed run left behind. The same database and data folder are therefore passed again. With
    // --once the process ends by itself and needs no signal.
    again.start({"--database", server.text, "--data-dir", data.path(), "access", "serve", "--once"});
    ASSERT_TRUE(again.waitForFinished(60000));
    EXPECT_EQ(again.exitCode(), 0) << again.output().toStdString() << again.errors().toStdString();

    std::multiset<std::pair<QString, QDateTime>> stored;
    for (const QVariantMap& row : islemRows(server.sql()))
        stored.emplace(row["PARMAKNO"].toString(), QDateTime(row["TARIH"].toDate(), row["SAAT"].toTime()));
    EXPECT_EQ(stored, presented);
    EXPECT_EQ(scalar(server.sql(), "SELECT COUNT(DISTINCT PARMAKNO) FROM ISLEM").toInt(), kRecords);
    // The restarted run must go on with new keys: 30 different SIRAKOD values mean that none was
    // given twice across the two runs.
    EXPECT_EQ(scalar(server.sql(), "SELECT COUNT(DISTINCT SIRAKOD) FROM ISLEM").toInt(), kRecords);
    // With every record stored, no *.gunluk file may remain in the data folder.
    EXPECT_TRUE(QDir(data.filePath("Gunluk")).entryList({"*.gunluk"}, QDir::Files).isEmpty());
    EXPECT_EQ(link.heldRecords(), 0);
}

}  // namespace
