// The live monitor of the main window: the member panel above the grid of
// the movement log (newest first). It is the window's PassListener: after a
// stored passage it re-reads, makes the new row current and fills the
// panel's figures; an unknown terminal user is told in a message box.
//
// The workstation's role (RunState::stationRole, read when it matters):
// a "Client" re-reads on every "KAYIT_DEGISTI" (subscribeToEvents); only a
// "Server" refreshes the rights figures, balance and days-left text on a
// cell click and at window start. The panel's row part (name, verdict,
// photograph, end date) follows the current row everywhere.
#pragma once

#include <QWidget>
#include <functional>

#include "access/passage.h"
#include "access/passes.h"

class QAction;
class QDialog;
class QTableView;

namespace veltran {
class Clock;
class Database;
class Dialogs;
class MovementEvents;
struct RunState;
}  // namespace veltran

namespace veltran::access {

class MonitorModel;
class MonitorPanelView;
class PaymentButtonDelegate;

// Creates the visit payment screen ("Ödeme Ekranı") of the movement row
// with SIRAKOD `rowKey`; nullptr opens nothing.
using PassagePaymentFactory = std::function<QDialog*(QWidget* parent, int rowKey)>;

inline const QString kDeleteRowCaption = QStringLiteral("Satır Sil");
inline const QString kDeleteRowQuestion = QStringLiteral("Bu Kayıt Silinecektir.\rDevam Etmek İsiyor musunuz ?");

class LiveMonitor : public QWidget, public PassListener {
    Q_OBJECT
public:
    // `dataFolder` holds the photo folder "FOTOGRAFLAR".
    LiveMonitor(Database& database, const RunState& state, Dialogs& dialogs, const Clock& clock,
                QString dataFolder, PassagePaymentFactory payment, QWidget* parent = nullptr);
    ~LiveMonitor() override;

    // Re-reads the first page of the log and makes the newest row current.
    // Database errors are shown through Dialogs (the grid is then empty).
    void reload();
    // Start of the main window: reads the log when it was not read yet and,
    // on a "Server", refreshes the rights figures, balance and days-left text.
    void windowStarted();
    // Shows the current row in the panel (member query and photograph).
    void showCurrentRow();
    // Rights figures, balance and days-left text of the current row's member.
    void refreshFigures();
    // Follows the movement log on the main connection: re-reads on every
    // "KAYIT_DEGISTI". False when the driver refuses the subscription.
    bool subscribeToEvents(MovementEvents& events);
    // "Satır Sil": deletes the current row (only that one) after the question.
    void deleteCurrentRow();
    // The "Ödeme İşlemi" button of `row`: the visit payment screen, then a re-read.
    void openPayment(int row);

    // PassListener
    void unknownUser(const QString& userNumber) override;
    void passageStored(int rowKey, int memberKey) override;

    QTableView* grid() const { return grid_; }
    MonitorModel* model() const { return model_; }
    MonitorPanelView* panel() const { return panel_; }
    QAction* deleteRowAction() const { return deleteRow_; }
    // The member key of the current row; 0 without one.
    int currentMemberKey() const;

private:
    void reloadAndSelect(int rowKey);
    void openPaymentFor(int rowKey);
    void selectRow(int row);
    void showFiguresFor(int memberKey);
    void cellClicked();
    void showContextMenu(const QPoint& at);
    void showError(const QString& message);

    Database& database_;
    const RunState& state_;
    Dialogs& dialogs_;
    const Clock& clock_;
    QString dataFolder_;
    PassagePaymentFactory payment_;
    MonitorModel* model_;
    QTableView* grid_;
    MonitorPanelView* panel_;
    PaymentButtonDelegate* paymentButtons_;
    QAction* deleteRow_;
    bool loaded_ = false;
    bool reloading_ = false;
};

}  // namespace veltran::access
