// "Ana Makina Bağlantısı": the name of the computer that holds the shared
// club database, kept in REGISTER of the first club row of this
// workstation's own file. The login re-points the main connection to it.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace veltran {
class Dialogs;
}

namespace veltran::shell {

class LoginService;

class ServerNameScreen : public QDialog {
    Q_OBJECT
public:
    ServerNameScreen(LoginService& login, Dialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return name_; }
    QPushButton* saveButton() const { return save_; }

    // "Kaydet": stores the typed name and closes; a refused name is told and the screen stays.
    void save();

private:
    LoginService& login_;
    Dialogs& dialogs_;
    QLineEdit* name_;
    QPushButton* save_;
};

}  // namespace veltran::shell
