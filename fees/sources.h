// Reading what the statement rebuild works from: the club's interest
// settings, the payment types and the members' debts and payments, each
// table read once.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "fees/rows.h"

namespace veltran::fees {

namespace direct {
class Transaction;
}

// The interest settings of a club row (KOOPERATIF).
struct ClubInterest {
    QString mode;        // FAIZTIPI: "Aylık" (monthly) or "Günlük" (daily)
    double rate = 0;     // FAIZORANI, percent per month as stored
    int graceDays = 0;   // OPSIYONGUN
};

// The club row with BLGLKODU = `companyKey`, or the first club row (lowest
// BLGLKODU) when the key is empty. Empty when there is no such row.
std::optional<ClubInterest> readClubInterest(const QSqlDatabase& db, const QString& companyKey);

PaymentTypes readPaymentTypes(const QSqlDatabase& db);
PaymentTypes readPaymentTypes(direct::Transaction& tx);

// A KART row the rebuild goes through.
struct MemberRow {
    int sira = 0;
    QVariant ozelKodu2;
};

enum class MemberScope { Active, All };

// Active members (DURUS "Aktif") in CARIKODU order, or every KART row in SIRA order.
std::vector<MemberRow> readMembers(const QSqlDatabase& db, MemberScope scope);
std::vector<MemberRow> readMembers(direct::Transaction& tx, MemberScope scope);

// True when KART has a row with SIRA = `member`.
bool memberExists(const QSqlDatabase& db, int member);

// Debts and payments by KARTID, each in storage order: of one member, or of every member.
QHash<int, MemberSources> readSources(const QSqlDatabase& db, std::optional<int> member = std::nullopt);
// Every member's, inside a direct transaction (the bulk rebuild).
QHash<int, MemberSources> readSources(direct::Transaction& tx);

}  // namespace veltran::fees
