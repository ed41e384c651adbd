/*
 * Supplies the editors that a grid opens over its cells. ChoiceDelegate builds a combo box,
 * selects the cell's value in it and writes a changed pick back to the model.
 * ReceiptNumberDelegate gives a line edit with a fetch button and leaves loading and storing the
 * text to the base class.
 */
#include "fees/screens/paymentdelegates.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace veltran::fees {

ChoiceDelegate::ChoiceDelegate(std::function<QList<Choice>()> choices, QStringList captions, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), captions_(std::move(captions)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    const QList<Choice> choices = choices_();
    // More than one caption asks for the two-column table. The combo still takes its text from
    // column 0, so the value is stored and the description is only shown.
    if (captions_.size() > 1) {
        // Model and view are children of the combo and go away with the editor.
        auto* model = new QStandardItemModel(0, 2, combo);
        model->setHorizontalHeaderLabels(captions_);
        for (const Choice& choice : choices)
            model->appendRow({new QStandardItem(choice.value), new QStandardItem(choice.description)});
        auto* view = new QTableView(combo);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->verticalHeader()->hide();
        view->horizontalHeader()->setStretchLastSection(true);
        combo->setModel(model);
        combo->setView(view);
    } else {
        for (const Choice& choice : choices) combo->addItem(choice.value);
    }
    // A pick is stored at once, as a double click in the list does.
    auto* self = const_cast<ChoiceDelegate*>(this);
    // Commit has to come before close, as it reads the value from the open editor. The cast is
    // needed because createEditor() is const while the signals are not.
    connect(combo, &QComboBox::activated, self, [self, combo](int) {
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // A stored value missing from the choices gives -1, so the box opens empty instead of on the
    // first choice.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    // With nothing picked the cell keeps its value, including one that the list does not know.
    if (combo->currentIndex() < 0) return;
    // An unchanged value is not written, which spares the model a needless edit.
    if (combo->currentText() == index.data(Qt::EditRole).toString()) return;
    model->setData(index, combo->currentText(), Qt::EditRole);
}

ReceiptNumberDelegate::ReceiptNumberDelegate(std::function<std::optional<int>()> next, QObject* parent)
    : QStyledItemDelegate(parent), next_(std::move(next)) {}

QWidget* ReceiptNumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    QAction* fetch = edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                                     QLineEdit::TrailingPosition);
    fetch->setToolTip(QStringLiteral("Yeni Makbuz No"));
    // The lambda gets its own copy of the function, so it does not reach back into the delegate.
    const std::function<std::optional<int>()> next = next_;
    connect(fetch, &QAction::triggered, edit, [edit, next] {
        // The number goes only into the editor; the model gets it when the edit is committed. No
        // number leaves the typed text alone.
        if (const std::optional<int> number = next()) edit->setText(QString::number(*number));
    });
    return edit;
}

}  // namespace veltran::fees
