/*
 * Builds and runs the dialog in which one member's debts are entered. The constructor creates the
 * toolbar, the member header and the grid; the first show calls start(), which loads the data and
 * sets memberFound_, the flag that new debts, distribution and printing depend on. Toolbar actions
 * go through run(), which ends an open cell edit and then calls the command's method inside
 * guarded(), where a DbError becomes a message. Cell edits take another path: the grid's commit
 * callback stores them with editDebt() and queues a reload.
 */
#include "fees/screens/debtscreen.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "fees/debt.h"
#include "fees/feeprints.h"
#include "fees/screens/distributiondialog.h"
#include "fees/screens/paymentdelegates.h"
#include "reports/error.h"
#include "ui/core/format.h"
#include "ui/grid.h"
#include "ui/recordscreen.h"

namespace veltran::fees {

namespace {

// Key column of the grid; its value is what the commit callback, reload() and remove() receive as
// the key.
const QString kKey = QStringLiteral("SIRA");

// The caption is decoded as UTF-8 because it holds Turkish letters; field names are plain ASCII.
ui::GridColumn gridColumn(const char* field, const char* caption, ui::CellFormat format, bool editable) {
    ui::GridColumn column;
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.format = format;
    column.editable = editable;
    return column;
}

// The returned function holds its own copy of the values, so it stays valid as long as the
// delegate that calls it. The second text of each choice is left empty.
std::function<QList<Choice>()> fixedChoices(const QStringList& values) {
    return [values] {
        QList<Choice> choices;
        for (const QString& value : values) choices.append({value, {}});
        return choices;
    };
}

}  // namespace

DebtScreen::DebtScreen(PaymentScreenParts parts, QWidget* parent)
    : DebtScreen(std::move(parts), std::optional<DebtListPrinting>(), parent) {}

DebtScreen::DebtScreen(PaymentScreenParts parts, DebtListPrinting printing, QWidget* parent)
    : DebtScreen(std::move(parts), std::optional<DebtListPrinting>(std::move(printing)), parent) {}

// Both public constructors end here. member_ is read from parts_, not from the parameter, which
// has been moved from by then; this relies on parts_ being declared before member_ in the class.
// The member is fixed from here on, even if another one is selected while the screen is open.
DebtScreen::DebtScreen(PaymentScreenParts parts, std::optional<DebtListPrinting> printing, QWidget* parent)
    : QDialog(parent),
      parts_(std::move(parts)),
      printing_(std::move(printing)),
      member_(parts_.state.selectedMemberKey.toInt()) {
    setWindowTitle(QStringLiteral("Borç Giriş İşlemi"));
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    const std::pair<const char*, DebtCommand> commands[] = {
        {"İlk Kayıt", DebtCommand::First}, {"Önceki Kayıt", DebtCommand::Previous},
        {"Sonraki Kayıt", DebtCommand::Next}, {"Son Kayıt", DebtCommand::Last},
        {"Yeni", DebtCommand::New}, {"Kaydet", DebtCommand::Save}, {"Sil", DebtCommand::Remove},
        {"Dağıtım", DebtCommand::Distribute},
    };
    for (const auto& [caption, command] : commands) toolBar->addAction(addCommand(QString::fromUtf8(caption), command));
    // "BORÇ LİSTESİ" needs the layouts and the preview; a screen made without them leaves it off.
    QAction* list = addCommand(QStringLiteral("Borç Listesi"), DebtCommand::List);
    list->setEnabled(printing_.has_value());
    toolBar->addAction(list);
    toolBar->addAction(addCommand(QStringLiteral("Çıkış"), DebtCommand::Close));

    header_ = new MemberHeader(MemberHeader::Phones::Shown, this);
    layout->addWidget(header_);
    auto* entries = new QGroupBox(QStringLiteral("Borç Girişi"), this);
    auto* entriesLayout = new QVBoxLayout(entries);
    grid_ = new ui::QueryGrid(entries);
    entriesLayout->addWidget(grid_);
    layout->addWidget(entries, 1);
    // Needs member_ for the grid's query, so it must run after the initialisers above.
    buildGrid();
    // The default way to ask for the distribution values; setDistributionAsk() may replace it
    // before the command runs.
    ask_ = [this](QWidget* owner) { return askDistribution(parts_.db, parts_.dialogs, owner); };
    resize(1100, 650);
}

// The caption is also the key under which action() finds the command, so captions must be unique:
// a second action with the same text would take the first one's place in the map.
QAction* DebtScreen::addCommand(const QString& caption, DebtCommand command) {
    auto* action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_.insert(caption, action);
    return action;
}

// The columns must be set before the delegates are installed, because column() looks up their
// positions in the grid.
void DebtScreen::buildGrid() {
    using ui::CellFormat;
    QList<ui::GridColumn> columns = {
        gridColumn("AY", "Ay", CellFormat::Text, false),
        gridColumn("ISLEMTAR", "Borç Tarihi", CellFormat::Date, true),
        gridColumn("VADETAR", "Vade Tarihi", CellFormat::Date, true),
        gridColumn("ODEMETURU", "Ödeme Türü", CellFormat::Text, true),
        gridColumn("ODEMEADI", "Ödeme Adı", CellFormat::Text, false),
        gridColumn("ISLEMTUR", "Ödeme Tipi", CellFormat::Text, true),
        gridColumn("FIYATI", "Fiyatı", CellFormat::Amount, true),
        gridColumn("PARABIRIMI", "Birimi", CellFormat::Text, true),
        gridColumn("KUR", "Kur", CellFormat::Number, true),
        gridColumn("TUTAR", "Tutar", CellFormat::Amount, true),
        gridColumn("ORAN", "Oran", CellFormat::Number, true),
        gridColumn("ACIKLAMA", "Açıklama", CellFormat::Text, true),
    };
    // These indexes count positions in the list above: 0 is AY, 8 is KUR and 9 is TUTAR. Adding or
    // moving a column means adjusting them.
    columns[0].footer = ui::FooterKind::Count;
    columns[9].footer = ui::FooterKind::Sum;
    columns[8].decimals = 4;
    grid_->setDialogs(&parts_.dialogs);
    grid_->setColumns(columns);
    grid_->setKeyField(kKey);
    const PaymentListQuery query = debtListQuery(member_);
    grid_->setQuery(parts_.db, query.sql, query.binds);
    // The returned text is the reason for refusing the edit; an empty optional means that the
    // value is stored. A refused edit triggers no reload.
    grid_->setCommitCallback([this](const QVariant& key, const QString& field, const QVariant& value) {
        const std::optional<QString> refusal = editDebt(parts_.db, key.toInt(), field, value);
        // A zero timer runs the reload once control is back in the event loop, so the grid is not
        // refreshed in the middle of its own commit. With this as context object, the call is
        // dropped if the screen is destroyed first.
        if (!refusal) {
            // The amount and the type description follow from the edit: show them.
            QTimer::singleShot(0, this, [this, key, field] {
                reload(key);
                // After a payment type the cursor moves on to ISLEMTUR in the same row. The row is
                // looked up after the reload, since its position may have changed.
                if (field == QLatin1String("ODEMETURU")) {
                    const int row = grid_->currentRow();
                    if (row >= 0) grid_->view()->setCurrentIndex(grid_->view()->model()->index(row, column("ISLEMTUR")));
                }
            });
        }
        return refusal;
    });

    QTableView* view = grid_->view();
    // The types are queried when the delegate asks for its choices, not when the screen is built.
    // This call does not pass through guarded(), so a DbError is caught here; the message is shown
    // and the list stays empty.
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
        {QStringLiteral("Ödeme Türü"), QStringLiteral("Ödeme Adı")}, view));
    view->setItemDelegateForColumn(column("ISLEMTUR"), new ChoiceDelegate(fixedChoices(kPaymentMethods), {}, view));
    view->setItemDelegateForColumn(column("PARABIRIMI"), new ChoiceDelegate(fixedChoices(kCurrencies), {}, view));
}

