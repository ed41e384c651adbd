/*
 * Shows one member's statement in a dialog, rebuilds it for an accrual date, and prints, mails or
 * passes on its results. The first show event calls start(), which presets the date, brings the
 * balances up to date, loads the member and accrues once. Later commands enter through run(),
 * which refuses all but Close without a found member and works inside guarded(), where failures
 * become dialogs and the screen is refreshed. Methods that change statement rows call refresh()
 * afterwards, which reloads the grid and then the separate footer line, so both show the same
 * state.
 */
#include "fees/screens/statementscreen.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <memory>
#include <stdexcept>

#include "data/clock.h"
#include "data/dberror.h"
#include "data/dialogs.h"
#include "data/mail.h"
#include "data/runstate.h"
#include "data/sql.h"
#include "fees/sources.h"
#include "fees/statement.h"
#include "fees/statementmail.h"
#include "fees/statementview.h"
#include "reports/error.h"
#include "ui/core/format.h"
#include "ui/datefield.h"
#include "ui/grid.h"

namespace veltran::fees {

namespace {

// Key field of the statement grid's rows.
const QString kKey = QStringLiteral("SIRAKOD");
const QString kNothingToPrint = QStringLiteral("Yazdırılacak kayıt yok.");

// Captions are read as UTF-8 because of their Turkish letters; field names are plain ASCII.
ui::GridColumn gridColumn(const char* field, const char* caption, ui::CellFormat format, int width) {
    ui::GridColumn column;
    column.field = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.format = format;
    // Fixed widths: the grid is filled after it is shown, by the rebuild.
    column.width = width;
    return column;
}

}  // namespace

// The footer line under the statement grid, its cells under the grid's
// columns: the grid's own footer has counts and sums only, and this one
// shows the member's balance under "Kalan".
class StatementFooter : public QWidget {
public:
    // The footer does not own the view, which must live as long as the footer can be painted. It
    // repaints when a column is resized or moved and when the grid scrolls sideways, or its texts
    // would stay behind. update has several overloads; qOverload<>() picks the one without
    // arguments.
    StatementFooter(QTableView* view, QWidget* parent) : QWidget(parent), view_(view) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QHeaderView* header = view_->horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
        connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // One text line plus 8 pixels: a 16 pixel font gives 24. The Fixed vertical policy holds the
    // footer to this height.
    QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 8); }

    void setTexts(QMap<int, QString> texts) {
        texts_ = std::move(texts);
        update();
    }
    // Gives an empty text for a column that has none.
    QString text(int column) const { return texts_.value(column); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().alternateBase());
        painter.setPen(palette().mid().color());
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().text().color());
        const QHeaderView* header = view_->horizontalHeader();
        // Distance from the footer's left edge to the grid's viewport, found by mapping both to
        // the window; it covers the grid's frame and row header. With the viewport at 30 and the
        // footer at 10, left is 20. A column at 95 that is 110 wide then gets its text at 20 + 95
        // + 3 = 118, 104 wide.
        const int left = view_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
        // Columns scrolled partly out of view have positions outside the viewport. The clip keeps
        // their texts from being drawn beside the grid.
        painter.setClipRect(QRect(left, 0, view_->viewport()->width(), height()));
        for (auto it = texts_.constBegin(); it != texts_.constEnd(); ++it) {
            if (header->isSectionHidden(it.key())) continue;
            const QRect cell(left + header->sectionViewportPosition(it.key()) + 3, 0, header->sectionSize(it.key()) - 6,
                             height());
            // The count's label reads from the left, the amounts line up on the right.
            const Qt::Alignment align =
                it.key() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
            painter.drawText(cell, static_cast<int>(align), it.value());
        }
    }

private:
    QTableView* view_;
    QMap<int, QString> texts_;
};

// The member key is read from parts_, since parts has been moved from; this needs parts_ declared
// before member_. The key stays the same for the life of the screen.
StatementScreen::StatementScreen(StatementScreenParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)), member_(parts_.state.selectedMemberKey.toInt()) {
    setWindowTitle(QStringLiteral("Borç Ödenen Faiz Tahakkuk İşlemi"));
    auto* layout = new QVBoxLayout(this);
    buildToolBar(layout);
    header_ = new MemberHeader(MemberHeader::Phones::Hidden, this);
    layout->addWidget(header_);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Tahakkuk Tarihi"), this));
    date_ = new ui::DateField(&parts_.dialogs, this);
    date_->setCaption(QStringLiteral("Tahakkuk Tarihi"));
    date_->setMaximumWidth(110);
    dateRow->addWidget(date_);
    note_ = new QLabel(kAccrualNote, this);
    note_->setWordWrap(true);
    dateRow->addWidget(note_, 1);
    layout->addLayout(dateRow);

    buildGrid(layout);
    resize(1100, 650);
}

