/*
 * Runs the veltranctl program as a child process and judges it by its exit code and its two output
 * streams. Each test keeps its settings in a temporary folder, and commands given the same folder
 * see each other's settings. The database tests create, check and upgrade files and read one that
 * the test process itself holds open. The last test stores settings and makes sure that secret
 * values do not come back in the output.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "data/sql.h"
#include "tests/support/testdb.h"

using namespace veltran;

namespace {

// The two streams are kept apart because the tests also check where a text appears: findings of a
// check on `out`, refusals on `err`.
struct Result {
    int code;
    QString out;
    QString err;
};

// Runs veltranctl as a separate process with its own settings file.
Result ctl(const QTemporaryDir& home, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    // Starts from the full environment and overrides only the two folders, so the child still
    // finds what it needs to run but leaves the user's own settings alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAN_CONFIG", home.filePath("veltran.conf"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    process.setProcessEnvironment(env);
    process.start(VELTRANCTL_PATH, arguments);
    process.write(input);
    // Closing the channel gives the child an end of input, so a command that reads a value from
    // standard input does not wait for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(Veltranctl, CreateThenCheckReportsACompleteLayout) {
    QTemporaryDir home;
    // The folder "kulup" does not exist yet in the fresh temporary folder, so the create command
    // has to make it as well.
    const QString file = home.filePath("kulup/MAVIKO.GDB");
    const Result created = ctl(home, {"db", "create", "--database", file});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    const Result checked = ctl(home, {"--database", file, "db", "check"});
    EXPECT_EQ(checked.code, 0) << checked.out.toStdString();
    EXPECT_TRUE(checked.out.contains("Veritabanı düzeni tam.")) << checked.out.toStdString();
    // An existing file is never overwritten.
    const Result again = ctl(home, {"db", "create", "--database", file});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.err.contains("zaten var")) << again.err.toStdString();
}

TEST(Veltranctl, DefaultDatabaseLivesInTheDataFolder) {
    QTemporaryDir home;
    ASSERT_EQ(ctl(home, {"--data-dir", home.filePath("zen"), "db", "create"}).code, 0);
    EXPECT_TRUE(QFile::exists(home.filePath("zen/MAVIKO.GDB")));
}

TEST(Veltranctl, CheckAndUpgradeOfAnOldDatabase) {
    QTemporaryDir home;
    QString file;
    {
        test::TestDatabase old(schema::DdlOptions{.floatAmounts = true, .oldLayout = true});
        file = home.filePath("old.gdb");
        // Closed before the copy, so that the file is no longer held open by this process while it
        // is being copied.
        old.database().close();
        ASSERT_TRUE(QFile::copy(old.path(), file));
    }
    const Result check = ctl(home, {"db", "check", "--database", file});
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(check.out.contains("Eksik alan: ISLEM.PARMAKNO")) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("Eksik tablo: FATURA"));

    const Result upgrade = ctl(home, {"db", "upgrade", "--database", file});
    EXPECT_EQ(upgrade.code, 0) << upgrade.err.toStdString();
    const QStringList lines = upgrade.out.split('\n', Qt::SkipEmptyParts);
    // Guards the access to `lines[25]` below, which would be out of range if fewer lines were
    // printed.
    ASSERT_GE(lines.size(), 27);
    EXPECT_EQ(lines.first(), "Borç alanına CARINO adlı Yeni Alanı Eklenecektir.");
    EXPECT_EQ(lines[25], "Daire Kayıta kiracı TCKİMLİK adlı Yeni Alanı Eklenecektir.");
    EXPECT_EQ(ctl(home, {"db", "check", "--database", file}).code, 0);

    // A second upgrade is refused: it names PARMAKNO, which is already there, and announces no new
    // column.
    const Result second = ctl(home, {"db", "upgrade", "--database", file});
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains("PARMAKNO")) << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("Eklenecektir"));
}

TEST(Veltranctl, SecondProcessOnABusyEmbeddedFileGetsATurkishMessage) {
    QTemporaryDir home;
    test::TestDatabase busy;
    // The open connection of the test process keeps the file busy while the child tries to check
    // it.
    exec(busy.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (1, 'Aylık')");
    const Result result = ctl(home, {"db", "check", "--database", busy.path()});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains("Veritabanı başka bir program tarafından kullanılıyor")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("sunucu")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("I/O error")) << result.err.toStdString();
    // The first process goes on working.
    exec(busy.main(), "INSERT INTO KURAGRUPTANIM (SIRA, KURAAD) VALUES (2, 'Yıllık')");
    EXPECT_EQ(scalar(busy.main(), "SELECT COUNT(*) FROM KURAGRUPTANIM").toInt(), 2);
}

TEST(Veltranctl, ConfigNeverPrintsSecrets) {
    QTemporaryDir home;
    EXPECT_EQ(ctl(home, {"config", "get", "operations-code"}).out.trimmed(), "(ayarlı değil)");
    // The password goes in through standard input, not as an argument as the operations code does
    // below.
    const Result set = ctl(home, {"config", "set", "database-password"}, "cok-gizli\n");
    EXPECT_EQ(set.code, 0) << set.err.toStdString();
    EXPECT_FALSE(set.out.contains("cok-gizli"));
    // Reading a secret back tells only whether it is set: "(ayarlı)" here, "(ayarlı değil)" before
    // anything was stored.
    EXPECT_EQ(ctl(home, {"config", "get", "database-password"}).out.trimmed(), "(ayarlı)");
    EXPECT_EQ(ctl(home, {"config", "set", "operations-code", "87654321"}).code, 0);
    const Result list = ctl(home, {"config", "list"});
    EXPECT_FALSE(list.out.contains("cok-gizli"));
    EXPECT_FALSE(list.out.contains("87654321"));
    EXPECT_TRUE(list.out.contains("database-user = SYSDBA"));
    // A code of two digits is refused, while the eight digits above were accepted.
    EXPECT_NE(ctl(home, {"config", "set", "operations-code", "12"}).code, 0);
    // An ordinary setting, in contrast, is printed back in full, with host, port and path
    // unchanged.
    ctl(home, {"config", "set", "database", "kasa-pc/3050:/srv/Zentira/MAVIKO.GDB"});
    EXPECT_EQ(ctl(home, {"config", "get", "database"}).out.trimmed(), "kasa-pc/3050:/srv/Zentira/MAVIKO.GDB");
}
