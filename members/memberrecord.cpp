#include "members/memberrecord.h"

#include <QTime>

#include "data/keys.h"
#include "data/sql.h"

namespace veltran::members {

const QList<Weekday>& weekdays() {
    static const QList<Weekday> days = {
        {QStringLiteral("PAZARTESI"), QStringLiteral("Pazartesi Geçiş")},
        {QStringLiteral("SALI"), QStringLiteral("Salı Geçiş Hakkı")},
        {QStringLiteral("CARSAMBA"), QStringLiteral("Çarşamba Geçiş")},
        {QStringLiteral("PERSEMBE"), QStringLiteral("Perşembe Geçiş")},
        {QStringLiteral("CUMA"), QStringLiteral("Cuma Geçiş")},
        {QStringLiteral("CUMARTESI"), QStringLiteral("Cumartesi Geçiş")},
        {QStringLiteral("PAZAR"), QStringLiteral("Pazar Geçiş")},
    };
    return days;
}

QVariantMap newMemberDefaults(const QString& companyKey) {
    QVariantMap values{
        {QStringLiteral("ISLEM"), QStringLiteral("NORMAL")},
        {QStringLiteral("YAPIALANI"), QStringLiteral("100")},
        {QStringLiteral("SINIRSIZ"), kTrue},
        {QStringLiteral("KOOPID"), companyKey},
        {QStringLiteral("GIRISSAATI"), QTime(9, 0)},
        {QStringLiteral("CIKISSAATI"), QTime(23, 0)},
    };
    for (const Weekday& day : weekdays()) {
        values.insert(day.start(), kDayStartDefault);
        values.insert(day.end(), kDayEndDefault);
    }
    return values;
}

namespace {

bool blank(const QVariant& value) { return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty(); }

bool noDate(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    if (value.metaType().id() == QMetaType::QDate) return !value.toDate().isValid();
    return value.toString().trimmed().isEmpty();
}

}  // namespace

std::optional<QString> checkMemberForSave(const QVariantMap& values) {
    if (blank(values.value(QStringLiteral("ADI"))) || blank(values.value(QStringLiteral("SOYADI"))) ||
        noDate(values.value(QStringLiteral("KAYIT_TARIHI"))) || noDate(values.value(QStringLiteral("IPTALTARIHI"))))
        return kMemberSaveRefusal;
    return std::nullopt;
}

QString statusFor(const QDate& from, const QDate& to, const QDate& today) {
    if (!from.isValid() || !to.isValid()) return QString();
    return from <= today && today <= to ? kActive : kPassive;
}

int memberNumberForNewRow(const QSqlDatabase& db) { return peekNextKey(db, kMemberTable, QStringLiteral("SIRA")); }

void settleMemberNumber(const QSqlDatabase& db, int expected) {
    // Rows at or below `expected` existed before, or were taken by the other
    // workstation with their own number; only a row above it carries a
    // number that is not its key.
    exec(db, QStringLiteral("UPDATE KART SET CARIKODU = SIRA WHERE CARIKODU = ? AND SIRA > ?"), {expected, expected});
}

}  // namespace veltran::members