// Captions are the keys of actions_, so two commands must not share one. The entries of the
// drop-down menus are registered here as well.
QAction* StatementScreen::addCommand(const QString& caption, StatementCommand command) {
    auto* action = new QAction(caption, this);
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    actions_.insert(caption, action);
    return action;
}

QToolButton* StatementScreen::addMenu(QToolBar* toolBar, const QString& caption, const QList<QAction*>& entries) {
    auto* button = new QToolButton(toolBar);
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(button);
    for (QAction* entry : entries) menu->addAction(entry);
    button->setMenu(menu);
    toolBar->addWidget(button);
    menus_.insert(caption, button);
    return button;
}

void StatementScreen::buildToolBar(QVBoxLayout* layout) {
    using C = StatementCommand;
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar_);
    toolBar_->addAction(addCommand(QStringLiteral("Çıkış"), C::Close));
    addMenu(toolBar_, QStringLiteral("Tahakkuk Yap"),
            {addCommand(QStringLiteral("Tek Tahakkuk Yap"), C::SingleAccrual),
             addCommand(QStringLiteral("Toplu Tahakkuk Yap"), C::BulkAccrual)});
    toolBar_->addAction(addCommand(QStringLiteral("Temizle"), C::Clear));
    toolBar_->addAction(addCommand(QStringLiteral("Cari Hesap Ekstresi"), C::AccountStatement));
    toolBar_->addAction(addCommand(QStringLiteral("Ödeme Planı Ekstresi"), C::PaymentPlan));
    toolBar_->addAction(addCommand(QStringLiteral("İhtar İkaz Yazısı"), C::WarningLetter));
    QAction* sms = addCommand(QStringLiteral("Sms Gönder"), C::Sms);
    // The single-SMS screen plugs in from app/; without it the command is off.
    sms->setEnabled(static_cast<bool>(parts_.singleSms));
    toolBar_->addAction(sms);
    addMenu(toolBar_, QStringLiteral("E-Mail Gönder"),
            {addCommand(QStringLiteral("Cari Hesap Ekstresi E Mail Gönder"), C::MailAccount),
             addCommand(QStringLiteral("İhtar İkaz Yazısı E-Mail Gönder"), C::MailWarning),
             addCommand(QStringLiteral("Ödeme Planı E-Mail Gönder"), C::MailPaymentPlan)});
}

// A drop-down button sits in the toolbar inside a QWidgetAction, which does not carry the button's
// text. For those the caption is taken from the button itself, for the others from the action.
QStringList StatementScreen::toolbarCaptions() const {
    QStringList captions;
    for (QAction* action : toolBar_->actions()) {
        if (auto* widget = qobject_cast<QWidgetAction*>(action)) {
            if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(widget))) {
                captions << button->text();
                continue;
            }
        }
        captions << action->text();
    }
    return captions;
}

void StatementScreen::buildGrid(QVBoxLayout* layout) {
    using ui::CellFormat;
    grid_ = new ui::QueryGrid(this);
    grid_->setDialogs(&parts_.dialogs);
    grid_->setColumns({
        gridColumn("ISLEMTARIHI", "İşlem Tarihi", CellFormat::Date, 95),
        gridColumn("ISLEMTUR", "İşlem Türü", CellFormat::Text, 110),
        gridColumn("ODEMETURU", "Ödeme Türü", CellFormat::Text, 90),
        gridColumn("ODEMEAD", "Ödeme Adı", CellFormat::Text, 160),
        gridColumn("ODEMETIPI", "Ödeme Tipi", CellFormat::Text, 100),
        gridColumn("BORC", "Borç", CellFormat::Amount, 100),
        gridColumn("ODENEN", "Ödenen", CellFormat::Amount, 100),
        gridColumn("FAIZ", "Faiz", CellFormat::Amount, 90),
        gridColumn("KALAN", "Kalan", CellFormat::Amount, 110),
        gridColumn("PARABIRIMI", "Birimi", CellFormat::Text, 60),
    });
    grid_->setKeyField(kKey);
    // Bound to the member once; each refresh() runs the same query again.
    const StatementGridQuery query = statementGridQuery(member_);
    grid_->setQuery(parts_.db, query.sql, query.binds);
    layout->addWidget(grid_, 1);
    // Made after the grid, because it connects to the header and scroll bar of the grid's view.
    footer_ = new StatementFooter(grid_->view(), this);
    layout->addWidget(footer_);
}

