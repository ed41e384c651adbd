/*
 * Shows the BAGLANTI rows in a grid and keeps its selection and the poll scheduler's current row
 * in step, in both directions. A selection in the grid is looked up in the table and passed to the
 * scheduler; a change in the scheduler selects the matching grid row. The constructor only sets up
 * columns and signals, so the grid has no query until reload() is called.
 */
#include "access/screens/terminalstatusgrid.h"

#include <QVBoxLayout>

#include "access/polltimer.h"
#include "access/terminalentries.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "ui/grid.h"

namespace veltran::access {

namespace {

// ACIKLAMA carries the connection state as text, and stateColors compares that text with
// kStateConnected.
const QString kStateColumn = QStringLiteral("ACIKLAMA");

ui::GridColumn column(const QString& field, const QString& caption, int width, bool hidden = false) {
    ui::GridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    c.hidden = hidden;
    return c;
}

ui::CellColors stateColors(const ui::GridRow& row, const ui::GridColumn& c) {
    // Other columns get a default CellColors. In the state column any text but the exact connected
    // one, an empty cell included, counts as not connected.
    if (c.field != kStateColumn) return {};
    const bool connected = row.value(kStateColumn).toString() == kStateConnected;
    return {connected ? QColor(0, 128, 0) : QColor(255, 0, 0), QColor(Qt::white)};
}

}  // namespace

TerminalStatusGrid::TerminalStatusGrid(Database& database, PollScheduler& scheduler, Dialogs& dialogs,
                                       QWidget* parent)
    : QWidget(parent), database_(database), scheduler_(scheduler), dialogs_(dialogs), grid_(new ui::QueryGrid(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->setDialogs(&dialogs_);
    grid_->setColumns({
        column(QStringLiteral("SIRA"), QStringLiteral("Sıra"), 40, true),
        column(QStringLiteral("CIHAZADI"), QStringLiteral("Cihaz Adı"), 220),
        column(QStringLiteral("DURUMU"), QStringLiteral("İşlem"), 110),
        column(QStringLiteral("IPADRES"), QStringLiteral("Bağlantı IP"), 150),
        column(kStateColumn, QStringLiteral("Durumu"), 120),
    });
    grid_->setKeyField(QStringLiteral("SIRA"));
    grid_->setColorCallback(stateColors);
    connect(grid_, &ui::QueryGrid::currentKeyChanged, this, &TerminalStatusGrid::rowChosen);
    connect(&scheduler_, &PollScheduler::currentRowChanged, this, &TerminalStatusGrid::followScheduler);
}

TerminalStatusGrid::~TerminalStatusGrid() = default;

void TerminalStatusGrid::reload() {
    // The main connection may have been re-pointed at the login.
    grid_->setQuery(database_.main(), QStringLiteral("SELECT SIRA, CIHAZADI, DURUMU, IPADRES, ACIKLAMA "
                                                     "FROM BAGLANTI ORDER BY SIRA"));
    grid_->refresh();
    // Comes after the refresh, so the scheduler's row is looked for among the rows just read.
    followScheduler();
}

void TerminalStatusGrid::rowChosen(const QVariant& key) {
    // The grid may report that no row is current; the scheduler then keeps the row it has.
    if (!key.isValid() || key.isNull()) return;
    const int slot = key.toInt();
    try {
        // The scheduler needs a whole TerminalEntry, while the grid reports only the key, so the
        // table is read again. If no entry has that slot any more, the scheduler is left
        // unchanged.
        for (const TerminalEntry& entry : readTerminalEntries(database_.main())) {
            if (entry.slot == slot) {
                scheduler_.setCurrentRow(entry);
                return;
            }
        }
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

void TerminalStatusGrid::followScheduler() {
    if (const std::optional<TerminalEntry>& current = scheduler_.currentRow()) grid_->selectKey(current->slot);
}

}  // namespace veltran::access
