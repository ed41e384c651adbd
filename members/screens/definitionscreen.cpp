/*
 * Builds an editing screen at run time from a DefinitionSpec. The base class receives the table,
 * key and columns as its configuration; the constructor then creates one bound control per field,
 * a grid of all rows if the definition has a list, and an import action if it asks for one. An
 * account code field also brings a popup grid, and choosing a row there fills two line edits and
 * collects them into the current record. The popup pointers stay null without such a field, so the
 * methods that use them test for null first.
 */
#include "members/screens/definitionscreen.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "members/chartofaccounts.h"
#include "ui/grid.h"

namespace veltran::members {

namespace {

const QString kAmountShown = QStringLiteral(",0.00");
const QString kAccountCode = QStringLiteral("HESAPKODU");
const QString kAccountName = QStringLiteral("HESAPADI");

ui::GridColumn textColumn(const QString& field, const QString& caption) {
    ui::GridColumn column;
    column.field = field;
    column.caption = caption;
    return column;
}

// The key column also sets the order, so moving through the records follows the key. The remaining
// columns keep the order of the definition's fields.
ui::RecordSetConfig recordConfig(const DefinitionSpec& definition) {
    ui::RecordSetConfig config;
    config.table = definition.table;
    config.keyColumn = definition.keyColumn;
    config.orderBy = definition.keyColumn;
    for (const DefinitionField& field : definition.fields) config.columns << field.column;
    return config;
}

// One Opening value decides two options: LastOrNew gives OpenAt::Last with newWhenEmpty true, and
// every other value gives OpenAt::First with newWhenEmpty false.
ui::RecordScreenOptions screenOptions(const DefinitionSpec& definition) {
    ui::RecordScreenOptions options;
    options.title = definition.title;
    options.captions.first = kFirstCaption;
    options.captions.previous = kPreviousCaption;
    options.captions.next = kNextCaption;
    options.captions.last = kLastCaption;
    options.captions.newRecord = kNewCaption;
    options.captions.save = kSaveCaption;
    options.captions.remove = kDeleteCaption;
    options.captions.close = kCloseCaption;
    options.saveMessage = definition.saveMessage;
    options.openAt = definition.opening == Opening::LastOrNew ? ui::OpenAt::Last : ui::OpenAt::First;
    options.newWhenEmpty = definition.opening == Opening::LastOrNew;
    return options;
}

}  // namespace

// The base initializer calls definition(kind) itself because definition_ is not constructed until
// the base class is complete.
DefinitionScreen::DefinitionScreen(QSqlDatabase db, DefinitionKind kind, Dialogs& dialogs, QWidget* parent)
    : ui::RecordScreen(db, recordConfig(definition(kind)), dialogs, screenOptions(definition(kind)), parent),
      definition_(definition(kind)) {
    buildFields();
    buildList();
    if (definition_.importsAccounts) {
        importAction_ = new QAction(kImportAccountsCaption, this);
        // Both insertions go directly before Close, so the toolbar ends with the import action, a
        // separator and then Close.
        toolBar()->insertAction(action(ui::RecordCommand::Close), importAction_);
        toolBar()->insertSeparator(action(ui::RecordCommand::Close));
        connect(importAction_, &QAction::triggered, this, [this] { importAccounts(); });
    }
    resize(definition_.list.isEmpty() ? 460 : 640, definition_.list.isEmpty() ? 200 : 460);
}

// Has to run while the members still exist. QWidget's destructor deletes the child widgets later,
// and a signal sent then could reach a lambda that uses destroyed members.
DefinitionScreen::~DefinitionScreen() { ui::detachChildSignals(*this); }

void DefinitionScreen::buildFields() {
    QWidget* area = fieldsArea();
    auto* form = new QFormLayout(area);

    key_ = new QLineEdit(area);
    key_->setObjectName(QStringLiteral("key"));
    key_->setMaximumWidth(90);
    showKey(key_);
    form->addRow(definition_.keyCaption, key_);

    for (const DefinitionField& field : definition_.fields) {
        // The map is keyed in upper case and field() converts its argument the same way, so
        // lookups ignore case. Both sides must keep the same conversion.
        const QString column = field.column.toUpper();
        if (field.kind == FieldKind::Choice) {
            auto* combo = new QComboBox(area);
            combo->addItems(field.choices);
            // addItems() on an empty combo box selects the first entry; -1 takes that back, so no
            // choice appears before a record supplies one.
            combo->setCurrentIndex(-1);
            bind(column, combo, field.caption);
            fields_.insert(column, combo);
            form->addRow(field.caption, combo);
            continue;
        }
        auto* edit = new QLineEdit(area);
        edit->setObjectName(column.toLower());
        bind(column, edit, field.caption, field.kind == FieldKind::Amount ? kAmountShown : QString());
        fields_.insert(column, edit);
        if (field.kind == FieldKind::AccountCode) {
            auto* row = new QHBoxLayout;
            auto* button = new QToolButton(area);
            button->setText(QStringLiteral("▼"));
            button->setToolTip(QStringLiteral("Hesap Listesi"));
            // Without focus of its own, the button leaves the keyboard focus where it was when the
            // operator clicks it.
            button->setFocusPolicy(Qt::NoFocus);
            row->addWidget(edit, 1);
            row->addWidget(button);
            form->addRow(field.caption, row);
            // Expects at most one account code field per definition, because each call overwrites
            // accountPopup_ and accountList_.
            buildAccountList(button);
        } else {
            form->addRow(field.caption, edit);
        }
    }
}

void DefinitionScreen::buildList() {
    // list_ stays null here, and the constructor tests the same condition to choose the smaller
    // window, 460 by 200 instead of 640 by 460.
    if (definition_.list.isEmpty()) return;
    list_ = new ui::QueryGrid;
    QList<ui::GridColumn> columns;
    for (const ListColumn& column : definition_.list) {
        ui::GridColumn grid;
        grid.field = column.field;
        grid.caption = column.caption;
        if (column.field == definition_.keyColumn) grid.format = ui::CellFormat::Integer;
        columns << grid;
    }
    list_->setColumns(columns);
    list_->setQuery(records().database(), listStatement(definition_));
    linkList(list_);
}

// The frame is a Qt::Popup, which closes by itself on a click outside it, so the code hides it
// only after a pick. As a child of the screen it is deleted with it.
void DefinitionScreen::buildAccountList(QToolButton* button) {
    accountPopup_ = new QFrame(this, Qt::Popup);
    accountPopup_->setFrameShape(QFrame::StyledPanel);
    accountPopup_->resize(520, 320);
    auto* layout = new QVBoxLayout(accountPopup_);
    layout->setContentsMargins(1, 1, 1, 1);
    accountList_ = new ui::QueryGrid(accountPopup_);
    accountList_->setDialogs(&dialogs());
    accountList_->setColumns({textColumn(kAccountCode, QStringLiteral("Hesap Kodu")),
                              textColumn(kAccountName, QStringLiteral("Hesap Adı"))});
    // SIRA is selected but gets no visible column. It identifies the row, and pickAccount()
    // compares the activated key with it.
    accountList_->setKeyField(QStringLiteral("SIRA"));
    accountList_->setQuery(records().database(),
                           QStringLiteral("SELECT SIRA, HESAPKODU, HESAPADI FROM HESAPTANIM ORDER BY SIRA"));
    layout->addWidget(accountList_);
    connect(accountList_, &ui::QueryGrid::activated, this, [this](const QVariant& key) { pickAccount(key); });
    connect(button, &QToolButton::clicked, this, [this] { showAccountList(); });
}

// Queries the accounts again on every opening, so changes made since the last one show up. If the
// query fails, the message appears and the popup stays closed.
void DefinitionScreen::showAccountList() {
    if (!accountPopup_) return;
    try {
        accountList_->refresh();
    } catch (const DbError& error) {
        dialogs().error(error.message());
        return;
    }
    QWidget* anchor = field(kAccountCode);
    // The point is taken in the edit's own coordinates and mapped to the desktop: for an edit 24
    // pixels high, (0, 24) is its lower left corner, so the list drops directly below it.
    accountPopup_->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    accountPopup_->show();
}

// Searches the rows already loaded in the popup grid and runs no query. The definition must have
// both HESAPKODU and HESAPADI as line edits. A key that matches no row changes nothing and leaves
// the popup as it is.
bool DefinitionScreen::pickAccount(const QVariant& key) {
    if (!accountList_) return false;
    for (int row = 0; row < accountList_->rowCount(); ++row) {
        if (accountList_->value(row, QStringLiteral("SIRA")) != key) continue;
        auto* code = qobject_cast<QLineEdit*>(field(kAccountCode));
        auto* name = qobject_cast<QLineEdit*>(field(kAccountName));
        code->setText(accountList_->value(row, kAccountCode).toString());
        name->setText(accountList_->value(row, kAccountName).toString());
        // The payment kind takes the account now, as if it had been typed.
        collect();
        accountPopup_->hide();
        return true;
    }
    return false;
}

bool DefinitionScreen::importAccounts() {
    try {
        const int count = importChartOfAccounts(records().database(), builtInChartOfAccounts());
        // A hidden popup needs no refresh here, since showAccountList() loads the accounts again
        // before showing it.
        if (accountPopup_ && accountPopup_->isVisible()) accountList_->refresh();
        dialogs().information(QStringLiteral("Hesap planı aktarıldı: %1 hesap.").arg(count));
        return true;
    } catch (const DbError& error) {
        dialogs().error(error.message());
    } catch (const std::runtime_error& error) {
        // Runtime errors that the handler above does not take are shown as warnings, and either
        // way the result is false.
        dialogs().warning(QString::fromStdString(error.what()));
    }
    return false;
}

QDialog* createDefinitionScreen(QSqlDatabase db, DefinitionKind kind, Dialogs& dialogs, QWidget* parent) {
    return new DefinitionScreen(std::move(db), kind, dialogs, parent);
}

}  // namespace veltran::members
