/*
 * Shows the movement rows in a grid with a panel for the current row, and re-reads them after a
 * stored passage, a logged movement, a deletion or a closed payment screen. Each re-read goes
 * through reloadAndSelect(), which picks a row and then fills the panel once. The member's details
 * follow the current row, while the figures are read separately: on a click or window start at a
 * server station, and after a stored passage at any station. Rows move between reads, so work that
 * outlasts a click or a dialog holds on to the row's key and not its position.
 */
#include "access/screens/livemonitor.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include "access/monitor.h"
#include "access/monitorpanel.h"
#include "access/screens/monitordelegate.h"
#include "access/screens/monitormodel.h"
#include "access/screens/monitorpanelview.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/events.h"
#include "data/runstate.h"

namespace veltran::access {

namespace {

const QString kServer = QStringLiteral("Server");

// Pixel widths of the grid's columns, in column order.
constexpr int kColumnWidths[MonitorModel::ColumnCount] = {55, 85, 80, 100, 170, 120, 100, 125, 90, 110, 85, 75, 75, 280};

}  // namespace

LiveMonitor::LiveMonitor(Database& database, const RunState& state, Dialogs& dialogs, const Clock& clock,
                         QString dataFolder, PassagePaymentFactory payment, QWidget* parent)
    : QWidget(parent),
      database_(database),
      state_(state),
      dialogs_(dialogs),
      clock_(clock),
      dataFolder_(std::move(dataFolder)),
      payment_(std::move(payment)) {
    // The model gets a function and not a connection, so the connection is looked up when the
    // model asks for it.
    model_ = new MonitorModel([this] { return database_.main(); }, this);
    panel_ = new MonitorPanelView(this);

    grid_ = new QTableView(this);
    // Has to precede the connection to selectionModel() below, because setting a model gives the
    // view a new selection model.
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSortingEnabled(false);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    grid_->horizontalHeader()->setSectionsMovable(false);
    for (int column = 0; column < MonitorModel::ColumnCount; ++column)
        grid_->setColumnWidth(column, kColumnWidths[column]);
    // The last column takes the width that is left, so its entry in kColumnWidths does not fix its
    // size.
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a column delegate; the parent given here deletes it.
    paymentButtons_ = new PaymentButtonDelegate(grid_);
    grid_->setItemDelegateForColumn(MonitorModel::PaymentColumn, paymentButtons_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);

    deleteRow_ = new QAction(kDeleteRowCaption, this);
    connect(deleteRow_, &QAction::triggered, this, &LiveMonitor::deleteCurrentRow);
    connect(grid_, &QWidget::customContextMenuRequested, this, &LiveMonitor::showContextMenu);
    // A re-read changes the current row on its way. The flag holds back those signals, so the
    // panel is not filled from a half-finished state or read twice.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!reloading_) showCurrentRow();
    });
    connect(grid_, &QAbstractItemView::clicked, this, &LiveMonitor::cellClicked);
    // The row's key is taken at the click; the screen opens once the view has
    // finished with the click (a re-read meanwhile may move the rows).
    connect(paymentButtons_, &PaymentButtonDelegate::clicked, this, [this](int row) {
        if (row < 0 || row >= model_->rowCount()) return;
        const int key = model_->movement(row).key;
        QMetaObject::invokeMethod(this, [this, key] { openPaymentFor(key); }, Qt::QueuedConnection);
    });
    // Queued: a page is read while the view lays out or paints.
    connect(model_, &MonitorModel::readFailed, this, &LiveMonitor::showError, Qt::QueuedConnection);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    layout->addWidget(grid_, 1);
}

LiveMonitor::~LiveMonitor() = default;

// 0 asks for no particular row, which selects the first one.
void LiveMonitor::reload() { reloadAndSelect(0); }

void LiveMonitor::reloadAndSelect(int rowKey) {
    reloading_ = true;
    try {
        model_->reload();
        // Set only after a successful read, so windowStarted() tries again after a failed one.
        loaded_ = true;
    } catch (const DbError& error) {
        // Cleared before the error is shown, so that row changes made while the message is open
        // reach the panel again.
        reloading_ = false;
        showCurrentRow();
        showError(error.message());
        return;
    }
    const int found = rowKey > 0 ? model_->rowOfKey(rowKey) : -1;
    // A key that is not found gives -1 and falls back to row 0. In an empty table selectRow()
    // refuses row 0 too, and showCurrentRow() then clears the panel.
    selectRow(found >= 0 ? found : 0);
    reloading_ = false;
    showCurrentRow();
}

void LiveMonitor::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex index = model_->index(row, 0);
    // Sets the current row and replaces the selection in one step; the row-changed signal fires
    // inside this call, while reloading_ is still set.
    grid_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(index);
}

