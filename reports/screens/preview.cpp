/*
 * Shows a filled report in a window and sends it to a printer or to a file. Printing goes from
 * preparePrinter(), which sets the sheet, through the chooser to printReport(), which draws the
 * selected pages. Exporting goes through the kFormats table, which supplies the menu, the dialog
 * filter and the file suffix, and then to the export function of the chosen format. A ReportError
 * from either path is caught in the window and shown as a message.
 */
#include "reports/screens/preview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

#include "data/dialogs.h"
#include "reports/error.h"
#include "reports/export.h"
#include "reports/screens/reportview.h"

namespace veltran::reports {

namespace {

// The texts are UTF-8, so captions and filters with Turkish letters must be read with
// QString::fromUtf8. The suffix has no dot.
struct FormatInfo {
    ExportFormat format;
    const char* caption;   // menu entry
    const char* filter;    // file dialog
    const char* suffix;
};

// The order here is the order of the export menu. A new format needs a row here as well as a case
// in exportAs().
const FormatInfo kFormats[] = {
    {ExportFormat::Pdf, "PDF Dosyası", "PDF Dosyası (*.pdf)", "pdf"},
    {ExportFormat::Png, "PNG Resmi", "PNG Resmi (*.png)", "png"},
    {ExportFormat::Jpeg, "JPEG Resmi", "JPEG Resmi (*.jpg *.jpeg)", "jpg"},
    {ExportFormat::Xlsx, "Excel Dosyası (XLSX)", "Excel Dosyası (*.xlsx)", "xlsx"},
    {ExportFormat::Html, "HTML Sayfası", "HTML Sayfası (*.html *.htm)", "html"},
};

// The search result is dereferenced without a test for the end, so the format must have a row in
// kFormats.
const FormatInfo& info(ExportFormat format) {
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [format](const FormatInfo& f) { return f.format == format; });
}

// A file name from the report's title: characters that file systems refuse become blanks.
QString suggestedName(const QString& title, const char* suffix) {
    QString name = title.trimmed();
    for (QChar& c : name) {
        // Each refused character becomes one blank, so "A/B: C" turns into "A B  C".
        if (QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char(' ');
    }
    if (name.isEmpty()) name = QStringLiteral("Rapor");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1Char('.') + QLatin1String(suffix));
}

// The chosen file with the format's suffix when it has none of the format's own.
QString withSuffix(const QString& file, const FormatInfo& format) {
    // Only the part after the last dot counts: for PDF, "liste.v2" becomes "liste.v2.pdf", while
    // "liste.PDF" stays as it is.
    const QString suffix = QFileInfo(file).suffix().toLower();
    const QString expected = QLatin1String(format.suffix);
    if (suffix == expected || (format.format == ExportFormat::Jpeg && suffix == QLatin1String("jpeg")) ||
        (format.format == ExportFormat::Html && suffix == QLatin1String("htm")))
        return file;
    return file + QLatin1Char('.') + expected;
}

bool choosePrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The upper limit does not follow the report's length; printReport() fits the chosen range to
    // the pages there are.
    dialog.setMinMax(1, 9999);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void preparePrinter(const RenderedReport& report, QPrinter& printer) {
    const QSizeF sheet = report.pageSize;
    // Without a usable sheet size the printer keeps its own settings.
    if (sheet.isEmpty()) return;
    const bool landscape = sheet.width() > sheet.height();
    // QPageSize takes the upright sheet and the orientation turns it: 297 x 210 becomes 210 x 297
    // with Landscape. Passing the wide size together with Landscape would turn it twice.
    const QSizeF portrait = landscape ? sheet.transposed() : sheet;
    // Makes the whole paper the drawing area, because item positions are measured from the sheet's
    // corner; printReport() relies on this.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setDocName(report.title);
}

void printReport(const RenderedReport& report, QPrinter& printer) {
    if (report.isEmpty()) return;
    qsizetype first = 0;
    qsizetype last = report.pageCount() - 1;
    // The printer counts pages from 1, and 0 means that no page was given.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // With five pages, last is 4; a range of 3 to 9 gives first 2 and last 4. A start beyond
        // the end prints the last page, and an end before the start prints just the starting page.
        first = std::min<qsizetype>(printer.fromPage() - 1, last);
        if (printer.toPage() > 0) last = std::clamp<qsizetype>(printer.toPage() - 1, first, last);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Yazıcı başlatılamadı. Yazıcının bağlı ve açık olduğunu kontrol ediniz."));
    // With a full page the painter's origin is the corner of the paper.
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    for (qsizetype page = first; page <= last; ++page) {
        // The printer already begins on a fresh page, so a new one is requested only between
        // pages; otherwise the print would start with a blank sheet.
        if (page > first) printer.newPage();
        report.render(painter, page, paper);
    }
    painter.end();
}

// chooser_ starts out as the standard print dialog, and print() calls it through this member. The
// menu belongs to the window, while the view is adopted by the layout below.
PreviewWindow::PreviewWindow(const RenderedReport& report, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), report_(report), dialogs_(dialogs), view_(new ReportView), exportMenu_(new QMenu(this)),
      chooser_(choosePrinter) {
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Baskı Önizleme")
                                          : QStringLiteral("Baskı Önizleme - %1").arg(report.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);
    view_->setReport(report_);

    for (const FormatInfo& format : kFormats) {
        // Copied out of the loop so that each menu action captures its own format by value.
        const ExportFormat which = format.format;
        exportMenu_->addAction(QString::fromUtf8(format.caption), this, [this, which] { exportAs(which); });
    }

    auto* printButton = new QPushButton(QStringLiteral("Yazdır"));
    auto* exportButton = new QPushButton(QStringLiteral("Dışa Aktar"));
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"));
    exportButton->setMenu(exportMenu_);
    buttons_ = {printButton, exportButton, closeButton};
    // Keeps Enter from pressing one of these buttons as the dialog's default.
    for (QPushButton* b : buttons_) b->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* commands = new QHBoxLayout;
    commands->addWidget(printButton);
    commands->addWidget(exportButton);
    commands->addStretch();
    commands->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(commands);
}

QPushButton* PreviewWindow::button(const QString& caption) const {
    for (QPushButton* b : buttons_) {
        if (b->text() == caption) return b;
    }
    return nullptr;
}

void PreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // Done before the chooser runs, so the print dialog opens with the report's sheet size and
    // orientation already set.
    preparePrinter(report_, printer);
    // Cancelling ends the command without a message.
    if (!chooser_(printer, this)) return;
    try {
        printReport(report_, printer);
    } catch (const ReportError& error) {
        dialogs_.error(error.message());
    }
}

