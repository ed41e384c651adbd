/*
 * Replaces statement lines and status rows inside transactions that are restarted after a
 * conflict. The public functions check the date and pass their work to inTransaction; the helpers
 * named InOpenTransaction expect that transaction to be open, which lets a rebuild and a balance
 * pass share one commit. A rebuild keeps a fixed order: create the writer, delete, read the
 * sources, accrue and write member by member, finish, commit. The rebuild with interest takes the
 * same steps over a direct client-library transaction, so it uses retryingConflicts without
 * inTransaction.
 */
#include "fees/statement.h"

#include <QRandomGenerator>
#include <QThread>
#include <stdexcept>

#include "data/dberror.h"
#include "data/sql.h"
#include "fees/accrual.h"
#include "fees/bulkwriter.h"
#include "fees/calendar.h"
#include "fees/direct.h"
#include "fees/writer.h"

namespace veltran::fees {

namespace {

// Total number of runs, the first included: 20 runs have at most 19 waits between them.
constexpr int kAttempts = 20;

// Runs `work` and starts again after a conflict.
template <typename Work>
auto retryingConflicts(Work work) {
    // `work` may run several times, so it must build its state afresh and change nothing outside
    // the database that a second run would repeat.
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError& error) {
            // Errors other than conflicts leave at once. A conflict in run 20 is rethrown too, so
            // the caller sees the engine's own error.
            if (!isConcurrencyConflict(error) || attempt >= kAttempts) throw;
            // Waits 5 to 49 ms, as the upper bound is exclusive. The random length keeps two
            // colliding rebuilds from retrying in step.
            QThread::msleep(QRandomGenerator::global()->bounded(5u, 50u));
        }
    }
}

// Runs `work` in a transaction of its own and commits; starts again after a conflict.
template <typename Work>
auto inTransaction(const QSqlDatabase& db, Work work) {
    // The transaction object lives inside the lambda, so each attempt has its own, and an
    // exception from `work` skips the commit. The result is held in a variable until after the
    // commit, so `work` must return a value.
    return retryingConflicts([&] {
        Transaction tx(db);
        auto result = work();
        tx.commit();
        return result;
    });
}

// Fails like QSqlDatabase::transaction() when the connection is already
// inside a transaction: the bulk rebuild commits on its own.
void requireNoOpenTransaction(const QSqlDatabase& db) {
    Transaction probe(db);
    probe.rollback();
}

void requireDate(const QDate& accrualDate) {
    if (!accrualDate.isValid())
        throw std::invalid_argument("Tahakkuk tarihi geçersiz. Tarihi gg.aa.yyyy biçiminde yazınız.");
}

// A member without debts or payments gets the shared empty sources, and so still gets a status
// row. The result may refer into `sources`, which must stay alive and unchanged while it is used.
const MemberSources& sourcesOf(const QHash<int, MemberSources>& sources, int member) {
    static const MemberSources none;
    const auto found = sources.constFind(member);
    return found == sources.cend() ? none : *found;
}

RebuildSummary summaryOf(const StatementWriter& writer) {
    return RebuildSummary{writer.statusRowsWritten(), writer.linesWritten()};
}

RebuildSummary memberInOpenTransaction(const QSqlDatabase& db, int member, const QDate& accrualDate,
                                       const ClubInterest& club) {
    // Creating the writer updates the ANAHTAR rows, so two rebuilds at the same time meet there
    // before either one deletes anything.
    StatementWriter writer(db);
    // The deletion must come before the first write, because the writer then reads the highest
    // keys left. If the member held the last lines, 111 to 120, the new lines start at 111 again.
    writer.deleteMember(member);
    if (club.mode == kMonthlyInterest) {
        const PaymentTypes types = readPaymentTypes(db);
        const QHash<int, MemberSources> sources = readSources(db, member);
        MemberStatement statement = accrueWithoutInterest(member, sourcesOf(sources, member), accrualDate, types);
        writer.write(statement);
    }
    // Does nothing when the club's mode led to no write.
    writer.finish();
    return summaryOf(writer);
}

