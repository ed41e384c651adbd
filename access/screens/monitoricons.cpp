/*
 * Paints the grid's icons in code, each on its own transparent 16 by 16 pixmap. arrowIcon and
 * discIcon hold the two shapes, and the public functions at the end only choose variant and
 * colour. Nothing is cached here, so a caller that needs an icon often should keep it. As QPixmap
 * is used, the application object must exist before the first call.
 */
#include "access/screens/monitoricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltran::access {

namespace {

constexpr int kSide = 16;

QPixmap canvas() {
    QPixmap pixmap(kSide, kSide);
    // A new QPixmap has undefined content; without the fill, stray pixels could show around the
    // shape.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A door post on one side and an arrow pointing towards it (in) or away from it (out).
QIcon arrowIcon(bool in, const QColor& color) {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawLine(QPointF(13.5, 2), QPointF(13.5, 14));
    QPainterPath arrow;
    // The tip ends at x = 11.5, just short of the post, whose 2 wide line covers 12.5 to 14.5.
    if (in) {
        arrow.moveTo(1, 6.5);
        arrow.lineTo(6, 6.5);
        arrow.lineTo(6, 3);
        arrow.lineTo(11.5, 8);
        arrow.lineTo(6, 13);
        arrow.lineTo(6, 9.5);
        arrow.lineTo(1, 9.5);
    } else {
        arrow.moveTo(11.5, 6.5);
        arrow.lineTo(6.5, 6.5);
        arrow.lineTo(6.5, 3);
        arrow.lineTo(1, 8);
        arrow.lineTo(6.5, 13);
        arrow.lineTo(6.5, 9.5);
        arrow.lineTo(11.5, 9.5);
    }
    arrow.closeSubpath();
    // The post's grey pen is still set and would outline the arrow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(arrow);
    return QIcon(pixmap);
}

QIcon discIcon(const QColor& fill, bool tick) {
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // One pixel stays free all round: the disc is 14 wide and runs from 1 to 15.
    painter.drawEllipse(QRectF(1, 1, kSide - 2, kSide - 2));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tick) {
        const QPointF points[] = {{4.5, 8.5}, {7, 11}, {11.5, 5.5}};
        painter.drawPolyline(points, 3);
    } else {
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    return QIcon(pixmap);
}

}  // namespace

QIcon entryIcon() { return arrowIcon(true, QColor(30, 150, 50)); }
QIcon exitIcon() { return arrowIcon(false, QColor(220, 120, 20)); }
QIcon approvalIcon() { return discIcon(QColor(30, 150, 50), true); }
QIcon refusalIcon() { return discIcon(QColor(200, 30, 30), false); }

}  // namespace veltran::access
