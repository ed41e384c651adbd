// The ID cards and member printouts through the report module: the card of
// a member with a photograph, the printouts' data, and veltranctl.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "members/idcard.h"
#include "members/memberprints.h"
#include "members/photo.h"
#include "reports/catalog.h"
#include "reports/error.h"
#include "reports/export.h"
#include "reports/reportjob.h"
#include "tests/members/memberfixture.h"

namespace veltran::test {
namespace {

using namespace veltran::members;

// Lets pdftotext write to standard output ("-") and keeps the page arrangement, so words printed
// on one line stay on one line. If the tool is absent or takes longer than 30 seconds, the result
// is whatever arrived, possibly nothing, and the caller's text checks fail.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The store's default initializer is replaced by the one in the constructor, which can call
// dataDir() because the MemberFixture base is already built by then.
struct Prints : MemberFixture {
    reports::LayoutStore store{QString()};
    Prints() : store(dataDir()) {
        exec(db.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'GÜNEŞ SPOR KULÜBÜ')");
        // NOT1 ties this member to the photograph stored below under the same number. The validity
        // dates come from addMember(), which is where the period 01.01.2026 - 31.12.2026 on the
        // card originates.
        addMember(3, "ŞULE", "ÖZTÜRK", "Aktif", {{"NOT1", "12 34"}, {"GRUBU", "PİLATES"}, {"SIGARAKUL", "True"}});
        PhotoStore(dataDir()).store("12 34", [] {
            QImage image(60, 80, QImage::Format_RGB32);
            image.fill(QColor(20, 160, 60));
            return image;
        }());
    }
    // Passes the fixed clock rather than the system time, so a printout does not depend on the day
    // the test runs.
    reports::RenderedReport run(const reports::ReportJob& job) const {
        return reports::runReport(job, {db.main(), &store, state.companyKey, clock.now()});
    }
};

// Looks at the first page; value(0) gives an empty page for an empty report, so that case returns
// false instead of reading out of range. The middle pixel is sampled, and the photograph's green
// of 160 leaves 40 above the limit for losses in scaling or compression.
bool hasPicture(const reports::RenderedReport& report) {
    for (const reports::PageItem& item : report.pages.value(0).items) {
        if (item.kind == reports::PageItem::Kind::Image && !item.image.isNull() &&
            qGreen(item.image.pixel(item.image.width() / 2, item.image.height() / 2)) > 120)
            return true;
    }
    return false;
}

TEST(IdCard, MemberCardWithPhotographToPdf) {
    Prints f;
    // Both cards are written to the same file name; this works because each PDF is read before the
    // next pass replaces it.
    for (IdCard card : {IdCard::Member, IdCard::Visitor}) {
        const reports::RenderedReport report = f.run(idCardJob(card, "12 34"));
        ASSERT_EQ(report.pageCount(), 1);
        EXPECT_TRUE(hasPicture(report));
        const QString pdf = QDir(f.dataDir()).filePath("kart.pdf");
        ASSERT_TRUE(reports::exportPdf(report, pdf));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("ŞULE ÖZTÜRK")) << text.toStdString();
        EXPECT_TRUE(text.contains("GÜNEŞ SPOR KULÜBÜ"));
        EXPECT_TRUE(text.contains("01.01.2026 - 31.12.2026"));
    }
    // The layout files are the club's from the first print on.
    EXPECT_TRUE(QFile::exists(QDir(f.dataDir()).filePath("Kimlik Kartları/SPORDIZAYN.frf")));
    EXPECT_TRUE(QFile::exists(QDir(f.dataDir()).filePath("Kimlik Kartları/ZYDIZAYN.frf")));
}

TEST(IdCard, UnknownNumberPrintsNothing) {
    Prints f;
    EXPECT_TRUE(f.run(idCardJob(IdCard::Member, "999")).isEmpty());
    // The same member is found by key 3 here, while the other function expects the card number "12
    // 34"; the two values are not interchangeable.
    EXPECT_EQ(f.run(idCardJobForKey(IdCard::Member, 3)).pageCount(), 1);
}

TEST(MemberPrints, PrintoutsUseTheMembersData) {
    Prints f;
    exec(f.db.main(), "INSERT INTO TURTANIM (SIRA, TURAD) VALUES (1, 'AİDAT')");
    // AİDAT is the one kind entered in TURTANIM; DOLAP is left undefined on purpose to separate
    // the contract's sum from the balance. The contract leaves out the 55 for DOLAP and does not
    // subtract the payment of 300.
    const std::tuple<int, const char*, const char*, double> lines[] = {
        {1, "Borç", "AİDAT", 900}, {2, "Borç", "AİDAT", 100}, {3, "Borç", "DOLAP", 55}, {4, "Ödeme", "AİDAT", 300}};
    for (const auto& [key, kind, type, amount] : lines) {
        // The key serves as the day in March too, so each line gets its own date.
        exec(f.db.main(),
             "INSERT INTO TAHAKKUK (SIRAKOD, KARTID, ISLEMTARIHI, ISLEMTUR, ODEMETURU, ODEMEAD, TUTAR, BORC, KALAN) "
             "VALUES (?, 3, ?, ?, ?, 'Mart', ?, ?, ?)",
             {key, QDate(2026, 3, key), QString::fromUtf8(kind), QString::fromUtf8(type), amount, amount, amount});
    }
    // The balance is entered by hand and agrees with the lines above: 900 + 100 + 55 - 300 = 755.
    exec(f.db.main(), "INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (1, 3, 755)");
    const QString pdf = QDir(f.dataDir()).filePath("p.pdf");
    // EXPECT is used because the lambda returns a value, which the ASSERT macros do not allow.
    auto text = [&](MemberPrint print) {
        const reports::RenderedReport report = f.run(memberPrintJob(print, 3));
        EXPECT_EQ(report.pageCount(), 1);
        reports::exportPdf(report, pdf);
        return pdfText(pdf);
    };
    const QString form = text(MemberPrint::FilledForm);
    EXPECT_TRUE(form.contains("ÖZTÜRK") && form.contains("PİLATES")) << form.toStdString();
    EXPECT_TRUE(form.contains("755,00 TL"));
    const QString blank = text(MemberPrint::BlankForm);
    EXPECT_TRUE(blank.contains("ÜYE BİLGİ FORMU"));
    // The blank form is asked for with the same member key, yet it must not show that member's
    // data.
    EXPECT_FALSE(blank.contains("ÖZTÜRK"));
    const QString warning = text(MemberPrint::Warning);
    EXPECT_TRUE(warning.contains("ŞULE ÖZTÜRK") && warning.contains("DOLAP") && warning.contains("755,00 TL"))
        << warning.toStdString();
    // The contract sums the debts whose payment kind is defined: 900 + 100.
    const QString contract = text(MemberPrint::Contract);
    EXPECT_TRUE(contract.contains("1.000,00 TL")) << contract.toStdString();
}

TEST(MemberPrints, InTheCatalog) {
    reports::ReportCatalog catalog = reports::standardCatalog();
    members::addMemberPrints(catalog);
    for (const char* name : {"member-card", "visitor-card", "member-form", "member-form-blank", "warning-letter",
                             "membership-contract"})
        EXPECT_TRUE(catalog.find(QString::fromLatin1(name))) << name;
    // A member key that is no number, or none at all as in the next line, must be refused while
    // the job is being built, before any database is involved.
    EXPECT_THROW(catalog.job("member-card", std::nullopt, reports::ReportParams({{"uye", "x"}})), reports::ReportError);
    EXPECT_THROW(catalog.job("member-form", std::nullopt, reports::ReportParams()), reports::ReportError);
}

TEST(MemberPrints, VeltranctlPrintsTheCard) {
    Prints f;
    const QString pdf = QDir(f.dataDir()).filePath("kart.pdf");
    // Closes this test's connection before a second process opens the same database file.
    f.db.database().close();
    QProcess ctl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAN_CONFIG", f.settings.path());
    ctl.setProcessEnvironment(env);
    // Here uye is the member's key, SIRA 3, and not the card number.
    ctl.start(VELTRANCTL_PATH, {"--database", f.db.path(), "--data-dir", f.dataDir(), "report", "member-card",
                                "--param", "uye=3", "--pdf", pdf});
    // The exit code means something only once the process has ended, hence the fatal check first.
    ASSERT_TRUE(ctl.waitForFinished(60000));
    EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("ŞULE ÖZTÜRK"));
}

}  // namespace
}  // namespace veltran::test
