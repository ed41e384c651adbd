// The statement rebuild of a whole club with monthly interest: the new method
// (fees::rebuildAllWithInterest, sums from the member's rows read once)
// against the per-line-query method of statement_reference.cpp, on the same
// embedded database. The bench checks that both write identical TAHAKKUK and
// DURUM rows and fails otherwise.
//
//   build/bench/veltran_bench --benchmark_filter='StatementRebuild/'        (500 and 5,000 members)
//   build/bench/veltran_bench --benchmark_filter='StatementRebuild/500$'    (a quick run)
//   build/bench/veltran_bench --benchmark_filter=StatementRebuildShippedLayout
//
// StatementRebuild gives the per-line method an index on TAHAKKUK for its
// sums (the layout's TAHAKKUK_KARTID, or one of the bench's own on a layout
// without it); StatementRebuildShippedLayout runs it on the layout as it is
// (on the current layout the two are the same).
// Counters: new_s and reference_s (seconds of one rebuild), ratio
// (reference / new), lines (statement lines written), identical (1 = the
// rows match). Both timed rebuilds replace a full statement, as a nightly
// run does.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/statement_reference.h"
#include "data/database.h"
#include "data/schema/ddl.h"
#include "data/sql.h"
#include "fees/readback.h"
#include "fees/statement.h"

