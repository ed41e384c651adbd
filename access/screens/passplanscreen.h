// "Geçiş Planı Oluştur": the pass plans of GECISPLANI, one at a time. A plan
// is unlimited passage ("Sınırsız Geçiş Hakkı Var"), or the weekdays ticked
// in the day panel, each with its time window; ticking a day gives it the
// plan's default window. Opened from the member screen, which reloads its
// plan list afterwards.
#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <array>

#include "ui/recordscreen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace veltran::ui {
class TimeField;
}

namespace veltran::access {

class PassPlanScreen : public ui::RecordScreen {
    Q_OBJECT
public:
    struct DayFields {
        QCheckBox* allowed = nullptr;
        ui::TimeField* start = nullptr;
        ui::TimeField* end = nullptr;
    };
    struct Fields {
        QLabel* heading = nullptr;
        QLineEdit* name = nullptr;           // "Plan Adı"
        QLineEdit* key = nullptr;            // SIRA, read-only
        QCheckBox* unlimited = nullptr;      // "Sınırsız Geçiş Hakkı Var"
        ui::TimeField* defaultStart = nullptr;  // GIRISSAATI
        ui::TimeField* defaultEnd = nullptr;    // CIKISSAATI
        QGroupBox* days = nullptr;           // the weekday panel
        std::array<DayFields, 7> day;        // Monday to Sunday
    };

    PassPlanScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PassPlanScreen() override;

    const Fields& fields() const { return fields_; }

private:
    void buildFields();
    void unlimitedClicked(bool ticked);
    void dayClicked(size_t day, bool ticked);

    Fields fields_;
};

// For the member screen's button beside "Üye Planı Seç".
QDialog* createPassPlanScreen(QSqlDatabase db, Dialogs& dialogs, QWidget* parent = nullptr);

}  // namespace veltran::access
