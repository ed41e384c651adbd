// "Cihaz Bağlantı Ayarları": the terminal rows of BAGLANTI, one at a time,
// with the list of all rows below. Opens on the last row (a new row when the
// table is empty). Saving writes IPPORT from the family marker; "Bağlantıyı
// Test Et" saves the same way and tries the row through the screen's own
// adapter instances. The main window connects every terminal again when the
// screen has closed (PollScheduler::reconnect).
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <memory>

#include "ui/recordscreen.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veltran::ui {
class QueryGrid;
}

namespace veltran::access {

class TerminalTester;
namespace terminal {
class TerminalNetwork;
}

class TerminalSettingsScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    struct Fields {
        QLineEdit* machineNo = nullptr;   // "Cihaz No" MAKINENO
        QLineEdit* name = nullptr;        // "Cihaz Adı" CIHAZADI
        QComboBox* linkKind = nullptr;    // "Bağlantı Tipi" BAGTIP
        QComboBox* reader = nullptr;      // "Okuyucu" PORTNO
        QLineEdit* address = nullptr;     // "İp Adresi" IPADRES
        QComboBox* direction = nullptr;   // "İşlem Durumu" DURUMU
        QComboBox* marker = nullptr;      // "Cihaz Türü" PASSWORD (a marker may also be typed)
        QLineEdit* key = nullptr;         // "Sıra" SIRA, shown only
        QPushButton* test = nullptr;      // "Bağlantıyı Test Et" / "Disconnect" / "Connect"
        QPlainTextEdit* messages = nullptr;  // the result of the test
        QAction* removeAdmin = nullptr;   // "Yöneticiyi Kaldır", not available yet
        ui::QueryGrid* list = nullptr;
    };

    // `network` reaches the terminals (TCP in the program, a fake in tests) and
    // must outlive the screen.
    TerminalSettingsScreen(QSqlDatabase db, terminal::TerminalNetwork& network, Dialogs& dialogs,
                           QWidget* parent = nullptr);
    ~TerminalSettingsScreen() override;

    const Fields& fields() const { return fields_; }
    // The test button's command: a test, or the disconnect after a successful one.
    void testConnection();

private:
    void buildFields();
    void buildList();
    bool saveForTest();

    Fields fields_;
    std::unique_ptr<TerminalTester> tester_;
};

QDialog* createTerminalSettingsScreen(QSqlDatabase db, terminal::TerminalNetwork& network, Dialogs& dialogs,
                                      QWidget* parent = nullptr);

}  // namespace veltran::access
