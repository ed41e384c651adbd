/*
 * Lists the KOOPERATIF rows of the local connection in a grid and makes the activated row the club
 * of the run state. The grid's activated signal carries the BLGLKODU value to choose(), which
 * passes it to CompanyService and accepts the dialog when that succeeds. Accepting and rejecting
 * both end in done(), which reads the same run state to decide whether the window may close.
 */
#include "shell/screens/companyselection.h"

#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "data/database.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/runstate.h"
#include "shell/companies.h"
#include "ui/grid.h"

namespace veltran::shell {

namespace {

const QString kKeyField = QStringLiteral("BLGLKODU");

}  // namespace

CompanySelection::CompanySelection(Database& database, const Settings& settings, RunState& state,
                                   Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      database_(database),
      settings_(settings),
      state_(state),
      dialogs_(dialogs),
      list_(new ui::QueryGrid) {
    setWindowTitle(QStringLiteral("Kurum / Firma Seçimi "));
    resize(420, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);

    list_->setDialogs(&dialogs_);
    ui::GridColumn number;
    number.field = kKeyField;
    number.caption = QStringLiteral("Sıra");
    number.format = ui::CellFormat::Integer;
    number.width = 60;
    ui::GridColumn title;
    title.field = QStringLiteral("UNVANI");
    title.caption = QStringLiteral("Ünvanı");
    title.width = 300;
    list_->setColumns({number, title});
    list_->setKeyField(kKeyField);
    list_->setQuery(database_.local(), QStringLiteral("SELECT BLGLKODU, UNVANI FROM KOOPERATIF ORDER BY BLGLKODU"));
    try {
        list_->refresh();
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
    // Preselects the first row in the query's order, so that Enter works at once without the arrow
    // keys.
    if (list_->rowCount() > 0) list_->selectKey(list_->value(0, kKeyField));
    connect(list_, &ui::QueryGrid::activated, this, [this](const QVariant& key) { choose(key); });
    list_->view()->setFocus();
}

void CompanySelection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activateWindow();
    list_->view()->setFocus();
}

bool CompanySelection::choose(const QVariant& key) {
    if (!key.isValid()) return false;
    CompanyService companies(database_, settings_, state_);
    try {
        // The key is read as a double and rounded, not truncated, so 2.9999999 becomes 3 and not
        // 2.
        if (!companies.chooseCompany(static_cast<int>(std::llround(key.toDouble())))) return false;
    } catch (const DbError& error) {
        dialogs_.error(error.message());
        return false;
    }
    // Must follow chooseCompany(): accept() runs through done(), which asks the run state whether
    // the window may close.
    accept();
    return true;
}

void CompanySelection::done(int result) {
    // With no row at all there is nothing to choose; the window may close.
    const QString refusal = selectionCloseRefusal(state_);
    if (!refusal.isEmpty() && list_->rowCount() > 0) {
        dialogs_.warning(refusal);
        return;
    }
    QDialog::done(result);
}

}  // namespace veltran::shell
