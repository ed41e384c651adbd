// The preview window: page navigation, zoom, print and export of a report
// of several pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "reports/engine.h"
#include "reports/layoutformat.h"
#include "reports/screens/preview.h"
#include "reports/screens/reportview.h"
#include "tests/reports/reportsfixture.h"
#include "tests/support/scripteddialogs.h"

using namespace veltran;
using namespace veltran::reports;
using test::DialogKind;

namespace {

// Sizes are in millimetres. A5 is 148 x 210, and margins of 10 leave 128 x 190, which is why the
// title is 128 wide. With the heading and footer bands (10 + 6 + 6) on a page, 168 remain for rows
// of 6, or 28 rows; 70 rows then take 28 + 28 + 14, three pages. The footer prints the page
// number, which the printer test looks for.
const char* kLayout = R"(RAPOR "DENEME LİSTESİ"
SAYFA boyut=A5 yön=dikey kenar=10,10,10,10 yazı="DejaVu Sans" punto=9
BANT sayfa-başlığı yükseklik=10
  METİN konum=0,0,128,8 punto=12 kalın "DENEME LİSTESİ Şişli Çağlayan"
BANT sütun-başlığı yükseklik=6
  METİN konum=0,0,20,6 kalın "Sıra"
  METİN konum=20,0,60,6 kalın "Adı"
BANT detay veri=liste yükseklik=6
  METİN konum=0,0,20,6 "[Satır]"
  METİN konum=20,0,60,6 "[ADI]"
BANT sayfa-altlığı yükseklik=6
  METİN konum=0,0,60,6 "Sayfa : [Sayfa]"
)";

// About 70 rows: several A5 pages.
RenderedReport threePageReport() {
    // The name "liste" and the column "ADI" must match `veri=liste` and `[ADI]` in the layout
    // above.
    DataSet rows(QStringLiteral("liste"), {QStringLiteral("ADI")});
    for (int i = 1; i <= 70; ++i) rows.addRow({QStringLiteral("Üye %1 İğdır").arg(i)});
    RunOptions options;
    options.printedAt = test::printDate();
    return fillReport(parseLayout(QString::fromUtf8(kLayout)), {rows}, options);
}

