/*
 * Draws a page of a finished report with a QPainter and lists the texts of a page in reading
 * order. Positions are kept in millimetres; render derives one scale from the target's width, maps
 * each item's rectangle to device units and passes it to the helpers for fonts, frames and
 * pictures. Items are drawn in their stored order, so a later one covers an earlier one. pageTexts
 * works on the millimetre positions alone and needs no painter. Both only read the report, and a
 * page index out of range yields nothing.
 */
#include "reports/rendered.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace veltran::reports {

namespace {

// About 2.83 points per millimetre; dividing a font size by it gives millimetres.
constexpr double kPointsPerMm = 72.0 / 25.4;

int alignmentFlags(const PageItem& item) {
    int flags = 0;
    switch (item.hAlign) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    case HAlign::Justify: flags |= Qt::AlignJustify; break;
    }
    switch (item.vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (item.wrap) flags |= Qt::TextWordWrap;
    return flags;
}

QFont deviceFont(const FontSpec& style, double pixelsPerMm) {
    QFont font(style.family);
    // A pixel size ties the text to the page scale instead of the device's own resolution. 12
    // points are 4.23 mm, at 10 pixels per millimetre 42 pixels. The lower bound of 1 is needed
    // because Qt accepts only sizes above zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size / kPointsPerMm * pixelsPerMm))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

void drawFrame(QPainter& painter, const QRectF& r, unsigned frame) {
    if (frame & FrameTop) painter.drawLine(r.topLeft(), r.topRight());
    if (frame & FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame & FrameLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame & FrameRight) painter.drawLine(r.topRight(), r.bottomRight());
}

void drawImage(QPainter& painter, const QRectF& r, const PageItem& item) {
    if (item.image.isNull()) return;
    QRectF target = r;
    QRectF source(QPointF(0, 0), item.image.size());
    if (item.fit == PictureFit::Keep) {
        // Fits the picture inside the frame and centres it: 40 x 20 in a frame of 100 x 100
        // becomes 100 x 50, placed 25 below the top.
        const QSizeF scaled = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(r.x() + (r.width() - scaled.width()) / 2, r.y() + (r.height() - scaled.height()) / 2),
                        scaled);
    } else if (item.fit == PictureFit::None) {
        // The picture keeps its own size, whatever the page scale, and is cut at the frame.
        // Restoring the painter stops the clip from affecting later items.
        painter.save();
        painter.setClipRect(r);
        painter.drawImage(r.topLeft(), item.image);
        painter.restore();
        return;
    }
    painter.drawImage(target, item.image, source);
}

}  // namespace

void RenderedReport::render(QPainter& painter, qsizetype pageIndex, const QRectF& target) const {
    // The page size check also protects the division by its width below.
    if (pageIndex < 0 || pageIndex >= pages.size() || pageSize.isEmpty()) return;
    QRectF area = target;
    // An empty target means the whole device.
    if (area.isEmpty() && painter.device())
        area = QRectF(0, 0, painter.device()->width(), painter.device()->height());
    // Height uses the same factor, so proportions are kept and a target of another shape is not
    // filled exactly. With 2100 pixels for 210 mm the scale is 10, and x = 20 mm lands 200 pixels
    // from the left edge.
    const double scale = area.width() / pageSize.width();  // device pixels per millimetre
    auto map = [&](const QRectF& r) {
        return QRectF(area.x() + r.x() * scale, area.y() + r.y() * scale, r.width() * scale, r.height() * scale);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Remembers the last style so that the font is rebuilt only when it changes. The flag is
    // needed because the first item's style may equal a default FontSpec.
    FontSpec lastFont;
    bool haveFont = false;
    for (const PageItem& item : pages.at(pageIndex).items) {
        const QRectF r = map(item.rect);
        QPen pen(item.color);
        // At least one pixel, so thin lines do not fade on small previews.
        pen.setWidthF(std::max(1.0, item.lineWidth * scale));
        switch (item.kind) {
        case PageItem::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Kind::Box:
            painter.setPen(item.frame == FrameNone && item.lineWidth <= 0 ? QPen(Qt::NoPen) : pen);
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            drawImage(painter, r, item);
            break;
        case PageItem::Kind::Text: {
            // Fill and frame come before the check for empty text, so empty cells are still drawn.
            if (item.fill.isValid()) painter.fillRect(r, item.fill);
            if (item.frame != FrameNone) {
                painter.setPen(pen);
                drawFrame(painter, r, item.frame);
            }
            if (item.text.isEmpty()) break;
            if (!haveFont || !(lastFont == item.font)) {
                painter.setFont(deviceFont(item.font, scale));
                lastFont = item.font;
                haveFont = true;
            }
            painter.setPen(item.color);
            // A small inner margin keeps the text off the frame lines.
            const double inset = 0.5 * scale;
            const QRectF textRect = r.adjusted(inset, 0, -inset, 0);
            const int flags = alignmentFlags(item);
            const QFontMetricsF metrics(painter.font(), painter.device());
            // Text too wide for its cell is cut and set from the left whatever its alignment;
            // otherwise right-aligned or centred text would lose its beginning.
            if (!item.wrap && metrics.horizontalAdvance(item.text) > textRect.width()) {
                painter.save();
                painter.setClipRect(r);
                painter.drawText(textRect, (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft, item.text);
                painter.restore();
            } else {
                painter.drawText(textRect, flags, item.text);
            }
            break;
        }
        }
    }
    painter.restore();
}

QStringList RenderedReport::pageTexts(qsizetype pageIndex) const {
    QStringList texts;
    if (pageIndex < 0 || pageIndex >= pages.size()) return texts;
    // Pointers into the page's items, valid because the page does not change during this call.
    QList<const PageItem*> items;
    for (const PageItem& item : pages.at(pageIndex).items) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty()) items << &item;
    }
    std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
        // Tops within 0.01 mm count as one row, so cells at 10.000 and 10.004 are read from left
        // to right. The stable sort keeps items at the same position in their stored order.
        if (std::fabs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    for (const PageItem* item : items) texts << item->text;
    return texts;
}

}  // namespace veltran::reports