QString StatementScreen::headerText(const QString& caption) const { return header_->text(caption); }

QString StatementScreen::footerText(const QString& field) const {
    return footer_->text(grid_->columnOf(field));
}

void StatementScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows skip the opening steps, and so does the first one if start() was already called.
    if (!started_) start();
}

// Database errors are shown as errors, report errors and invalid arguments as warnings. All three
// then go on to the refresh below instead of returning at once.
bool StatementScreen::guarded(const std::function<bool()>& work) {
    try {
        return work();
    } catch (const DbError& error) {
        parts_.dialogs.error(error.message());
    } catch (const reports::ReportError& error) {
        parts_.dialogs.warning(error.message());
    } catch (const std::invalid_argument& error) {
        parts_.dialogs.warning(QString::fromUtf8(error.what()));
    }
    // What was stored before the failure is shown.
    try {
        refresh();
    } catch (const DbError&) {
    }
    return false;
}

void StatementScreen::showMember() { memberFound_ = header_->show(parts_.db, member_); }

void StatementScreen::refresh() {
    grid_->refresh();
    // The footer figures are read from the database, not added up from the grid's rows, so they
    // must be read again with every refresh. With 12 lines the first cell reads "Toplam : 12".
    // Columns are looked up by field, but the footer aligns column 0 to the left, so ISLEMTARIHI
    // has to stay first.
    const StatementFigures figures = statementFigures(parts_.db, member_);
    const QMap<int, QString> texts = {
        {grid_->columnOf(QStringLiteral("ISLEMTARIHI")),
         QStringLiteral("Toplam : %1").arg(ui::formatNumber(figures.lines, 0))},
        {grid_->columnOf(QStringLiteral("BORC")), ui::formatAmount(figures.debt, ui::kAmountPattern)},
        {grid_->columnOf(QStringLiteral("ODENEN")), ui::formatAmount(figures.paid, ui::kAmountPattern)},
        {grid_->columnOf(QStringLiteral("FAIZ")), ui::formatAmount(figures.interest, ui::kAmountPattern)},
        {grid_->columnOf(QStringLiteral("KALAN")), ui::formatAmount(figures.balance, ui::kAmountPattern)},
    };
    footer_->setTexts(texts);
}

bool StatementScreen::start() {
    // Set before the work, so a failed start is not tried again at the next show.
    started_ = true;
    // Must come before accrue(), which reads the date back from this field just as if it had been
    // typed.
    date_->setDate(parts_.clock.today());
    return guarded([this] {
        // Runs before refresh(), so the first rows and footer shown already have their balances
        // brought up to date.
        runningBalance(parts_.db, member_);
        showMember();
        refresh();
        if (!memberFound_) {
            parts_.dialogs.warning(QStringLiteral("Tahakkuk işlemi için önce bir üye seçiniz."));
            return false;
        }
        return accrue(false);
    });
}

bool StatementScreen::run(StatementCommand command) {
    using C = StatementCommand;
    // Handled before the member check, so that the screen can be closed when no member was found.
    // The other commands then do nothing, even those that are not limited to this member.
    if (command == C::Close) {
        reject();
        return true;
    }
    if (!memberFound_) return false;
    return guarded([this, command] {
        switch (command) {
            case C::SingleAccrual:
                return accrue(false);
            case C::BulkAccrual:
                return accrue(true);
            case C::Clear:
                return clear();
            case C::AccountStatement:
                return print(FeePrint::AccountStatement);
            case C::PaymentPlan:
                return print(FeePrint::PaymentPlan);
            case C::WarningLetter:
                return print(FeePrint::WarningLetter);
            case C::Sms:
                return sendSms();
            case C::MailAccount:
                return mail(FeePrint::AccountStatement);
            case C::MailWarning:
                return mail(FeePrint::WarningLetter);
            case C::MailPaymentPlan:
                return mail(FeePrint::PaymentPlan);
            case C::Close:
                break;
        }
        return false;
    });
}

