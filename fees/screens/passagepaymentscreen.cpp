/*
 * Shows the fee of one movement row and records the amount as paid. The constructor looks the fee
 * up once and puts it in the edit field; pay() reads that field back, stores the amount and closes
 * the dialog only on success.
 */
#include "fees/screens/passagepaymentscreen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "fees/payment.h"
#include "ui/core/format.h"

namespace veltran::fees {

namespace {
const QString kNotFound = QStringLiteral("Hareket kaydı bulunamadı.");
}

PassagePaymentScreen::PassagePaymentScreen(QSqlDatabase db, Dialogs& dialogs, int sirakod, QWidget* parent)
    : QDialog(parent), db_(std::move(db)), dialogs_(dialogs), sirakod_(sirakod) {
    setWindowTitle(QStringLiteral("Ödeme Ekranı"));
    amount_ = new QLineEdit(this);
    amount_->setAlignment(Qt::AlignRight);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ödeme Tutarı"), amount_);
    auto* pay = new QPushButton(QStringLiteral("Ödeme İşlemi Yapıldı"), this);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in the amount field
    // would then press one of them and could record the payment.
    pay->setAutoDefault(false);
    close->setAutoDefault(false);
    // The local button hides the method of the same name, hence the explicit this.
    connect(pay, &QPushButton::clicked, this, [this] { this->pay(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pay);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    try {
        // A row without a fee leaves the field empty. The text must stay readable for
        // parseAmount(), because pay() parses it even if the operator changes nothing.
        if (const std::optional<double> fee = passageFee(db_, sirakod_))
            amount_->setText(ui::formatAmount(*fee, ui::kAmountTlPattern));
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

// Each refusal is reported and leaves the dialog open, so the operator can correct the amount or
// try again.
bool PassagePaymentScreen::pay() {
    const std::optional<double> typed = ui::parseAmount(amount_->text());
    if (!typed) {
        dialogs_.warning(QStringLiteral("Ödeme Tutarı alanına geçerli bir tutar giriniz."));
        amount_->setFocus();
        return false;
    }
    try {
        // False means that there was no row to mark, which is told apart from a database failure
        // caught below.
        if (!recordPassagePayment(db_, sirakod_, *typed)) {
            dialogs_.warning(kNotFound);
            return false;
        }
    } catch (const DbError& error) {
        dialogs_.error(error.message());
        return false;
    }
    // Reached only after the payment was recorded, so an accepted result tells the caller that the
    // row has changed.
    accept();
    return true;
}

// Without a parent the caller owns the dialog and must delete it.
QDialog* createPassagePaymentScreen(QSqlDatabase db, Dialogs& dialogs, int sirakod, QWidget* parent) {
    return new PassagePaymentScreen(std::move(db), dialogs, sirakod, parent);
}

}  // namespace veltran::fees
