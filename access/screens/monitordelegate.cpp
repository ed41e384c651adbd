/*
 * Draws a grid cell as a push button and turns a left press and release on it into one clicked
 * signal. There is no button widget: paint() only draws one, and editorEvent() works out the click
 * from the mouse events that the view hands on. Both use buttonRect, so the area that reacts is
 * the area drawn. pressedRow_ carries the press over to the release and makes paint() draw that
 * row sunken.
 */
#include "access/screens/monitordelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace veltran::access {

namespace {

QRect buttonRect(const QRect& cell) { return cell.adjusted(1, 1, -1, -1); }

}  // namespace

void PaymentButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The row's colour and selection first, then the button over it.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Without this the style would draw the cell's text as well, underneath the button that
    // carries the same text.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (pressedRow_ == index.row()) button.state |= QStyle::State_Sunken;
    button.fontMetrics = option.fontMetrics;
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool PaymentButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const bool inside = buttonRect(option.rect).contains(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        // A press in the one-pixel border stores -1, so a release inside the button afterwards is
        // no click.
        pressedRow_ = inside ? index.row() : -1;
        return false;  // the view still makes the row current
    }
    const bool wasPressed = pressedRow_ == index.row();
    // Reset before the signal goes out: a repaint while a slot is still running already shows the
    // button raised.
    pressedRow_ = -1;
    if (inside && wasPressed) emit clicked(index.row());
    return false;
}

}  // namespace veltran::access
