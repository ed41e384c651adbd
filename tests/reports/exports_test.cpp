// Export of a filled report to PDF, PNG, JPEG, HTML and XLSX files.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/engine.h"
#include "reports/error.h"
#include "reports/export.h"
#include "reports/layoutformat.h"
#include "tests/reports/reportsfixture.h"

using namespace veltran::reports;
using veltran::test::inOrder;

namespace {

// Three pages of members with a logo picture in the header.
RenderedReport threePages() {
    // On A5 with a 10 mm margin, 128 by 190 mm is left to print on. The page header (20), column
    // heading (6) and footer (6) leave 158 mm, which is 26 detail rows of 6 mm. Sixty rows
    // therefore need three pages, so a change to a band height or to the row count can break the
    // page count the tests rely on.
    const Layout layout = parseLayout(R"(
RAPOR "ÜYELERİN LİSTESİ"
SAYFA boyut=A5 kenar=10
BANT sayfa-başlığı yükseklik=20
  RESİM konum=0,0,30,15 veri=[kulup.LOGO]
  METİN konum=35,0,120,8 punto=12 kalın "Çınar Spor Kulübü"
  ÇİZGİ konum=0,18,128,0
BANT sütun-başlığı yükseklik=6
  METİN konum=0,0,60,6 kalın çerçeve=alt "Adı Soyadı"
  METİN konum=60,0,30,6 kalın çerçeve=alt "Başlangıç"
  METİN konum=90,0,38,6 kalın çerçeve=alt hiza=sağ "Tutarı"
BANT detay yükseklik=6
  METİN konum=0,0,60,6 "[AD]"
  METİN konum=60,0,30,6 "[liste.TARIH]"
  METİN konum=90,0,38,6 hiza=sağ biçim=",0.00 TL" "[TUTAR]"
BANT sayfa-altlığı yükseklik=6
  KUTU konum=0,0,128,6 zemin=#f0f0f0
  METİN konum=0,0,60,6 "Sayfa : [Sayfa]"
)");
    DataSet list("liste", {"AD", "TARIH", "TUTAR"});
    // Row i is dated i days after 1 January 2026 and has the amount 1000 + i. Row 1 thus prints as
    // 02.01.2026 and 1.001,00 TL, and row 60 ends the list with 1.060,00 TL.
    for (int i = 1; i <= 60; ++i)
        list.addRow({QStringLiteral("Üye Şükrü %1").arg(i), QDate(2026, 1, 1).addDays(i), 1000.0 + i});
    DataSet club("kulup", {"LOGO"});
    club.addRow({veltran::test::logoPng()});
    RunOptions options;
    // A fixed print time keeps the report independent of the clock.
    options.printedAt = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
    return fillReport(layout, {list, club}, options);
}

// Gives what the unzip program prints. If the program can't be started the result is an empty
// text, so the checks on its content fail instead of passing unnoticed.
QString unzip(const QStringList& args) {
    QProcess process;
    process.start("unzip", args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// GoogleTest builds a new fixture object for each test, so every test fills its own report and
// writes into its own folder, which QTemporaryDir removes at the end.
class Exports : public ::testing::Test {
protected:
    QTemporaryDir dir;
    RenderedReport report = threePages();
    QString file(const QString& name) const { return dir.filePath(name); }
};

TEST_F(Exports, PdfHasEveryPageWithItsText) {
    ASSERT_EQ(report.pageCount(), 3);
    // The folders a and b don't exist yet; the export has to create them.
    ASSERT_TRUE(exportPdf(report, file("a/b/liste.pdf")));
    const QString text = veltran::test::pdfToText(file("a/b/liste.pdf"));
    // The blank after "Üye Şükrü 1 " keeps the text from matching rows 10 to 19.
    EXPECT_TRUE(inOrder(text, {"Çınar Spor Kulübü", "Adı Soyadı", "Üye Şükrü 1 ", "02.01.2026", "1.001,00 TL",
                               "Sayfa : 1", "Çınar Spor Kulübü", "Sayfa : 2", "Üye Şükrü 60", "1.060,00 TL",
                               "Sayfa : 3"}));
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(text.count(QChar('\f')), 3);
}

TEST_F(Exports, PngAndJpegOnePicturePerPageNumberedFromOne) {
    const QStringList png = exportImages(report, file("liste.png"), ImageFormat::Png, 100);
    EXPECT_EQ(png, QStringList({file("liste_1.png"), file("liste_2.png"), file("liste_3.png")}));
    const QImage first(file("liste_1.png"));
    ASSERT_FALSE(first.isNull());
    // 148 mm / 25.4 * 100 gives 582.7 pixels, and 210 mm gives 826.8; the tolerance of 2 leaves
    // room for rounding.
    EXPECT_NEAR(first.width(), 583, 2);   // A5 at 100 dpi
    EXPECT_NEAR(first.height(), 827, 2);
    // The logo from the blob is drawn at the top left; the page is white elsewhere.
    const QColor logo = first.pixelColor(60, 60);
    // Pixel 60 lies 15.2 mm from the edge, which is 5.2 mm inside the margin and so within the
    // picture's box of 30 by 15 mm.
    EXPECT_GT(logo.red(), 200);
    EXPECT_LT(logo.green(), 40);
    // Pixel row 10 is 2.5 mm from the top edge, inside the 10 mm margin where no band prints.
    EXPECT_EQ(first.pixelColor(300, 10), QColor(Qt::white));

    const QStringList jpeg = exportImages(report, file("CariHesap.jpg"), ImageFormat::Jpeg);
    ASSERT_EQ(jpeg.size(), 3);
    EXPECT_EQ(jpeg.first(), file("CariHesap_1.jpg"));
    EXPECT_FALSE(QImage(jpeg.first()).isNull());
    // The page index counts from zero while the file name counts from one, and a path without an
    // extension just gets the number at its end.
    EXPECT_EQ(pageFileName("/x/odeme", 1), "/x/odeme_2");
}

TEST_F(Exports, HtmlHasTheRowsAsText) {
    ASSERT_TRUE(exportHtml(report, file("liste.html")));
    QFile html(file("liste.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(inOrder(text, {"<title>ÜYELERİN LİSTESİ</title>", "data:image/png;base64,", "class=\"sayfa\"",
                               "Üye Şükrü 1<", "1.001,00 TL", "class=\"sayfa\"", "class=\"sayfa\"",
                               "Üye Şükrü 60<"}));
    // The image data comes before the first page element, and all three pages must share that one
    // copy.
    EXPECT_EQ(text.count("data:image/png;base64,"), 1) << "the logo is embedded once";
}

TEST_F(Exports, XlsxHasTheDetailRows) {
    ASSERT_TRUE(exportXlsx(report, file("liste.xlsx")));
    EXPECT_GT(QFile(file("liste.xlsx")).size(), 2000);
    EXPECT_TRUE(unzip({"-l", file("liste.xlsx")}).contains("xl/worksheets/sheet1.xml"));
    const QString strings = unzip({"-p", file("liste.xlsx"), "xl/sharedStrings.xml"});
    EXPECT_TRUE(inOrder(strings, {"Adı Soyadı", "Başlangıç", "Tutarı", "Üye Şükrü 1<", "Üye Şükrü 60<"}));
    const QString sheet = unzip({"-p", file("liste.xlsx"), "xl/worksheets/sheet1.xml"});
    EXPECT_TRUE(sheet.contains("<v>1001</v>")) << "amounts are numbers";
    // One heading row and 60 detail rows; the headings and footers that repeat on the printed
    // pages must not become rows of the sheet.
    EXPECT_EQ(sheet.count("<row "), 61);
    EXPECT_TRUE(unzip({"-p", file("liste.xlsx"), "xl/workbook.xml"}).contains("name=\"ÜYELERİN LİSTESİ\""));
}

TEST_F(Exports, AnEmptyReportWritesNoFile) {
    // A default-built report has no pages. The exporters answer that with false or an empty list,
    // not with an exception, and must leave the folder untouched.
    const RenderedReport empty;
    EXPECT_FALSE(exportPdf(empty, file("bos.pdf")));
    EXPECT_TRUE(exportImages(empty, file("bos.png"), ImageFormat::Png).isEmpty());
    EXPECT_FALSE(exportHtml(empty, file("bos.html")));
    EXPECT_FALSE(exportXlsx(empty, file("bos.xlsx")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Exports, AFileThatCannotBeWrittenIsTold) {
    // A plain file takes the name that the exports need as a folder. Nothing can be created below
    // it, whatever rights the user running the tests has.
    QFile blocker(file("dosya"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(exportPdf(report, file("dosya/liste.pdf")), ReportError);
    EXPECT_THROW(exportHtml(report, file("dosya/liste.html")), ReportError);
    EXPECT_THROW(exportImages(report, file("dosya/liste.png"), ImageFormat::Png), ReportError);
    EXPECT_THROW(exportXlsx(report, file("dosya/liste.xlsx")), ReportError);
}

}  // namespace