RebuildSummary activeInOpenTransaction(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club) {
    StatementWriter writer(db);
    writer.deleteAll();
    if (club.mode == kMonthlyInterest) {
        const PaymentTypes types = readPaymentTypes(db);
        const std::vector<MemberRow> members = readMembers(db, MemberScope::Active);
        // Reads the sources of all members in two queries instead of two per member. Rows of
        // inactive members are loaded as well but never looked up.
        const QHash<int, MemberSources> sources = readSources(db);
        for (const MemberRow& member : members) {
            MemberStatement statement =
                accrueWithoutInterest(member.sira, sourcesOf(sources, member.sira), accrualDate, types);
            writer.write(statement);
        }
    }
    writer.finish();
    return summaryOf(writer);
}

// Writing this row holds it until the transaction ends. StatementWriter's constructor updates the
// same row, so balance passes and clearing cannot interleave with those rebuilds.
void lockStatements(const QSqlDatabase& db) {
    exec(db, QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI) VALUES ('TAHAKKUK') MATCHING (TABLOADI)"));
}

// Runs after a rebuild in the same transaction and sees its uncommitted lines. A debt of 100, a
// payment of 40 and interest of 5, in that order, give KALAN 100, 60 and 65; NULL amounts count as
// 0.
void runningBalanceInOpenTransaction(const QSqlDatabase& db, int member) {
    lockStatements(db);
    // One pass in the engine: the lines are ordered with the column's Turkish
    // collation and each KALAN is updated through the cursor. Lines that tie
    // on all three columns keep their SIRAKOD order.
    exec(db,
         QStringLiteral("EXECUTE BLOCK (M INTEGER = ?) AS "
                        "DECLARE R DOUBLE PRECISION = 0; "
                        "DECLARE B DOUBLE PRECISION; DECLARE O DOUBLE PRECISION; DECLARE F DOUBLE PRECISION; "
                        "BEGIN "
                        "FOR SELECT BORC, ODENEN, FAIZ FROM TAHAKKUK WHERE KARTID = :M "
                        "ORDER BY ISLEMTARIHI ASC NULLS FIRST, ODEMETURU ASC NULLS FIRST, "
                        "ODENEN ASC NULLS FIRST, SIRAKOD "
                        "INTO :B, :O, :F AS CURSOR C DO BEGIN "
                        "R = R + COALESCE(B, 0) - COALESCE(O, 0) + COALESCE(F, 0); "
                        "UPDATE TAHAKKUK SET KALAN = :R WHERE CURRENT OF C; "
                        "END "
                        "END"),
         {member});
}

}  // namespace

double interestRate(const ClubInterest& club) { return roundHalfToEven(club.rate); }

RebuildSummary rebuildMember(const QSqlDatabase& db, int member, const QDate& accrualDate, const ClubInterest& club) {
    requireDate(accrualDate);
    return inTransaction(db, [&] { return memberInOpenTransaction(db, member, accrualDate, club); });
}

RebuildSummary rebuildActiveMembers(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club) {
    requireDate(accrualDate);
    return inTransaction(db, [&] { return activeInOpenTransaction(db, accrualDate, club); });
}

