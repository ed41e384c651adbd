// A club database for the statement screen and the fee prints: a club that
// accrues monthly, two payment types, the member 7 with a debt of 100 on
// 10 March and a payment of 40 on 20 March, and a clock on 30 April. A
// recording stand-in for xdg-email can be put first on PATH.
#pragma once

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <vector>

#include "data/clock.h"
#include "data/mail.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "fees/screens/statementscreen.h"
#include "reports/rendered.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdb.h"

namespace veltran::test {

// Sets up one member with a known balance, 100 - 40 = 60, for tests of the statement screen and
// its prints. The constructor fills the database and the run state, after which a test can add
// rows and open the screen with the standard parts or with changed ones. Reports meant for the
// preview are collected in a list. For mail, a small script can take the place of xdg-email: it
// records its arguments in a file and returns a chosen exit code. It has to be created before the
// mail is sent and kept alive until then, since it is found through PATH.
constexpr int kStatementMember = 7;
inline const QString kClubTitle = QStringLiteral("Güneş Spor Kulübü");
inline const QString kClubAddress = QStringLiteral("info@gunes.example");
inline const QString kMemberAddress = QStringLiteral("ayse.celik@example.com");

// Sets PATH for the life of the object and puts it back afterwards.
class PathOverride {
public:
    // The old value is stored in the initializer, before the body overwrites it.
    explicit PathOverride(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", saved_); }
    // A copy would put the old PATH back a second time, at the end of its own life.
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

private:
    QByteArray saved_;
};

// An "xdg-email" that writes its arguments, one per line, to a file and
// exits with `exitCode` (after a line on standard error when not 0). It is
// put first on PATH while the object lives.
class RecordingXdgEmail {
public:
    explicit RecordingXdgEmail(int exitCode = 0) {
        const QString script = QDir(dir_.path()).filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        // The quoted "$@" keeps an argument with blanks on one line, and > replaces the file on
        // each run, so only the last run is kept.
        QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + recordFile().toUtf8() + "'\n";
        if (exitCode != 0) text += "echo 'xdg-email: no method available for opening mail' >&2\n";
        // The arguments are written before the exit, so they can be read after a failing run too.
        text += "exit " + QByteArray::number(exitCode) + "\n";
        file.write(text);
        file.close();
        // The file needs the execute right, or it could not be started as a program.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The folder goes in front of the existing PATH, so this script is found before an
        // installed xdg-email and other programs can still be found.
        path_ =
            std::make_unique<PathOverride>(dir_.path() + QStringLiteral(":") + QString::fromLocal8Bit(qgetenv("PATH")));
    }

    QString recordFile() const { return QDir(dir_.path()).filePath(QStringLiteral("arguments.txt")); }
    // The script creates the file when it runs, so its existence shows that a run took place.
    bool wasRun() const { return QFile::exists(recordFile()); }
    // The arguments of the last run.
    QStringList arguments() const {
        QFile file(recordFile());
        // Without a run there is no file, and the list is empty.
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The final line break leaves one empty entry after the split: "a\nb\n" gives a, b and an
        // empty text. Only that one is removed, so an empty last argument is kept.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it: PATH is put back first, then the folder is
    // deleted.
    std::unique_ptr<PathOverride> path_;
};

// Holds the database, the screen and everything the screen is opened with. The screen is declared
// after these parts, so it is destroyed before them.
struct StatementFixture {
    TestDatabase db;
    ScriptedDialogs dialogs;
    RunState state;
    FixedClock clock{QDateTime(QDate(2026, 4, 30), QTime(10, 0))};
    XdgEmailClient mail;
    std::vector<reports::RenderedReport> shown;  // what the preview was given
    std::unique_ptr<fees::StatementScreen> screen;
    int nextDebt = 1;
    int nextPayment = 1;