namespace {

using namespace veltran;

constexpr int kMonths = 24;
const QDate kAccrual(2025, 6, 30);
const fees::ClubInterest kClub{fees::kMonthlyInterest, 5, 5};
const QString kOperator = QStringLiteral("Gece Tahakkuku");

// A club of `members` members with 24 monthly debts and 24 payments each,
// entered month by month; every tenth member's first debt was entered last.
void fillClub(const QSqlDatabase& db, int members) {
    Transaction tx(db);
    exec(db, "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI, FAIZTIPI, FAIZORANI, OPSIYONGUN) VALUES (1, 'Kulüp', ?, ?, ?)",
         {kClub.mode, kClub.rate, kClub.graceDays});
    exec(db, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (1, '1', 'Aidat', 'clYellow')");
    exec(db, "INSERT INTO TURTANIM (SIRA, TURAD, ACIKLAMA, RENGI) VALUES (2, '25', 'Gecikme Faizi', 'clRed')");
    QSqlQuery member(db);
    member.prepare("INSERT INTO KART (SIRA, CARIKODU, ADI, DURUS, OZEL_KODU2) VALUES (?, ?, ?, ?, ?)");
    for (int m = 1; m <= members; ++m) {
        member.bindValue(0, m);
        member.bindValue(1, 1000 + m);
        member.bindValue(2, QStringLiteral("Üye %1").arg(m));
        member.bindValue(3, m % 9 == 0 ? QStringLiteral("Pasif") : QStringLiteral("Aktif"));
        member.bindValue(4, m % 40 == 0 ? QVariant(fees::kNoInterestMark) : QVariant(QMetaType(QMetaType::QString)));
        if (!member.exec()) throw DbError("KART");
    }
    QSqlQuery debt(db);
    debt.prepare("INSERT INTO BORC (SIRA, KARTID, TUTAR, ISLEMTAR, VADETAR, ISLEMTUR, ODEMETURU, PARABIRIMI, KULLANICI) "
                 "VALUES (?, ?, ?, ?, ?, 'Nakit', '1', 'TL', 'Ayşe Kaya')");
    QSqlQuery payment(db);
    payment.prepare("INSERT INTO ODEME (SIRA, KARTID, TUTAR, ODEMETARIHI, VADETAR, DEKONTNO, MAKBUZNO, ODEMETURU, "
                    "PARABIRIMI, KULLANICI) VALUES (?, ?, ?, ?, ?, 'Nakit', ?, '1', 'TL', 'Mehmet Şahin')");
    int debtKey = 0;
    int paymentKey = 0;
    const auto addDebt = [&](int m, int k) {
        const QDate date = QDate(2023, 1, 1 + m % 27).addMonths(k);
        debt.bindValue(0, ++debtKey);
        debt.bindValue(1, m);
        debt.bindValue(2, 150.0 + (m % 13) * 2.35 + (k % 3) * 0.1);
        debt.bindValue(3, date);
        debt.bindValue(4, date.addDays(10));
        if (!debt.exec()) throw DbError("BORC");
    };
    for (int k = 0; k < kMonths; ++k) {
        for (int m = 1; m <= members; ++m) {
            if (!(k == 0 && m % 10 == 0)) addDebt(m, k);
            const QDate paid = QDate(2023, 1, 15).addMonths(k).addDays(m % 5);
            payment.bindValue(0, ++paymentKey);
            payment.bindValue(1, m);
            payment.bindValue(2, 140.0 + (m % 11) * 1.7);
            payment.bindValue(3, paid);
            payment.bindValue(4, paid);
            payment.bindValue(5, paymentKey);
            if (!payment.exec()) throw DbError("ODEME");
        }
    }
    for (int m = 10; m <= members; m += 10) addDebt(m, 0);
    tx.commit();
    // Index statistics as a restored club database has them; without them the
    // engine also walks the date-only index of ODEME for every per-line sum.
    for (const char* index : {"BORC_TARIH", "ODEME_TARIH", "ODEME_ODEMETARIHI"})
        exec(db, QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(index)));
}

std::vector<QString> snapshot(const QSqlDatabase& db) {
    std::vector<QString> rows;
    for (const auto& line : fees::readStatementLines(db)) rows.push_back(fees::describe(line));
    for (const auto& row : fees::readStatusRows(db)) rows.push_back(fees::describe(row));
    return rows;
}

double seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Both rebuilds of a club of `state.range(0)` members, compared. With
// `indexed`, the per-line method gets the index on TAHAKKUK it needs.
void compareRebuilds(benchmark::State& state, bool indexed) {
    const int members = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    DatabaseLocation location;
    location.path = dir.filePath("bench.gdb");
    const Credentials credentials{"SYSDBA", "masterkey"};
    schema::createDatabase(location, credentials);
    Database database;
    database.open(location, credentials);
    const QSqlDatabase db = database.main();
    fillClub(db, members);
    // A first statement, so that each timed rebuild replaces a full one.
    fees::rebuildAllWithInterest(db, kAccrual, kClub, kOperator);

    // The per-line sums over the statement need an index led by KARTID;
    // without one each of them reads the whole table. The current layout has
    // one (TAHAKKUK_KARTID): a second one would only slow the inserts down.
    const bool layoutIndexed =
        scalar(db, "SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                   "WHERE I.RDB$RELATION_NAME = 'TAHAKKUK' AND S.RDB$FIELD_NAME = 'KARTID' AND S.RDB$FIELD_POSITION = 0")
            .toInt() > 0;
    const bool addIndex = indexed && !layoutIndexed;

    for (auto _ : state) {
        if (addIndex) exec(db, "CREATE INDEX BENCH_TAHAKKUK_KARTID ON TAHAKKUK (KARTID, ISLEMTARIHI)");
        const double reference =
            seconds([&] { bench::rebuildAllMonthlyPerLineQueries(db, kAccrual, kClub, kOperator); });
        const std::vector<QString> referenceRows = snapshot(db);
        if (addIndex) exec(db, "DROP INDEX BENCH_TAHAKKUK_KARTID");

        fees::RebuildSummary summary;
        const double fresh = seconds([&] { summary = fees::rebuildAllWithInterest(db, kAccrual, kClub, kOperator); });
        const std::vector<QString> rows = snapshot(db);

        const bool identical = rows == referenceRows;
        if (!identical) {
            for (std::size_t i = 0; i < std::min(rows.size(), referenceRows.size()); ++i) {
                if (rows[i] == referenceRows[i]) continue;
                std::fprintf(stderr, "first difference at row %zu:\n  new       %s\n  reference %s\n", i,
                             qPrintable(rows[i]), qPrintable(referenceRows[i]));
                break;
            }
            std::fprintf(stderr, "rows: new %zu, reference %zu\n", rows.size(), referenceRows.size());
            state.SkipWithError("the two methods wrote different rows");
        }
        state.SetIterationTime(fresh);
        state.counters["new_s"] = fresh;
        state.counters["reference_s"] = reference;
        state.counters["ratio"] = reference / fresh;
        state.counters["lines"] = summary.lines;
        state.counters["identical"] = identical ? 1 : 0;
    }
}

// The per-line method with an index on TAHAKKUK (KARTID, ISLEMTARIHI) for its sums.
void StatementRebuild(benchmark::State& state) { compareRebuilds(state, true); }

// The per-line method on the layout as shipped: without an index on TAHAKKUK
// every sum over it reads the whole table, so its time grows with the square
// of the club's size.
void StatementRebuildShippedLayout(benchmark::State& state) { compareRebuilds(state, false); }

}  // namespace

BENCHMARK(StatementRebuild)->Arg(500)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
// 250 members take minutes already; 5,000 would take the better part of a day.
BENCHMARK(StatementRebuildShippedLayout)->Arg(125)->Arg(250)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
