/*
 * Lets the operator page through, add, change, store and delete one firm's entries, with the
 * FirmDebtBook holding the data and the widgets only mirroring it. Toolbar actions go through
 * run(), and a click in the list goes to moveTo(). Both first call collect() to copy the typed
 * fields into the book where the command needs them, then change the book, then call display() to
 * refill the list, the sum and the fields. Database work runs inside guarded(), which turns a
 * DbError into a message and a false result. start() must load the book before there is anything
 * to show, and the first show event sees to that.
 */
#include "fees/screens/firmdebtscreen.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "ui/core/format.h"
#include "ui/datefield.h"
#include "ui/recordscreen.h"

namespace veltran::fees {

namespace {

// The list's columns and the CARIKART columns they show.
const std::pair<const char*, const char*> kListColumns[] = {
    {"İşlem Tarihi", "ISLEMTAR"}, {"Masraf Adı", "OZELKOD"}, {"Fatura No", "EVRAKNO"},
    {"İşlem Türü", "ISLEMTURU"},  {"Tutar", "TUTAR"},
};

// Null is tested first because a null number still has a type and would otherwise be shown as a
// formatted zero. Dates and doubles get the screen formats; other types show their plain text.
QString cellText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDate) return ui::formatDate(value.toDate());
    if (value.metaType().id() == QMetaType::Double) return ui::formatAmount(value.toDouble(), ui::kAmountPattern).trimmed();
    return value.toString();
}

}  // namespace

// parts_ is declared before book_ in the class, so it is already filled when book_ takes its
// connection, key and title from it. The firm must therefore be set in the run state before the
// screen is created.
FirmDebtScreen::FirmDebtScreen(FirmDebtScreenParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)), book_(parts_.db, parts_.state.firmKey, parts_.state.firmTitle) {
    setWindowTitle(QStringLiteral("Firma Borç Girişi"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    const std::pair<const char*, FirmDebtCommand> commands[] = {
        {"İlk Kayıt", FirmDebtCommand::First}, {"Önceki Kayıt", FirmDebtCommand::Previous},
        {"Sonraki Kayıt", FirmDebtCommand::Next}, {"Son Kayıt", FirmDebtCommand::Last},
        {"Yeni Kayıt", FirmDebtCommand::New}, {"Kaydet", FirmDebtCommand::Save},
        {"Sil", FirmDebtCommand::Remove}, {"Çıkış", FirmDebtCommand::Close},
    };
    for (const auto& [caption, command] : commands) toolBar->addAction(addCommand(QString::fromUtf8(caption), command));

    list_ = new QTableWidget(this);
    list_->setColumnCount(static_cast<int>(std::size(kListColumns)));
    QStringList captions;
    for (const auto& column : kListColumns) captions << QString::fromUtf8(column.first);
    list_->setHorizontalHeaderLabels(captions);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setStretchLastSection(true);
    // The signal also fires while display() rebuilds the table, and displaying_ keeps that from
    // starting a move. A negative row means that no cell is current, and a change of column within
    // the current row is no move at all.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (displaying_ || row < 0 || row == book_.position()) return;
        guarded([this, row] { return moveTo(row); });
    });
    layout->addWidget(list_, 1);
    total_ = new QLabel(this);
    total_->setAlignment(Qt::AlignRight);
    layout->addWidget(total_);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("İşlem Detayı"), page);
    auto* form = new QFormLayout(group);
    date_ = new ui::DateField(&parts_.dialogs, group);
    date_->setCaption(QStringLiteral("İşlem Tarihi"));
    form->addRow(QStringLiteral("İşlem Tarihi"), date_);
    name_ = new QComboBox(group);
    name_->setEditable(true);
    // A typed name that is not in the list is accepted as text but does not become a new list
    // item.
    name_->setInsertPolicy(QComboBox::NoInsert);
    // The completer exists only because the combo was made editable above, so that call has to
    // come first. A match may lie anywhere in the name, not just at its start.
    name_->completer()->setFilterMode(Qt::MatchContains);
    name_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // activated is emitted only for a pick by the user, so the text set by display() does not move
    // the focus.
    connect(name_, &QComboBox::activated, this, [this](int index) { pickExpenseName(name_->itemText(index)); });
    form->addRow(QStringLiteral("Masraf Adı *"), name_);
    invoice_ = new QLineEdit(group);
    form->addRow(QStringLiteral("Fatura No"), invoice_);
    price_ = new QLineEdit(group);
    form->addRow(QStringLiteral("Fiyatı"), price_);
    kind_ = new QComboBox(group);
    kind_->addItems(kFirmEntryKinds);
    form->addRow(QStringLiteral("İşlem Türü"), kind_);
    note_ = new QLineEdit(group);
    form->addRow(QStringLiteral("Açıklama"), note_);
    title_ = new QLineEdit(group);
    title_->setReadOnly(true);
    form->addRow(QStringLiteral("Firma Ünvanı"), title_);
    number_ = new QLineEdit(group);
    number_->setReadOnly(true);
    form->addRow(QStringLiteral("Firma No"), number_);
    pageLayout->addWidget(group);
    tabs->addTab(page, QStringLiteral("Genel Gider Masraf Girişi"));
    layout->addWidget(tabs);
    resize(800, 600);
}

