/*
 * Builds the dialog in code and turns its buttons into calls on the database handle it keeps. A
 * typed statement goes from the editor to runTypedStatement(); its rows fill the table, or the
 * table is emptied, and the status label sums up the outcome. The upgrade uses the same handle and
 * reports through dialogs_. Both catch DbError and show its message, so a refused statement leaves
 * the dialog open.
 */
#include "data/screens/sqlscreen.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/schema/upgrade.h"
#include "data/sqlrunner.h"

namespace veltran::screens {

namespace {

QString display(const QVariant& value) {
    // Null is tested first; otherwise a null blob would read "(0 bayt)" and look like an empty
    // one.
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        case QMetaType::QByteArray: return QStringLiteral("(%1 bayt)").arg(value.toByteArray().size());
        default: return value.toString();
    }
}

}  // namespace

SqlScreen::SqlScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      db_(std::move(db)),
      dialogs_(dialogs),
      editor_(new QPlainTextEdit),
      results_(new QTableWidget),
      status_(new QLabel) {
    setWindowTitle(QStringLiteral("SQL Ekranı"));
    resize(900, 600);
    auto* run = new QPushButton(QStringLiteral("SQL Çalıştır"));
    auto* commitButton = new QPushButton(QStringLiteral("Commit"));
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"));
    auto* upgrade = new QPushButton(QStringLiteral("Yeni SQL ler"));
    // Push buttons in a QDialog are auto-default, so Enter pressed in the result table could
    // otherwise click one and run a statement.
    for (QPushButton* button : {run, commitButton, cancel, upgrade}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(commitButton);
    buttons->addWidget(upgrade);
    buttons->addStretch();
    buttons->addWidget(cancel);

    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->horizontalHeader()->setStretchLastSection(true);
    editor_->setTabChangesFocus(false);

    // The widgets were made without a parent; this layout, installed on the dialog, gives them
    // one, and the dialog then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addLayout(buttons);
    layout->addWidget(results_, 2);
    layout->addWidget(status_);

    connect(run, &QPushButton::clicked, this, &SqlScreen::runStatement);
    connect(commitButton, &QPushButton::clicked, this, &SqlScreen::commit);
    connect(upgrade, &QPushButton::clicked, this, &SqlScreen::runUpgrade);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SqlScreen::runStatement() {
    try {
        const TypedStatementResult result = runTypedStatement(db_, editor_->toPlainText());
        // Reached only when the statement succeeded, so after an error the former rows and status
        // stay visible. clear() empties cells and headers but keeps the dimensions, so both paths
        // below set them anew.
        results_->clear();
        if (!result.isSelect) {
            results_->setRowCount(0);
            results_->setColumnCount(0);
            status_->setText(result.rowsAffected >= 0
                                 ? QStringLiteral("Çalıştırıldı; %1 satır etkilendi.").arg(result.rowsAffected)
                                 : QStringLiteral("Çalıştırıldı."));
            return;
        }
        results_->setColumnCount(static_cast<int>(result.columns.size()));
        results_->setHorizontalHeaderLabels(result.columns);
        results_->setRowCount(static_cast<int>(result.rows.size()));
        for (int row = 0; row < result.rows.size(); ++row) {
            const QVariantList& values = result.rows[row];
            for (int column = 0; column < values.size(); ++column)
                results_->setItem(row, column, new QTableWidgetItem(display(values[column])));
        }
        // The number counts the rows held in the result; for a truncated one it is not the total.
        status_->setText(result.truncated
                             ? QStringLiteral("İlk %1 satır gösteriliyor.").arg(result.rows.size())
                             : QStringLiteral("%1 satır.").arg(result.rows.size()));
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

void SqlScreen::commit() {
    // Every statement of this screen is committed when it has run; an
    // explicit commit only ends a transaction that something left open.
    if (db_.isOpen()) db_.commit();
    status_->setText(QStringLiteral("Commit yapıldı."));
}

void SqlScreen::runUpgrade() {
    try {
        // The qualifier picks the free function, since a plain runUpgrade would name this method.
        // The callback runs inside the upgrade, between two steps. After an error the steps
        // already done stay, and the status label keeps its earlier text.
        schema::runUpgrade(db_, [this](const QString& message) { dialogs_.information(message); });
        status_->setText(QStringLiteral("Veritabanı güncellemesi tamamlandı."));
    } catch (const DbError& error) {
        dialogs_.error(error.message());
    }
}

}  // namespace veltran::screens