RebuildSummary rebuildAllWithInterest(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club,
                                      const QString& operatorName) {
    requireDate(accrualDate);
    requireNoOpenTransaction(db);
    // A whole club's statement: hundreds of thousands of rows, written through
    // the client library directly in one transaction of its own.
    return retryingConflicts([&] {
        // Transaction and writer are made anew for each attempt, so the summary holds no counts
        // from a failed one. Deleting, reading and writing share `tx`, so the reads belong to the
        // same transaction as the new rows.
        direct::Transaction tx(db);
        BulkStatementWriter writer(db, tx);
        writer.deleteAll();
        // Daily mode is accepted here as well, while the rebuilds without interest write lines for
        // monthly mode only.
        if (club.mode == kMonthlyInterest || club.mode == kDailyInterest) {
            const PaymentTypes types = readPaymentTypes(tx);
            const std::vector<MemberRow> members = readMembers(tx, MemberScope::All);
            const QHash<int, MemberSources> sources = readSources(tx);
            InterestTerms terms;
            terms.mode = club.mode;
            terms.graceDays = club.graceDays;
            // An empty name becomes a null QVariant of string type, which keeps "no operator"
            // distinct from an empty text.
            terms.operatorName =
                operatorName.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(operatorName);
            const double rate = interestRate(club);
            // Holds one DatedSum per member, created by operator[] at the first access. It is
            // local to the attempt, so nothing is carried over into a restart.
            QHash<int, DatedSum> interest;
            for (const MemberRow& member : members) {
                // `terms` is shared by the whole loop, so the rate is set for each member;
                // otherwise a marked member's 0 would stay in force for those after him.
                terms.rate = member.ozelKodu2.toString() == kNoInterestMark ? 0.0 : rate;
                MemberStatement statement = accrueWithInterest(member.sira, sourcesOf(sources, member.sira),
                                                               accrualDate, types, terms, interest[member.sira]);
                writer.write(statement);
            }
        }
        writer.finish();
        tx.commit();
        return RebuildSummary{writer.statusRowsWritten(), writer.linesWritten()};
    });
}

void runningBalance(const QSqlDatabase& db, int member) {
    inTransaction(db, [&] {
        runningBalanceInOpenTransaction(db, member);
        // inTransaction needs a value to return, so the 0 has no meaning.
        return 0;
    });
}

RebuildSummary rebuildMemberWithBalance(const QSqlDatabase& db, int member, const QDate& accrualDate,
                                        const ClubInterest& club) {
    requireDate(accrualDate);
    return inTransaction(db, [&] {
        // The lines must exist before their balances can be computed. The common commit keeps
        // other connections from seeing new lines without the running total.
        const RebuildSummary summary = memberInOpenTransaction(db, member, accrualDate, club);
        runningBalanceInOpenTransaction(db, member);
        return summary;
    });
}

RebuildSummary rebuildActiveWithBalance(const QSqlDatabase& db, const QDate& accrualDate, const ClubInterest& club,
                                        int currentMember) {
    requireDate(accrualDate);
    return inTransaction(db, [&] {
        const RebuildSummary summary = activeInOpenTransaction(db, accrualDate, club);
        // Rewrites KALAN for `currentMember` only; the other members keep the value their accrual
        // gave. If that member is not active there are no lines, and the pass changes nothing.
        runningBalanceInOpenTransaction(db, currentMember);
        return summary;
    });
}

void clearStatements(const QSqlDatabase& db) {
    inTransaction(db, [&] {
        // Taken before the delete, so a conflict with a rebuild shows up on this one row first.
        lockStatements(db);
        exec(db, QStringLiteral("DELETE FROM TAHAKKUK"));
        return 0;
    });
}

std::optional<MemberBalance> memberBalance(const QSqlDatabase& db, int member) {
    QSqlQuery query = exec(db, QStringLiteral("SELECT FIRST 1 TOPLAM, VADETARIHI FROM DURUM WHERE KARTID = ? "
                                              "ORDER BY SIRA"),
                           {member});
    if (!query.next()) return std::nullopt;
    MemberBalance balance;
    // A NULL total reads as 0, but the result is still present, so a caller can tell it from a
    // member without a status row.
    balance.total = query.value(0).isNull() ? 0.0 : query.value(0).toDouble();
    balance.dueDate = query.value(1).isNull() ? QDate() : query.value(1).toDate();
    return balance;
}

}  // namespace veltran::fees
