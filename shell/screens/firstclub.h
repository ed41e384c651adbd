// "Kulüp Tanımı": at the very first start the database holds no club yet,
// so before the login the operator names the club; it becomes club 1.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace veltran {
class Dialogs;
}

namespace veltran::shell {

class CompanyService;

class FirstClubDialog : public QDialog {
    Q_OBJECT
public:
    FirstClubDialog(CompanyService& companies, Dialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* nameBox() const { return name_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // BLGLKODU of the club made by "Tamam"; 0 while none was made.
    int createdKey() const { return createdKey_; }

    // "Tamam": creates the club and closes; a refused name is told and the dialog stays.
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CompanyService& companies_;
    Dialogs& dialogs_;
    QLineEdit* name_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int createdKey_ = 0;
};

// Asks for the first club when the database has none. False when the operator
// gave up ("Vazgeç"): the program ends. True at once when a club exists.
// Throws DbError when the club table cannot be read.
bool ensureFirstClub(CompanyService& companies, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace veltran::shell
