// "Kullanıcı Kayıt Ekranı": the program operators of PERSONEL, with a list
// of all operators below the fields. The password box never shows what is
// stored: a typed password is stored hashed (shell/operators.h), an empty box
// leaves the stored one as it is.
#pragma once

#include <QDialog>
#include <QVariant>

#include "data/database.h"
#include "data/runstate.h"
#include "data/settings.h"
#include "shell/commands.h"
#include "ui/recordscreen.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::shell {

// The main-menu command that opens this screen.
inline constexpr CommandId kOperatorScreenCommand = CommandId::Operators;

// Filter of the picture file dialog: bitmaps first, other pictures as well.
inline const QString kOperatorPictureFilter =
    QStringLiteral("Bitmaps (*.bmp);;Resimler (*.bmp *.jpg *.jpeg *.png)");

class OperatorScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    struct Fields {
        QLineEdit* key = nullptr;          // SIRA, shown beside "Adı Soyadı"
        QLineEdit* firstName = nullptr;    // AD
        QLineEdit* lastName = nullptr;     // SOYAD
        QLineEdit* identity = nullptr;     // "T.C. Kimlik No"
        QLineEdit* fatherName = nullptr;   // "Baba Adı"
        QLineEdit* address = nullptr;      // "Adres"
        QLineEdit* phone = nullptr;        // "Tel - Fax": TEL1
        QLineEdit* fax = nullptr;          // "Tel - Fax": FAX
        QLineEdit* email = nullptr;        // "E-Mail"
        QLineEdit* login = nullptr;        // "Kullanıcı Adı"
        QLineEdit* password = nullptr;     // "Parola", masked
        QLineEdit* bankName = nullptr;     // "Banka Adı": BANKAAD
        QLineEdit* accountNumber = nullptr;  // HESAPNO
        QComboBox* education = nullptr;    // "Öğrenim Durumu"
        QComboBox* nationality = nullptr;  // "Uyruğu"
        QComboBox* employment = nullptr;   // "İstihtam Durumu"
        QLabel* picture = nullptr;
        QPushButton* addPicture = nullptr;     // "Resim Ekle"
        QPushButton* removePicture = nullptr;  // "Resim Sil"
        QAction* pictureFromFile = nullptr;    // context menu "Dosyadan Resim Al"
        QAction* clearPictureAction = nullptr; // context menu "Resmi Sil"
        ui::QueryGrid* list = nullptr;
    };

    OperatorScreen(Database& database, Dialogs& dialogs, QWidget* parent = nullptr);
    ~OperatorScreen() override;

    const Fields& fields() const { return fields_; }

    // "Resim Ekle" / "Dosyadan Resim Al" and "Resim Sil" / "Resmi Sil": the
    // picture goes into RESIM when the row is saved.
    bool addPicture();
    void removePicture();

private:
    void buildFields();
    QWidget* buildPicturePanel();
    void buildList();
    void bindFields();
    void passwordTyped();

    Fields fields_;
    QVariant storedPassword_;  // PAROLA of the current row as it was read
};

// For the main window's screen table (kOperatorScreenCommand).
QDialog* createOperatorScreen(Database& database, const Settings& settings, RunState& state, Dialogs& dialogs,
                              QWidget* parent);

}  // namespace veltran::shell
