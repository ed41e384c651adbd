// Member payments (ODEME rows with KARTID = the member), without windows: the
// values of a new payment, the amount rules, receipt numbers, the edits the
// payment grid makes and deletion; and the fee of one passage of the
// movement log (ISLEM.UCRET / ISLEM.ODEME).
//
// Every function commits its own work: the payment screen's commands leave
// nothing uncommitted between them, so other workstations see the rows.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace veltran::fees {

inline const QString kPaymentSavedMessage = QStringLiteral("Ödeme Bilgileri Kayıt Edildi");
inline const QString kCreditDirection = QStringLiteral("Alacak");
inline const QString kCash = QStringLiteral("Nakit");
inline const QString kLira = QStringLiteral("TL");
// "Ödeme Tipi" (ODEME.DEKONTNO) and "Birimi" (ODEME.PARABIRIMI) of the payment grid.
inline const QStringList kPaymentMethods = {QStringLiteral("Nakit"), QStringLiteral("Çek"), QStringLiteral("Senet"),
                                            QStringLiteral("Banka"), QStringLiteral("Teminat")};
inline const QStringList kCurrencies = {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€"),
                                        QStringLiteral("GBP")};

// The club's FAIZORANI rounded to a whole number (a half to the even
// neighbour), the ORAN of new payments; 0 when there is no club row. An
// empty key takes the first club.
double paymentRate(const QSqlDatabase& db, const QString& companyKey);

// The values of a new payment of `member` on `today`: ISLEMTAR = VADETAR =
// ODEMETARIHI = today, DEKONTNO and ISLEMTUR "Nakit", PARABIRIMI "TL",
// TUR "Alacak", ORAN = `rate`; TUTAR, ODEMETURU and MAKBUZNO stay empty.
QVariantMap newPaymentValues(int member, const QDate& today, double rate);

// Inserts a payment with the next SIRA of the whole table (1 when empty),
// committed. Returns the key. Throws DbError.
int insertPayment(const QSqlDatabase& db, const QVariantMap& values);

// Columns whose change recomputes TUTAR.
bool recomputesAmount(const QString& column);
// TUTAR from the price and the rate: the price itself when the currency is
// exactly "TL", otherwise price × rate (an empty price or rate counts as 0).
double paymentAmount(const QString& currency, const QVariant& price, const QVariant& rate);

// The largest MAKBUZNO of the whole ODEME table (club income included) plus
// one, 1 when there is none. Throws DbError.
int nextReceiptNumber(const QSqlDatabase& db);

struct PaymentTypeRow {
    int sira = 0;
    QString code;         // TURAD, stored in ODEME.ODEMETURU
    QString description;  // ACIKLAMA
    QVariant price;       // FIYATI
};
// TURTANIM in SIRA order.
QList<PaymentTypeRow> paymentTypes(const QSqlDatabase& db);
// The row of `code` (lowest SIRA when several have it).
std::optional<PaymentTypeRow> findPaymentType(const QSqlDatabase& db, const QString& code);

// One cell edit of the payment grid, stored with what follows from it in one
// transaction: a payment type sets ODEMETURU and, when the type exists,
// FIYATI and TUTAR to its price; a price, rate, VAT or discount recomputes
// TUTAR by paymentAmount(); a currency alone changes nothing else. Returns a
// refusal (a text too long for its column, a column the grid does not edit).
// Throws DbError.
std::optional<QString> editPayment(const QSqlDatabase& db, int key, const QString& column, const QVariant& value);

// The store step shared by the payment and debt grids: writes `column` of the
// row `key` of `table` (ODEME or BORC) and applies the amount rules above, in
// one transaction. `column` must be one the caller has checked. Throws DbError.
void storeFeeCell(const QSqlDatabase& db, const QString& table, int key, const QString& column, const QVariant& value);

// " WHEN 1 THEN CAST(? AS VARCHAR(20)) …" for a CASE over a month number,
// with the twelve Turkish month names appended to `binds`.
QString monthNameCases(QVariantList& binds);

// Deletes the payment, committed. Throws DbError.
void deletePayment(const QSqlDatabase& db, int key);

// The statement of the payment grid with its binds: the member's payments in
// ODEMETARIHI order with the month name "AY" and the type description
// "ODEMEADI" (empty when the type has no TURTANIM row).
struct PaymentListQuery {
    QString sql;
    QVariantList binds;
};
PaymentListQuery paymentListQuery(int member);

// The fee of one movement-log row: ISLEM.UCRET of SIRAKOD = `sirakod` (0 when
// empty), nothing when the row does not exist. Throws DbError.
std::optional<double> passageFee(const QSqlDatabase& db, int sirakod);
inline const QString kPassagePaidText = QStringLiteral("Ödeme Yapıldı");
// Stores the amount and ISLEM.ODEME = "Ödeme Yapıldı", committed. False when
// the row does not exist. Throws DbError.
bool recordPassagePayment(const QSqlDatabase& db, int sirakod, double amount);

}  // namespace veltran::fees
