/*
 * Builds a dialog that lists one member's payments for editing in place, and carries out its
 * toolbar commands. The constructor lays out toolbar, header and grid; the first show event calls
 * start(), which loads the member and picks or creates a payment. Toolbar actions go through
 * run(), which ends a cell edit and hands database work to guarded(), where a DbError becomes a
 * dialog and a false result. Cell edits take another path: the grid's commit callback stores them
 * through editPayment() and reloads afterwards. memberFound_, set by showMember(), must be true
 * before payments are added or distributed.
 */
#include "fees/screens/paymentscreen.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "fees/payment.h"
#include "fees/screens/distributiondialog.h"
#include "fees/screens/paymentdelegates.h"
#include "ui/core/format.h"
#include "ui/grid.h"
#include "ui/recordscreen.h"

namespace veltran::fees {

namespace {

// Key field of the grid's rows. Its value comes back from the grid as a QVariant and is read as an
// int for editPayment() and deletePayment().
const QString kKey = QStringLiteral("SIRA");

// The receipt commands; they print once receipts are made here.
const QStringList kReceiptCommands = {
    QStringLiteral("Makbuz Bas (1 li)"),        QStringLiteral("Makbuz Bas (2 li)"),
    QStringLiteral("Makbuz Bas (3 li)"),        QStringLiteral("Toplu Makbuz Basımı"),
    QStringLiteral("Tahakkuk Makbuzu"),         QStringLiteral("Makbuz Bas (2 li) Özel"),
    QStringLiteral("Makbuz Bas (2 li) Özel 2"), QStringLiteral("Makbuz Bas (3 li) "),
    QStringLiteral("Makbuz Bas Özel"),          QStringLiteral("Makbuz Bas 1 İngilizce"),
    QStringLiteral("Makbuz Bas 2 İngilizce"),
};

// Field names are plain ASCII, but captions hold Turkish letters and must be read as UTF-8: "Ö" is
// two bytes there, and fromLatin1 would turn it into two characters.
ui::GridColumn gridColumn(const char* field, const char* caption, ui::CellFormat format, bool editable) {
    ui::GridColumn column;
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.format = format;
    column.editable = editable;
    return column;
}

}  // namespace

// parts is moved from first, so the member key is read from parts_. This relies on parts_ being
// declared before member_ in the class. A key that is not a number gives 0.
PaymentScreen::PaymentScreen(PaymentScreenParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)), member_(parts_.state.selectedMemberKey.toInt()) {
    setWindowTitle(QStringLiteral("Ödeme Giriş İşlemi"));
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    const std::pair<const char*, PaymentCommand> moves[] = {
        {"İlk Kayıt", PaymentCommand::First}, {"Önceki Kayıt", PaymentCommand::Previous},
        {"Sonraki Kayıt", PaymentCommand::Next}, {"Son Kayıt", PaymentCommand::Last},
        {"Yeni Kayıt", PaymentCommand::New}, {"Kaydet", PaymentCommand::Save}, {"Sil", PaymentCommand::Remove},
    };
    for (const auto& [caption, command] : moves) toolBar->addAction(addCommand(QString::fromUtf8(caption), command));
    // The debt screen of the member comes with the debts; until then the command is off.
    auto* debts = new QAction(QStringLiteral("Borçlar"), this);
    debts->setEnabled(false);
    actions_.insert(debts->text(), debts);
    toolBar->addAction(debts);
    // Has to run before the menu below and before buildGrid(): both fetch these actions from
    // actions_ by caption, and a caption not yet inserted would give a null pointer.
    buildReceiptCommands();
    auto* receipts = new QToolButton(toolBar);
    receipts->setText(QStringLiteral("Makbuz Bas"));
    receipts->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(receipts);
    for (const QString& caption : kReceiptCommands) menu->addAction(actions_.value(caption));
    receipts->setMenu(menu);
    receipts->setEnabled(false);
    toolBar->addWidget(receipts);
    toolBar->addAction(addCommand(QStringLiteral("Dağıtım"), PaymentCommand::Distribute));
    toolBar->addAction(addCommand(QStringLiteral("Çıkış"), PaymentCommand::Close));

    header_ = new MemberHeader(MemberHeader::Phones::Shown, this);
    layout->addWidget(header_);

    auto* entries = new QGroupBox(QStringLiteral("Ödeme Girişi"), this);
    auto* entriesLayout = new QVBoxLayout(entries);
    grid_ = new ui::QueryGrid(entries);
    entriesLayout->addWidget(grid_);
    layout->addWidget(entries, 1);
    buildGrid();
    // The default way to ask for the distribution values; setDistributionAsk() replaces it. It has
    // to be set before distribute() runs, which calls ask_ without checking it.
    ask_ = [this](QWidget* owner) { return askDistribution(parts_.db, parts_.dialogs, owner); };
    resize(1100, 650);
}