void LiveMonitor::windowStarted() {
    // Comes first because the figures below are those of the current row, which the first read
    // selects.
    if (!loaded_) reload();
    if (state_.stationRole == kServer) refreshFigures();
}

void LiveMonitor::showCurrentRow() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount()) {
        panel_->showRow(nullptr, std::nullopt, QString());
        return;
    }
    const MonitorRow& row = model_->movement(current.row());
    // A movement without a member key still shows its own data, only without member details or
    // photo. A key whose member is no longer found ends the same way.
    const std::optional<int> memberKey = rowMemberKey(row.memberKey);
    if (!memberKey) {
        panel_->showRow(&row, std::nullopt, QString());
        return;
    }
    try {
        const std::optional<PanelMember> member = readPanelMember(database_.main(), *memberKey);
        panel_->showRow(&row, member, member ? panelPhotoPath(dataFolder_, member->not1) : QString());
    } catch (const DbError& error) {
        // The panel is filled before the message opens: `row` points into the model, and a re-read
        // while the message is open could replace what it refers to.
        panel_->showRow(&row, std::nullopt, QString());
        showError(error.message());
    }
}

// Returns 0 both for no current row and for a row without a member; showFiguresFor() treats 0 as
// no member.
int LiveMonitor::currentMemberKey() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount()) return 0;
    return rowMemberKey(model_->movement(current.row()).memberKey).value_or(0);
}

void LiveMonitor::refreshFigures() { showFiguresFor(currentMemberKey()); }

void LiveMonitor::showFiguresFor(int memberKey) {
    if (memberKey == 0) {
        // No member: no figures of another member may stay beside this row.
        panel_->showRights(RightsFigures{QString(), QString(), QStringLiteral("0")});
        return;
    }
    try {
        // All figures are read before the first is shown, so an error leaves the panel's figures
        // unchanged instead of mixing two members.
        const PanelFigures figures = readPanelFigures(database_.main(), memberKey, clock_);
        panel_->showRights(figures.rights);
        panel_->showBalance(figures.balance);
        panel_->showDaysLeft(figures.daysLeft);
    } catch (const DbError& error) {
        showError(error.message());
    }
}

// Also runs on a click in the row that is already current, where no row change is signalled, so
// clicking it again refreshes the figures.
void LiveMonitor::cellClicked() {
    if (state_.stationRole == kServer) refreshFigures();
}

bool LiveMonitor::subscribeToEvents(MovementEvents& events) {
    // Connected before subscribing, so an event arriving right after the subscription is not
    // missed. The unique connection keeps a second call from causing two re-reads per event.
    connect(&events, &MovementEvents::movementLogged, this, &LiveMonitor::reload, Qt::UniqueConnection);
    return events.subscribe(database_.main());
}

void LiveMonitor::showContextMenu(const QPoint& at) {
    QMenu menu(this);
    menu.addAction(deleteRow_);
    // The grid reports the position relative to its viewport. The action belongs to this widget,
    // so it outlives the menu, which goes when this method returns.
    menu.exec(grid_->viewport()->mapToGlobal(at));
}

void LiveMonitor::deleteCurrentRow() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || current.row() >= model_->rowCount()) return;
    // Only the current row, however many rows are selected.
    const int key = model_->movement(current.row()).key;
    // The key was taken before asking: a re-read while the question is open may move the rows, and
    // the deletion must still hit the row that was chosen.
    if (!dialogs_.question(kDeleteRowQuestion)) return;
    try {
        deleteMovementRow(database_.main(), key);
    } catch (const DbError& error) {
        showError(error.message());
        return;
    }
    reload();
}

void LiveMonitor::openPayment(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    openPaymentFor(model_->movement(row).key);
}

void LiveMonitor::openPaymentFor(int key) {
    if (!payment_) return;
    // Becomes null if the dialog is destroyed while exec() runs, in which case the delete below
    // does nothing instead of freeing it twice.
    QPointer<QDialog> screen = payment_(this, key);
    if (!screen) return;
    screen->exec();
    delete screen.data();
    // Done whatever the dialog's result was, and it returns to the first row.
    reload();
}

void LiveMonitor::unknownUser(const QString& userNumber) { dialogs_.information(userNumber + kUnknownUserSuffix); }

void LiveMonitor::passageStored(int rowKey, int memberKey) {
    reloadAndSelect(rowKey);
    // Follows the re-read because currentMemberKey() depends on the new selection. With rowKey 812
    // and memberKey 0, row 812 is selected if present and its own member's figures are shown.
    showFiguresFor(memberKey > 0 ? memberKey : currentMemberKey());
}

void LiveMonitor::showError(const QString& message) { dialogs_.error(message); }

}  // namespace veltran::access
