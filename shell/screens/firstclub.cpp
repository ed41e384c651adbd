/*
 * Asks for a name and has CompanyService create the first club from it. ensureFirstClub() opens
 * the dialog only when the service says a club is needed, and the exec() result carries the answer
 * back. confirm() accepts after createFirstClub() has returned, so the key is already stored when
 * the dialog closes.
 */
#include "shell/screens/firstclub.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "shell/companies.h"

namespace veltran::shell {

FirstClubDialog::FirstClubDialog(CompanyService& companies, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      companies_(companies),
      dialogs_(dialogs),
      name_(new QLineEdit),
      ok_(new QPushButton(QStringLiteral("Tamam"))),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"))) {
    setWindowTitle(QStringLiteral("Kulüp Tanımı"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Kulübün (işletmenin) adını giriniz:"));
    prompt->setBuddy(name_);
    layout->addWidget(prompt);
    name_->setMinimumWidth(320);
    layout->addWidget(name_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // Enter in the name box presses the default button.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &FirstClubDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    name_->setFocus();
}

void FirstClubDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
    name_->setFocus();
}

void FirstClubDialog::confirm() {
    try {
        // Both catch branches leave before accept(), and createdKey_ keeps its earlier value
        // because the assignment happens only when createFirstClub() returns.
        createdKey_ = companies_.createFirstClub(name_->text());
    } catch (const std::invalid_argument& refused) {
        dialogs_.warning(QString::fromStdString(refused.what()));
        // The refused text is still in the box, so the operator can correct it.
        name_->setFocus();
        return;
    } catch (const DbError& error) {
        dialogs_.error(error.message());
        return;
    }
    accept();
}

bool ensureFirstClub(CompanyService& companies, Dialogs& dialogs, QWidget* parent) {
    if (!companies.needsFirstClub()) return true;
    FirstClubDialog dialog(companies, dialogs, parent);
    // Escape and the close button count as "Vazgeç" too: they end in reject() and give false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace veltran::shell
