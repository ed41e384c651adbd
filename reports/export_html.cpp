// A filled report as one HTML document: every page a box of the sheet's
// size, texts placed in millimetres, pictures embedded once each.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include "reports/error.h"
#include "reports/export.h"
#include "reports/layoutformat_p.h"

namespace veltran::reports {

namespace {

using format::number;

// Builds the whole HTML document in memory and then writes it in one go. HtmlWriter turns each
// page into a positioned box: texts and pictures become div elements, lines and boxes go into one
// svg per page. While pages are built, the pictures they meet add style rules to a shared string,
// so the pages have to be finished before the head is put together. The style sheet holds the
// defaults, and textStyle() adds inline what an item needs beyond them.
QString mm(double value) { return number(value) + QStringLiteral("mm"); }

// Keeps markup characters in report texts from being read as tags: "A<B" becomes "A&lt;B".
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Position, size and font size are always written; the rest appears only where the item differs
// from the .m and .sayfa rules in document(). A change to those defaults therefore has to be
// matched by the conditions here.
QString textStyle(const PageItem& item) {
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;font-size:%5pt;")
                        .arg(mm(item.rect.x()), mm(item.rect.y()), mm(item.rect.width()), mm(item.rect.height()),
                             number(item.font.size));
    if (item.font.family != QLatin1String("DejaVu Sans"))
        style += QStringLiteral("font-family:'%1',sans-serif;").arg(item.font.family);
    if (item.font.bold) style += QStringLiteral("font-weight:bold;");
    if (item.font.italic) style += QStringLiteral("font-style:italic;");
    if (item.font.underline) style += QStringLiteral("text-decoration:underline;");
    if (item.color != QColor(Qt::black)) style += QStringLiteral("color:%1;").arg(item.color.name());
    // An invalid colour stands for no fill, so whatever lies under the text stays visible.
    if (item.fill.isValid()) style += QStringLiteral("background:%1;").arg(item.fill.name());
    switch (item.hAlign) {
    case HAlign::Left: break;
    // The text is a flex item: justify-content moves it within the box, while text-align lines up
    // the single lines of a text with several.
    case HAlign::Center: style += QStringLiteral("justify-content:center;text-align:center;"); break;
    case HAlign::Right: style += QStringLiteral("justify-content:flex-end;text-align:right;"); break;
    case HAlign::Justify: style += QStringLiteral("text-align:justify;"); break;
    }
    // Middle alignment has no case because align-items:center is already the default of .m.
    if (item.vAlign == VAlign::Top) style += QStringLiteral("align-items:flex-start;");
    if (item.vAlign == VAlign::Bottom) style += QStringLiteral("align-items:flex-end;");
    // pre-wrap still keeps the text's own spaces and line breaks, but also folds long lines; the
    // default pre does not fold.
    if (item.wrap) style += QStringLiteral("white-space:pre-wrap;");
    // The border uses the text colour. With box-sizing:border-box it is drawn inside the item's
    // width and height, so a frame does not enlarge the item.
    const QString border = QStringLiteral("%1 solid %2").arg(mm(item.lineWidth), item.color.name());
    if (item.frame & FrameLeft) style += QStringLiteral("border-left:%1;").arg(border);
    if (item.frame & FrameTop) style += QStringLiteral("border-top:%1;").arg(border);
    if (item.frame & FrameRight) style += QStringLiteral("border-right:%1;").arg(border);
    if (item.frame & FrameBottom) style += QStringLiteral("border-bottom:%1;").arg(border);
    return style;
}

class HtmlWriter {
public:
    // Only a reference is kept, so the report must outlive the writer.
    explicit HtmlWriter(const RenderedReport& report) : report_(report) {}

