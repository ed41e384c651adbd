/*
 * Reads the club's interest settings, the payment types, the members and their debts and payments
 * into plain in-memory values. The collect templates work on an executed row source of either
 * kind, so the QSqlDatabase and direct::Transaction overloads share one SQL text and one set of
 * column positions. Debts and payments end up in a hash by KARTID, filled by two separate passes;
 * a member with neither has no entry there, so a lookup must cope with a miss.
 */
#include "fees/sources.h"

#include <QSqlQuery>

#include "data/sql.h"
#include "fees/direct.h"

namespace veltran::fees {

namespace {

// A NULL date becomes an invalid QDate, so the row itself is kept and later code can test
// isValid().
QDate dateOf(const QVariant& value) { return value.isNull() ? QDate() : value.toDate(); }

// Rows without a member (KARTID null) belong to no statement.
template <typename Rows>
bool memberOf(const Rows& query, int& member) {
    // `member` is written only on success; after false it still holds the previous row's value and
    // must not be used.
    const QVariant value = query.value(0);
    if (value.isNull()) return false;
    member = value.toInt();
    return true;
}

}  // namespace

std::optional<ClubInterest> readClubInterest(const QSqlDatabase& db, const QString& companyKey) {
    // A key made up of blanks counts as empty. Otherwise the trimmed key is bound as a double, not
    // as text.
    QSqlQuery query =
        companyKey.trimmed().isEmpty()
            ? exec(db, QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF "
                                      "ORDER BY BLGLKODU"))
            : exec(db, QStringLiteral("SELECT FIRST 1 FAIZTIPI, FAIZORANI, OPSIYONGUN FROM KOOPERATIF "
                                      "WHERE BLGLKODU = ?"),
                   {companyKey.trimmed().toDouble()});
    if (!query.next()) return std::nullopt;
    ClubInterest club;
    club.mode = query.value(0).toString();
    // A NULL rate or NULL grace period counts as 0, so a half-filled club row still gives usable
    // settings.
    club.rate = query.value(1).isNull() ? 0.0 : query.value(1).toDouble();
    club.graceDays = query.value(2).isNull() ? 0 : query.value(2).toInt();
    return club;
}

namespace {

// The SIRA order decides which row wins when several share a key, see collectPaymentTypes.
const QString kPaymentTypesSql = QStringLiteral("SELECT TURAD, ACIKLAMA, RENGI FROM TURTANIM "
                                                "WHERE TURAD IS NOT NULL ORDER BY SIRA");
// SIRA breaks ties between equal CARIKODU values, so repeated rebuilds go through the members, and
// number their lines, in the same order.
const QString kActiveMembersSql = QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART WHERE DURUS = 'Aktif' "
                                                 "ORDER BY CARIKODU, SIRA");
const QString kAllMembersSql = QStringLiteral("SELECT SIRA, OZEL_KODU2 FROM KART ORDER BY SIRA");
// No ORDER BY: the rows come in storage order, the order in which the engine sums them.
const QString kDebtsSql = QStringLiteral("SELECT KARTID, SIRA, TUTAR, ISLEMTAR, VADETAR, ISLEMTUR, ODEMETURU, "
                                         "PARABIRIMI, KULLANICI FROM BORC");
// The column positions are read by index in collectPayments, so the two change together. The text
// ends after the table name because readSources may append a WHERE clause; the same holds for the
// debts.
const QString kPaymentsSql = QStringLiteral("SELECT KARTID, SIRA, TUTAR, ODEMETARIHI, VADETAR, DEKONTNO, MAKBUZNO, "
                                            "ODEMETURU, PARABIRIMI, KULLANICI FROM ODEME");

// The readers below take a QSqlQuery or a direct::Statement, both already executed.
template <typename Rows>
PaymentTypes collectPaymentTypes(Rows& query) {
    PaymentTypes types;
    while (query.next()) {
        const QString key = paymentTypeKey(query.value(0));
        // The first row of a key wins: if the rows with SIRA 1 and SIRA 4 give the same key, the
        // one with SIRA 1 stays.
        if (!types.contains(key)) types.insert(key, PaymentType{query.value(1), query.value(2)});
    }
    return types;
}

