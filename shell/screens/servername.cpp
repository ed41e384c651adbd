/*
 * Edits one stored value, the server name, in a small modal form. The constructor builds the form
 * and loads the present name through the LoginService; save() hands the text back and closes the
 * dialog only when the service accepts it. Database errors from either call are shown through
 * Dialogs and the form stays usable.
 */
#include "shell/screens/servername.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "shell/login.h"
#include "ui/focusnext.h"

namespace veltran::shell {

ServerNameScreen::ServerNameScreen(LoginService& login, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      login_(login),
      dialogs_(dialogs),
      name_(new QLineEdit),
      save_(new QPushButton(QStringLiteral("Kaydet"))) {
    setWindowTitle(QStringLiteral("Ana Makina Bağlantısı"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_->setMinimumWidth(260);
    form->addRow(QStringLiteral("Ana Bilgisayarın Adı"), name_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    layout->addLayout(buttons);

    ui::installFocusNextOnEnter(this);
    connect(save_, &QPushButton::clicked, this, &ServerNameScreen::save);

    // A failed read leaves the box empty.
    try {
        name_->setText(login_.serverName());
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

void ServerNameScreen::save() {
    QString refusal;
    try {
        refusal = login_.saveServerName(name_->text());
    } catch (const DbError& error) {
        dialogs_.error(error.message());
        return;
    }
    // An empty refusal means the name was accepted; only then is accept() reached.
    if (!refusal.isEmpty()) {
        dialogs_.warning(refusal);
        name_->setFocus();
        return;
    }
    accept();
}

}  // namespace veltran::shell
