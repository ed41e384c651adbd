/*
 * Checks the login: the fallback account, the comparison with PERSONEL, the server name kept in
 * the club row, and the move of the main connection to that server. LoginService gets the
 * database, settings and run state from the test; a login writes its outcome into the state as
 * well as into the returned result. A server name stored in KOOPERATIF is followed before the
 * operators are checked, so the test adds that row before it logs in. Two tests create databases
 * through a test server and reach the same machine by its address or by name.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "data/schema/ddl.h"
#include "data/secret.h"
#include "shell/login.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/testserver.h"

using namespace veltran;
using shell::LoginResult;
using shell::LoginService;

namespace {

// A null that still carries the text type, so the row gets a true SQL null, unlike the empty
// string used for the operator "bos2".
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

}  // namespace

// With no operators the fallback pair is offered and accepted. It sets the name Admin but leaves
// the operator's login and key empty, as no PERSONEL row stands behind it.
TEST(LoginService, EmptyOperatorTablePrefillsAndAcceptsTheFallbackLogin) {
    test::ShellFixture f;
    LoginService login(f.db.database(), f.settings, f.state);
    EXPECT_TRUE(login.shouldPrefillFallback());
    EXPECT_EQ(login.fallbackUser(), "VELT");
    EXPECT_EQ(login.fallbackPassword(), "VELT");

    const LoginResult result = login.login(login.fallbackUser(), login.fallbackPassword());
    EXPECT_TRUE(result.accepted());
    EXPECT_TRUE(f.state.loginAccepted);
    EXPECT_EQ(f.state.operatorName, "Admin");
    EXPECT_EQ(f.state.operatorLogin, "");
    EXPECT_EQ(f.state.operatorKey, "");
}

TEST(LoginService, FallbackStillWorksWithOperatorsButIsNotPrefilled) {
    test::ShellFixture f;
    f.addOperator(1, "ayse", hashSecret("gizli"));
    f.state.operatorLogin = "eski";  // the fallback login clears an earlier value
    LoginService login(f.db.database(), f.settings, f.state);
    EXPECT_FALSE(login.shouldPrefillFallback());
    EXPECT_TRUE(login.login("VELT", "VELT").accepted());
    EXPECT_EQ(f.state.operatorName, "Admin");
    EXPECT_EQ(f.state.operatorLogin, "");
    // The fallback password is case-sensitive, and a refused attempt also withdraws the acceptance
    // left by the login just before it.
    EXPECT_FALSE(login.login("VELT", "velt").accepted());
    EXPECT_FALSE(f.state.loginAccepted);
}

TEST(LoginService, OperatorCheckAgainstPersonel) {
    test::ShellFixture f;
    // Two operators share a user name and each has a password of their own;
    // a legacy row holds its password as clear text; two rows have none.
    f.addOperator(1, "ayse", hashSecret("gizli1"), "Ayşe", "Yılmaz");
    f.addOperator(2, "ayse", hashSecret("gizli2"), "Ayşe", "Kaya");
    f.addOperator(3, "eski", "duz123", "Eski", "Kayıt");
    f.addOperator(4, "bos", nullText());
    f.addOperator(5, "bos2", "");
    // Same name and password twice: the lower SIRA wins, whatever the insert order.
    f.addOperator(8, "ortak", hashSecret("ayni"), "Sekiz", "Sekiz");
    f.addOperator(6, "ortak", hashSecret("ayni"), "Altı", "Altı");
    // Read back to be tried as a password below: typing the stored form of "gizli1" must not open
    // the account.
    const QString storedHash = scalar(f.db.main(), "SELECT PAROLA FROM PERSONEL WHERE SIRA = 1").toString();

    // The key and the name are compared for accepted rows alone, so the refused rows leave them
    // empty.
    struct Case {
        QString user, password;
        bool accepted;
        QString key, name;
    };
    const Case cases[] = {
        {"ayse", "gizli1", true, "1", "Ayşe Yılmaz"},
        {"ayse", "gizli2", true, "2", "Ayşe Kaya"},
        {"eski", "duz123", true, "3", "Eski Kayıt"},
        {"eski", "DUZ123", false, {}, {}},
        {"ayse", "yanlis", false, {}, {}},
        {"AYSE", "gizli1", false, {}, {}},
        {"ayse", storedHash, false, {}, {}},  // the stored form is not a password
        {"ortak", "ayni", true, "6", "Altı Altı"},
        {"bos", "", false, {}, {}},
        {"bos2", "", false, {}, {}},
        {"a' OR '1'='1", "x' OR '1'='1", false, {}, {}},
        {"' OR 1=1 --", "", false, {}, {}},
        {QString(200, 'a'), "gizli1", false, {}, {}},       // longer than the column
        {QString::fromUtf8("ayse😀"), "gizli1", false, {}, {}},  // outside the connection's character set
    };
    for (const Case& c : cases) {
        // The texts are cut to 30 characters because one case has a user name of 200.
        SCOPED_TRACE(c.user.left(30).toStdString() + " / " + c.password.left(30).toStdString());
        // A fresh state for the next case; otherwise an operator accepted earlier could hide a
        // value that this login failed to set.
        f.state = RunState{};
        LoginService login(f.db.database(), f.settings, f.state);
        const LoginResult result = login.login(c.user, c.password);
        EXPECT_EQ(result.accepted(), c.accepted);
        EXPECT_EQ(f.state.loginAccepted, c.accepted);
        // Wrong credentials are reported without a message; the unreachable server further down
        // does give one.
        EXPECT_TRUE(result.message.isEmpty());
        if (c.accepted) {
            EXPECT_EQ(f.state.operatorKey, c.key);
            EXPECT_EQ(f.state.operatorName, c.name);
            EXPECT_EQ(f.state.operatorLogin, c.user);
        }
    }
    // The seven rows added above are still there, so neither the odd inputs nor the logins added
    // or removed an operator.
    EXPECT_EQ(test::countRows(f.db.main(), "PERSONEL"), 7);
}

TEST(LoginService, CancelClearsTheAcceptance) {
    test::ShellFixture f;
    f.state.loginAccepted = true;
    LoginService(f.db.database(), f.settings, f.state).cancel();
    EXPECT_FALSE(f.state.loginAccepted);
}

TEST(LoginService, ServerNameIsKeptInTheFirstClubRow) {
    test::ShellFixture f;
    LoginService login(f.db.database(), f.settings, f.state);
    // The returned text is the error, so an empty text means success. Without a club row there is
    // nowhere to keep the name.
    EXPECT_FALSE(login.saveServerName("kasa-pc").isEmpty()) << "no club row yet";
    // Club 2 is inserted first, yet the name must land in club 1: the first row is the one with
    // the lowest key.
    f.addClub(2, "İkinci");
    f.addClub(1, "Birinci");
    EXPECT_TRUE(login.saveServerName("  kasa-pc ").isEmpty());
    EXPECT_EQ(login.serverName(), "kasa-pc");
    EXPECT_TRUE(scalar(f.db.main(), "SELECT REGISTER FROM KOOPERATIF WHERE BLGLKODU = 2").isNull());
    // 101 characters are refused and the earlier name stays. An empty name, by contrast, is a
    // valid value and clears it.
    EXPECT_FALSE(login.saveServerName(QString(101, 'x')).isEmpty());
    EXPECT_EQ(login.serverName(), "kasa-pc");
    EXPECT_TRUE(login.saveServerName("").isEmpty());
    EXPECT_EQ(login.serverName(), "");
}

TEST(LoginService, ServerLocationFromTheStoredName) {
    const DatabaseLocation local = DatabaseLocation::parse("/srv/Zentira/MAVIKO.GDB");
    // A stored name without a path borrows the path of the local file, with or without a port. The
    // third case brings its own path, which then replaces the local one.
    DatabaseLocation l = LoginService::serverLocation("kasa-pc", local);
    EXPECT_EQ(l.connectString(), "kasa-pc:/srv/Zentira/MAVIKO.GDB");
    l = LoginService::serverLocation("192.168.1.5/3051", local);
    EXPECT_EQ(l.connectString(), "192.168.1.5/3051:/srv/Zentira/MAVIKO.GDB");
    l = LoginService::serverLocation("kasa-pc/3052:/data/club.fdb", local);
    EXPECT_EQ(l.connectString(), "kasa-pc/3052:/data/club.fdb");
}

TEST(LoginService, EmptyServerNameKeepsTheLocalFile) {
    test::ShellFixture f;
    f.addClub(1, "Kulüp");
    LoginService login(f.db.database(), f.settings, f.state);
    const shell::ServerConnection c = login.connectToServerIfNamed();
    EXPECT_TRUE(c.ok);
    // Without a server name the call succeeds and the main connection stays on the local file.
    EXPECT_FALSE(c.repointed);
    EXPECT_FALSE(f.db.database().mainLocation().isRemote());
}

TEST(LoginService, UnreachableServerEndsTheLoginWithItsMessageQuickly) {
    test::ShellFixture f;
    // Points at a local port where no database server is expected to listen, so the attempt fails.
    f.addClub(1, "Kulüp", "127.0.0.1/1");
    f.addOperator(1, "ayse", hashSecret("gizli"));
    LoginService login(f.db.database(), f.settings, f.state);
    QElapsedTimer timer;
    timer.start();
    const LoginResult result = login.login("ayse", "gizli");
    // The limit is in milliseconds, so the failure has to come back within ten seconds.
    EXPECT_LT(timer.elapsed(), 10000);
    // The operator and password are correct in the local file, but the login must not fall back to
    // it when the named server cannot be reached.
    EXPECT_EQ(result.outcome, LoginResult::Outcome::ServerUnreachable);
    EXPECT_EQ(result.message,
              QString::fromUtf8("Verilen IP Adresiniz Ulaşılamıyor Network Bağlantınızı ve Client Makinanın IP "
                                "Numaranızı Kontrol Ediniz!!!"));
    EXPECT_FALSE(f.state.loginAccepted);
}

TEST(LoginService, FullServerLocationMovesTheOperatorCheckToTheServer) {
    const QString server = test::testServerAddress();
    // The folder must be one that the database server can reach, because the server itself opens
    // the file.
    QTemporaryDir dir(test::serverFileFolder() + "/login-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const DatabaseLocation remote = DatabaseLocation::parse(server + ":" + dir.filePath("SERVER.GDB"));
    schema::createDatabase(remote, test::testCredentials());
    {
        Database writer;
        writer.open(remote, test::testCredentials());
        // This operator is added to the server's file and not to the fixture's, so an accepted
        // login proves that the check ran on the server.
        exec(writer.main(), "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA, AD, SOYAD) VALUES (7, ?, ?, ?, ?)",
             {"sunucu", hashSecret("parola"), "Sunucu", "Kullanıcısı"});
    }

    test::ShellFixture f;
    // The club row holds a complete location with host and path, which is used as it stands.
    f.addClub(1, "Kulüp", remote.connectString());
    LoginService login(f.db.database(), f.settings, f.state);
    const LoginResult result = login.login("sunucu", "parola");
    ASSERT_TRUE(result.accepted()) << result.message.toStdString();
    EXPECT_EQ(f.state.operatorKey, "7");
    EXPECT_EQ(f.state.operatorName, "Sunucu Kullanıcısı");
    EXPECT_EQ(f.db.database().mainLocation().connectString(), remote.connectString());
    // The local connection still reaches this workstation's own file.
    EXPECT_EQ(f.db.database().localLocation().path, f.db.path());
    // The club row exists in the workstation's file and not on the server, so the counts of 1 and
    // 0 prove that local and main now reach different databases.
    EXPECT_EQ(test::countRows(f.db.database().local(), "KOOPERATIF"), 1);
    EXPECT_EQ(test::countRows(f.db.main(), "KOOPERATIF"), 0);
}

TEST(LoginService, PlainServerNameReachesTheSamePathOnTheServer) {
    // Both connections go through the server (one machine plays both roles), so
    // "the same path on the server" is the very file: the local connection names
    // the server as 127.0.0.1 and the stored name as localhost.
    const QString server = test::testServerAddress();
    // The address has the form host/port, and the part after the slash is reused for the name
    // stored below.
    const QString port = server.section('/', 1);
    QTemporaryDir dir(test::serverFileFolder() + "/login-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const DatabaseLocation local = DatabaseLocation::parse(server + ":" + dir.filePath("MAVIKO.GDB"));
    schema::createDatabase(local, test::testCredentials());

    Database database;
    database.open(local, test::testCredentials());
    // At this point local and main open the same file, so the club row and the operator end up
    // together and are still found after the move.
    exec(database.local(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, REGISTER) VALUES (1, ?, ?)",
         {"Kulüp", "localhost/" + port});
    exec(database.main(), "INSERT INTO PERSONEL (SIRA, KULLANICI, PAROLA) VALUES (1, 'kasa', ?)", {hashSecret("k")});
    Settings settings(dir.filePath("veltran.conf"));
    RunState state;
    LoginService login(database, settings, state);
    ASSERT_TRUE(login.login("kasa", "k").accepted());
    // The path is unchanged, so the new host name is the sign that the main connection was really
    // reopened through the stored name.
    EXPECT_EQ(database.mainLocation().host, "localhost");
    EXPECT_EQ(database.mainLocation().port, port.toInt());
    EXPECT_EQ(database.mainLocation().path, local.path);
    EXPECT_EQ(state.operatorKey, "1");
}
