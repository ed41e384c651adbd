// Pass plans: named templates of the weekly pass rights (GECISPLANI) that the
// member screen copies into a member's own columns of KART. The terminal
// checks read only the member's columns, so changing or deleting a plan
// later leaves the members it was applied to as they are.
//
// This file also holds the rules of the plan screen "Geçiş Planı Oluştur"
// that need no window: the defaults of a new plan, the name check and what
// ticking a weekday does to its time window.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <array>
#include <optional>

namespace veltran::access {

struct PassDay {
    QString flagColumn;   // "PAZARTESI": "True" = passage allowed that day
    QString startColumn;  // "PAZARTESI1"
    QString endColumn;    // "PAZARTESI2"
    QString caption;      // "Pazartesi Geçiş Hakkı"
};

// Monday to Sunday; the same column names in GECISPLANI and KART.
const std::array<PassDay, 7>& passDays();

inline const QString kPassPlanTitle = QStringLiteral("Geçiş Planı Oluştur");
inline const QString kPassPlanSaved = QStringLiteral("Geçiş Planı Bilgileri Kayıt Edildi");
inline const QString kPassPlanNameMissing = QStringLiteral("Lütfen Plan Adı Alanını Boş Geçmeyiniz!");
inline const QString kUnlimitedCaption = QStringLiteral("Sınırsız Geçiş Hakkı Var");
// KART.DERSPLANIGRUP, which receives the plan's name, holds this many characters.
inline constexpr int kMemberPlanNameLength = 100;

// A new plan: unlimited passage, default window 09:00 to 18:00.
QVariantMap newPassPlanDefaults();

// Why a plan with this name cannot be saved; nothing when it can.
std::optional<QString> checkPassPlanName(const QString& name);

struct DayWindow {
    QTime start;
    QTime end;
    bool operator==(const DayWindow&) const = default;
};

// A weekday ticked gets the plan's default window; unticked, 00:00:00 to 00:00:00.
DayWindow windowForTick(bool ticked, const QTime& defaultStart, const QTime& defaultEnd);

struct PassPlan {
    struct Day {
        QString flag;  // as stored: "True", "False" or empty
        QTime start;
        QTime end;
    };
    int key = 0;
    QString name;
    QString unlimited;
    QTime defaultStart;
    QTime defaultEnd;
    std::array<Day, 7> days;
};

// Throw DbError. Empty when there is no such plan; by name, the lowest SIRA of that name.
std::optional<PassPlan> readPassPlan(const QSqlDatabase& db, int key);
std::optional<PassPlan> findPassPlan(const QSqlDatabase& db, const QString& name);
// The plans' names for the member screen's list "Üye Planı Seç", in SIRA order.
QStringList passPlanNames(const QSqlDatabase& db);

// The KART values of a plan: SINIRSIZ, GIRISSAATI, CIKISSAATI (times), the
// seven day flags ("True"/"False"), the fourteen day times as "hh:nn:ss"
// texts (empty time: NULL) and DERSPLANIGRUP = the plan's name (cut to the
// column's 100 characters).
QVariantMap memberColumnsFor(const PassPlan& plan);
// The same for the plan named `name`; empty when there is none. Throws DbError.
QVariantMap passPlanMemberValues(const QSqlDatabase& db, const QString& name);

// Writes a plan's values into the member's KART row (committed). False when
// the plan or the member does not exist. Throws DbError.
bool applyPassPlan(const QSqlDatabase& db, int planKey, int memberKey);
bool applyPassPlan(const QSqlDatabase& db, const QString& planName, int memberKey);

}  // namespace veltran::access
