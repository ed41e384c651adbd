// "Kurum / Firma Seçimi ": the clubs of this workstation's own file; a
// double-click or Enter on a row makes it the club of this run. While no
// club was chosen the window refuses to close.
#pragma once

#include <QDialog>
#include <QVariant>

namespace veltran {
class Database;
class Dialogs;
class Settings;
struct RunState;
}  // namespace veltran

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::shell {

class CompanySelection : public QDialog {
    Q_OBJECT
public:
    CompanySelection(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                     QWidget* parent = nullptr);

    ui::QueryGrid* list() const { return list_; }

    // Chooses the club with BLGLKODU `key` and closes. False when it is not there.
    bool choose(const QVariant& key);

    // Closing is refused with a message while no club is chosen (when there
    // is one to choose).
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Database& database_;
    const Settings& settings_;
    RunState& state_;
    Dialogs& dialogs_;
    ui::QueryGrid* list_;
};

}  // namespace veltran::shell