// The window is built from the report and the dialogs, so both are declared before it: members are
// built in the order of declaration and destroyed in reverse. GoogleTest makes a new object for
// each test, so each one starts on the first page with an empty folder.
class ReportPreview : public ::testing::Test {
protected:
    ReportPreview() : report(threePageReport()), window(report, dialogs) {
        window.show();
        // The fitted scale depends on the real size of the window, which is only settled once it
        // is on the screen. ASSERT macros cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    ReportView* view() const { return window.view(); }
    QToolButton* command(const char* caption) const { return view()->button(QString::fromUtf8(caption)); }

    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    RenderedReport report;
    PreviewWindow window;
};

// currentPage() counts from 0 and the label from 1, so "Sayfa 2" goes with page 1.
TEST_F(ReportPreview, PageCommandsMoveThroughThePages) {
    const int pages = view()->pageCount();
    // Fewer than three pages would leave no page between the first and the last, and the steps
    // below would not tell the commands apart.
    ASSERT_GE(pages, 3);
    const QString total = QStringLiteral(" / %1").arg(pages);
    EXPECT_EQ(view()->pageLabel()->text(), "Sayfa 1" + total);
    EXPECT_FALSE(command("İlk Sayfa")->isEnabled());
    EXPECT_FALSE(command("Önceki Sayfa")->isEnabled());

    command("Sonraki Sayfa")->click();
    EXPECT_EQ(view()->currentPage(), 1);
    EXPECT_EQ(view()->pageLabel()->text(), "Sayfa 2" + total);
    EXPECT_TRUE(command("Önceki Sayfa")->isEnabled());

    command("Son Sayfa")->click();
    EXPECT_EQ(view()->pageLabel()->text(), QStringLiteral("Sayfa %1").arg(pages) + total);
    EXPECT_FALSE(command("Sonraki Sayfa")->isEnabled());
    EXPECT_FALSE(command("Son Sayfa")->isEnabled());
    // The button is disabled here and would swallow a click, so the limit is tried on the view
    // itself.
    view()->nextPage();
    EXPECT_EQ(view()->currentPage(), pages - 1) << "no page after the last";

    command("Önceki Sayfa")->click();
    EXPECT_EQ(view()->currentPage(), pages - 2);
    command("İlk Sayfa")->click();
    EXPECT_EQ(view()->pageLabel()->text(), "Sayfa 1" + total);

    // The keys of the view do the same.
    window.activateWindow();
    // Key presses reach the focus widget, and there is one only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view()->findChild<QScrollArea*>()->setFocus();
    ASSERT_TRUE(view()->isAncestorOf(QApplication::focusWidget())) << QApplication::focusWidget()->metaObject()->className();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(view()->currentPage(), 1);
}

TEST_F(ReportPreview, ZoomCommandsScaleAndFitThePage) {
    auto* scroll = view()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QSizeF page = report.pageSize;  // A5: 148 x 210 mm
    EXPECT_EQ(view()->zoomMode(), ReportView::Zoom::FitWidth);
    // The scale is pixels per millimetre: page width times scale is compared with the viewport's
    // pixels.
    const double fitted = view()->scale();
    EXPECT_LE(page.width() * fitted, scroll->viewport()->width());
    // The lower bound rules out a page that fits merely because it is tiny.
    EXPECT_GT(page.width() * fitted, scroll->viewport()->width() * 0.8) << "the page fills the width";

    command("Yakınlaştır")->click();
    EXPECT_DOUBLE_EQ(view()->scale(), fitted * 1.25);
    EXPECT_EQ(view()->zoomMode(), ReportView::Zoom::Fixed);
    command("Uzaklaştır")->click();
    command("Uzaklaştır")->click();
    // One step in and two steps out: fitted * 1.25 / 1.25 / 1.25 = fitted / 1.25. EXPECT_DOUBLE_EQ
    // allows for the last-digit rounding of these steps.
    EXPECT_DOUBLE_EQ(view()->scale(), fitted / 1.25);

    command("Tüm Sayfa")->click();
    EXPECT_LE(page.height() * view()->scale(), scroll->height());
    EXPECT_LE(page.width() * view()->scale(), scroll->width());
    command("Sayfa Genişliği")->click();
    EXPECT_DOUBLE_EQ(view()->scale(), fitted);

    // A fitted page follows the window.
    window.resize(window.width() + 200, window.height());
    // The resize reaches the view through events, so the event loop has to run before the scale is
    // read.
    QTest::qWait(50);
    EXPECT_GT(view()->scale(), fitted);
}

TEST_F(ReportPreview, ExportWritesEveryFormatThroughTheModule) {
    struct Case {
        const char* caption;   // the entry of the "Dışa Aktar" menu
        QString chosen;        // what the operator typed in the file dialog
        QStringList written;
    };
    const int pages = view()->pageCount();
    QStringList pngs;
    QStringList jpgs;
    // Picture formats write one file for each page, with the page number from 1 between name and
    // suffix: "sayfa.png" becomes sayfa_1.png, sayfa_2.png and so on, and "resim" without a suffix
    // becomes resim_1.jpg.
    for (int i = 1; i <= pages; ++i) {
        pngs << dir.filePath(QStringLiteral("sayfa_%1.png").arg(i));
        jpgs << dir.filePath(QStringLiteral("resim_%1.jpg").arg(i));
    }
    const Case cases[] = {
        {"PDF Dosyası", dir.filePath("liste"), {dir.filePath("liste.pdf")}},   // the suffix is added
        {"PNG Resmi", dir.filePath("sayfa.png"), pngs},
        {"JPEG Resmi", dir.filePath("resim"), jpgs},
        {"Excel Dosyası (XLSX)", dir.filePath("tablo.xlsx"), {dir.filePath("tablo.xlsx")}},
        {"HTML Sayfası", dir.filePath("sayfa.html"), {dir.filePath("sayfa.html")}},
    };
    ASSERT_NE(window.button("Dışa Aktar"), nullptr);
    // The button must open the very menu whose entries are triggered below, since the loop goes
    // past the button.
    ASSERT_EQ(window.button("Dışa Aktar")->menu(), window.exportMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The counts below are per format, so the messages of the previous one have to go.
        dialogs.clear();
        // Must be set before the entry is triggered, as the file name is asked for during
        // trigger().
        dialogs.answerSaveFile(c.chosen);
        QAction* entry = nullptr;
        for (QAction* a : window.exportMenu()->actions()) {
            if (a->text() == QString::fromUtf8(c.caption)) entry = a;
        }
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        ASSERT_EQ(dialogs.count(DialogKind::Information), 1) << dialogs.last().text.toStdString();
        for (const QString& file : c.written) {
            EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
            // The closing message has to name each written file, for pictures every page.
            EXPECT_TRUE(dialogs.last().text.contains(file)) << dialogs.last().text.toStdString();
        }
    }
    // The PDF holds the report's Turkish text, the pictures the page.
    const QString pdf = test::pdfToText(dir.filePath("liste.pdf"));
    EXPECT_TRUE(pdf.contains("DENEME LİSTESİ Şişli Çağlayan")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Üye 70 İğdır"));
    EXPECT_FALSE(QImage(pngs.first()).isNull());
    QFile html(dir.filePath("sayfa.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains("DENEME LİSTESİ"));
    QFile xlsx(dir.filePath("tablo.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xlsx.read(2) == "PK") << "a zip container";
}

TEST_F(ReportPreview, ACancelledExportWritesNothing) {
    // A null string is what Qt's file dialog returns on cancel.
    dialogs.answerSaveFile(QString());
    EXPECT_FALSE(window.exportAs(ExportFormat::Pdf));
    EXPECT_EQ(dialogs.count(DialogKind::Information), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(ReportPreview, AFileThatCannotBeWrittenIsTold) {
    // A plain file named "engel" makes the folder "engel/alt" impossible to create. This fails for
    // every user, whereas a folder without write permission would not stop an administrator.
    QFile blocker(dir.filePath("engel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.answerSaveFile(dir.filePath("engel/alt/liste.pdf"));  // a file stands where the folder should be
    EXPECT_FALSE(window.exportAs(ExportFormat::Pdf));
    ASSERT_EQ(dialogs.count(DialogKind::Error), 1);
    EXPECT_TRUE(dialogs.last().text.contains("yazılamadı")) << dialogs.last().text.toStdString();
}

// The chooser takes the place of the system's print dialog and turns the printer into a PDF file,
// so the printed pages can be read back as text.
TEST_F(ReportPreview, PrintPutsTheChosenPagesOnThePrinter) {
    const QString file = dir.filePath("yazici.pdf");
    int asked = 0;
    QSizeF paper;
    window.setPrinterChooser([&](QPrinter& printer, QWidget*) {
        ++asked;
        // Read before anything is changed, so this is the sheet the window itself had set on the
        // printer.
        paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        // Printer pages count from 1: this asks for the second and third page, and "Sayfa : 1"
        // must be missing from the output.
        printer.setFromTo(2, 3);
        return true;
    });
    window.button("Yazdır")->click();
    EXPECT_EQ(asked, 1);
    // Page sizes may be rounded to whole points, hence the tolerance of one millimetre.
    EXPECT_NEAR(paper.width(), 148, 1) << "the printer gets the report's sheet";
    EXPECT_NEAR(paper.height(), 210, 1);
    const QString text = test::pdfToText(file);
    EXPECT_TRUE(text.contains("Sayfa : 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sayfa : 3"));
    EXPECT_FALSE(text.contains("Sayfa : 1"));
    EXPECT_TRUE(text.contains("Şişli Çağlayan"));

    // Cancelling the print dialog prints nothing.
    QFile::remove(file);
    // The file was removed just above, so its absence afterwards shows that nothing was printed. A
    // cancelled dialog is no error and brings no message.
    window.setPrinterChooser([](QPrinter&, QWidget*) { return false; });
    window.print();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A default RenderedReport has no pages. showPreview() must then return false without a window and
// without a message of its own, which leaves it to the caller to tell the operator.
TEST(ReportPreviewOfNothing, AReportWithoutPagesIsNotShown) {
    test::ScriptedDialogs dialogs;
    // Should a window open all the same, it is closed again so that the test ends.
    QTimer::singleShot(2000, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
    });
    EXPECT_FALSE(showPreview(RenderedReport{}, dialogs, nullptr));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
