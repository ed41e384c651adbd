// veltranctl statement rebuild writes the same rows as the library calls,
// and refuses bad command lines without touching the statement.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/ctl/ctl.h"
#include "fees/statement.h"
#include "tests/fees/feesfixture.h"

using namespace veltran;
using namespace veltran::test;

namespace {

// Outcome of one command run, in the same shape for a separate process and for a call in this one:
// the exit code, then standard output and standard error as text.
struct Result {
    int code;
    QString out;
    QString err;
};

// A club with two club rows (the second charges more interest) and members
// with debts, payments, an exempt member and a passive one.
struct CtlFixture : FeesFixture {
    // Holds the configuration path and the data directory handed to the command; QTemporaryDir
    // deletes it together with the fixture.
    QTemporaryDir home;

    CtlFixture() {
        addClub(1, "Aylık", 5, 0);
        addClub(2, "Aylık", 7.5, 3);  // 7.5 rounds to 8
        addMember(1, 10);
        addMember(2, 5, "Aktif", "Faiz İşlemesin");
        addMember(3, 7, "Pasif");
        addMember(4, 1);
        for (int m = 1; m <= 4; ++m) {
            // Debts fall in January, March, May and July on day 3 + m, so member 4 owes 103.9 on
            // the 7th of each of these months. A cut-off of 30 April has two of them behind it, 31
            // May three and 30 September four.
            for (int i = 0; i < 4; ++i) addDebt(m, 99.9 + m, day(2024, 1 + 2 * i, 3 + m));
            addPayment(m, 33.33 * m, day(2024, 2, 14));
            // The two dates, 1 June and 1 May, lie on either side of the 31 May cut-off used
            // below.
            addPayment(m, 50, day(2024, 6, 1), day(2024, 5, 1));
        }
    }

    // Runs the installed command as another process on this database.
    Result ctl(const QStringList& arguments) {
        // The child process works on the same database, so this connection is closed while it runs
        // and opened again before returning; the tests read the tables through it right after.
        db.database().close();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAN_CONFIG", home.filePath("veltran.conf"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        process.setProcessEnvironment(env);
        process.start(VELTRANCTL_PATH, QStringList{"--database", db.path()} + arguments);
        process.waitForFinished(120000);
        // Read after the wait for the process; the text is decoded as UTF-8 because the messages
        // contain Turkish letters.
        Result result{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
        db.database().open(db.location(), testCredentials());
        return result;
    }

    // Runs the command in this process (for refusals, which never write).
    Result ctlHere(const QStringList& arguments) {
        // Unlike in ctl(), the variable goes into the test process's own environment and stays set
        // after the call.
        qputenv("VELTRAN_CONFIG", home.filePath("veltran.conf").toLocal8Bit());
        QString out, err, in;
        QTextStream o(&out), e(&err), i(&in);
        // The database connection stays open here, and the input stream is empty, so a read from
        // it ends at once.
        const int code = veltran::ctl::run(QStringList{"--database", db.path()} + arguments, {o, e, i});
        o.flush();
        e.flush();
        return {code, out, err};
    }
};

}  // namespace

// Records the rows the library call leaves, then runs the command on the same database and
// compares. The command thus works over an existing statement and has to arrive at exactly the
// same rows again.
TEST(StatementCommand, WritesTheSameRowsAsTheLibrary) {
    struct Case { const char* what; QStringList arguments; std::function<void(CtlFixture&)> library; };
    const Case cases[] = {
        {"one member",
         {"statement", "rebuild", "--member", "1", "--date", "31.05.2024"},
         [](CtlFixture& f) { fees::rebuildMemberWithBalance(f.main(), 1, day(2024, 5, 31), monthly(5, 0)); }},
        {"active members",
         {"statement", "rebuild", "--active", "--date", "31.05.2024"},
         [](CtlFixture& f) { fees::rebuildActiveMembers(f.main(), day(2024, 5, 31), monthly(5, 0)); }},
        {"all members with interest of club 2",
         {"statement", "rebuild", "--all", "--with-interest", "--date", "30.09.2024", "--company", "2", "--operator",
          "Zeynep Öztürk"},
         [](CtlFixture& f) {
             // 7.5 and 3 are what the fixture gave club 2, so --company has to lead the command to
             // that club's figures; the last case leaves it out and expects club 1's 5 and 0.
             fees::rebuildAllWithInterest(f.main(), day(2024, 9, 30), monthly(7.5, 3), "Zeynep Öztürk");
         }},
        {"all members with interest of the first club",
         {"statement", "rebuild", "--all", "--with-interest", "--date", "30.09.2024"},
         [](CtlFixture& f) { fees::rebuildAllWithInterest(f.main(), day(2024, 9, 30), monthly(5, 0), QString()); }},
    };
    for (const Case& c : cases) {
        CtlFixture f;
        // Both start from the same earlier statement of another member.
        fees::rebuildMember(f.main(), 4, day(2024, 3, 31), monthly());
        c.library(f);
        const std::vector<QString> library = f.snapshot();
        // Without rows the comparison below would prove nothing, since two empty snapshots are
        // equal.
        ASSERT_FALSE(library.empty()) << c.what;

        const Result result = f.ctl(c.arguments);
        ASSERT_EQ(result.code, 0) << c.what << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.contains("tahakkuk")) << result.out.toStdString();
        EXPECT_EQ(f.snapshot(), library) << c.what;
    }
}