// The caption is also the key under which action() finds the command, so changing a caption
// changes the lookup.
QAction* FirmDebtScreen::addCommand(const QString& caption, FirmDebtCommand command) {
    auto* action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_.insert(caption, action);
    return action;
}

// A dialog can be shown again after it was hidden. started_ keeps a second show from reloading the
// book, and calling start() before the first show has the same effect.
void FirmDebtScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) start();
}

// False means either that the work was refused or that the database failed; the operator is told
// here only of the failure. Exceptions other than DbError pass through.
bool FirmDebtScreen::guarded(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const DbError& error) {
        parts_.dialogs.error(error.message());
        return false;
    }
}

bool FirmDebtScreen::start() {
    // Set before loading, so a failed load is not repeated by the next show event.
    started_ = true;
    return guarded([this] {
        name_->clear();
        // Filling the empty combo can select its first name; display() below replaces that with
        // the current entry's own name.
        name_->addItems(expenseNames(parts_.db));
        book_.load();
        display();
        return true;
    });
}

QString FirmDebtScreen::totalText() const { return total_->text(); }

void FirmDebtScreen::pickExpenseName(const QString& name) {
    name_->setEditText(name);
    invoice_->setFocus();
}

// Rebuilds everything from the book, so text typed but not yet collected is overwritten.
// displaying_ stays set throughout, because changing the rows and the current cell emits the
// signal that would otherwise call moveTo() in the middle of the refill.
void FirmDebtScreen::display() {
    displaying_ = true;
    list_->setRowCount(static_cast<int>(book_.count()));
    for (int row = 0; row < book_.count(); ++row) {
        int column = 0;
        for (const auto& entry : kListColumns) {
            auto* item = new QTableWidgetItem(cellText(book_.entry(row).value(QString::fromLatin1(entry.second))));
            // Column 4 is "Tutar" in kListColumns; the index has to follow if the columns are
            // reordered.
            if (column == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list_->setItem(row, column++, item);
        }
    }
    total_->setText(ui::formatAmount(book_.total(), ui::kAmountPattern).trimmed());
    if (book_.position() >= 0) list_->setCurrentCell(static_cast<int>(book_.position()), 0);
    else list_->clearSelection();

    const bool current = book_.hasCurrent();
    // Without a current entry there is nothing to type into. The firm's title and number are left
    // out because they are read-only in either case.
    for (QWidget* field : std::initializer_list<QWidget*>{date_, name_, invoice_, price_, kind_, note_})
        field->setEnabled(current);
    date_->setDate(book_.value(QStringLiteral("ISLEMTAR")).toDate());
    // Set as text and not by index, so a stored name that is missing from the list still shows.
    name_->setEditText(book_.value(QStringLiteral("OZELKOD")).toString());
    invoice_->setText(book_.value(QStringLiteral("EVRAKNO")).toString());
    const QVariant price = book_.value(QStringLiteral("TUTAR"));
    // An empty price stays blank instead of showing as zero, and collect() turns the blank back
    // into a null.
    price_->setText(price.isNull() ? QString() : ui::formatNumber(price.toDouble(), 2, false));
    const QString kind = book_.value(QStringLiteral("ISLEMTURU")).toString();
    // A kind stored by another program version is kept as it is.
    if (!kind.isEmpty() && kind_->findText(kind) < 0) kind_->addItem(kind);
    // A kind that is not found gives index -1, which leaves the box without a choice.
    kind_->setCurrentIndex(kind_->findText(kind));
    note_->setText(book_.value(QStringLiteral("ACIKLAMA")).toString());
    title_->setText(book_.value(QStringLiteral("UNVANI")).toString());
    const QVariant number = book_.value(QStringLiteral("BILKOD"));
    // Fixed notation without decimals keeps all the digits: 1234567 shows as 1234567, where the
    // default format would give 1.23457e+06.
    number_->setText(number.isNull() ? QString() : QString::number(number.toDouble(), 'f', 0));
    displaying_ = false;
}

// Copies the fields into the book, and returns false after a refusal so that the caller stops. No
// current entry counts as success, which lets the navigation commands work on an empty screen.
// Date and price are read before the first setValue(), so an unreadable one changes nothing in the
// book.
bool FirmDebtScreen::collect() {
    if (!book_.hasCurrent()) return true;
    // No result means the date was refused. An invalid date is a permitted result and is handed
    // over below as null.
    const std::optional<QDate> date = date_->readForSave();
    if (!date) return false;
    QVariant price;
    if (!price_->text().trimmed().isEmpty()) {
        const std::optional<double> amount = ui::parseAmount(price_->text());
        if (!amount) {
            parts_.dialogs.warning(QStringLiteral("Fiyatı alanına geçerli bir tutar giriniz: '%1'").arg(price_->text()));
            price_->setFocus();
            return false;
        }
        price = *amount;
    }
    const std::pair<const char*, QVariant> values[] = {
        {"ISLEMTAR", date->isValid() ? QVariant(*date) : QVariant()},
        {"OZELKOD", name_->currentText()},
        {"EVRAKNO", invoice_->text()},
        {"TUTAR", price},
        {"ISLEMTURU", kind_->currentText()},
        {"ACIKLAMA", note_->text()},
    };
    // The book can refuse a value itself; the loop stops there, with the columns before it already
    // handed over.
    for (const auto& [column, value] : values) {
        if (const std::optional<QString> refusal = book_.setValue(QString::fromLatin1(column), value)) {
            parts_.dialogs.warning(*refusal);
            return false;
        }
    }
    return true;
}

bool FirmDebtScreen::moveTo(qsizetype index) {
    if (!collect()) {
        display();  // the list goes back to the entry being typed
        return false;
    }
    // display() follows even when the book does not move, because a click has already moved the
    // list's own selection and it must return to the book's position.
    const bool moved = book_.moveTo(index);
    display();
    return moved;
}

bool FirmDebtScreen::run(FirmDebtCommand command) {
    // The position is -1 when no list row is current. Previous needs a position above 0, so it
    // stops at the first row. Next goes from -1 to row 0, but does nothing if the entry without a
    // position is a new one.
    const qsizetype at = book_.position();
    switch (command) {
        case FirmDebtCommand::First: return guarded([this] { return moveTo(0); });
        case FirmDebtCommand::Previous: return guarded([this, at] { return at > 0 && moveTo(at - 1); });
        case FirmDebtCommand::Next:
            return guarded([this, at] { return (at >= 0 || !book_.isNew()) && moveTo(at + 1); });
        case FirmDebtCommand::Last: return guarded([this] { return moveTo(book_.count() - 1); });
        case FirmDebtCommand::New:
            return guarded([this] {
                if (!collect()) return false;
                // False stores without the check that save() asks for with true. It has to come
                // before startNew(), which makes another entry current.
                if (book_.hasPending()) book_.store(false);
                book_.startNew(parts_.clock.today());
                display();
                name_->setFocus();
                return true;
            });
        case FirmDebtCommand::Save: return guarded([this] { return save(); });
        case FirmDebtCommand::Remove: return guarded([this] { return remove(); });
        // Closes without collect(), so what was typed last does not reach the book.
        case FirmDebtCommand::Close: reject(); return true;
    }
    return false;
}

bool FirmDebtScreen::save() {
    // The entry is tested separately because collect() also returns true when there is none.
    if (!book_.hasCurrent() || !collect()) return false;
    if (const std::optional<QString> refusal = book_.store(true)) {
        parts_.dialogs.warning(*refusal);
        // Only the refusal for a missing name has a field to return to.
        if (*refusal == kExpenseNameMissing) name_->setFocus();
        return false;
    }
    display();
    parts_.dialogs.information(kExpenseSavedMessage);
    return true;
}

bool FirmDebtScreen::remove() {
    // Tested before the question, so the operator is not asked to confirm deleting nothing.
    if (!book_.hasCurrent()) return false;
    if (!parts_.dialogs.question(ui::kDeleteQuestion)) return false;
    const bool removed = book_.remove();
    display();
    return removed;
}

// The parent deletes the screen; without a parent the caller has to, since closing only hides it.
QDialog* createFirmDebtScreen(FirmDebtScreenParts parts, QWidget* parent) {
    return new FirmDebtScreen(std::move(parts), parent);
}

}  // namespace veltran::fees