bool PreviewWindow::exportAs(ExportFormat format) {
    const FormatInfo& f = info(format);
    const QString chosen = dialogs_.saveFile(QStringLiteral("Dışa Aktar"), QString::fromUtf8(f.filter),
                                             suggestedName(report_.title, f.suffix));
    // An empty name means that the file dialog was cancelled.
    if (chosen.trimmed().isEmpty()) return false;
    const QString file = withSuffix(chosen, f);
    try {
        // Image export returns a list of files, the others a success flag; both end up in this
        // list, so the message below can name what was written. An empty list is reported as a
        // report without pages.
        QStringList written;
        switch (format) {
        case ExportFormat::Pdf:
            if (exportPdf(report_, file)) written << file;
            break;
        case ExportFormat::Png: written = exportImages(report_, file, ImageFormat::Png); break;
        case ExportFormat::Jpeg: written = exportImages(report_, file, ImageFormat::Jpeg); break;
        case ExportFormat::Xlsx:
            if (exportXlsx(report_, file)) written << file;
            break;
        case ExportFormat::Html:
            if (exportHtml(report_, file)) written << file;
            break;
        }
        if (written.isEmpty()) {
            dialogs_.warning(QStringLiteral("Raporda sayfa olmadığı için dosya yazılmadı."));
            return false;
        }
        for (QString& name : written) name = QDir::toNativeSeparators(name);
        dialogs_.information(QStringLiteral("Rapor dışa aktarıldı:\r") + written.join(QLatin1Char('\r')));
        return true;
    } catch (const ReportError& error) {
        dialogs_.error(error.message());
        return false;
    }
}

// An empty report opens no window, and false lets the caller say so. Otherwise the call returns
// once the window has been closed.
bool showPreview(const RenderedReport& report, Dialogs& dialogs, QWidget* parent) {
    if (report.isEmpty()) return false;
    PreviewWindow window(report, dialogs, parent);
    window.exec();
    return true;
}

ReportViewer previewViewer(Dialogs& dialogs) {
    // The returned function holds dialogs by reference, so dialogs must outlive it. It drops the
    // result of showPreview(), so an empty report passes without a sign.
    return [&dialogs](const RenderedReport& report, QWidget* parent) { showPreview(report, dialogs, parent); };
}

}  // namespace veltran::reports
