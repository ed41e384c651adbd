/*
 * Collects a user name and password and hands them to LoginService, whose outcome decides how the
 * dialog ends. Accepted leads to the club selection and then accept(); the two failing outcomes
 * close the window; a DbError leaves it open for another try. The server-name screen works on the
 * same LoginService object, and a double-click on the status panel is passed on as a signal for
 * the owner of the window to handle.
 */
#include "shell/screens/loginwindow.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "shell/screens/companyselection.h"
#include "shell/screens/servername.h"
#include "ui/focusnext.h"

namespace veltran::shell {

LoginWindow::LoginWindow(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                         QWidget* parent)
    : QDialog(parent),
      database_(database),
      settings_(settings),
      state_(state),
      dialogs_(dialogs),
      login_(database, settings, state),
      user_(new QLineEdit),
      password_(new QLineEdit),
      ok_(new QPushButton(QStringLiteral("Tamam"))),
      cancel_(new QPushButton(QStringLiteral("Vazgeç"))),
      connection_(new QToolButton),
      terminalPanel_(new QLabel(QStringLiteral("Cihaz Bağlantı Ayarı Yapınız"))) {
    setWindowTitle(QStringLiteral("Veltran Üye Takip Geçiş Kontrol Programı"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    user_->setMinimumWidth(220);
    password_->setEchoMode(QLineEdit::Password);
    // Typed characters show as "*" whatever the style's own mask character is.
    password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    form->addRow(QStringLiteral("Kullanıcı"), user_);
    form->addRow(QStringLiteral("Parola"), password_);
    layout->addLayout(form);

    auto* row = new QHBoxLayout;
    auto* connectionLabel = new QLabel(QStringLiteral("Bağlantı"));
    connection_->setText(QStringLiteral("..."));
    connection_->setAccessibleName(QStringLiteral("Bağlantı"));
    connection_->setToolTip(QStringLiteral("Ana Makina Bağlantısı"));
    connectionLabel->setBuddy(connection_);
    row->addWidget(connectionLabel);
    row->addWidget(connection_);
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel_);
    layout->addLayout(row);

    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    terminalPanel_->setToolTip(QStringLiteral("Cihaz Bağlantı Ayarları"));
    // QLabel has no double-click signal, so its mouse events are caught in eventFilter().
    terminalPanel_->installEventFilter(this);
    status->addWidget(terminalPanel_, 1);
    layout->addWidget(status);

    // Puts the connection button last in the tab order, though it stands before "Tamam" in the
    // row.
    setTabOrder(user_, password_);
    setTabOrder(password_, ok_);
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, connection_);

    // Enter: "Kullanıcı" → "Parola" → "Tamam"; elsewhere the next control.
    ui::FocusNextOnEnter* focus = ui::installFocusNextOnEnter(this);
    focus->setEnterAction(user_, [this] { password_->setFocus(); });
    focus->setEnterAction(password_, [this] { confirm(); });

    connect(ok_, &QPushButton::clicked, this, &LoginWindow::confirm);
    connect(cancel_, &QPushButton::clicked, this, &LoginWindow::reject);
    connect(connection_, &QToolButton::clicked, this, &LoginWindow::editServerName);

    prefill();
    user_->setFocus();
}

// The operator table is read again each time the window opens: with no
// operator defined yet, the fallback login is filled in.
void LoginWindow::prefill() {
    // A failed read is shown and goes no further: the window still opens, and the operator can
    // type a login.
    try {
        if (login_.shouldPrefillFallback()) {
            user_->setText(login_.fallbackUser());
            password_->setText(login_.fallbackPassword());
        }
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

void LoginWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
    user_->setFocus();
}

void LoginWindow::confirm() {
    LoginResult result;
    try {
        result = login_.login(user_->text(), password_->text());
    } catch (const DbError& error) {
        // The login stopped; the operator may try again or give up.
        dialogs_.error(error.message());
        return;
    }
    switch (result.outcome) {
        case LoginResult::Outcome::ServerUnreachable:
            dialogs_.error(result.message);
            // Calls the base version, since LoginWindow::reject() would also run login_.cancel(),
            // the step for an operator who gives up.
            QDialog::reject();
            return;
        case LoginResult::Outcome::Rejected:
            QDialog::reject();
            return;
        case LoginResult::Outcome::Accepted:
            break;
    }
    // The exec() result is not needed: the selection works on the shared state_ and itself refuses
    // to close while there are rows and no club is chosen. With an empty list it can close without
    // a choice, and the login still counts as accepted.
    CompanySelection selection(database_, settings_, state_, dialogs_, this);
    selection.exec();
    accept();
}

void LoginWindow::reject() {
    // The login state is settled before the base call hides the window and emits finished().
    login_.cancel();
    QDialog::reject();
}

void LoginWindow::editServerName() {
    // Shares login_ with this window, so the screen and the next confirm() work on one service
    // object.
    ServerNameScreen screen(login_, dialogs_, this);
    screen.exec();
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == terminalPanel_ && event->type() == QEvent::MouseButtonDblClick) {
        emit terminalSettingsRequested();
        // Returning true consumes the double-click; other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace veltran::shell