// By 30 April member 4 has two debts of 103.9 (7 January, 7 March) and one payment of 4 * 33.33 =
// 133.32. That makes three rows and 207.80 - 133.32 = 74.48, printed with a decimal comma; the
// later debts and the payment of 50 stay out.
TEST(StatementCommand, ReportsTheMemberBalance) {
    CtlFixture f;
    const Result result = f.ctl({"statement", "rebuild", "--member", "4", "--date", "30.04.2024"});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const double total = fees::memberBalance(f.main(), 4)->total;
    EXPECT_DOUBLE_EQ(total, 2 * 103.9 - 4 * 33.33);
    EXPECT_TRUE(result.out.contains("Üye 4 için 30.04.2024 tarihli tahakkuk yapıldı: 3 satır, bakiye 74,48 TL."))
        << result.out.toStdString();
}

// One fixture serves the whole table because a refusal may not write: the snapshot taken once at
// the start must still match after every case.
TEST(StatementCommand, RefusesBadCommandLinesAndKeepsTheStatement) {
    CtlFixture f;
    fees::rebuildActiveMembers(f.main(), day(2024, 5, 31), monthly());
    const std::vector<QString> before = f.snapshot();

    // Code 2 stands for a command line that is wrong in itself, code 1 for a well-formed one that
    // names a member or club the database doesn't have. The message is a part of the error text,
    // not the whole.
    struct Case { QStringList arguments; int code; const char* message; };
    const Case cases[] = {
        {{"statement", "rebuild", "--active", "--date", "31.02.2024"}, 2, "\"Tahakkuk Tarihi\" alanındaki tarih geçersiz: \"31.02.2024\""},
        {{"statement", "rebuild", "--active", "--date", "dün"}, 2, "tarih geçersiz"},
        {{"statement", "rebuild", "--active"}, 2, "Tahakkuk tarihi eksik"},
        {{"statement", "rebuild", "--date", "31.05.2024"}, 2, "tam olarak biri"},
        {{"statement", "rebuild", "--active", "--member", "1", "--date", "31.05.2024"}, 2, "tam olarak biri"},
        {{"statement", "rebuild", "--all", "--date", "31.05.2024"}, 2, "--all --with-interest"},
        {{"statement", "rebuild", "--active", "--with-interest", "--date", "31.05.2024"}, 2, "--all --with-interest"},
        {{"statement", "rebuild", "--member", "bir", "--date", "31.05.2024"}, 2, "tam sayı"},
        {{"statement", "rebuild", "--member", "77", "--date", "31.05.2024"}, 1, "Üye bulunamadı: SIRA 77"},
        {{"statement", "rebuild", "--active", "--date", "31.05.2024", "--company", "9"}, 1, "Kulüp bulunamadı: BLGLKODU 9"},
        {{"statement", "rebuild", "--active", "--date", "31.05.2024", "--company", "x"}, 2, "sayı olmalıdır"},
        {{"statement", "rebuild", "--all", "--with-interest", "--date", "31.05.2024", "--operator",
          "Çok uzun bir operatör adı ki kırk karakteri geçiyor"},
         2, "Kullanıcı"},
        {{"statement", "rebuild", "--all", "--with-interest", "--date", "31.05.2024", "--operator", "Ελένη"},
         2, "Kullanıcı"},
        {{"statement", "yap"}, 2, "Bilinmeyen işlem"},
    };
    for (const Case& c : cases) {
        const Result result = f.ctlHere(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message)))
            << c.arguments.join(' ').toStdString() << "\n" << result.err.toStdString();
        EXPECT_EQ(f.snapshot(), before) << c.arguments.join(' ').toStdString();
    }
    // Help needs neither a target nor a date, ends with 0 and goes to standard output, where the
    // refusals above write to standard error.
    const Result help = f.ctlHere({"statement", "rebuild", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("--with-interest"));
}
