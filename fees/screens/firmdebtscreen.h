// "Firma Borç Girişi": what the club owes to the firm the firm screen set in
// RunState::firmKey / firmTitle, as CARIKART entries (fees/firmdebt.h): a
// read-only list with the sum of "Tutar" and the fields of the current
// entry. Moving to another entry stores a pending one without the check of
// "Kaydet"; closing the screen drops an entry that was not stored.
#pragma once

#include <QDialog>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "fees/firmdebt.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace veltran {
class Clock;
class Dialogs;
struct RunState;
}  // namespace veltran

namespace veltran::ui {
class DateField;
}

namespace veltran::fees {

struct FirmDebtScreenParts {
    QSqlDatabase db;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
};

enum class FirmDebtCommand { First, Previous, Next, Last, New, Save, Remove, Close };

class FirmDebtScreen : public QDialog {
    Q_OBJECT
public:
    explicit FirmDebtScreen(FirmDebtScreenParts parts, QWidget* parent = nullptr);

    // Reads the firm's entries, the first one current. Runs by itself on first show.
    bool start();
    bool run(FirmDebtCommand command);
    // Picks an expense name from the drop-down (its double click).
    void pickExpenseName(const QString& name);

    const FirmDebtBook& book() const { return book_; }
    QAction* action(const QString& caption) const { return actions_.value(caption); }
    QTableWidget* list() const { return list_; }
    QString totalText() const;
    ui::DateField* date() const { return date_; }
    QComboBox* expenseName() const { return name_; }
    QLineEdit* invoice() const { return invoice_; }
    QLineEdit* price() const { return price_; }
    QComboBox* kind() const { return kind_; }
    QLineEdit* note() const { return note_; }
    QLineEdit* firmTitle() const { return title_; }
    QLineEdit* firmNumber() const { return number_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addCommand(const QString& caption, FirmDebtCommand command);
    bool guarded(const std::function<bool()>& work);
    bool collect();
    void display();
    bool moveTo(qsizetype index);
    bool save();
    bool remove();

    FirmDebtScreenParts parts_;
    FirmDebtBook book_;
    bool started_ = false;
    bool displaying_ = false;
    QMap<QString, QAction*> actions_;
    QTableWidget* list_;
    QLabel* total_;
    ui::DateField* date_;
    QComboBox* name_;
    QLineEdit* invoice_;
    QLineEdit* price_;
    QComboBox* kind_;
    QLineEdit* note_;
    QLineEdit* title_;
    QLineEdit* number_;
};

// The screen for the firm screen's "Firma Borç Giriş İşlemi".
QDialog* createFirmDebtScreen(FirmDebtScreenParts parts, QWidget* parent);

}  // namespace veltran::fees
