// "Borç Giriş İşlemi": the debts of the current member (RunState::
// selectedMemberKey) under a header of the member's record, in a grid edited
// in place; every cell edit is stored at once with what follows from it
// (fees/debt.h). "Yeni" saves a new debt with its defaults at once,
// "Dağıtım" spreads a periodic fee over instalments through "Dağıtım
// Bilgileri". "Borç Listesi" prints "BORÇ LİSTESİ" of the member through the
// report module (fees/feeprints.h) when the screen is given the layouts and
// the preview (DebtListPrinting); without them the command is disabled.
#pragma once

#include <QDialog>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "fees/screens/memberheader.h"
#include "fees/screens/paymentscreen.h"
#include "reports/layoutstore.h"
#include "reports/screens/preview.h"

class QAction;
class QLineEdit;
class QVBoxLayout;

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::fees {

enum class DebtCommand { First, Previous, Next, Last, New, Save, Remove, Distribute, List, Close };

// What "Borç Listesi" prints with.
struct DebtListPrinting {
    reports::LayoutStore store;         // the layouts of the data folder
    reports::ReportViewer viewer = {};  // empty: the program's preview window
};

class DebtScreen : public QDialog {
    Q_OBJECT
public:
    // "Borç Listesi" stays disabled.
    explicit DebtScreen(PaymentScreenParts parts, QWidget* parent = nullptr);
    DebtScreen(PaymentScreenParts parts, DebtListPrinting printing, QWidget* parent = nullptr);

    // Shows the member and the debts; a member without debts gets a new one;
    // the last debt becomes current. Runs by itself on first show.
    bool start();
    // Runs a command as its toolbar button does; false when it did not do its work.
    bool run(DebtCommand command);
    // Replaces the dialog "Dağıtım" opens (tests).
    void setDistributionAsk(DistributionAsk ask) { ask_ = std::move(ask); }

    int memberKey() const { return member_; }
    ui::QueryGrid* grid() const { return grid_; }
    QAction* action(const QString& caption) const { return actions_.value(caption); }
    QString headerText(const QString& caption) const;
    // Column of the grid by field name, -1 when absent.
    int column(const QString& field) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DebtScreen(PaymentScreenParts parts, std::optional<DebtListPrinting> printing, QWidget* parent);
    QAction* addCommand(const QString& caption, DebtCommand command);
    void buildGrid();
    bool guarded(const std::function<bool()>& work);
    void showMember();
    void reload(const QVariant& key);
    bool addNew();
    bool remove();
    bool save();
    bool distribute();
    bool printList();

    PaymentScreenParts parts_;
    std::optional<DebtListPrinting> printing_;
    int member_ = 0;
    bool memberFound_ = false;
    bool started_ = false;
    ui::QueryGrid* grid_ = nullptr;
    QMap<QString, QAction*> actions_;
    MemberHeader* header_ = nullptr;
    DistributionAsk ask_;
};

// The screen for the member screen's "Üye Borç Giriş İşlemi".
QDialog* createDebtScreen(PaymentScreenParts parts, QWidget* parent);
QDialog* createDebtScreen(PaymentScreenParts parts, DebtListPrinting printing, QWidget* parent);

}  // namespace veltran::fees
