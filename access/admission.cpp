/*
 * Turns one terminal record into a movement direction and a verdict text. admit loads the member
 * row, the club switches and the history, packs them into an AdmissionInput and passes that to
 * decideAdmission, which runs no SQL. There a Checks object carries a single verdict through a
 * sequence that depends on the terminal family; a failing check overwrites what earlier ones
 * wrote, so a later refusal hides an earlier one. The member row has to be read before the
 * history, whose queries use its key, rights and dates.
 */
#include "access/admission.h"

#include <QSqlQuery>
#include <QTime>

#include "access/passplan.h"
#include "data/sql.h"
#include "fees/statement.h"
#include "members/memberrights.h"

namespace veltran::access {

namespace {

// Compared exactly, case included, so "true", "1" or an empty column all count as off.
const QString kTrue = QStringLiteral("True");

const std::array<QString, 7>& weekdayNames() {
    static const std::array<QString, 7> names = {
        QStringLiteral("Pazartesi"), QStringLiteral("Salı"),      QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
        QStringLiteral("Pazar")};
    return names;
}

// A window end as stored by the member screen ("hh:nn:ss"); shorter forms
// are accepted too. Invalid when empty or unreadable.
QTime windowTime(const QString& text) {
    const QString trimmed = text.trimmed();
    // The whole text must match a format, so "08:30" fails both patterns with seconds and is read
    // by "hh:mm".
    for (const char* format : {"hh:mm:ss", "h:mm:ss", "hh:mm", "h:mm"}) {
        const QTime time = QTime::fromString(trimmed, QString::fromLatin1(format));
        if (time.isValid()) return time;
    }
    // weekday() refuses on an invalid end, so an empty or unreadable window closes the day instead
    // of leaving it open.
    return {};
}

QString direction(const AdmissionInput& input) {
    // The record's own flag counts only for ZK and only on a two-way terminal: inOut 1 gives
    // "Çıkış" there, but "Giriş" on a terminal set to "Giriş". A SMACKBIO record on a two-way
    // terminal is logged as "Giriş".
    QString result = input.family == TerminalFamily::Zk && input.record.inOut != 0 ? kDirectionOut : kDirectionIn;
    if (input.terminalDirection == kDirectionIn) result = kDirectionIn;
    if (input.terminalDirection == kDirectionOut) result = kDirectionOut;
    return result;
}

// Keeps a reference to the input, which must outlive it. An empty verdict means that nothing has
// been decided yet; fallback() relies on that.
class Checks {
public:
    explicit Checks(const AdmissionInput& input) : in_(input), total_(rightsTotal(input.member.rights)) {}

    QString verdict;

    // Weekday flag and time window of the record's weekday. The record's time
    // counts with seconds 00, both window ends included.
    void weekday() {
        const AdmissionMember& m = in_.member;
        // Skips only the weekday rule and leaves the verdict empty; the date, rights, once-a-day
        // and debt checks still apply to an unlimited member.
        if (m.unlimited == kTrue) return;
        const int dow = in_.record.at.date().dayOfWeek();
        // QDate gives 0 for an invalid date. The guard keeps the array index within 0 to 6 and
        // refuses with the Monday text.
        if (dow < 1 || dow > 7) {
            verdict = weekdayRefusal(1);
            return;
        }
        const auto day = static_cast<size_t>(dow - 1);
        if (m.dayAllowed[day] != kTrue) {
            verdict = weekdayRefusal(dow);
            return;
        }
        // With an end of 22:00:00, a record at 22:00:45 becomes 22:00:00 and still passes.
        const QTime at(in_.record.at.time().hour(), in_.record.at.time().minute(), 0);
        const QTime start = windowTime(m.dayStart[day]);
        const QTime end = windowTime(m.dayEnd[day]);
        const bool inside = start.isValid() && end.isValid() && start <= at && at <= end;
        // This writes an approval as well as a refusal, so it must run before the other checks or
        // it would wipe out their refusals.
        verdict = inside ? kVerdictApproved : weekdayRefusal(dow);
    }

    void oncePerDay() {
        if (in_.club.oncePerDay && in_.history.approvedEntriesToday > 0) verdict = kVerdictOncePerDay;
    }

    void rights() {
        // A remainder of zero passes: 10 granted and 10 used gives 0, while 11 used gives -1 and
        // refuses.
        if (total_ && *total_ - in_.history.usedDays < 0) verdict = kVerdictRightsUsed;
    }

    void endDate() {
        // Measured against the clock's today, not the record's date. The end date itself is still
        // admitted, and an invalid date sets no limit.
        if (in_.member.to.isValid() && in_.today > in_.member.to) verdict = kVerdictExpired;
    }