// Registers the action under its caption, which is how action() finds it later, so captions must
// be unique. The bool that run() returns is dropped when the action is triggered.
QAction* PaymentScreen::addCommand(const QString& caption, PaymentCommand command) {
    auto* action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_.insert(caption, action);
    return action;
}

// The caption is the map key exactly as written. One entry of the list differs from "Makbuz Bas (3
// li)" only by a trailing space; trimming it would make the second insert replace the first.
void PaymentScreen::buildReceiptCommands() {
    for (const QString& caption : kReceiptCommands) {
        auto* action = new QAction(caption, this);
        action->setEnabled(false);
        actions_.insert(caption, action);
    }
}

void PaymentScreen::buildGrid() {
    using ui::CellFormat;
    QList<ui::GridColumn> columns = {
        gridColumn("AY", "Ay", CellFormat::Text, false),
        gridColumn("ODEMETARIHI", "Ödeme Tarihi", CellFormat::Date, true),
        gridColumn("ODEMETURU", "Ödeme Türü", CellFormat::Text, true),
        gridColumn("ODEMEADI", "Ödeme Adı", CellFormat::Text, false),
        gridColumn("DEKONTNO", "Ödeme Tipi", CellFormat::Text, true),
        gridColumn("FIYATI", "Fiyatı", CellFormat::Amount, true),
        gridColumn("PARABIRIMI", "Birimi", CellFormat::Text, true),
        gridColumn("KUR", "Kur", CellFormat::Number, true),
        gridColumn("TUTAR", "Tutar", CellFormat::Amount, false),
        gridColumn("ORAN", "Oran", CellFormat::Number, true),
        gridColumn("MAKBUZNO", "Makbuz No", CellFormat::Integer, true),
        gridColumn("ACIKLAMA", "Açıklama", CellFormat::Text, true),
    };
    // These indexes follow the order of the list above: 0 is AY with the row count, 8 is TUTAR
    // with the sum, 7 is KUR with four decimals. Inserting or moving a column means changing them
    // too.
    columns[0].footer = ui::FooterKind::Count;
    columns[8].footer = ui::FooterKind::Sum;
    columns[7].decimals = 4;
    grid_->setDialogs(&parts_.dialogs);
    grid_->setColumns(columns);
    grid_->setKeyField(kKey);
    // The query is bound to the member once. member_ is set only in the constructor, so refresh()
    // can run the same query again.
    const PaymentListQuery query = paymentListQuery(member_);
    grid_->setQuery(parts_.db, query.sql, query.binds);
    // Returns nothing when the edit was stored, or the text of the refusal, in which case no
    // reload is scheduled. The reload waits for the event loop, so the rows are not replaced while
    // the grid is still inside this callback. With this as context, the timer does nothing once
    // the screen is gone.
    grid_->setCommitCallback([this](const QVariant& key, const QString& field, const QVariant& value) {
        const std::optional<QString> refusal = editPayment(parts_.db, key.toInt(), field, value);
        if (!refusal) {
            // The amount and the type description follow from the edit: show them.
            QTimer::singleShot(0, this, [this, key, field] {
                reload(key);
                // After a payment type is chosen the current cell moves on to DEKONTNO, the
                // payment method. The row is looked up again because the reload may have moved it
                // or left none current.
                if (field == QLatin1String("ODEMETURU")) {
                    const int row = grid_->currentRow();
                    if (row >= 0) grid_->view()->setCurrentIndex(grid_->view()->model()->index(row, column("DEKONTNO")));
                }
            });
        }
        return refusal;
    });

    QTableView* view = grid_->view();
    // The view does not take ownership of a delegate set for a column, so the view is passed as
    // parent to delete it. The types are read by the callback, outside guarded(), so it catches
    // DbError itself and offers an empty list.
    view->setItemDelegateForColumn(column("ODEMETURU"), new ChoiceDelegate(
        [this] {
            QList<Choice> choices;
            try {
                for (const PaymentTypeRow& type : paymentTypes(parts_.db)) choices.append({type.code, type.description});
            } catch (const DbError& error) {
                parts_.dialogs.error(error.message());
            }
            return choices;
        },
        {QStringLiteral("Tür No"), QStringLiteral("Tür Adı")}, view));
    // The inner lambda keeps its own copy of the values, as the delegate calls it long after
    // fixed() has returned. These choices have no description, hence the empty second part and the
    // empty headings.
    auto fixed = [](const QStringList& values) {
        return [values] {
            QList<Choice> choices;
            for (const QString& value : values) choices.append({value, {}});
            return choices;
        };
    };
    view->setItemDelegateForColumn(column("DEKONTNO"), new ChoiceDelegate(fixed(kPaymentMethods), {}, view));
    view->setItemDelegateForColumn(column("PARABIRIMI"), new ChoiceDelegate(fixed(kCurrencies), {}, view));
    view->setItemDelegateForColumn(column("MAKBUZNO"), new ReceiptNumberDelegate([this] { return nextReceipt(); }, view));
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const QString& caption : kReceiptCommands) view->addAction(actions_.value(caption));
}

