/*
 * Finds the height of wrapped text by laying it out at a large pixel size and scaling the result
 * back to millimetres.
 */
#include "reports/textmeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace veltran::reports {

double textHeight(const FontSpec& style, double width, const QString& text) {
    // Measured at 10 pixels per point, then brought back to millimetres.
    constexpr double pixelsPerPoint = 10;
    // A point is 1/72 inch, so this is about 28.35.
    constexpr double pixelsPerMm = pixelsPerPoint * 72.0 / 25.4;
    QFont font(style.family);
    font.setPixelSize(static_cast<int>(std::lround(style.size * pixelsPerPoint)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    const QFontMetricsF metrics(font);
    // The text wraps 1 mm short of the full width.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, (width - 1.0) * pixelsPerMm, 1e6),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return box.height() / pixelsPerMm + 0.5;
}

}  // namespace veltran::reports
