// Member debts (BORC rows with KARTID = the member), without windows: the
// values of a new debt, the grid's edits, deletion, the grid statement and
// spreading a periodic fee over instalments. Member debts and the club's
// own expenses (KARTID = 0) share one SIRA numbering, so a new debt takes
// the largest SIRA of every owner plus one.
//
// Every function commits its own work, as the payment functions do.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "fees/distribution.h"
#include "fees/payment.h"

namespace veltran::fees {

inline const QString kDebtSavedMessage = QStringLiteral("Borç Bilgileri Kayıt Edildi");
inline const QString kDebtDirection = QStringLiteral("Borç");
// Days from the date of a new debt to its due date.
constexpr int kDebtDueDays = 15;

// The values of a new debt of `member` on `today`: ISLEMTAR = today, VADETAR
// = today + 15 days, ISLEMTUR "Nakit", PARABIRIMI "TL", TUR "Borç", ORAN =
// `rate`.
QVariantMap newDebtValues(int member, const QDate& today, double rate);

// Inserts a debt with the next SIRA of the whole table (all owners, 1 when
// empty), committed. Returns the key. Throws DbError.
int insertDebt(const QSqlDatabase& db, const QVariantMap& values);

// One cell edit of the debt grid with what follows from it, in one
// transaction (the rules of editPayment()). Returns a refusal. Throws DbError.
std::optional<QString> editDebt(const QSqlDatabase& db, int key, const QString& column, const QVariant& value);

// Deletes the debt, committed. Throws DbError.
void deleteDebt(const QSqlDatabase& db, int key);

// The member's debts in ISLEMTAR order with the month name "AY" and the type
// description "ODEMEADI" (empty when the type has no TURTANIM row).
PaymentListQuery debtListQuery(int member);

// Adds `values.count` debts of `member` from the first date on, each
// committed on its own: ISLEMTAR = VADETAR = the running date, FIYATI =
// TUTAR = the amount, ISLEMTUR = the method, ACIKLAMA, PARABIRIMI, TUR
// "Borç", ODEMETURU, ORAN = `rate`. A running date that is not a calendar
// date stops it; the debts added before stay. An empty first date adds
// nothing and says so. Throws DbError.
DistributionOutcome distributeDebts(const QSqlDatabase& db, int member, const DistributionValues& values, double rate);

}  // namespace veltran::fees