int PaymentScreen::column(const QString& field) const { return grid_->columnOf(field); }

QString PaymentScreen::headerText(const QString& caption) const { return header_->text(caption); }

void PaymentScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The screen can be shown more than once, but the opening steps run once. A start() called
    // before the first show counts as well.
    if (!started_) start();
}

// Only DbError is turned into a dialog here; other exceptions go on to the caller.
bool PaymentScreen::guarded(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const DbError& error) {
        parts_.dialogs.error(error.message());
        return false;
    }
}

void PaymentScreen::showMember() { memberFound_ = header_->show(parts_.db, member_); }

bool PaymentScreen::start() {
    // Set before the work, so that a start that fails or only warns is not repeated at the next
    // show.
    started_ = true;
    return guarded([this] {
        showMember();
        grid_->refresh();
        if (!memberFound_) {
            parts_.dialogs.warning(QStringLiteral("Ödeme girişi için önce bir üye seçiniz."));
            return false;
        }
        // An empty list leads straight to a new payment. Otherwise the last row is selected: with
        // 4 payments that is row 3.
        if (grid_->rowCount() == 0) return addNew();
        return grid_->selectRow(grid_->rowCount() - 1);
    });
}

// An invalid key means that no row is asked for, and the grid is only refreshed.
void PaymentScreen::reload(const QVariant& key) {
    grid_->refresh();
    if (key.isValid()) grid_->selectKey(key);
}