    // Tests of other interest modes pass their own text here. The rate of 5 and the 0 in
    // OPSIYONGUN stay the same.
    explicit StatementFixture(const QString& interestMode = QStringLiteral("Aylık")) {
        exec(main(),
             "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, ADI_SOYADI, TEL, EMAIL, FAIZTIPI, FAIZORANI, OPSIYONGUN) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {1, kClubTitle, "Ahmet Yılmaz", "0212 555 00 11", kClubAddress, interestMode, 5.0, 0});
        addMember(kStatementMember, 1007, "Ayşe", "Çelik", "Aktif");
        // addMember fills only five columns, so the further details of this member are added
        // afterwards.
        exec(main(),
             "UPDATE KART SET NOT1 = ?, GRUBU = ?, OZEL_KODU3 = ?, RAHDETAY = ?, KAYIT_TARIHI = ?, IPTALTARIHI = ?, "
             "E_MAIL = ?, BANKA = ?, HESAPNO = ? WHERE SIRA = ?",
             {"K-17", "Yüzme", "Yıllık", "Yetişkin", QDate(2026, 1, 1), QDate(2026, 12, 31), kMemberAddress, "Ziraat",
              "TR-123", kStatementMember});
        exec(main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (1, '1', 'Aidat', 'clYellow')");
        exec(main(), "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (2, '25', 'Gecikme Faizi', 'clRed')");
        // These two take debt key 1 and payment key 1, so rows added by a test start at 2.
        addDebt(kStatementMember, 100, QDate(2026, 3, 10));
        addPayment(kStatementMember, 40, QDate(2026, 3, 20));
        state.companyKey = "1";
        state.selectedMemberKey = QString::number(kStatementMember);
    }

    QSqlDatabase main() const { return db.main(); }
    QString dataDir() const { return db.folder(); }

    void addMember(int sira, int number, const QString& first, const QString& last, const QString& status) {
        exec(main(), "INSERT INTO KART (SIRA, CARIKODU, ADI, SOYADI, DURUS) VALUES (?, ?, ?, ?, ?)",
             {sira, number, first, last, status});
    }
    int addDebt(int member, double amount, const QDate& date, const QString& type = "1") {
        const int sira = nextDebt++;
        exec(main(),
             "INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR, VADETAR, ISLEMTUR, ODEMETURU, PARABIRIMI, TUR, "
             "ACIKLAMA, ORAN) VALUES (?, ?, ?, ?, ?, 'Nakit', ?, 'TL', 'Borç', ?, 2)",
             {sira, member, amount, date, date.addDays(15), type, QStringLiteral("Borç %1").arg(sira)});
        return sira;
    }
    // Payments have their own count, apart from the debts. The receipt number is 1000 plus the
    // key, so the first payment has receipt 1001, and the due date equals the payment date.
    int addPayment(int member, double amount, const QDate& date, const QString& type = "1") {
        const int sira = nextPayment++;
        exec(main(),
             "INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI, VADETAR, DEKONTNO, MAKBUZNO, ODEMETURU, "
             "PARABIRIMI) VALUES (?, ?, ?, ?, ?, 'Nakit', ?, ?, 'TL')",
             {sira, member, amount, date, date, 1000 + sira, type});
        return sira;
    }

    // Returns the standard parts by value, so a test can change one of them and pass the result to
    // open().
    fees::StatementScreenParts parts() {
        fees::StatementScreenParts p{main(), state, dialogs, clock, reports::LayoutStore(dataDir()), mail};
        // The viewer keeps a pointer to this fixture, which must therefore stay in place and
        // outlive the screen. The report is copied, so it can be examined later.
        p.viewer = [this](const reports::RenderedReport& report, QWidget*) { shown.push_back(report); };
        return p;
    }
    fees::StatementScreen& open() { return open(parts()); }
    fees::StatementScreen& open(fees::StatementScreenParts p) {
        // On a second call the new screen is built before the old one is destroyed, and references
        // returned earlier are then no longer valid.
        screen = std::make_unique<fees::StatementScreen>(std::move(p));
        screen->show();
        QApplication::processEvents();
        return *screen;
    }

    int count(const QString& sql, const QVariantList& binds = {}) const { return scalar(main(), sql, binds).toInt(); }
    int lines(int member) const { return count("SELECT COUNT(*) FROM TAHAKKUK WHERE KARTID = ?", {member}); }
};

}  // namespace veltran::test
