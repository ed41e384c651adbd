// "Aile Bilgileri": the relatives of one member (AILE rows whose ORTAKNO is
// the member's key) with their identity and contact data and a picture, a
// list of them under the fields, and the two family forms under "Raporlar".
// Opened from the member screen with the member's key (RunState::ownerMemberKey).
#pragma once

#include <QDialog>
#include <QString>

#include "reports/screens/queryscreen.h"
#include "ui/recordscreen.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace veltran::ui {
class DateField;
class QueryGrid;
}  // namespace veltran::ui

namespace veltran::members {

inline const QString kFamilyPictureFilter = QStringLiteral("Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)");

class FamilyScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    struct Fields {
        QLineEdit* key = nullptr;          // SIRA, beside "Adı"
        QLineEdit* firstName = nullptr;    // "Adı"
        QLineEdit* lastName = nullptr;     // "Soyadı"
        QLineEdit* identity = nullptr;     // "TC Kimlik No"
        QComboBox* relationship = nullptr; // "Yakınlık"
        QLineEdit* plate = nullptr;        // "Araç Plakası"
        ui::DateField* birthDate = nullptr;  // "Doğum Tarihi"
        QLineEdit* birthPlace = nullptr;   // "Doğum Yeri"
        QLineEdit* mobile = nullptr;       // "Cep Telefon"
        QLineEdit* workPhone = nullptr;    // "İş Telefon"
        QLineEdit* email = nullptr;        // "E-Mail"
        QLineEdit* note = nullptr;         // "Açıklama"
        QLabel* picture = nullptr;
        QPushButton* addPicture = nullptr;     // "Logo Ekle"
        QPushButton* removePicture = nullptr;  // "Logo Sil"
        QToolButton* reports = nullptr;        // "Raporlar"
        QAction* infoForm = nullptr;           // "Aile Bilgi Formu"
        QAction* detailForm = nullptr;         // "Aile Detay Formu"
        ui::QueryGrid* list = nullptr;
    };

    FamilyScreen(const reports::ReportScreenParts& parts, const QString& ownerMemberKey, QWidget* parent = nullptr);
    ~FamilyScreen() override;

    const Fields& fields() const { return fields_; }
    const QString& ownerMemberKey() const { return owner_; }

    // "Logo Ekle": a picture file chosen through Dialogs goes into RESIM when the row is saved.
    bool addPicture();
    // "Logo Sil".
    void removePicture();
    // "Aile Bilgi Formu" and "Aile Detay Formu": the print preview.
    void printInfoForm();
    void printDetailForm();

private:
    void buildFields();
    QWidget* buildPicturePanel();
    void buildReportsMenu();
    void buildList();
    void showStoredPicture();
    void print(const reports::ReportJob& job);

    reports::ReportScreenParts parts_;
    QString owner_;
    Fields fields_;
    QPlainTextEdit* pictureText_ = nullptr;  // RESIM as stored (base64), not shown
};

// For the member screen's "Aile Kayıt İşlemi": the family of the member
// `ownerMemberKey` (RunState::ownerMemberKey), centred on the desktop.
// Without a member key the operator is told and nothing opens (nullptr).
QDialog* createFamilyScreen(const reports::ReportScreenParts& parts, const QString& ownerMemberKey,
                            QWidget* parent = nullptr);
// The same with parts.state.ownerMemberKey.
QDialog* createFamilyScreen(const reports::ReportScreenParts& parts, QWidget* parent = nullptr);

}  // namespace veltran::members