template <typename Rows>
std::vector<MemberRow> collectMembers(Rows& query) {
    std::vector<MemberRow> members;
    while (query.next()) members.push_back(MemberRow{query.value(0).toInt(), query.value(1)});
    return members;
}

// Appends each debt to its member's list in the order the rows arrive. The hash entry is created
// by operator[] at the member's first row, so `sources` may be empty or already partly filled.
template <typename Rows>
void collectDebts(Rows& debts, QHash<int, MemberSources>& sources) {
    int kartid = 0;
    while (debts.next()) {
        if (!memberOf(debts, kartid)) continue;
        sources[kartid].debts.push_back(DebtSource{debts.value(1), debts.value(2), dateOf(debts.value(3)),
                                                   debts.value(4), debts.value(5), debts.value(6), debts.value(7),
                                                   debts.value(8)});
    }
}

// Works like collectDebts on the same hash, so a member who has payments but no debts also gets an
// entry.
template <typename Rows>
void collectPayments(Rows& payments, QHash<int, MemberSources>& sources) {
    int kartid = 0;
    while (payments.next()) {
        if (!memberOf(payments, kartid)) continue;
        sources[kartid].payments.push_back(PaymentSource{
            payments.value(1), payments.value(2), dateOf(payments.value(3)), dateOf(payments.value(4)),
            payments.value(5), payments.value(6), payments.value(7), payments.value(8), payments.value(9)});
    }
}

}  // namespace

PaymentTypes readPaymentTypes(const QSqlDatabase& db) {
    QSqlQuery query = exec(db, kPaymentTypesSql);
    return collectPaymentTypes(query);
}

PaymentTypes readPaymentTypes(direct::Transaction& tx) {
    // A direct statement has to be executed before it is handed to a collect function, which only
    // steps through the rows; exec() does both for the QSqlQuery overload.
    direct::Statement query(tx, kPaymentTypesSql);
    query.execute();
    return collectPaymentTypes(query);
}

std::vector<MemberRow> readMembers(const QSqlDatabase& db, MemberScope scope) {
    QSqlQuery query = exec(db, scope == MemberScope::Active ? kActiveMembersSql : kAllMembersSql);
    return collectMembers(query);
}

std::vector<MemberRow> readMembers(direct::Transaction& tx, MemberScope scope) {
    direct::Statement query(tx, scope == MemberScope::Active ? kActiveMembersSql : kAllMembersSql);
    query.execute();
    return collectMembers(query);
}

bool memberExists(const QSqlDatabase& db, int member) {
    // COUNT(*) yields a row even when nothing matches, so an unknown member reads as 0.
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM KART WHERE SIRA = ?"), {member}).toInt() > 0;
}

QHash<int, MemberSources> readSources(const QSqlDatabase& db, std::optional<int> member) {
    QHash<int, MemberSources> sources;
    // Without a member both the clause and the bind list stay empty, which keeps the number of
    // placeholders and binds equal. One list serves both queries because KARTID is their only
    // parameter.
    const QString where = member ? QStringLiteral(" WHERE KARTID = ?") : QString();
    const QVariantList binds = member ? QVariantList{*member} : QVariantList{};
    QSqlQuery debts = exec(db, kDebtsSql + where, binds);
    collectDebts(debts, sources);
    QSqlQuery payments = exec(db, kPaymentsSql + where, binds);
    collectPayments(payments, sources);
    return sources;
}

QHash<int, MemberSources> readSources(direct::Transaction& tx) {
    QHash<int, MemberSources> sources;
    {
        // The inner scope ends the debts statement before the payments statement is created, so
        // the two are not open on the transaction together.
        direct::Statement debts(tx, kDebtsSql);
        debts.execute();
        collectDebts(debts, sources);
    }
    direct::Statement payments(tx, kPaymentsSql);
    payments.execute();
    collectPayments(payments, sources);
    return sources;
}

}  // namespace veltran::fees