    QString document() {
        QString pagesHtml;
        // Has to run before the head is assembled: pageHtml() fills imageStyles_ through
        // imageClass(), and those rules are inserted into the style element further down.
        for (const RenderedPage& page : report_.pages) pagesHtml += pageHtml(page);
        QString html;
        html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n");
        html += QStringLiteral("<title>%1</title>\n<style>\n").arg(escaped(report_.title));
        // position:relative on .sayfa makes each item's millimetres count from the corner of its
        // own page, and overflow:hidden cuts what sticks out. In print, the grey surround is
        // dropped and each page box ends with a page break.
        html += QStringLiteral(
            "body{background:#808080;margin:0;padding:5mm 0}\n"
            ".sayfa{position:relative;overflow:hidden;background:#fff;margin:0 auto 5mm auto;"
            "width:%1;height:%2;font-family:'DejaVu Sans',sans-serif}\n"
            ".m{position:absolute;display:flex;align-items:center;box-sizing:border-box;padding:0 0.5mm;"
            "white-space:pre;overflow:hidden;line-height:1.15}\n"
            ".r{position:absolute;background-repeat:no-repeat;background-position:center}\n"
            "svg{position:absolute;left:0;top:0}\n"
            "@media print{body{background:none;padding:0}.sayfa{margin:0;page-break-after:always}}\n")
                    .arg(mm(report_.pageSize.width()), mm(report_.pageSize.height()));
        html += imageStyles_;
        html += QStringLiteral("</style>\n</head>\n<body>\n");
        html += pagesHtml;
        html += QStringLiteral("</body>\n</html>\n");
        return html;
    }

private:
    // Returns the style class that carries the picture, creating it on first use. The cache key is
    // shared by copies of one QImage, so a logo repeated on 40 pages is embedded once; images
    // loaded separately have different keys and are embedded separately, even if they look alike.
    QString imageClass(const QImage& image) {
        const qint64 key = image.cacheKey();
        auto it = imageClasses_.constFind(key);
        if (it != imageClasses_.constEnd()) return *it;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The number is taken before the insert, so the first picture becomes r1 and the second
        // r2.
        const QString name = QStringLiteral("r%1").arg(imageClasses_.size() + 1);
        imageStyles_ += QStringLiteral(".%1{background-image:url(data:image/png;base64,%2)}\n")
                            .arg(name, QString::fromLatin1(bytes.toBase64()));
        imageClasses_.insert(key, name);
        return name;
    }

    QString pageHtml(const RenderedPage& page) {
        QString body;
        QString shapes;
        for (const PageItem& item : page.items) {
            const QRectF& r = item.rect;
            switch (item.kind) {
            case PageItem::Kind::Text:
                // Both values go into one arg() call, which replaces in a single pass; a text that
                // itself contains "%1" is left as it is.
                body += QStringLiteral("<div class=\"m\" style=\"%1\">%2</div>\n").arg(textStyle(item), escaped(item.text));
                break;
            case PageItem::Kind::Image: {
                // contain scales the picture to fit and keeps its proportions, 100% 100% fills the
                // box and may distort it, and auto leaves the picture at its own size, centred by
                // .r and cut off at the box edges.
                const QString size = item.fit == PictureFit::Keep      ? QStringLiteral("contain")
                                     : item.fit == PictureFit::Stretch ? QStringLiteral("100% 100%")
                                                                       : QStringLiteral("auto");
                body += QStringLiteral("<div class=\"r %1\" style=\"left:%2;top:%3;width:%4;height:%5;background-size:%6\"></div>\n")
                            .arg(imageClass(item.image), mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()), size);
                break;
            }
            case PageItem::Kind::Line:
                // The line runs from the top left to the bottom right corner of the rectangle, so
                // a height of 0 gives a horizontal line and a width of 0 a vertical one.
                shapes += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                              .arg(number(r.left()), number(r.top()), number(r.right()), number(r.bottom()),
                                   item.color.name(), number(item.lineWidth));
                break;
            case PageItem::Kind::Box:
                // SVG centres the stroke on the edge: a line width of 0.4 reaches 0.2 mm outside
                // the rectangle.
                shapes += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
                              .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()),
                                   item.fill.isValid() ? item.fill.name() : QStringLiteral("none"), item.color.name(),
                                   number(item.lineWidth));
                break;
            }
        }
        const QSizeF size = report_.pageSize;
        QString html = QStringLiteral("<div class=\"sayfa\">\n");
        if (!shapes.isEmpty()) {
            // The viewBox has the page's size in millimetres, so plain numbers in the shapes are
            // millimetres as well. The svg comes before the body, which puts lines and boxes
            // beneath texts and pictures, whatever their order in page.items.
            html += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                        .arg(mm(size.width()), mm(size.height()), number(size.width()), number(size.height()));
            html += shapes + QStringLiteral("</svg>\n");
        }
        html += body + QStringLiteral("</div>\n");
        return html;
    }

    const RenderedReport& report_;
    QHash<qint64, QString> imageClasses_;
    QString imageStyles_;
};

}  // namespace

bool exportHtml(const RenderedReport& report, const QString& file) {
    // Leaves before any folder or file is created.
    if (report.isEmpty()) return false;
    const QString html = HtmlWriter(report).document();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file untouched.
    QSaveFile out(file);
    // The steps stop at the first failure, and a folder that could not be created shows up here as
    // a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit())
        throw ReportError(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(file)));
    return true;
}

}  // namespace veltran::reports
