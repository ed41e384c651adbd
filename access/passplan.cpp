/*
 * Loads a pass plan from GECISPLANI into a PassPlan and turns it into values for a member's row in
 * KART, either handed back as a map or written with one UPDATE. passDays() supplies the weekday
 * column names for both directions, so the query, the positions read from it and the member's
 * values follow the same Monday to Sunday order. The lookups by key and by name share readOne(),
 * and both applyPassPlan() overloads end in writeToMember(). The rules for a new plan, its name
 * and a ticked day touch no database.
 */
#include "access/passplan.h"

#include <QSqlQuery>

#include "data/schema/inspect.h"
#include "data/sql.h"
#include "ui/core/format.h"

namespace veltran::access {

namespace {

// Flags are text and are compared exactly, so an empty flag or another spelling such as "true"
// counts as not set.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// readOne() reads these by position: five general columns at 0 to 4, then flag, start and end of
// each weekday. A column added or moved here needs the same change there.
QString planColumns() {
    QStringList columns{QStringLiteral("SIRA"), QStringLiteral("GRUPADI"), QStringLiteral("SINIRSIZ"),
                        QStringLiteral("GIRISSAATI"), QStringLiteral("CIKISSAATI")};
    for (const PassDay& day : passDays()) columns << day.flagColumn << day.startColumn << day.endColumn;
    return columns.join(QStringLiteral(", "));
}

// `condition` goes into the SQL text as it stands and must hold exactly one placeholder, which
// `bind` fills; a value belongs in `bind`, not in the text.
std::optional<PassPlan> readOne(const QSqlDatabase& db, const QString& condition, const QVariant& bind) {
    QSqlQuery query = exec(db,
                           QStringLiteral("SELECT FIRST 1 %1 FROM GECISPLANI WHERE %2 ORDER BY SIRA")
                               .arg(planColumns(), condition),
                           {bind});
    if (!query.next()) return std::nullopt;
    PassPlan plan;
    plan.key = query.value(0).toInt();
    plan.name = query.value(1).toString();
    plan.unlimited = query.value(2).toString();
    plan.defaultStart = query.value(3).toTime();
    plan.defaultEnd = query.value(4).toTime();
    for (int i = 0; i < 7; ++i) {
        // Monday starts at 5, Wednesday (i = 2) at 11, and Sunday (i = 6) takes 23 to 25, the last
        // of the 26 columns.
        const int at = 5 + i * 3;
        plan.days[static_cast<size_t>(i)] = {query.value(at).toString(), query.value(at + 1).toTime(),
                                              query.value(at + 2).toTime()};
    }
    return plan;
}

// A NULL time is read from the plan as an invalid QTime; the typed null QVariant turns it back
// into SQL NULL when it is bound.
QVariant timeOrNull(const QTime& time) {
    return time.isValid() ? QVariant(time) : QVariant(QMetaType(QMetaType::QTime));
}

QVariant timeTextOrNull(const QTime& time) {
    return time.isValid() ? QVariant(ui::formatTime(time)) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

const std::array<PassDay, 7>& passDays() {
    // Filled on the first call and kept, so the returned reference stays valid after the call.
    static const std::array<PassDay, 7> days = [] {
        const std::pair<const char*, QString> names[] = {
            {"PAZARTESI", QStringLiteral("Pazartesi")}, {"SALI", QStringLiteral("Salı")},
            {"CARSAMBA", QStringLiteral("Çarşamba")},   {"PERSEMBE", QStringLiteral("Perşembe")},
            {"CUMA", QStringLiteral("Cuma")},           {"CUMARTESI", QStringLiteral("Cumartesi")},
            {"PAZAR", QStringLiteral("Pazar")},
        };
        std::array<PassDay, 7> out;
        for (size_t i = 0; i < out.size(); ++i) {
            // One stem gives all three column names: SALI becomes SALI, SALI1 and SALI2.
            const QString column = QString::fromLatin1(names[i].first);
            out[i] = {column, column + QLatin1Char('1'), column + QLatin1Char('2'),
                      names[i].second + QStringLiteral(" Geçiş Hakkı")};
        }
        return out;
    }();
    return days;
}

QVariantMap newPassPlanDefaults() {
    return {{QStringLiteral("GIRISSAATI"), QTime(9, 0)},
            {QStringLiteral("CIKISSAATI"), QTime(18, 0)},
            {QStringLiteral("SINIRSIZ"), kTrue}};
}

std::optional<QString> checkPassPlanName(const QString& name) {
    if (name.trimmed().isEmpty()) return kPassPlanNameMissing;
    // The length is taken untrimmed because the name is also copied to members untrimmed: 98
    // letters and 3 trailing blanks make 101 and are refused.
    if (name.size() > kMemberPlanNameLength) {
        return QStringLiteral("\"Plan Adı\" en fazla %1 karakter olabilir (yazılan: %2 karakter); "
                              "plan üyelere bu adla aktarılır.")
            .arg(kMemberPlanNameLength)
            .arg(name.size());
    }
    return std::nullopt;
}

DayWindow windowForTick(bool ticked, const QTime& defaultStart, const QTime& defaultEnd) {
    if (ticked) return {defaultStart, defaultEnd};
    // Midnight is a valid QTime, unlike a default-constructed one, so timeTextOrNull() passes it
    // on as a time and not as NULL.
    return {QTime(0, 0, 0), QTime(0, 0, 0)};
}

std::optional<PassPlan> readPassPlan(const QSqlDatabase& db, int key) {
    return readOne(db, QStringLiteral("SIRA = ?"), key);
}

std::optional<PassPlan> findPassPlan(const QSqlDatabase& db, const QString& name) {
    return readOne(db, QStringLiteral("GRUPADI = ?"), name);
}

QStringList passPlanNames(const QSqlDatabase& db) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT GRUPADI FROM GECISPLANI ORDER BY SIRA"));
    QStringList names;
    while (query.next()) names << query.value(0).toString();
    return names;
}

QVariantMap memberColumnsFor(const PassPlan& plan) {
    QVariantMap values;
    values.insert(QStringLiteral("SINIRSIZ"), plan.unlimited == kTrue ? kTrue : kFalse);
    values.insert(QStringLiteral("GIRISSAATI"), timeOrNull(plan.defaultStart));
    values.insert(QStringLiteral("CIKISSAATI"), timeOrNull(plan.defaultEnd));
    for (size_t i = 0; i < passDays().size(); ++i) {
        const PassDay& day = passDays()[i];
        const PassPlan::Day& planDay = plan.days[i];
        // Anything but "True" becomes "False", so the member's flag is never left empty, even
        // where the plan's is.
        values.insert(day.flagColumn, planDay.flag == kTrue ? kTrue : kFalse);
        values.insert(day.startColumn, timeTextOrNull(planDay.start));
        values.insert(day.endColumn, timeTextOrNull(planDay.end));
    }
    // This path does not call checkPassPlanName(), so the cut is what keeps a longer stored name
    // within the member's column.
    values.insert(QStringLiteral("DERSPLANIGRUP"), plan.name.left(kMemberPlanNameLength));
    return values;
}

QVariantMap passPlanMemberValues(const QSqlDatabase& db, const QString& name) {
    const std::optional<PassPlan> plan = findPassPlan(db, name);
    // A plan that exists always yields values, so an empty map can only mean that no plan was
    // found.
    return plan ? memberColumnsFor(*plan) : QVariantMap();
}

namespace {

bool writeToMember(const QSqlDatabase& db, const std::optional<PassPlan>& plan, int memberKey) {
    if (!plan) return false;
    const QMap<QString, schema::ActualColumn> actual = schema::actualColumns(db, QStringLiteral("KART"));
    const QVariantMap values = memberColumnsFor(*plan);
    QStringList assignments;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!actual.contains(it.key())) continue;  // an older database without the column
        assignments << quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        // Added together with its assignment: placeholders are filled by position, so a skipped
        // column must leave out both. The member key comes last, for the WHERE.
        binds << it.value();
    }
    // An UPDATE with an empty SET list is not valid SQL.
    if (assignments.isEmpty()) return false;
    binds << memberKey;
    QSqlQuery query =
        exec(db, QStringLiteral("UPDATE KART SET %1 WHERE SIRA = ?").arg(assignments.join(QStringLiteral(", "))), binds);
    return query.numRowsAffected() > 0;
}

}  // namespace

bool applyPassPlan(const QSqlDatabase& db, int planKey, int memberKey) {
    return writeToMember(db, readPassPlan(db, planKey), memberKey);
}

bool applyPassPlan(const QSqlDatabase& db, const QString& planName, int memberKey) {
    return writeToMember(db, findPassPlan(db, planName), memberKey);
}

}  // namespace veltran::access
