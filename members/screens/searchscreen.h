// "Kayıt Arama İşlemleri": the modal pick list of all members with the
// type-ahead box "Hızlı Arama". A double click on a member chooses it and
// closes the dialog; any other way of closing chooses nothing. Callers get
// the chosen member's SIRA, or 0, and look the member up themselves.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

#include "reports/screens/queryscreen.h"

class QLineEdit;

namespace veltran {
class Dialogs;
}

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::members {

class SearchScreen : public QDialog {
    Q_OBJECT
public:
    SearchScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return box_; }
    ui::QueryGrid* list() const { return list_; }
    // The SIRA of the chosen member; 0 while none is chosen.
    int chosenKey() const { return chosen_; }
    // Chooses the member of the list with this key and closes, as a double click does.
    bool choose(const QVariant& key);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search(const QString& typed);

    QSqlDatabase db_;
    Dialogs& dialogs_;
    QLineEdit* box_;
    ui::QueryGrid* list_;
    int chosen_ = 0;
};

// Shows the member search modally in the middle of the desktop; the chosen
// member's SIRA, or 0 when it was closed without a choice. `unused` is
// accepted for the callers that hand a number to the search, which it does not use.
int chooseMember(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr, int unused = 0);

// The member search for the report screens' "Ekle" (reports::ReportScreenParts::memberSearch).
reports::MemberSearch memberSearchForReports(QSqlDatabase db, Dialogs& dialogs);

}  // namespace veltran::members
