/*
 * Builds, checks and stores debt rows of the BORC table. newDebtValues() supplies the defaults as
 * a map that can be changed before insertDebt() writes it, and distributeDebts() joins the two
 * once per instalment, on dates from distributeInstalments(). Edits must pass the list of editable
 * columns before they reach storeFeeCell(). debtListQuery() runs nothing: it returns the statement
 * text with its bind values.
 */
#include "fees/debt.h"

#include <QSqlQuery>

#include "data/keys.h"
#include "data/sql.h"
#include "fees/calendar.h"

namespace veltran::fees {

namespace {

struct EditableColumn {
    const char* name;
    const char* caption;
    int width;  // 0: not text
};
// The only columns editDebt() accepts. SIRA, KARTID and TUR are absent, so an edit cannot change a
// row's key, owner or direction.
constexpr EditableColumn kEditable[] = {
    {"ISLEMTAR", "Borç Tarihi", 0}, {"VADETAR", "Vade Tarihi", 0}, {"ODEMETURU", "Ödeme Türü", 20},
    {"ISLEMTUR", "Ödeme Tipi", 40}, {"FIYATI", "Fiyatı", 0},       {"PARABIRIMI", "Birimi", 20},
    {"KUR", "Kur", 0},              {"KDV", "KDV", 0},             {"ISKONTO", "İskonto", 0},
    {"TUTAR", "Tutar", 0},          {"ORAN", "Oran", 0},           {"ACIKLAMA", "Açıklama", 100},
};

// Matches without regard to case, but hands back the entry, so later steps use the spelling of the
// list and not the caller's.
std::optional<EditableColumn> editableColumn(const QString& column) {
    for (const EditableColumn& entry : kEditable)
        if (column.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) return entry;
    return std::nullopt;
}

}  // namespace

QVariantMap newDebtValues(int member, const QDate& today, double rate) {
    return QVariantMap{
        {QStringLiteral("KARTID"), member},
        {QStringLiteral("ISLEMTAR"), today},
        {QStringLiteral("VADETAR"), today.addDays(kDebtDueDays)},
        {QStringLiteral("ISLEMTUR"), kCash},
        {QStringLiteral("PARABIRIMI"), kLira},
        {QStringLiteral("TUR"), kDebtDirection},
        {QStringLiteral("ORAN"), rate},
    };
}

int insertDebt(const QSqlDatabase& db, const QVariantMap& values) {
    // No key subset: the club's expenses in the same table count as well.
    return insertWithNewKey(db, QStringLiteral("BORC"), QStringLiteral("SIRA"), values);
}

std::optional<QString> editDebt(const QSqlDatabase& db, int key, const QString& column, const QVariant& value) {
    const std::optional<EditableColumn> entry = editableColumn(column);
    if (!entry) return QStringLiteral("%1 alanı bu ekranda değiştirilemez.").arg(column);
    const QString name = QString::fromLatin1(entry->name);
    // Both refusals come before the store, so a refused edit changes nothing. Width 0 skips the
    // length check for columns that are not text.
    if (entry->width > 0 && value.toString().size() > entry->width)
        return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(QString::fromUtf8(entry->caption)).arg(entry->width);

    storeFeeCell(db, QStringLiteral("BORC"), key, name, value);
    return std::nullopt;
}

void deleteDebt(const QSqlDatabase& db, int key) {
    // SIRA is numbered over all owners, so it picks the row without KARTID.
    exec(db, QStringLiteral("DELETE FROM BORC WHERE SIRA = ?"), {key});
}

PaymentListQuery debtListQuery(int member) {
    PaymentListQuery query;
    // The month placeholders stand before "KARTID = ?" in the text, so their binds must be in the
    // list before the member is appended.
    const QString months = monthNameCases(query.binds);
    query.sql = QStringLiteral(
                    "SELECT B.SIRA, CASE EXTRACT(MONTH FROM B.ISLEMTAR)%1 END AS AY, B.ISLEMTAR, B.VADETAR, "
                    "B.ODEMETURU, (SELECT FIRST 1 T.ACIKLAMA FROM TURTANIM T WHERE T.TURAD = B.ODEMETURU "
                    "ORDER BY T.SIRA) AS ODEMEADI, B.ISLEMTUR, B.FIYATI, B.PARABIRIMI, B.KUR, B.TUTAR, B.ORAN, "
                    "B.ACIKLAMA, B.KARTID FROM BORC B WHERE B.KARTID = ? ORDER BY B.ISLEMTAR, B.SIRA")
                    .arg(months);
    query.binds.append(member);
    return query;
}

DistributionOutcome distributeDebts(const QSqlDatabase& db, int member, const DistributionValues& values, double rate) {
    return distributeInstalments(values, [&](const QDate& date) {
        QVariantMap row = newDebtValues(member, date, rate);
        // Replaces the default due date, 15 days later, so that each instalment is due on its own
        // date.
        row.insert(QStringLiteral("VADETAR"), date);
        row.insert(QStringLiteral("FIYATI"), values.amount);
        row.insert(QStringLiteral("TUTAR"), values.amount);
        row.insert(QStringLiteral("ISLEMTUR"), values.method);
        row.insert(QStringLiteral("ACIKLAMA"), values.description);
        row.insert(QStringLiteral("PARABIRIMI"), values.currency);
        row.insert(QStringLiteral("ODEMETURU"), values.typeCode);
        return insertDebt(db, row);
    });
}

}  // namespace veltran::fees
