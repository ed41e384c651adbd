/*
 * Writes and reads the payments in ODEME and keeps the rule by which an amount follows from price,
 * currency and rate. An edit is first checked against the editable columns, then stored by a
 * routine that also updates the dependent price and amount in the same transaction. That routine
 * takes the table name, so other fee tables with the same columns can use it. No state is kept
 * between calls; the caller passes the connection. Two functions at the end handle the fee of a
 * passage in ISLEM instead.
 */
#include "fees/payment.h"

#include <QSqlQuery>

#include "data/keys.h"
#include "data/sql.h"
#include "fees/calendar.h"
#include "fees/sources.h"

namespace veltran::fees {

namespace {

const QString kTable = QStringLiteral("ODEME");
const QString kKey = QStringLiteral("SIRA");

// The columns the payment grid edits, with the width of the text ones (0: not text).
struct EditableColumn {
    const char* name;
    int width;
};
// SIRA, KARTID and TUTAR are not listed: the key and the member stay fixed, and the amount is
// derived in storeFeeCell.
constexpr EditableColumn kEditable[] = {
    {"ODEMETARIHI", 0}, {"ODEMETURU", 20}, {"DEKONTNO", 20}, {"FIYATI", 0},    {"PARABIRIMI", 20}, {"KUR", 0},
    {"KDV", 0},         {"ISKONTO", 0},    {"ORAN", 0},      {"MAKBUZNO", 0}, {"ACIKLAMA", 100},
};

// Accepts any letter case; the entry returned has the spelling that later comparisons expect.
std::optional<EditableColumn> editableColumn(const QString& column) {
    for (const EditableColumn& entry : kEditable)
        if (column.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) return entry;
    return std::nullopt;
}

// Covers the four text columns, the only ones that can be refused for their length.
QString captionOf(const QString& column) {
    if (column == QLatin1String("ODEMETURU")) return QStringLiteral("Ödeme Türü");
    if (column == QLatin1String("DEKONTNO")) return QStringLiteral("Ödeme Tipi");
    if (column == QLatin1String("PARABIRIMI")) return QStringLiteral("Birimi");
    if (column == QLatin1String("ACIKLAMA")) return QStringLiteral("Açıklama");
    return column;
}

// Relies on the column order SIRA, TURAD, ACIKLAMA, FIYATI, which both queries below keep. The
// price stays a QVariant so that a missing price remains null and is not read as 0.
PaymentTypeRow typeFrom(const QSqlQuery& query) {
    return PaymentTypeRow{query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(), query.value(3)};
}

}  // namespace

// Without interest settings for the company the rate is 0.
double paymentRate(const QSqlDatabase& db, const QString& companyKey) {
    const std::optional<ClubInterest> club = readClubInterest(db, companyKey);
    return club ? roundHalfToEven(club->rate) : 0.0;
}

// Price, type and KUR are left open. They follow through later edits, which also fill the amount.
QVariantMap newPaymentValues(int member, const QDate& today, double rate) {
    return QVariantMap{
        {QStringLiteral("KARTID"), member},         {QStringLiteral("ISLEMTAR"), today},
        {QStringLiteral("VADETAR"), today},         {QStringLiteral("ODEMETARIHI"), today},
        {QStringLiteral("DEKONTNO"), kCash},        {QStringLiteral("ISLEMTUR"), kCash},
        {QStringLiteral("PARABIRIMI"), kLira},      {QStringLiteral("TUR"), kCreditDirection},
        {QStringLiteral("ORAN"), rate},
    };
}

// SIRA is left out of `values`, as newPaymentValues does, because the new key is assigned during
// the insert.
int insertPayment(const QSqlDatabase& db, const QVariantMap& values) {
    return insertWithNewKey(db, kTable, kKey, values);
}

bool recomputesAmount(const QString& column) {
    static const QStringList columns = {QStringLiteral("FIYATI"), QStringLiteral("KUR"), QStringLiteral("KDV"),
                                        QStringLiteral("ISKONTO")};
    return columns.contains(column.toUpper());
}

// In lira the amount is the price, whatever KUR holds. In any other currency, an empty one
// included, price 50 with KUR 32.5 gives 1625, and a missing price or KUR gives 0.
double paymentAmount(const QString& currency, const QVariant& price, const QVariant& rate) {
    const double p = price.isNull() ? 0.0 : price.toDouble();
    if (currency == kLira) return p;
    return p * (rate.isNull() ? 0.0 : rate.toDouble());
}

// MAX is null when no payment has a receipt number yet, so numbering starts at 1; after 41 comes
// 42.
int nextReceiptNumber(const QSqlDatabase& db) {
    const QVariant largest = scalar(db, QStringLiteral("SELECT MAX(MAKBUZNO) FROM ODEME"));
    return largest.isNull() ? 1 : largest.toInt() + 1;
}

QList<PaymentTypeRow> paymentTypes(const QSqlDatabase& db) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT SIRA, TURAD, ACIKLAMA, FIYATI FROM TURTANIM ORDER BY SIRA"));
    QList<PaymentTypeRow> types;
    while (query.next()) types.append(typeFrom(query));
    return types;
}

// A code defined twice gives the row with the lowest SIRA, the same one the payment list takes its
// name from.
std::optional<PaymentTypeRow> findPaymentType(const QSqlDatabase& db, const QString& code) {
    QSqlQuery query = exec(
        db, QStringLiteral("SELECT FIRST 1 SIRA, TURAD, ACIKLAMA, FIYATI FROM TURTANIM WHERE TURAD = ? ORDER BY SIRA"),
        {code});
    if (!query.next()) return std::nullopt;
    return typeFrom(query);
}