int DebtScreen::column(const QString& field) const { return grid_->columnOf(field); }

QString DebtScreen::headerText(const QString& caption) const { return header_->text(caption); }

// A dialog can be shown more than once; started_ keeps a later show from loading again or adding
// another first debt.
void DebtScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) start();
}

// Turns a DbError into a message and the result false. Other exceptions pass through, so work that
// can throw them has to catch them itself, as printList() does.
bool DebtScreen::guarded(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const DbError& error) {
        parts_.dialogs.error(error.message());
        return false;
    }
}

void DebtScreen::showMember() { memberFound_ = header_->show(parts_.db, member_); }

bool DebtScreen::start() {
    // Set before the work, so a start that fails is not repeated by the next show event.
    started_ = true;
    return guarded([this] {
        showMember();
        grid_->refresh();
        if (!memberFound_) {
            parts_.dialogs.warning(QStringLiteral("Borç girişi için önce bir üye seçiniz."));
            return false;
        }
        // A member with no debts gets one inserted at once. Otherwise the last row is selected:
        // with 5 rows, row 4.
        if (grid_->rowCount() == 0) return addNew();
        return grid_->selectRow(grid_->rowCount() - 1);
    });
}

// An invalid key means that no particular row is wanted, and only the refresh is done.
void DebtScreen::reload(const QVariant& key) {
    grid_->refresh();
    if (key.isValid()) grid_->selectKey(key);
}

