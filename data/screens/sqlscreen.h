// "SQL Ekranı": runs a statement typed by the operator, shows the rows of a
// select, and runs the schema upgrade ("Yeni SQL ler").
#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace veltran {
class Dialogs;
}

namespace veltran::screens {

class SqlScreen : public QDialog {
    Q_OBJECT
public:
    SqlScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QTableWidget* results() const { return results_; }
    QLabel* status() const { return status_; }

    void runStatement();  // "SQL Çalıştır"
    void commit();        // "Commit"
    void runUpgrade();    // "Yeni SQL ler"

private:
    QSqlDatabase db_;
    Dialogs& dialogs_;
    QPlainTextEdit* editor_;
    QTableWidget* results_;
    QLabel* status_;
};

}  // namespace veltran::screens