std::optional<QString> editPayment(const QSqlDatabase& db, int key, const QString& column, const QVariant& value) {
    const std::optional<EditableColumn> entry = editableColumn(column);
    if (!entry) return QStringLiteral("%1 alanı bu ekranda değiştirilemez.").arg(column);
    const QString name = QString::fromLatin1(entry->name);
    // Checked before any write: a DEKONTNO of 21 characters is refused and the row stays as it
    // was. A null value has length 0 and passes.
    if (entry->width > 0 && value.toString().size() > entry->width)
        return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(captionOf(name)).arg(entry->width);

    // Passes the listed spelling, not the caller's, since storeFeeCell compares ODEMETURU exactly.
    storeFeeCell(db, QStringLiteral("ODEME"), key, name, value);
    return std::nullopt;
}

// Does not check whether the column may be edited; that is the caller's task. Table and column
// names cannot be bound, so they go into the SQL quoted. The table needs SIRA, PARABIRIMI, FIYATI,
// KUR and TUTAR.
void storeFeeCell(const QSqlDatabase& db, const QString& table, int key, const QString& column, const QVariant& value) {
    const QString target = quoteIdentifier(table);
    // The cell and the values that depend on it are committed together, so no other connection
    // sees a new price beside the old amount.
    Transaction transaction(db);
    exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE SIRA = ?").arg(target, quoteIdentifier(column)), {value, key});
    // A new type brings its own price as both price and amount, without applying KUR; a type
    // without a price sets both to null. An unknown code changes only the cell itself.
    if (column == QLatin1String("ODEMETURU")) {
        if (const std::optional<PaymentTypeRow> type = findPaymentType(db, value.toString()))
            exec(db, QStringLiteral("UPDATE %1 SET FIYATI = ?, TUTAR = ? WHERE SIRA = ?").arg(target),
                 {type->price, type->price, key});
    } else if (recomputesAmount(column)) {
        // Read after the update and in the same transaction, so the new cell value counts: FIYATI
        // set to 200 in a foreign currency with KUR 2 stores TUTAR 400.
        QSqlQuery row = exec(db, QStringLiteral("SELECT PARABIRIMI, FIYATI, KUR FROM %1 WHERE SIRA = ?").arg(target), {key});
        if (row.next()) {
            const double amount = paymentAmount(row.value(0).toString(), row.value(1), row.value(2));
            exec(db, QStringLiteral("UPDATE %1 SET TUTAR = ? WHERE SIRA = ?").arg(target), {amount, key});
        }
    }
    transaction.commit();
}

// Appends twelve names to `binds` in month order, so call it when the next question mark in the
// statement is the first WHEN.
QString monthNameCases(QVariantList& binds) {
    QString cases;
    for (int month = 1; month <= 12; ++month) {
        // The cast gives the placeholder a type; Firebird cannot derive one when the results of a
        // CASE are all parameters.
        cases += QStringLiteral(" WHEN %1 THEN CAST(? AS VARCHAR(20))").arg(month);
        binds.append(turkishMonthName(month));
    }
    return cases;
}

void deletePayment(const QSqlDatabase& db, int key) {
    exec(db, QStringLiteral("DELETE FROM ODEME WHERE SIRA = ?"), {key});
}

PaymentListQuery paymentListQuery(int member) {
    PaymentListQuery query;
    const QString months = monthNameCases(query.binds);
    // The type's name comes from a subselect and not from a join, so a payment with an unknown
    // code stays in the list with an empty ODEMEADI. A payment without a date gets a null AY, as
    // the CASE has no ELSE.
    query.sql = QStringLiteral(
                    "SELECT O.SIRA, CASE EXTRACT(MONTH FROM O.ODEMETARIHI)%1 END AS AY, O.ODEMETARIHI, O.ODEMETURU, "
                    "(SELECT FIRST 1 T.ACIKLAMA FROM TURTANIM T WHERE T.TURAD = O.ODEMETURU ORDER BY T.SIRA) "
                    "AS ODEMEADI, O.DEKONTNO, O.FIYATI, O.PARABIRIMI, O.KUR, O.TUTAR, O.ORAN, O.MAKBUZNO, O.ACIKLAMA, "
                    "O.KARTID FROM ODEME O WHERE O.KARTID = ? ORDER BY O.ODEMETARIHI, O.SIRA")
                    .arg(months);
    // Bound last, as the thirteenth value, because its question mark stands after the twelve month
    // names.
    query.binds.append(member);
    return query;
}

// No value means there is no such passage; 0 means it exists without a fee or with a fee of 0.
std::optional<double> passageFee(const QSqlDatabase& db, int sirakod) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT UCRET FROM ISLEM WHERE SIRAKOD = ?"), {sirakod});
    if (!query.next()) return std::nullopt;
    return query.value(0).isNull() ? 0.0 : query.value(0).toDouble();
}

// The amount paid replaces the fee in UCRET, so passageFee returns it from then on. False means
// that no passage has this SIRAKOD.
bool recordPassagePayment(const QSqlDatabase& db, int sirakod, double amount) {
    QSqlQuery query =
        exec(db, QStringLiteral("UPDATE ISLEM SET UCRET = ?, ODEME = ? WHERE SIRAKOD = ?"), {amount, kPassagePaidText, sirakod});
    return query.numRowsAffected() > 0;
}

}  // namespace veltran::fees
