// "Borç Ödenen Faiz Tahakkuk İşlemi": the statement of the current member
// (RunState::selectedMemberKey) under a header of the member's record. It
// rebuilds the statement ("Tahakkuk Yap" ▸ "Tek Tahakkuk Yap" for the member,
// "Toplu Tahakkuk Yap" for every active member, fees/statement.h) for the
// accrual date typed in "Tahakkuk Tarihi", empties every statement
// ("Temizle"), prints the member's statement three ways through the report
// module's preview (fees/feeprints.h), mails the prints as JPEG pages
// through the MailClient (fees/statementmail.h) and hands the member's
// balance to the single-SMS screen.
//
// On first show it presets the date to today, runs the running-balance pass,
// shows the member and runs "Tek Tahakkuk Yap".
#pragma once

#include <QDialog>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "fees/screens/memberheader.h"
#include "fees/feeprints.h"
#include "reports/layoutstore.h"
#include "reports/screens/preview.h"

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace veltran {
class Clock;
class Dialogs;
class MailClient;
struct RunState;
}  // namespace veltran

namespace veltran::ui {
class DateField;
class QueryGrid;
}  // namespace veltran::ui

namespace veltran::fees {

inline const QString kAccrualNote = QStringLiteral(
    "Not: Gecikme Cezasını Hesaplamak için Tahakkuk Tarihini girerek ''TAHAKKUK YAP'' butonuna tıklayınız.");

struct StatementScreenParts {
    QSqlDatabase db;
    RunState& state;
    Dialogs& dialogs;
    const Clock& clock;
    // The layouts of the prints; the mailed pages are written to its data folder.
    reports::LayoutStore store;
    MailClient& mail;
    // Shows a print; empty: the program's preview window.
    reports::ReportViewer viewer = {};
    // The single-SMS screen behind "Sms Gönder" (it reads RunState::smsAmount);
    // empty: the command is shown disabled.
    std::function<QDialog*(QWidget* parent)> singleSms = {};
};

enum class StatementCommand {
    Close,             // "Çıkış"
    SingleAccrual,     // "Tek Tahakkuk Yap"
    BulkAccrual,       // "Toplu Tahakkuk Yap"
    Clear,             // "Temizle"
    AccountStatement,  // "Cari Hesap Ekstresi"
    PaymentPlan,       // "Ödeme Planı Ekstresi"
    WarningLetter,     // "İhtar İkaz Yazısı"
    Sms,               // "Sms Gönder"
    MailAccount,       // "Cari Hesap Ekstresi E Mail Gönder"
    MailWarning,       // "İhtar İkaz Yazısı E-Mail Gönder"
    MailPaymentPlan,   // "Ödeme Planı E-Mail Gönder"
};

class StatementFooter;

class StatementScreen : public QDialog {
    Q_OBJECT
public:
    explicit StatementScreen(StatementScreenParts parts, QWidget* parent = nullptr);

    // The opening steps; runs by itself on first show.
    bool start();
    // Runs a command as its toolbar entry does; false when it did not do its work.
    bool run(StatementCommand command);

    int memberKey() const { return member_; }
    ui::QueryGrid* grid() const { return grid_; }
    ui::DateField* accrualDate() const { return date_; }
    QLabel* note() const { return note_; }
    // A command by its caption (the entries of the two drop-down buttons too).
    QAction* action(const QString& caption) const { return actions_.value(caption); }
    // "Tahakkuk Yap" or "E-Mail Gönder".
    QToolButton* menuButton(const QString& caption) const { return menus_.value(caption); }
    // The toolbar's entries in order, drop-down buttons by their caption.
    QStringList toolbarCaptions() const;
    QString headerText(const QString& caption) const;
    // The footer under the grid's column of `field`.
    QString footerText(const QString& field) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* addCommand(const QString& caption, StatementCommand command);
    QToolButton* addMenu(QToolBar* toolBar, const QString& caption, const QList<QAction*>& entries);
    void buildToolBar(QVBoxLayout* layout);
    void buildGrid(QVBoxLayout* layout);
    bool guarded(const std::function<bool()>& work);
    void showMember();
    void refresh();
    std::optional<QDate> typedAccrualDate();
    bool accrue(bool bulk);
    bool clear();
    bool print(FeePrint print);
    bool mail(FeePrint print);
    bool sendSms();
    reports::RenderedReport fill(FeePrint print);

    StatementScreenParts parts_;
    int member_ = 0;
    bool memberFound_ = false;
    bool started_ = false;
    QToolBar* toolBar_ = nullptr;
    ui::DateField* date_ = nullptr;
    QLabel* note_ = nullptr;
    ui::QueryGrid* grid_ = nullptr;
    StatementFooter* footer_ = nullptr;
    QMap<QString, QAction*> actions_;
    QMap<QString, QToolButton*> menus_;
    MemberHeader* header_ = nullptr;
};

// The screen for the member screen's "Muhasebe Tahakkuk İşlemi (Gecikme Faiz Hesabı)".
QDialog* createStatementScreen(StatementScreenParts parts, QWidget* parent);

}  // namespace veltran::fees
