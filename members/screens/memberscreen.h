// "Üye Kayıt Ekranı": the member record (KART) with its tabs, the member
// list filtered by status and search, the current member's heading,
// photograph, status band, entry-day figures and movements, the pass
// rights, and the commands that open the member's other screens, print its
// ID cards and printouts and keep its photograph.
//
// The logic lives in the core library (members/member*.h, photo*.h, the
// prints in idcard.h and memberprints.h); this class places the fields and
// wires the commands. The main window opens it modeless after the status
// refresh of every member.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <optional>

#include "data/database.h"
#include "data/runstate.h"
#include "data/settings.h"
#include "members/memberlist.h"
#include "members/photo.h"
#include "members/screens/memberlinks.h"
#include "ui/recordscreen.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace veltran {
class Clock;
}

namespace veltran::ui {
class QueryGrid;
class TimeField;
class DateField;
}  // namespace veltran::ui

namespace veltran::members {

enum class MemberPrint;
enum class IdCard;

// The commands of the screen besides the record commands.
enum class MemberCommand {
    MovementReport, SingleSms, Family, Guests, Payments, Debts, Nutrition, Accrual,
    FilledForm, BlankForm, WarningLetter, Contract,
    MemberCard, VisitorCard, DesignMemberCard, DesignVisitorCard,
    PhotoFromFile, PhotoFromClipboard, PhotoFromScanner, RemovePhoto,
    SearchMember, AddProgramme, AddMembershipType, AddGroupType, PassPlans, Referral,
    DefineCard, RemoveCard, CopyFingerprints,
};

class MemberScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    struct Fields {
        QLabel* heading = nullptr;        // ADI + " " + SOYADI
        QLabel* statusBand = nullptr;     // "AKTİF ÜYE" / "PASİF ÜYE" / "-"
        QLabel* photo = nullptr;
        QLineEdit* memberNo = nullptr;    // "Üye No" (CARIKODU), shown only
        QLineEdit* not1 = nullptr;        // "Par/K. No"
        QLineEdit* firstName = nullptr;
        QLineEdit* lastName = nullptr;
        QComboBox* programme = nullptr;   // GRUBU
        QComboBox* membershipType = nullptr;  // OZEL_KODU3
        QComboBox* groupType = nullptr;   // RAHDETAY
        ui::DateField* startDate = nullptr;
        ui::DateField* endDate = nullptr;
        QLineEdit* rights = nullptr;      // FAX "Üyelik Hakkı"
        QLineEdit* used = nullptr;        // "Gelinen"
        QLineEdit* remaining = nullptr;   // days left
        QLineEdit* consultant = nullptr;  // UNVANI
        QLineEdit* mobile = nullptr;      // EVCEP
        QLineEdit* homePhone = nullptr;   // EVTEL
        QLineEdit* workPhone = nullptr;   // ISTEL
        QLineEdit* relativePhone = nullptr;  // YAKINITEL
        QLineEdit* referralName = nullptr;   // KIRACIADSOYAD
        QLineEdit* referralPhone = nullptr;  // KIRACIMESLEK
        QPlainTextEdit* notes = nullptr;     // OZELNOT
        QCheckBox* manager = nullptr;        // "Yönetici" (SUNIZIT)
        QCheckBox* sinusitis = nullptr;      // "Sünizit Var Mı?" (SUNIZIT)
        QCheckBox* unlimited = nullptr;      // "Sınırsız Geçiş"
        QGroupBox* weekdayPanel = nullptr;
        QList<QCheckBox*> dayFlags;          // Monday first
        QList<ui::TimeField*> dayStarts;
        QList<ui::TimeField*> dayEnds;
        ui::TimeField* entryTime = nullptr;  // GIRISSAATI
        ui::TimeField* exitTime = nullptr;   // CIKISSAATI
        QComboBox* passPlan = nullptr;       // "Üye Planı Seç" (DERSPLANIGRUP)
        QLineEdit* cardNumber = nullptr;     // "Kart Tanımla" (BELGE7)
        QComboBox* statusChoice = nullptr;   // "Üye Durumu"
        QLineEdit* search = nullptr;
        QTabWidget* recordTabs = nullptr;
        QTabWidget* viewTabs = nullptr;
        ui::QueryGrid* list = nullptr;
        ui::QueryGrid* movements = nullptr;  // "Üye Giriş Çıkış Hareketleri"
        ui::QueryGrid* payments = nullptr;   // "Üye Ödeme Tablosu"
        ui::QueryGrid* terminals = nullptr;  // device list of the fingerprint copy
        QMenuBar* menuBar = nullptr;         // "Ana Menü"
        QToolBar* memberBar = nullptr;       // "Custom 1"
    };

    MemberScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                 const Clock& clock, MemberLinks links, QWidget* parent = nullptr);
    ~MemberScreen() override;

    const Fields& fields() const { return fields_; }
    QAction* command(MemberCommand id) const { return commands_.value(id); }
    // Runs a command as its menu entry or button does; false when it did nothing.
    bool runCommand(MemberCommand id);

    // "Üye Durumu" and the search box, as the operator sets them.
    void chooseStatus(StatusChoice choice);
    void searchFor(const QString& text);
    StatusChoice statusChoice() const { return filter_.status; }

    // "Bilgileri Kaydet": the record command with what follows it (a new
    // member outside the chosen status is shown in "Tüm Üyeler").
    bool save();

    // Applies the pass plan named `plan` as a double click in "Üye Planı Seç" does.
    bool applyPassPlan(const QString& plan);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // memberscreen_tabs.cpp
    void buildLayout();
    QWidget* buildGeneralTab();
    QWidget* buildOtherTab();
    QWidget* buildIdentityTab();
    QWidget* buildPurposeTab();
    QWidget* buildPassTab();
    QWidget* buildTerminalTab();
    QWidget* buildListPanel();
    QWidget* buildViews();
    QWidget* buildPhotoPanel();
    QLineEdit* text(const QString& column, const QString& caption);
    QComboBox* choice(const QString& column, const QString& caption, const QStringList& items, bool editable);
    QCheckBox* check(const QString& column, const QString& caption);
    ui::DateField* date(const QString& column, const QString& caption);
    ui::TimeField* time(const QString& column, const QString& caption);
    QPushButton* button(const QString& caption, MemberCommand id);

    // memberscreen_commands.cpp
    void buildCommands();
    QAction* addCommand(MemberCommand id, const QString& caption, bool available);
    std::optional<int> memberForCommand();
    bool openLinked(MemberLink link, bool centred);
    bool openChild(MemberCommand id);
    bool print(MemberPrint print);
    bool printCard(IdCard card, bool design);
    bool storePhoto(MemberCommand id);
    bool removePhoto();
    bool searchMember();
    bool referral();
    bool openDefinitions(MemberLink link, QComboBox* lookup, const QString& sql);

    // memberscreen.cpp
    void applyFilter(const MemberFilter& filter);
    bool settleRow();
    void currentChanged();
    void showHeading();
    void showPhoto();
    void showFigures();
    void showStatusBand();
    void showMemberNumber();
    void reloadMovements();
    void reloadPayments();
    void loadLookup(QComboBox* combo, const QString& sql);
    void loadLookups();
    void unlimitedClicked(bool checked);
    void updateWeekdayPanel();
    void capitalise(QLineEdit* edit);
    std::optional<QString> beforeSave(ui::RecordSet& records);
    ui::RecordSetConfig memberConfig() const;

    Database& database_;
    const Settings& settings_;
    RunState& state_;
    const Clock& clock_;
    MemberLinks links_;
    PhotoStore photos_;
    Fields fields_;
    MemberFilter filter_;
    QMap<QString, QString> captions_;     // column → caption, put back when the filter changes
    QHash<MemberCommand, QAction*> commands_;
    QHash<QString, QWidget*> editors_;    // column → its editor
    std::optional<int> pendingNumber_;    // CARIKODU given to a new member being saved
    std::optional<int> savedNewMember_;   // key of the new member saved last
    QString complainedRights_;            // the rights text last reported as not a whole number
    bool opened_ = false;
    bool paymentsShown_ = false;
};

// For the main window's screen table ("Üye Kayıt İşlemi").
QDialog* createMemberScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                            const Clock& clock, const MemberLinks& links, QWidget* parent);

}  // namespace veltran::members
