// veltranctl report as a separate process on the fixture database.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

#include "tests/reports/reportsfixture.h"

using namespace veltran;
using veltran::test::inOrder;

namespace {

// What one finished run left behind: its exit code and both output streams, decoded as UTF-8 so
// that Turkish texts can be compared.
struct Result {
    int code;
    QString out;
    QString err;
};

class CtlReport : public ::testing::Test {
protected:
    test::ReportsFixture fx;

    void SetUp() override { fx.db.database().close(); }  // the embedded file is opened by one process

    QString file(const QString& name) const { return fx.dataDir.filePath(name); }

    // Runs the command once and waits for it. The database and data folder options go in front of
    // the caller's arguments, so each test names only what it is about.
    Result ctl(QStringList arguments) const {
        arguments = QStringList{"--database", fx.db.path(), "--data-dir", fx.dataDir.path()} + arguments;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Replaces any value inherited from the environment, so the run is pointed at a
        // configuration path inside the test's own folder.
        env.insert("VELTRAN_CONFIG", fx.dataDir.filePath("veltran.conf"));
        process.setProcessEnvironment(env);
        process.start(VELTRANCTL_PATH, arguments);
        // A child that reads its standard input gets end of file at once instead of waiting for
        // text.
        process.closeWriteChannel();
        // Allows up to two minutes; the exit code and the output are read afterwards.
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

// The modes listed here for member-list are the same five that the refusal of mode 5 names further
// down.
TEST_F(CtlReport, HelpListsTheNamesModesAndParameters) {
    const Result help = ctl({"report", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(inOrder(help.out, {"--pdf", "--png", "--jpeg", "--xlsx", "--html", "--param", "member-list",
                                   "--mode 3|4|6|23|28", "uye-no", "durum", "siralama", "membership-starts",
                                   "tarih-bas", "membership-ends", "payments", "uye-no-bas", "tur-bit", "balances",
                                   "--mode 2|3", "movements", "saat-bas", "uye"}))
        << help.out.toStdString();
    EXPECT_TRUE(ctl({"--help"}).out.contains("report AD"));
}

TEST_F(CtlReport, PaymentsToPdfWithTheChosenClub) {
    const Result r = ctl({"report", "payments", "--company", "2", "--param", "siralama=tarih", "--pdf", file("odeme.pdf")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("odeme.pdf"));
    const QString text = test::pdfToText(file("odeme.pdf"));
    // Sorting by date puts 05.01 first and 01.02 last. The total is 1.500,00 + 2.250,50 + 1.234,56
    // + 500,00 = 5.485,06, and the heading shows the club picked with --company 2.
    EXPECT_TRUE(inOrder(text, {"Mavi Deniz Spor Kulübü", "ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ", "Tutarı",
                               "05.01.2026", "1.500,00", "10.01.2026", "2.250,50", "15.01.2026", "1.234,56",
                               "01.02.2026", "500,00", "Tutar Toplam :", "5.485,06 TL"}));
    // The default layout was written into the data folder on first use.
    EXPECT_TRUE(QFile::exists(file("Raporlar/ÜYELERİN ÖDEDİKLERİ AİDAT LİSTESİ.vrl")));
}

TEST_F(CtlReport, DebtorListAndBloodGroupListThroughTheCommand) {
    const Result debtors = ctl({"report", "balances", "--mode", "3", "--pdf", file("borclu.pdf")});
    ASSERT_EQ(debtors.code, 0) << debtors.err.toStdString();
    EXPECT_TRUE(inOrder(test::pdfToText(file("borclu.pdf")),
                        {"BORÇLU ÜYE LİSTESİ", "Şule Demir", "Çiğdem Yılmaz", "Toplam :", "1.460,25"}));
    // The mode is written with an equals sign here and as a separate argument above; both
    // spellings must work. With durum=Aktif three members remain, while member-list without
    // parameters also prints Ali Kaya.
    const Result blood = ctl({"report", "member-list", "--mode=28", "--param", "durum=Aktif", "--pdf", file("kan.pdf")});
    ASSERT_EQ(blood.code, 0) << blood.err.toStdString();
    EXPECT_TRUE(inOrder(test::pdfToText(file("kan.pdf")),
                        {"ÜYELERİN TELEFON LİSTESİ", "Burak Can", "Kan Grubu : A Rh+", "Çiğdem Yılmaz", "Şule Demir",
                         "3 Adet İşlem"}));
}

TEST_F(CtlReport, EveryFormatInOneRun) {
    // All five outputs come from one run. The picture formats write a file per page, so the given
    // name is only a base: l.png becomes l_1.png.
    const Result r = ctl({"report", "member-list", "--pdf", file("l.pdf"), "--png", file("l.png"), "--jpeg",
                          file("l.jpg"), "--xlsx", file("l.xlsx"), "--html", file("l.html")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(file("l.pdf")));
    // Loading the picture proves that it can be decoded, which a check for the file's existence
    // would not.
    EXPECT_FALSE(QImage(file("l_1.png")).isNull());
    EXPECT_FALSE(QImage(file("l_1.jpg")).isNull());
    EXPECT_FALSE(QFile::exists(file("l.png"))) << "pages are numbered from _1";
    // The size of a missing file is 0, so this covers existence too.
    EXPECT_GT(QFile(file("l.xlsx")).size(), 1000);
    QFile html(file("l.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(inOrder(QString::fromUtf8(html.readAll()), {"Ali Kaya", "Şule Demir", "Çiğdem Yılmaz", "Burak Can"}));
}

TEST_F(CtlReport, EmptyResultWritesNoFile) {
    // No member number matches 9%, so the report has no rows. That is not an error: the exit code
    // stays 0 and the notice goes to the error stream.
    const Result r = ctl({"report", "member-list", "--param", "uye-no=9%", "--pdf", file("bos.pdf"), "--png",
                          file("bos.png")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains("Yazdırılacak kayıt yok")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("bos.pdf")));
    // Looks for the numbered page name, since a picture would never appear as bos.png.
    EXPECT_FALSE(QFile::exists(file("bos_1.png")));
}

TEST_F(CtlReport, BadCommandLinesGetATurkishMessage) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // Most cases spoil one argument and leave the rest valid, so the message can be tied to it.
    // "altı" is the word for 6, an allowed mode, but is not written as a number. 31.02.2026 has
    // the right shape but is no real day. The bare member-list lacks an output file.
    const QList<Case> cases = {
        {{"report", "member-list", "--mode", "5", "--pdf", file("x.pdf")}, "3, 4, 6, 23, 28"},
        {{"report", "member-list", "--mode", "altı", "--pdf", file("x.pdf")}, "tam sayı"},
        {{"report", "member-list", "--param", "durum=Belki", "--pdf", file("x.pdf")}, "Aktif"},
        {{"report", "member-list", "--param", "renk=mavi", "--pdf", file("x.pdf")}, "bilinmeyen parametre"},
        {{"report", "member-list", "--param", "uye-no", "--pdf", file("x.pdf")}, "ANAHTAR=DEĞER"},
        {{"report", "membership-starts", "--param", "tarih-bas=31.02.2026", "--pdf", file("x.pdf")}, "geçerli bir tarih"},
        {{"report", "payments", "--param", "uye-no-bas=bir", "--pdf", file("x.pdf")}, "tam sayı"},
        {{"report", "payments", "--mode", "1", "--pdf", file("x.pdf")}, "türü (--mode) yoktur"},
        {{"report", "member-list"}, "çıktı dosyası"},
        {{"report", "uye-listesi", "--pdf", file("x.pdf")}, "Bilinmeyen rapor"},
    };
    for (const Case& c : cases) {
        const Result r = ctl(c.args);
        // Exit code 2 marks a command line that was refused, unlike the 0 of an empty report.
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // The cases that name an output share x.pdf, so one check after the loop covers them all.
    EXPECT_FALSE(QFile::exists(file("x.pdf")));
}

}  // namespace
