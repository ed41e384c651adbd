// PDF and picture files of a filled report.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "reports/error.h"
#include "reports/export.h"

namespace veltran::reports {

namespace {

ReportError cannotWrite(const QString& file) {
    return ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(file)));
}

// mkpath also succeeds when the folder already exists. A failure is reported with the path of the
// file, not of the folder.
void makeFolder(const QString& file) {
    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath())) throw cannotWrite(file);
}

}  // namespace

bool exportPdf(const RenderedReport& report, const QString& file) {
    if (report.isEmpty()) return false;
    makeFolder(file);
    QPdfWriter writer(file);
    const QSizeF sheet = report.pageSize;
    const bool landscape = sheet.width() > sheet.height();
    // QPageSize takes the upright size and the orientation turns it. A sheet of 297 x 210 mm is
    // passed as 210 x 297 with Landscape, which gives a page 297 mm wide again.
    const QSizeF portrait = landscape ? sheet.transposed() : sheet;
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Veltran"));
    // Declared after the writer, so that it is destroyed first if render throws while painting.
    QPainter painter;
    if (!painter.begin(&writer)) throw cannotWrite(file);
    for (qsizetype i = 0; i < report.pageCount(); ++i) {
        // begin() has already opened the first page; a call for page 0 would put a blank sheet in
        // front.
        if (i > 0) writer.newPage();
        report.render(painter, i);
    }
    if (!painter.end()) throw cannotWrite(file);
    return true;
}

// `page` counts from 0, the name from 1. Only the last suffix is split off: "rapor.v2.png" with
// page 0 becomes "rapor.v2_1.png", and "rapor" becomes "rapor_1".
QString pageFileName(const QString& file, qsizetype page) {
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    QString base = info.fileName();
    if (!suffix.isEmpty()) base.chop(suffix.size() + 1);
    QString name = base + QStringLiteral("_%1").arg(page + 1);
    if (!suffix.isEmpty()) name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
}

QStringList exportImages(const RenderedReport& report, const QString& file, ImageFormat format, int dpi) {
    QStringList written;
    if (report.isEmpty()) return written;
    makeFolder(file);
    // 25.4 mm make an inch. At 300 dpi this is 11.811 pixels per mm, so a 210 x 297 mm page
    // becomes 2480 x 3508 pixels.
    const double pixelsPerMm = dpi / 25.4;
    const int width = static_cast<int>(std::lround(report.pageSize.width() * pixelsPerMm));
    const int height = static_cast<int>(std::lround(report.pageSize.height() * pixelsPerMm));
    for (qsizetype i = 0; i < report.pageCount(); ++i) {
        QImage image(width, height, QImage::Format_RGB32);
        // Set before painting, because the painter takes its logical resolution from the image.
        image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMm * 1000)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMm * 1000)));
        // A new QImage holds uninitialised pixels.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            report.render(painter, i);
        }
        const QString name = pageFileName(file, i);
        const bool ok = format == ImageFormat::Png ? image.save(name, "PNG") : image.save(name, "JPEG", 90);
        if (!ok) throw cannotWrite(name);
        written << name;
    }
    return written;
}

}  // namespace veltran::reports
