#include "reports/textmeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace veltran::reports {

double textHeight(const FontSpec& spec, double width, const QString& text) {
    // Measured at 10 pixels per point, then brought back to millimetres.
    constexpr double pixelsPerPoint = 10;
    constexpr double pixelsPerMm = pixelsPerPoint * 72.0 / 25.4;
    QFont font(spec.family);
    font.setPixelSize(static_cast<int>(std::lround(spec.size * pixelsPerPoint)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, (width - 1.0) * pixelsPerMm, 1e6),
                                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return box.height() / pixelsPerMm + 0.5;
}

}  // namespace veltran::reports
