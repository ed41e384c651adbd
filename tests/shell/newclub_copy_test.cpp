#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "data/schema/ddl.h"
#include "data/schema/schema.h"
#include "shell/companies.h"
#include "shell/dbcopy.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/testserver.h"

using namespace veltran;
using shell::CompanyService;

namespace {

// Another workstation that keeps logging movements, one committed row at a time.
class MovementWriter : public QThread {
public:
    MovementWriter(DatabaseLocation location) : location_(std::move(location)) {}
    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    QString error;

protected:
    void run() override {
        const QString name = "movement-writer";
        try {
            QSqlDatabase db = Database::openConnection(name, location_, test::testCredentials());
            for (int key = 1; !stop && key < 1000000; ++key) {
                veltran::exec(db, "INSERT INTO ISLEM (SIRAKOD, ISLEMAD, ACIKLAMA) VALUES (?, ?, ?)",
                     {key, "Üye Hareket", QString("Satır %1").arg(key)});
                written = key;
            }
            db.close();
        } catch (const DbError& e) {
            error = e.message();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    DatabaseLocation location_;
};

void waitFor(const std::atomic<int>& value, int atLeast) {
    for (int i = 0; i < 1000 && value < atLeast; ++i) QThread::msleep(10);
}

// Every table of the layout can be read to its end, and the movement log of
// the copy is one unbroken run of rows 1..n: the copy saw each committed row
// of the writer or none after it.
void expectReadableSnapshot(const QSqlDatabase& copy, int writtenBefore, int writtenAfter) {
    for (const schema::Table& table : schema::tables()) {
        const QVariant count = scalar(copy, QString("SELECT COUNT(*) FROM %1").arg(table.name));
        EXPECT_TRUE(count.isValid()) << table.name;
    }
    const int rows = test::countRows(copy, "ISLEM");
    EXPECT_GE(rows, writtenBefore);
    EXPECT_LE(rows, writtenAfter);
    EXPECT_EQ(scalar(copy, "SELECT MAX(SIRAKOD) FROM ISLEM").toInt(), rows);
    EXPECT_EQ(scalar(copy, "SELECT COUNT(DISTINCT SIRAKOD) FROM ISLEM").toInt(), rows);
}

// The engine's own validation of every page of the copy, by the command-line
// service tool; `service` is "service_mgr" or "host/port:service_mgr". The
// copy must not be open in this process.
void expectEngineValidationPasses(const QString& service, const QString& path) {
    QProcess tool;
    tool.start("fbsvcmgr", {service, "user", "SYSDBA", "password", test::testCredentials().password,
                            "action_validate", "dbname", path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError());
    // The tool itself has been seen to crash while exiting under load after a
    // complete validation; what counts is the report it printed.
    EXPECT_FALSE(output.contains("error", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_FALSE(output.contains("corrupt", Qt::CaseInsensitive)) << output.toStdString();
    EXPECT_TRUE(output.contains("Validation finished")) << output.toStdString();
}

}  // namespace

TEST(NewClubCopy, CopyTakenWhileAnotherConnectionWritesIsConsistent) {
    test::ShellFixture f;
    f.addClub(1, "Birinci");
    MovementWriter writer(f.db.location());
    writer.start();
    waitFor(writer.written, 50);
    const int before = writer.written;

    CompanyService companies(f.db.database(), f.settings, f.state, "KASA");
    const shell::NewCompanyResult result = companies.createCompany();
    const int after = writer.written + 1;  // a row may be in flight
    writer.stop = true;
    writer.wait();
    ASSERT_TRUE(writer.error.isEmpty()) << writer.error.toStdString();
    ASSERT_TRUE(result.copyMade) << result.messages.join("\n").toStdString();
    EXPECT_GT(writer.written.load(), before) << "the writer kept writing while the copy was made";

    {
        Database copy;
        copy.open(DatabaseLocation::parse(result.databaseFile), test::testCredentials());
        expectReadableSnapshot(copy.main(), before, after);
    }
    expectEngineValidationPasses("service_mgr", result.databaseFile);
}

TEST(NewClubCopy, ClubDatabaseOnALocalServerIsCopiedByTheServer) {
    const QString server = test::testServerAddress();
    QTemporaryDir serverDir(test::serverFileFolder() + "/newclub-XXXXXX");
    QTemporaryDir dataDir;  // a short path: ODA holds 50 characters
    ASSERT_TRUE(serverDir.isValid() && dataDir.isValid());
    const DatabaseLocation location = DatabaseLocation::parse(server + ":" + serverDir.filePath("MAVIKO.GDB"));
    schema::createDatabase(location, test::testCredentials());

    Database database;
    database.open(location, test::testCredentials());
    exec(database.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Birinci')");
    exec(database.main(), "INSERT INTO KART (SIRA, ADI) VALUES (1, 'Ali')");
    exec(database.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Sabah')");
    Settings settings(dataDir.filePath("veltran.conf"));
    settings.overrideDataDir(dataDir.path());
    RunState state;

    MovementWriter writer(location);
    writer.start();
    waitFor(writer.written, 50);
    const int before = writer.written;
    CompanyService companies(database, settings, state, "KASA");
    const shell::NewCompanyResult result = companies.createCompany();
    const int after = writer.written + 1;
    writer.stop = true;
    writer.wait();
    ASSERT_TRUE(writer.error.isEmpty()) << writer.error.toStdString();

    EXPECT_EQ(result.key, 2);
    EXPECT_EQ(result.databaseFile, dataDir.path() + "/Maviko2.GDB");
    ASSERT_TRUE(result.copyMade) << result.messages.join("\n").toStdString();
    EXPECT_EQ(result.messages, QStringList{QString::fromUtf8("Yeni Database Yaratıldı.")});
    EXPECT_EQ(QDir(dataDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Maviko2.GDB"});

    DatabaseLocation copyLocation = location;
    copyLocation.path = result.databaseFile;
    {
        Database copy;
        copy.open(copyLocation, test::testCredentials());
        EXPECT_EQ(test::countRows(copy.main(), "KART"), 0);
        EXPECT_EQ(test::countRows(copy.main(), "KURAGRUPTANIM"), 1);
        expectReadableSnapshot(copy.main(), before, after);
    }
    expectEngineValidationPasses(server + ":service_mgr", result.databaseFile);

    // A second club 2 finds the file and leaves it alone.
    exec(database.main(), "DELETE FROM KOOPERATIF WHERE BLGLKODU = 2");
    const shell::NewCompanyResult again = companies.createCompany();
    EXPECT_FALSE(again.copyMade);
    ASSERT_EQ(again.messages.size(), 1);
    EXPECT_TRUE(again.messages[0].contains("zaten var"));
}

TEST(NewClubCopy, TheRestoreRefusesAnExistingTarget) {
    // The last guard when a file of the name appears between the check and the copy.
    test::ShellFixture f;
    const QString target = f.db.folder() + "/ESKI.GDB";
    {
        const DatabaseLocation old = DatabaseLocation::parse(target);
        schema::createDatabase(old, test::testCredentials());
        Database db;
        db.open(old, test::testCredentials());
        exec(db.main(), "INSERT INTO KART (SIRA, ADI) VALUES (1, 'Kalan')");
    }
    const QString workFile = f.db.folder() + "/work.fbk";
    EXPECT_THROW(shell::copyDatabase(f.db.location(), target, workFile, test::testCredentials()), DbError);
    QFile::remove(workFile);
    Database db;
    db.open(DatabaseLocation::parse(target), test::testCredentials());
    EXPECT_EQ(test::countRows(db.main(), "KART"), 1);
}