    void startDate() {
        if (in_.member.from.isValid() && in_.today < in_.member.from) verdict = kVerdictNotStarted;
    }

    void fallback() {
        if (verdict.isEmpty()) verdict = kVerdictApproved;
    }

    // A missing BORC row counts as a latest debt date in the past.
    void debt() {
        if (!in_.club.refuseDebtors || !in_.history.balance) return;
        // The comparison is strict: with the latest debt dated today or later, a positive balance
        // does not refuse yet.
        const bool dueBeforeToday = !in_.history.latestDebt.isValid() || in_.today > in_.history.latestDebt;
        if (dueBeforeToday && *in_.history.balance > 0) verdict = kVerdictDebt;
    }

    void exitOnly() {
        // Replaces any refusal, so it has to stay last. It looks at the terminal's setting, not at
        // the computed direction: an outgoing ZK record on a two-way terminal keeps its earlier
        // verdict.
        if (in_.terminalDirection == kDirectionOut) verdict = kVerdictExitApproved;
    }

    std::optional<int> total() const { return total_; }

private:
    const AdmissionInput& in_;
    std::optional<int> total_;
};

}  // namespace

QString weekdayRefusal(int dayOfWeek) {
    const int day = dayOfWeek < 1 || dayOfWeek > 7 ? 1 : dayOfWeek;
    return QStringLiteral("Giriş Reddedildi %1 Günü Geçiş Hakkı Yok").arg(weekdayNames()[static_cast<size_t>(day - 1)]);
}

// Built once, on the first call, from the same constants and function the checks use. A new
// verdict must be added here too, with the array size raised.
const std::array<QString, 14>& verdictTexts() {
    static const std::array<QString, 14> texts = {
        kVerdictApproved,   weekdayRefusal(1),  weekdayRefusal(2),    weekdayRefusal(3),   weekdayRefusal(4),
        weekdayRefusal(5),  weekdayRefusal(6),  weekdayRefusal(7),    kVerdictOncePerDay,  kVerdictRightsUsed,
        kVerdictExpired,    kVerdictNotStarted, kVerdictDebt,         kVerdictExitApproved};
    return texts;
}

bool isApproval(const QString& verdict) { return verdict == kVerdictApproved || verdict == kVerdictExitApproved; }

std::optional<int> rightsTotal(const QString& rights) {
    // Without a total, rights() never refuses and remaining stays empty.
    if (rights.trimmed().isEmpty()) return std::nullopt;
    return members::rightsDays(rights, nullptr);
}

Admission decideAdmission(const AdmissionInput& input) {
    Checks checks(input);
    // The order shows when two rules fail: a member who is expired and has already entered today
    // gets the expiry text on ZK, but the once-a-day text on SMACKBIO.
    if (input.family == TerminalFamily::Zk) {
        checks.weekday();
        checks.oncePerDay();
        checks.rights();
        checks.endDate();
        checks.startDate();
        checks.fallback();
        checks.exitOnly();
    } else {
        checks.weekday();
        checks.endDate();
        checks.startDate();
        checks.oncePerDay();
        checks.fallback();
        // fallback() must come first: an unlimited member's verdict would otherwise still be empty
        // here and the rights check would be skipped. The condition also keeps a used-up total
        // from hiding an earlier refusal.
        if (checks.verdict == kVerdictApproved) checks.rights();
        checks.debt();
        checks.exitOnly();
    }
    Admission result;
    result.direction = direction(input);
    result.verdict = checks.verdict;
    result.total = checks.total();
    result.used = input.history.usedDays;
    if (result.total) result.remaining = *result.total - result.used;
    return result;
}

QStringList admissionMemberColumns() {
    QStringList columns = {QStringLiteral("SINIRSIZ"), QStringLiteral("FAX"), QStringLiteral("KAYIT_TARIHI"),
                           QStringLiteral("IPTALTARIHI")};
    // The order is a contract with admissionMemberAt, which expects flag, start and end for seven
    // days, Monday first, after the four fixed columns.
    for (const PassDay& day : passDays()) columns << day.flagColumn << day.startColumn << day.endColumn;
    return columns;
}

AdmissionMember admissionMemberAt(const QSqlQuery& query, int first, int memberKey) {
    AdmissionMember member;
    member.key = memberKey;
    member.unlimited = query.value(first).toString();
    member.rights = query.value(first + 1).toString();
    member.from = query.value(first + 2).toDate();
    member.to = query.value(first + 3).toDate();
    for (size_t day = 0; day < 7; ++day) {
        // Four fixed columns, then three for each day: with first = 0, Wednesday (day 2) has its
        // flag at 10, start at 11 and end at 12.
        const int base = first + 4 + 3 * static_cast<int>(day);
        member.dayAllowed[day] = query.value(base).toString();
        member.dayStart[day] = query.value(base + 1).toString();
        member.dayEnd[day] = query.value(base + 2).toString();
    }
    return member;
}

std::optional<AdmissionMember> readAdmissionMember(const QSqlDatabase& db, int memberKey) {
    QSqlQuery query = exec(
        db, QStringLiteral("SELECT %1 FROM KART WHERE SIRA = ?").arg(admissionMemberColumns().join(QStringLiteral(", "))),
        {memberKey});
    if (!query.next()) return std::nullopt;
    return admissionMemberAt(query, 0, memberKey);
}

ClubSwitches readClubSwitches(const QSqlDatabase& db, const QString& companyKey) {
    // The key is bound as a number; text that is not numeric converts to 0 and is looked up as
    // that.
    QSqlQuery query =
        companyKey.trimmed().isEmpty()
            ? exec(db, QStringLiteral("SELECT FIRST 1 TEL1, TEL2, TEL3 FROM KOOPERATIF ORDER BY BLGLKODU"))
            : exec(db, QStringLiteral("SELECT FIRST 1 TEL1, TEL2, TEL3 FROM KOOPERATIF WHERE BLGLKODU = ?"),
                   {companyKey.trimmed().toDouble()});
    ClubSwitches club;
    if (!query.next()) return club;
    club.refuseDebtors = query.value(0).toString() == kTrue;
    club.oncePerDay = query.value(1).toString() == kTrue;
    club.creditOncePerDay = query.value(2).toString() == kTrue;
    return club;
}

// Each flag mirrors the guard of one check: oncePerDay(), rights() and debt(). Changing a guard
// there means changing it here, or the check would run on default values.
HistoryParts verdictHistoryParts(TerminalFamily family, const AdmissionMember& member, const ClubSwitches& club) {
    HistoryParts parts;
    parts.approvedToday = club.oncePerDay;
    parts.usedDays = rightsTotal(member.rights).has_value();
    parts.debt = family == TerminalFamily::SmackBio && club.refuseDebtors;
    return parts;
}

AdmissionHistory readAdmissionHistory(const QSqlDatabase& db, const AdmissionMember& member, const QDate& today,
                                      const HistoryParts& parts) {
    AdmissionHistory history;
    // ILGILIKISIKOD is a text column holding the member's key.
    if (parts.approvedToday) {
        // Matches the stored verdict text exactly, so refusals and exits are not counted.
        // Rewording kVerdictApproved would stop rows already logged from counting.
        history.approvedEntriesToday =
            scalar(db,
                   QStringLiteral("SELECT COUNT(*) FROM ISLEM WHERE ILGILIKISIKOD = ? AND ISLEMTIPI = ? "
                                  "AND ACIKLAMA = ? AND TARIH = ?"),
                   {QString::number(member.key), kDirectionIn, kVerdictApproved, today})
                .toInt();
    }
    // With a date missing the count stays 0, so the rights check passes for a total of 0 or more.
    if (parts.usedDays && member.from.isValid() && member.to.isValid())
        history.usedDays = members::usedEntryDays(db, member.key, member.from, member.to);
    if (parts.debt) {
        if (const std::optional<fees::MemberBalance> balance = fees::memberBalance(db, member.key))
            history.balance = balance->total;
        // MAX over no rows yields NULL, which turns into the invalid date that debt() treats as
        // past.
        history.latestDebt =
            scalar(db, QStringLiteral("SELECT MAX(ISLEMTAR) FROM BORC WHERE KARTID = ?"), {member.key}).toDate();
    }
    return history;
}

std::optional<Admission> admit(const QSqlDatabase& db, TerminalFamily family, int memberKey,
                               const AdmissionRecord& record, const QString& terminalDirection,
                               const QString& companyKey, const Clock& clock) {
    std::optional<AdmissionMember> member = readAdmissionMember(db, memberKey);
    if (!member) return std::nullopt;
    AdmissionInput input;
    input.family = family;
    input.member = *member;
    input.record = record;
    input.terminalDirection = terminalDirection;
    // Taken once, so the entry count and the date checks use the same day even around midnight.
    input.today = clock.today();
    input.club = readClubSwitches(db, companyKey);
    // Reads all parts, even those the verdict does not need, so that the rights figures in the
    // result are filled.
    input.history = readAdmissionHistory(db, input.member, input.today);
    return decideAdmission(input);
}

}  // namespace veltran::access
