// The statement rebuild: TAHAKKUK (statement lines) and DURUM (member
// status) derived from BORC (debts) and ODEME (payments).
//
// Every operation runs in one transaction of its own: it deletes the rows it
// replaces, writes the new ones and commits, so a failure halfway leaves the
// previous statement in place. A rebuild that meets a concurrent one (lock or
// update conflict) starts again on fresh data a few times before it gives up
// with the engine's error.
//
// Invalid input (an invalid accrual date) throws std::invalid_argument with a
// Turkish message before anything is deleted; database errors throw DbError.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "fees/sources.h"

namespace veltran::fees {

struct RebuildSummary {
    int members = 0;   // status rows written
    int lines = 0;     // statement lines written
};

// Rebuild one member, without interest: the member's lines and status row are
// replaced (other members keep theirs). Lines are written only when the club's
// FAIZTIPI is "Aylık"; otherwise the member is left without rows.
RebuildSummary rebuildMember(const QSqlDatabase& db, int member, const QDate& accrualDate, const ClubInterest& club);

// Rebuild active members (KART.DURUS "Aktif"), without interest: all lines
// and status rows are replaced; only active members get new ones, and only
// when FAIZTIPI is "Aylık".
RebuildSummary rebuildActiveMembers(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club);

// Rebuild every KART row with late interest (monthly or daily by FAIZTIPI,
// rate FAIZORANI rounded half to even, OPSIYONGUN grace days): all lines and
// status rows are replaced. `operatorName` goes into KULLANICI of monthly
// interest lines. A FAIZTIPI other than "Aylık" and "Günlük" leaves both
// tables empty.
RebuildSummary rebuildAllWithInterest(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club,
                                      const QString& operatorName);

// Running-balance pass: rewrites KALAN of the member's lines in the order
// ISLEMTARIHI, ODEMETURU, ODENEN (empty values first) with the running total
// of BORC − ODENEN + FAIZ.
void runningBalance(const QSqlDatabase& db, int member);

// "Tek Tahakkuk Yap": rebuildMember and then runningBalance, in one transaction.
RebuildSummary rebuildMemberWithBalance(const QSqlDatabase& db, int member, const QDate& accrualDate,
                                        const ClubInterest& club);

// "Toplu Tahakkuk Yap": rebuildActiveMembers and then the running-balance pass
// of `currentMember`, in one transaction.
RebuildSummary rebuildActiveWithBalance(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club,
                                        int currentMember);

// "Temizle": deletes the statement lines of every member; DURUM stays.
void clearStatements(const QSqlDatabase& db);

struct MemberBalance {
    double total = 0;   // DURUM.TOPLAM: positive = the member owes
    QDate dueDate;      // DURUM.VADETARIHI, invalid when empty
};

// The member's DURUM row as the last rebuild left it (the lowest SIRA when
// there are several); empty when there is none, which callers treat as 0.
std::optional<MemberBalance> memberBalance(const QSqlDatabase& db, int member);

// The rate the rebuild with interest uses: FAIZORANI rounded half to even.
double interestRate(const ClubInterest& club);

}  // namespace veltran::fees
