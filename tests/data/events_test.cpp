/*
 * Checks against a server that a movement row committed on one connection raises an alert on
 * another, while a rolled-back row raises none. Two Database objects open one newly created file
 * and stand for two workstations: writer inserts, client carries the subscription. A QSignalSpy
 * counts the signals and is not reset, so each expected count includes the alerts before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "data/events.h"
#include "data/schema/ddl.h"
#include "data/sql.h"
#include "tests/support/testdb.h"
#include "tests/support/testserver.h"

using namespace veltran;

namespace {

// Processes events until `count` alerts arrived or `ms` passed.
int waitForAlerts(const QSignalSpy& spy, int count, int ms) {
    // Nothing else runs the Qt event loop during this test, so the wait has to process events
    // itself.
    QDeadlineTimer deadline(ms);
    while (spy.count() < count && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return static_cast<int>(spy.count());
}

}  // namespace

TEST(MovementEvents, CommittedInsertReachesTheOtherWorkstationAndRollbackSendsNothing) {
    const QString server = test::testServerAddress();
    QTemporaryDir dir(test::serverFileFolder() + "/events-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const DatabaseLocation location = DatabaseLocation::parse(server + ":" + dir.filePath("MAVIKO.GDB"));
    ASSERT_TRUE(location.isRemote());
    schema::createDatabase(location, test::testCredentials());

    Database writer;
    Database client;
    writer.open(location, test::testCredentials());
    client.open(location, test::testCredentials());
    MovementEvents events;
    ASSERT_TRUE(events.subscribe(client.main()));
    QSignalSpy spy(&events, &MovementEvents::movementLogged);

    {
        Transaction tx(writer.main());
        exec(writer.main(), "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (1, ?)", {"Üye Hareket"});
        tx.rollback();
    }
    // Asking for one alert ends the wait as soon as a wrong one arrives; a passing run spends the
    // full 1500 ms.
    EXPECT_EQ(waitForAlerts(spy, 1, 1500), 0) << "a rolled-back insert must not alert";

    exec(writer.main(), "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (2, ?)", {"Üye Hareket"});
    EXPECT_EQ(waitForAlerts(spy, 1, 10000), 1);

    // After a re-subscription (a re-pointed connection) alerts keep coming, once each.
    ASSERT_TRUE(events.subscribe(client.main()));
    exec(writer.main(), "INSERT INTO ISLEM (SIRAKOD, ISLEMAD) VALUES (3, ?)", {"Üye Hareket"});
    EXPECT_EQ(waitForAlerts(spy, 2, 10000), 2);
    events.unsubscribe();
}
