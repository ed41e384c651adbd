// "Ödeme Giriş İşlemi": the payments of the current member (RunState::
// selectedMemberKey) under a header of the member's record, in a grid
// edited in place; every cell edit is stored at once with what follows from
// it (fees/payment.h: a payment type sets price and amount, price and rate
// recompute the amount). "Yeni Kayıt" saves a new payment with its defaults
// at once, "Makbuz No" takes the next receipt number on request, "Dağıtım"
// adds instalments through "Dağıtım Bilgileri". The receipt commands are
// shown disabled until receipts are printed from here.
#pragma once

#include <QDialog>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "fees/screens/memberheader.h"
#include "fees/distribution.h"

class QAction;
class QLineEdit;

namespace veltran {
class Clock;
class Dialogs;
struct RunState;
}  // namespace veltran

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::fees {

struct PaymentScreenParts {
    QSqlDatabase db;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
};

// Opens "Dağıtım Bilgileri" and returns what it kept (count 0: nothing).
using DistributionAsk = std::function<DistributionValues(QWidget* parent)>;

enum class PaymentCommand { First, Previous, Next, Last, New, Save, Remove, Distribute, Close };

class PaymentScreen : public QDialog {
    Q_OBJECT
public:
    explicit PaymentScreen(PaymentScreenParts parts, QWidget* parent = nullptr);

    // Shows the member and the payments; a member without payments gets a new
    // one; the last payment becomes current. Runs by itself on first show.
    bool start();
    // Runs a command as its toolbar button does; false when it did not do its work.
    bool run(PaymentCommand command);
    // The receipt-number button of the current row.
    bool giveReceiptNumber();
    // Replaces the dialog "Dağıt" opens (tests).
    void setDistributionAsk(DistributionAsk ask) { ask_ = std::move(ask); }

    int memberKey() const { return member_; }
    ui::QueryGrid* grid() const { return grid_; }
    // The toolbar command or receipt command with this caption.
    QAction* action(const QString& caption) const { return actions_.value(caption); }
    // The header field with this caption.
    QString headerText(const QString& caption) const;
    // Column of the grid by field name, -1 when absent.
    int column(const QString& field) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addCommand(const QString& caption, PaymentCommand command);
    void buildReceiptCommands();
    void buildGrid();
    bool guarded(const std::function<bool()>& work);
    void showMember();
    void reload(const QVariant& key);
    bool addNew();
    bool remove();
    bool save();
    bool distribute();
    std::optional<int> nextReceipt();

    PaymentScreenParts parts_;
    int member_ = 0;
    bool memberFound_ = false;
    bool started_ = false;
    ui::QueryGrid* grid_ = nullptr;
    QMap<QString, QAction*> actions_;
    MemberHeader* header_ = nullptr;
    DistributionAsk ask_;
};

// The screen for the member screen's "Üye Ödeme Giriş İşlemi".
QDialog* createPaymentScreen(PaymentScreenParts parts, QWidget* parent);

}  // namespace veltran::fees
