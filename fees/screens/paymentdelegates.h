// Cell editors of the payment grid: drop-down choices (a fixed list, or the
// payment types with "Tür No" and "Tür Adı") and the receipt number with a
// button that fetches the next number.
#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace veltran::fees {

struct Choice {
    QString value;        // stored
    QString description;  // second column; empty for a one-column list
};

class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `choices` is asked each time an editor opens.
    ChoiceDelegate(std::function<QList<Choice>()> choices, QStringList captions, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<QList<Choice>()> choices_;
    QStringList captions_;
};

class ReceiptNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `next` gives the next receipt number, or nothing (after telling the operator).
    ReceiptNumberDelegate(std::function<std::optional<int>()> next, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<std::optional<int>()> next_;
};

}  // namespace veltran::fees
