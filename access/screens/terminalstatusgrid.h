// The terminal status grid of the main window: every BAGLANTI row with its
// name, direction, address and connection state ("Durumu" green when it reads
// "Bağlandı", red otherwise). The row the operator selects becomes the poll
// scheduler's current row, and the grid follows the scheduler when a pass or
// the start-up moves it.
#pragma once

#include <QWidget>

namespace veltran {
class Database;
class Dialogs;
}  // namespace veltran

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::access {

class PollScheduler;

class TerminalStatusGrid : public QWidget {
    Q_OBJECT
public:
    // Everything passed in must outlive the grid.
    TerminalStatusGrid(Database& database, PollScheduler& scheduler, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TerminalStatusGrid() override;

    // Reads BAGLANTI again (after connecting, after the settings screen) and
    // shows the scheduler's current row. Throws DbError.
    void reload();
    ui::QueryGrid* grid() const { return grid_; }

private:
    void rowChosen(const QVariant& key);
    void followScheduler();

    Database& database_;
    PollScheduler& scheduler_;
    Dialogs& dialogs_;
    ui::QueryGrid* grid_;
};

}  // namespace veltran::access