bool DebtScreen::run(DebtCommand command) {
    // Ending the edit first stores the cell being typed, so the command works on current data.
    // Closing skips this step. The row is read afterwards for the same reason.
    if (command != DebtCommand::Close) grid_->finishEditing();
    const int row = grid_->currentRow();
    switch (command) {
        case DebtCommand::First: return grid_->selectRow(0);
        case DebtCommand::Previous: return grid_->selectRow(row - 1);
        case DebtCommand::Next: return grid_->selectRow(row + 1);
        case DebtCommand::Last: return grid_->selectRow(grid_->rowCount() - 1);
        case DebtCommand::New: return guarded([this] { return addNew(); });
        case DebtCommand::Save: return guarded([this] { return save(); });
        case DebtCommand::Remove: return guarded([this] { return remove(); });
        case DebtCommand::Distribute: return guarded([this] { return distribute(); });
        case DebtCommand::List: return guarded([this] { return printList(); });
        case DebtCommand::Close: reject(); return true;
    }
    return false;
}

// The debt is in the database before it appears in the grid; the reload then makes it current so
// that the user can fill it in.
bool DebtScreen::addNew() {
    if (!memberFound_) return false;
    const double rate = paymentRate(parts_.db, parts_.state.companyKey);
    const int key = insertDebt(parts_.db, newDebtValues(member_, parts_.clock.today(), rate));
    reload(key);
    return true;
}

// Writes nothing itself: run() has already ended the open edit. Without a current row there is no
// message.
bool DebtScreen::save() {
    // Every cell is stored when it is left; the command stores the one being typed.
    if (!grid_->currentKey().isValid()) return false;
    parts_.dialogs.information(kDebtSavedMessage);
    return true;
}

bool DebtScreen::remove() {
    const QVariant key = grid_->currentKey();
    if (!key.isValid()) return false;
    if (!parts_.dialogs.question(ui::kDeleteQuestion)) return false;
    const int row = grid_->currentRow();
    deleteDebt(parts_.db, key.toInt());
    grid_->refresh();
    // Keeps the cursor at the same position: deleting row 2 of 5 selects the new row 2, deleting
    // the last row 4 selects row 3. When the only row goes, the index is -1.
    grid_->selectRow(std::min(row, grid_->rowCount() - 1));
    return true;
}

bool DebtScreen::distribute() {
    if (!memberFound_) return false;
    const DistributionValues values = ask_(this);
    // A count of 0 or less ends the command before anything is written.
    if (values.count <= 0) return false;
    const double rate = paymentRate(parts_.db, parts_.state.companyKey);
    DistributionOutcome outcome;
    try {
        outcome = distributeDebts(parts_.db, member_, values, rate);
    } catch (const DbError&) {
        // Shows what the table holds after the failure, then passes the error on to guarded(),
        // which displays it.
        grid_->refresh();
        throw;
    }
    // The last instalment becomes current; with no keys, reload() gets an invalid value and only
    // refreshes.
    reload(outcome.keys.isEmpty() ? QVariant() : QVariant(outcome.keys.last()));
    // A message can come together with keys: if 3 instalments were stored before the stop, the
    // text names 3, those rows stay visible and the command returns false.
    if (outcome.message) {
        parts_.dialogs.error(QStringLiteral("%1\rDağıtım %2 taksit kaydedildikten sonra durduruldu.")
                                 .arg(*outcome.message)
                                 .arg(outcome.keys.size()));
        return false;
    }
    return true;
}

bool DebtScreen::printList() {
    if (!printing_ || !memberFound_) return false;
    reports::ReportContext context;
    context.db = parts_.db;
    // The context points into printing_, which lives as long as the screen.
    context.store = &printing_->store;
    context.companyKey = parts_.state.companyKey;
    context.printedAt = parts_.clock.now();
    try {
        const reports::RenderedReport report = reports::runReport(feePrintJob(FeePrint::DebtList, member_), context);
        // An empty report ends with a message and no preview. Otherwise the viewer in printing_ is
        // used, or the standard preview if none was given.
        if (report.isEmpty()) {
            parts_.dialogs.information(QStringLiteral("Yazdırılacak kayıt yok."));
            return false;
        }
        (printing_->viewer ? printing_->viewer : reports::previewViewer(parts_.dialogs))(report, this);
    } catch (const reports::ReportError& error) {
        parts_.dialogs.warning(error.message());
        return false;
    }
    return true;
}

// The parent, if given, deletes the dialog; without one this is up to the caller.
QDialog* createDebtScreen(PaymentScreenParts parts, QWidget* parent) {
    return new DebtScreen(std::move(parts), parent);
}

QDialog* createDebtScreen(PaymentScreenParts parts, DebtListPrinting printing, QWidget* parent) {
    return new DebtScreen(std::move(parts), std::move(printing), parent);
}

}  // namespace veltran::fees
