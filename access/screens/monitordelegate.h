// The "Ödeme İşlemi" cell of the live monitor: the row's payment state drawn
// as a push button; a click on it asks for the visit payment of that row.
#pragma once

#include <QStyledItemDelegate>

namespace veltran::access {

class PaymentButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    // The button of `row` was clicked.
    void clicked(int row);

private:
    int pressedRow_ = -1;
};

}  // namespace veltran::access