// Gives a date only when one was typed. No value from the field means an impossible date, and a
// null date means an empty field, which is reported here; both end as an empty result.
std::optional<QDate> StatementScreen::typedAccrualDate() {
    // An impossible date is told by the field itself.
    const std::optional<QDate> typed = date_->readForSave();
    if (!typed) return std::nullopt;
    if (typed->isNull()) {
        parts_.dialogs.warning(QStringLiteral("Tahakkuk Tarihi boş olamaz. Tarihi gg.aa.yyyy biçiminde yazınız."));
        date_->setFocus();
        return std::nullopt;
    }
    return typed;
}

bool StatementScreen::accrue(bool bulk) {
    // Read first, so that without a usable date no statement is touched.
    const std::optional<QDate> date = typedAccrualDate();
    if (!date) return false;
    // Without a club row nothing is accrued, as for a club whose FAIZTIPI is not "Aylık".
    const ClubInterest club = readClubInterest(parts_.db, parts_.state.companyKey).value_or(ClubInterest{});
    if (bulk) {
        rebuildActiveWithBalance(parts_.db, *date, club, member_);
    } else {
        rebuildMemberWithBalance(parts_.db, member_, *date, club);
    }
    refresh();
    return true;
}

// clearStatements() is given no member: the command is not limited to the one on the screen.
bool StatementScreen::clear() {
    clearStatements(parts_.db);
    refresh();
    return true;
}

// Fills a print from the database and the layouts without showing it; print() and mail() share it.
// The context points to the store inside parts_, which outlives the call. The print time comes
// from the screen's clock, as the preset date does.
reports::RenderedReport StatementScreen::fill(FeePrint print) {
    reports::ReportContext context;
    context.db = parts_.db;
    context.store = &parts_.store;
    context.companyKey = parts_.state.companyKey;
    context.printedAt = parts_.clock.now();
    return reports::runReport(feePrintJob(print, member_), context);
}

bool StatementScreen::print(FeePrint print) {
    // The payment plan lists debts and payments as entered; the other two
    // print the statement with its balances brought up to date first.
    if (print != FeePrint::PaymentPlan) {
        runningBalance(parts_.db, member_);
        refresh();
    }
    // Filled after the balance pass above, so the print agrees with the refreshed grid. An empty
    // report opens no viewer and makes the command return false. When parts_.viewer is not set,
    // the standard preview shows the report.
    const reports::RenderedReport report = fill(print);
    if (report.isEmpty()) {
        parts_.dialogs.information(kNothingToPrint);
        return false;
    }
    (parts_.viewer ? parts_.viewer : reports::previewViewer(parts_.dialogs))(report, this);
    return true;
}

bool StatementScreen::mail(FeePrint print) {
    // Unlike print(), this brings the balances up to date for all three prints, the payment plan
    // included.
    runningBalance(parts_.db, member_);
    refresh();
    const reports::RenderedReport report = fill(print);
    if (report.isEmpty()) {
        parts_.dialogs.information(kNothingToPrint);
        return false;
    }
    // The pages are written to the data folder first, because the message is put together from the
    // returned list. An empty report has already ended the command, so nothing is exported or sent
    // for it.
    const QStringList pages = exportForMail(report, parts_.store.dataFolder(), print);
    const MailResult result =
        parts_.mail.send(statementMail(parts_.db, print, member_, parts_.state.companyKey, pages));
    // A failed sending arrives as a result with a message, not as an exception, so it is reported
    // here and guarded() does not refresh the screen for it.
    if (!result) {
        parts_.dialogs.warning(result.message);
        return false;
    }
    return true;
}

bool StatementScreen::sendSms() {
    if (!parts_.singleSms) return false;
    const std::optional<MemberBalance> balance = memberBalance(parts_.db, member_);
    // Has to be set before the SMS screen is created, because that screen reads the amount from
    // the shared state. A member without a balance gets 0, which also replaces an amount left
    // there earlier.
    parts_.state.smsAmount = balance ? balance->total : 0;
    // The unique_ptr deletes the SMS screen when the command ends, so that used screens do not
    // pile up under this one. The factory may return null, which counts as not done; once the
    // screen was shown the result is true, however it was closed.
    const std::unique_ptr<QDialog> screen(parts_.singleSms(this));
    if (!screen) return false;
    screen->exec();
    return true;
}

// With a parent the screen is deleted along with it; without one it belongs to the caller.
QDialog* createStatementScreen(StatementScreenParts parts, QWidget* parent) {
    return new StatementScreen(std::move(parts), parent);
}

}  // namespace veltran::fees
