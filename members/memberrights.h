// The entry-day figures of a member: "Gelinen" (the days the member came in
// its validity period) and the days left of the rights its membership grants.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace veltran::members {

inline const QString kEntry = QStringLiteral("Giriş");
inline const QString kEntryApproved = QStringLiteral("Giriş Onaylandı Teşekkürler");
// OZEL_KODU3 of a monthly membership: it shows no days left.
inline const QString kMonthly = QStringLiteral("Aylık");

struct MemberRightsInput {
    int memberKey = 0;         // KART.SIRA
    QDate from;                // KAYIT_TARIHI
    QDate to;                  // IPTALTARIHI
    QString rights;            // FAX: entry days the membership grants, as digits; empty = no limit
    QString membershipType;    // OZEL_KODU3
};

struct MemberRights {
    std::optional<int> used;       // "Gelinen"; empty when a date is missing
    std::optional<int> remaining;  // rights - used (may be negative); empty when not shown
    QString problem;               // why the remaining figure is not shown (rights not a whole number)
};

// The number of distinct days in from..to (both included) with an approved
// entry of the member in the movement log. Throws DbError.
int usedEntryDays(const QSqlDatabase& db, int memberKey, const QDate& from, const QDate& to);

// Both figures. Nothing is read when a date is missing. Throws DbError.
MemberRights memberRights(const QSqlDatabase& db, const MemberRightsInput& input);

// FAX as a whole number; empty optional with `problem` set when it is not one.
std::optional<int> rightsDays(const QString& rights, QString* problem);

}  // namespace veltran::members