bool PaymentScreen::run(PaymentCommand command) {
    // Ends the open cell edit before the current row is read and the command works on it. Close
    // skips this and goes straight to reject().
    if (command != PaymentCommand::Close) grid_->finishEditing();
    const int row = grid_->currentRow();
    switch (command) {
        case PaymentCommand::First: return grid_->selectRow(0);
        // The limits are left to selectRow(): on row 0 this asks for row -1, and Next on the last
        // of 5 rows asks for row 5. Its answer is the command's result.
        case PaymentCommand::Previous: return grid_->selectRow(row - 1);
        case PaymentCommand::Next: return grid_->selectRow(row + 1);
        case PaymentCommand::Last: return grid_->selectRow(grid_->rowCount() - 1);
        case PaymentCommand::New: return guarded([this] { return addNew(); });
        case PaymentCommand::Save: return guarded([this] { return save(); });
        case PaymentCommand::Remove: return guarded([this] { return remove(); });
        case PaymentCommand::Distribute: return guarded([this] { return distribute(); });
        case PaymentCommand::Close: reject(); return true;
    }
    return false;
}

bool PaymentScreen::addNew() {
    if (!memberFound_) return false;
    // The rate is read before the insert, so if reading it fails no payment has been added.
    const double rate = paymentRate(parts_.db, parts_.state.companyKey);
    const int key = insertPayment(parts_.db, newPaymentValues(member_, parts_.clock.today(), rate));
    reload(key);
    return true;
}

bool PaymentScreen::save() {
    // Every cell is stored when it is left; the command stores the one being typed.
    if (!grid_->currentKey().isValid()) return false;
    parts_.dialogs.information(kPaymentSavedMessage);
    return true;
}

bool PaymentScreen::remove() {
    const QVariant key = grid_->currentKey();
    if (!key.isValid()) return false;
    if (!parts_.dialogs.question(ui::kDeleteQuestion)) return false;
    // The row number is kept because the key is gone after the delete. Deleting row 1 of 5 selects
    // row 1 again, now the following payment; deleting row 4 gives min(4, 3) = 3, the new last
    // one.
    const int row = grid_->currentRow();
    deletePayment(parts_.db, key.toInt());
    grid_->refresh();
    grid_->selectRow(std::min(row, grid_->rowCount() - 1));
    return true;
}

bool PaymentScreen::distribute() {
    if (!memberFound_) return false;
    // A count of zero or less means the dialog kept nothing, and the command ends before the
    // database is touched.
    const DistributionValues values = ask_(this);
    if (values.count <= 0) return false;
    const double rate = paymentRate(parts_.db, parts_.state.companyKey);
    DistributionOutcome outcome;
    // On a database error the grid is refreshed first, to show whatever was stored until then. The
    // error is then thrown on to guarded(), which reports it.
    try {
        outcome = distributePayments(parts_.db, member_, values, rate);
    } catch (const DbError&) {
        grid_->refresh();
        throw;
    }
    // The last stored instalment becomes current. A distribution that stopped early keeps the ones
    // already stored, and the message gives their number: 3 keys read as 3 instalments.
    reload(outcome.keys.isEmpty() ? QVariant() : QVariant(outcome.keys.last()));
    if (outcome.message) {
        parts_.dialogs.error(QStringLiteral("%1\rDağıtım %2 taksit kaydedildikten sonra durduruldu.")
                                 .arg(*outcome.message)
                                 .arg(outcome.keys.size()));
        return false;
    }
    return true;
}

// Catches DbError itself, since the cell delegate calls it outside guarded(). An empty result
// means the user has already been told.
std::optional<int> PaymentScreen::nextReceipt() {
    try {
        return nextReceiptNumber(parts_.db);
    } catch (const DbError& error) {
        parts_.dialogs.error(error.message());
        return std::nullopt;
    }
}

// The number is asked for only when there is a current row, and it is entered through the grid's
// editCell() rather than written to the database here.
bool PaymentScreen::giveReceiptNumber() {
    grid_->finishEditing();
    const int row = grid_->currentRow();
    if (row < 0) return false;
    const std::optional<int> number = nextReceipt();
    if (!number) return false;
    return grid_->editCell(row, column(QStringLiteral("MAKBUZNO")), *number);
}

// A parent deletes the screen along with itself; without one the caller owns it.
QDialog* createPaymentScreen(PaymentScreenParts parts, QWidget* parent) {
    return new PaymentScreen(std::move(parts), parent);
}

}  // namespace veltran::fees
