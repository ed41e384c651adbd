// "Ödeme Ekranı": the fee of one movement-log row (ISLEM by SIRAKOD), opened
// from the movement monitor. "Ödeme İşlemi Yapıldı" stores the amount shown
// (it may be changed) and marks the row paid, then closes; "Kapat" closes.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;

namespace veltran {
class Dialogs;
}

namespace veltran::fees {

class PassagePaymentScreen : public QDialog {
    Q_OBJECT
public:
    PassagePaymentScreen(QSqlDatabase db, Dialogs& dialogs, int sirakod, QWidget* parent = nullptr);

    QLineEdit* amount() const { return amount_; }
    // The "Ödeme İşlemi Yapıldı" command; false (after telling the operator) when nothing was stored.
    bool pay();

private:
    QSqlDatabase db_;
    Dialogs& dialogs_;
    int sirakod_;
    QLineEdit* amount_;
};

// The screen for the movement-log row `sirakod`.
QDialog* createPassagePaymentScreen(QSqlDatabase db, Dialogs& dialogs, int sirakod, QWidget* parent);

}  // namespace veltran::fees
