// "Veltran Kurum / Firma Tanımı": the club rows of KOOPERATIF on the main
// connection, with the business data, the manager, the e-mail account, the
// web transfer, the backup folder, the logo and the four switches that the
// turnstile logic reads. "Yeni Kayıt" adds the club through CompanyService,
// which also prepares the new club's database file.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "data/database.h"
#include "data/runstate.h"
#include "data/settings.h"
#include "shell/commands.h"
#include "shell/companies.h"
#include "ui/recordscreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltran::ui {
class DateField;
}

namespace veltran::shell {

// The main-menu command that opens this screen.
inline constexpr CommandId kCompanyScreenCommand = CommandId::CompanyDefinition;

// Filter of the "Logo Ekle" file dialog.
inline const QString kLogoFilter = QStringLiteral("Resim Seç JPG (*.jpg *.JPG);;Resim Seç BMP (*.bmp)");

class SharedColumn;

class CompanyScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    // The boxes by caption.
    struct Fields {
        QTabWidget* tabs = nullptr;
        // "Kurum / Firma Genel Tanımı", group "İşletme Bilgileri"
        QLineEdit* key = nullptr;          // "Sıra"
        QLineEdit* name = nullptr;         // "İşletmenin Adı"
        QLineEdit* taxOffice = nullptr;    // "Vergi Dairesi"
        QLineEdit* taxNumber = nullptr;    // "Vergi No"
        QLineEdit* phone = nullptr;        // "Telefon" (TEL)
        QLineEdit* address = nullptr;      // "Adres"
        QCheckBox* active = nullptr;       // "Aktif"
        QComboBox* onlineChoice = nullptr; // "Online" / "Ofline" / empty (TEL1)
        // "Yönetici Bilgileri Tanımı"
        QLineEdit* managerName = nullptr;
        QLineEdit* managerId = nullptr;
        QLineEdit* birthPlace = nullptr;   // "Doğum Yeri" (DOGYER)
        ui::DateField* birthDate = nullptr;
        // "Diğer Tanımlar"
        QLineEdit* databaseFile = nullptr; // "Database"
        QLineEdit* backupFolder = nullptr; // "Yedek Alma Yolu" (TEL)
        // "E-Mail Tanımları"
        QLineEdit* mailUser = nullptr;     // "Kullanıcı"
        QLineEdit* mailPassword = nullptr; // "Parola"
        QLineEdit* mailAddress = nullptr;  // "Gönderilecek Adres 1" (DOGYER)
        // "Web Adresi"
        QLineEdit* webAddress = nullptr;
        QCheckBox* webTransfer = nullptr;  // "Web e Veriler Aktarılsın"
        // logo panel
        QLabel* logo = nullptr;
        QPushButton* addLogo = nullptr;    // "Logo Ekle"
        QPushButton* removeLogo = nullptr; // "Logo Sil"
        // switch panel
        QCheckBox* creditOncePerDay = nullptr;  // "Bir Günde Kontör 1 Defa Düş" (TEL3)
        QCheckBox* oneEntryPerDay = nullptr;    // "Bir üye günde yanlızca 1 defa girebilsin" (TEL2)
        QCheckBox* noGateTrigger = nullptr;     // "Cihazı Tetiklemeyi Devre Dışı Bırak" (CEP)
        QCheckBox* refuseDebtors = nullptr;     // "Borcu Olana Turnikeyi Açma" (TEL1)
    };

    CompanyScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                  QWidget* parent = nullptr);
    ~CompanyScreen() override;

    const Fields& fields() const { return fields_; }

    // "Yeni Kayıt": saves what was typed on the current row, adds the club with
    // the next key (its database file prepared by CompanyService), shows what
    // that did and makes the new club current for typing. False when it did not.
    bool newCompany();
    // "Logo Ekle" / "Logo Sil": the picture goes into LOGO at the next save.
    bool addLogo();
    void removeLogo();

private:
    void buildFields();
    QWidget* buildGeneralTab();
    QWidget* buildManagerTab();
    QWidget* buildOtherTab();
    QWidget* buildMailTab();
    QWidget* buildWebTab();
    QWidget* buildLogoPanel();
    QWidget* buildSwitchPanel();
    void bindFields();
    void addCreatedCompany(ui::RecordSet& records);

    CompanyService companies_;
    Fields fields_;
    std::vector<SharedColumn*> shared_;
    bool creating_ = false;        // "Yeni Kayıt" is running: the new row comes from CompanyService
    QStringList pendingMessages_;  // what CompanyService reported, shown once the new club is on screen
};

// For the main window's screen table (kCompanyScreenCommand).
QDialog* createCompanyScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                             QWidget* parent);

}  // namespace veltran::shell
