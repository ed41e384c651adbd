// "Dağıtım Bilgileri": the values of a distribution of instalments (count,
// first date, month and day step, amount, currency, payment type, bank,
// membership type, programme, note, payment method). "Dağıt" checks and
// keeps them and closes; "Kapat" closes with a count of 0, i.e. no
// instalments. Used by the payment screen and the debt screen.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "fees/distribution.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace veltran {
class Dialogs;
}

namespace veltran::ui {
class DateField;
}

namespace veltran::fees {

class DistributionDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the pick lists (TURTANIM, BANKA, KURAGRUPTANIM, GRUPTANIM). Throws DbError.
    DistributionDialog(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr);

    // What "Dağıt" kept; count 0 until then.
    const DistributionValues& values() const { return values_; }
    // The "Dağıt" command: false (after telling the operator) when a value is refused.
    bool distribute();

    ui::DateField* firstDate() const { return firstDate_; }
    QSpinBox* count() const { return count_; }
    QSpinBox* monthStep() const { return monthStep_; }
    QSpinBox* dayStep() const { return dayStep_; }
    QLineEdit* amount() const { return amount_; }
    QComboBox* currency() const { return currency_; }
    QComboBox* paymentType() const { return paymentType_; }
    QComboBox* bank() const { return bank_; }
    QComboBox* membershipType() const { return membershipType_; }
    QComboBox* programme() const { return programme_; }
    QLineEdit* description() const { return description_; }
    QComboBox* method() const { return method_; }

private:
    Dialogs& dialogs_;
    DistributionValues values_;
    ui::DateField* firstDate_;
    QSpinBox* count_;
    QSpinBox* monthStep_;
    QSpinBox* dayStep_;
    QLineEdit* amount_;
    QComboBox* currency_;
    QComboBox* paymentType_;
    QComboBox* bank_;
    QComboBox* membershipType_;
    QComboBox* programme_;
    QLineEdit* description_;
    QComboBox* method_;
};

// Opens the dialog modally and returns what it kept (count 0 after "Kapat").
DistributionValues askDistribution(const QSqlDatabase& db, Dialogs& dialogs, QWidget* parent);

}  // namespace veltran::fees
