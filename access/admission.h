// Admission of one terminal record: the direction of the movement-log row
// (ISLEMTIPI) and its verdict (ACIKLAMA), plus the member's three rights
// figures for the member panel.
//
// The decision is a series of checks, each of which may overwrite the
// verdict; the two terminal families run them in different orders, so the
// order decides which message wins:
//   ZK:       weekday, once-a-day, rights, end date, start date, default, exit-only
//   SMACKBIO: weekday, end date, start date, once-a-day, default,
//             rights (only for a member still approved), debt, exit-only
//
// `decideAdmission` is pure: it works on values the reader functions below
// load from the database. Nothing here writes a row.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "data/clock.h"

namespace veltran::access {

enum class TerminalFamily { Zk, SmackBio };

inline const QString kDirectionIn = QStringLiteral("Giriş");
inline const QString kDirectionOut = QStringLiteral("Çıkış");
inline const QString kDirectionBoth = QStringLiteral("Giriş / Çıkış");

inline const QString kVerdictApproved = QStringLiteral("Giriş Onaylandı Teşekkürler");
inline const QString kVerdictOncePerDay = QStringLiteral("Giriş Reddedildi Günde Bir Defa Geçiş Hakkı Var");
inline const QString kVerdictRightsUsed = QStringLiteral("Giriş Reddedildi Üyelik Hakkı Bitmiştir");
inline const QString kVerdictExpired = QStringLiteral("Giriş Reddedildi Üyelik Bitiş Tarihi Geçmiştir");
inline const QString kVerdictNotStarted = QStringLiteral("Giriş Reddedildi Üyelik Baş.Tarihi Başlamamıştır");
inline const QString kVerdictDebt = QStringLiteral("Giriş Reddedildi Üyenin Borcu Bulunmaktadır");
inline const QString kVerdictExitApproved = QStringLiteral("Çıkış Onaylandı Teşekkürler");

// The weekday refusal, Monday = 1 … Sunday = 7 (QDate::dayOfWeek).
QString weekdayRefusal(int dayOfWeek);

// All fourteen verdict texts (the value list of the monitor's "Durum" column).
const std::array<QString, 14>& verdictTexts();

// True for the two approving verdicts.
bool isApproval(const QString& verdict);

// The member's KART values the checks read. Flags are the texts "True"/"False".
struct AdmissionMember {
    int key = 0;                       // SIRA
    QString unlimited;                 // SINIRSIZ
    std::array<QString, 7> dayAllowed; // PAZARTESI … PAZAR
    std::array<QString, 7> dayStart;   // PAZARTESI1 … PAZAR1, "hh:nn:ss"
    std::array<QString, 7> dayEnd;     // PAZARTESI2 … PAZAR2
    QString rights;                    // FAX: entry days granted; empty or not a whole number = no limit
    QDate from;                        // KAYIT_TARIHI, invalid when empty
    QDate to;                          // IPTALTARIHI, invalid when empty
};

// What the terminal reported.
struct AdmissionRecord {
    QDateTime at;    // the record's date and time
    int inOut = 0;   // ZK only: 0 = in, anything else = out
};

// KOOPERATIF switches, each on when the column holds "True".
struct ClubSwitches {
    bool refuseDebtors = false;     // TEL1 "Borcu Olana Turnikeyi Açma" (SMACKBIO only)
    bool oncePerDay = false;        // TEL2 "Bir üye günde yanlızca 1 defa girebilsin"
    bool creditOncePerDay = false;  // TEL3 "Bir Günde Kontör 1 Defa Düş": the count is per day either way
};

// Counts and amounts read from the member's rows.
struct AdmissionHistory {
    int approvedEntriesToday = 0;  // approved "Giriş" rows dated today
    int usedDays = 0;              // distinct days with an approved entry from..to; 0 when a date is missing
    std::optional<double> balance; // DURUM.TOPLAM; empty = no DURUM row = no debt
    QDate latestDebt;              // latest BORC.ISLEMTAR; invalid = no BORC row (counts as in the past)
};

struct AdmissionInput {
    TerminalFamily family = TerminalFamily::Zk;
    AdmissionMember member;
    AdmissionRecord record;
    QString terminalDirection;  // BAGLANTI.DURUMU: "Giriş", "Çıkış" or "Giriş / Çıkış"
    QDate today;
    ClubSwitches club;
    AdmissionHistory history;
};

struct Admission {
    QString direction;              // "Giriş" or "Çıkış"
    QString verdict;                // one of verdictTexts()
    std::optional<int> total;       // FAX as a whole number; empty = no limit
    int used = 0;                   // used entry days
    std::optional<int> remaining;   // total - used (may be negative); empty without a total
    bool approved() const { return isApproval(verdict); }
};

// The decision itself; reads nothing.
Admission decideAdmission(const AdmissionInput& input);

// FAX as a whole number of days; empty when empty or not a whole number.
std::optional<int> rightsTotal(const QString& rights);

// --- Readers (bound parameters; throw DbError) ---

// The member's KART row; empty when there is none.
std::optional<AdmissionMember> readAdmissionMember(const QSqlDatabase& db, int memberKey);

// The KART columns of an AdmissionMember, in the order admissionMemberAt reads
// them, for a statement that reads them together with other columns.
QStringList admissionMemberColumns();
// The member from the current row of `query`, whose columns from `first` on
// are admissionMemberColumns().
AdmissionMember admissionMemberAt(const QSqlQuery& query, int first, int memberKey);

// TEL1/TEL2/TEL3 of the club's KOOPERATIF row (BLGLKODU = companyKey, the
// first club when it is empty); all off when there is no row.
ClubSwitches readClubSwitches(const QSqlDatabase& db, const QString& companyKey);

// The parts of AdmissionHistory to read; a part left out keeps its default.
struct HistoryParts {
    bool approvedToday = true;  // approvedEntriesToday
    bool usedDays = true;       // usedDays
    bool debt = true;           // balance and latestDebt
};

// The parts the verdict of `family` depends on for this member and club:
// today's approved entries only with once-a-day on, the used days only for a
// member with a whole number of entry days (FAX), the balance and the latest
// debt only for the SMACKBIO debt check with TEL1 on. A decision on a history
// read with these parts gives the same direction and verdict as on the whole
// history; only the rights figures for the member panel may then be missing.
HistoryParts verdictHistoryParts(TerminalFamily family, const AdmissionMember& member, const ClubSwitches& club);

// The member's counts of the movement log, balance and latest debt date
// (the parts asked for).
AdmissionHistory readAdmissionHistory(const QSqlDatabase& db, const AdmissionMember& member, const QDate& today,
                                      const HistoryParts& parts = {});

// Reads everything for the member and decides, with "today" from `clock`.
// Empty when the member has no KART row.
std::optional<Admission> admit(const QSqlDatabase& db, TerminalFamily family, int memberKey,
                               const AdmissionRecord& record, const QString& terminalDirection,
                               const QString& companyKey, const Clock& clock);

}  // namespace veltran::access
