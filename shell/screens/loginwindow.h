// The login window "Veltran Üye Takip Geçiş Kontrol Programı": user name and
// password, checked by LoginService; an accepted login goes on to the club
// selection. Closing the window in any other way than an accepted login
// leaves loginAccepted cleared, and the program ends.
#pragma once

#include <QDialog>

#include "shell/login.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veltran {
class Database;
class Dialogs;
class Settings;
struct RunState;
}  // namespace veltran

namespace veltran::shell {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                QWidget* parent = nullptr);

    QLineEdit* userBox() const { return user_; }
    QLineEdit* passwordBox() const { return password_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QToolButton* connectionButton() const { return connection_; }
    QLabel* terminalPanel() const { return terminalPanel_; }

    // "Tamam": the login; accepted → the club selection, then the window closes.
    void confirm();
    // "Vazgeç", Escape and the close button: loginAccepted is cleared.
    void reject() override;
    // The small button beside "Bağlantı": the server-name screen.
    void editServerName();

signals:
    // The status panel "Cihaz Bağlantı Ayarı Yapınız" was double-clicked: the
    // terminal settings screen should open (over this window).
    void terminalSettingsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void prefill();

    Database& database_;
    const Settings& settings_;
    RunState& state_;
    Dialogs& dialogs_;
    LoginService login_;
    QLineEdit* user_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QToolButton* connection_;
    QLabel* terminalPanel_;
};

}  // namespace veltran::shell
