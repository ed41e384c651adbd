// The turnstile passes against the embedded database: 1,000 terminal records
// over 8 terminals, each turned into a committed passage row with its
// journal entry, backup line and gate signals, as the program does it.
//
//   bench-build2/bench/veltran_turnstile_bench                           (every case)
//   … --benchmark_filter=Steady     arrivals while the timer runs
//   … --benchmark_filter=Waiting    1,000 records waiting at once
//   … --benchmark_repetitions=3     the disk's speed varies from run to run
//   TURNSTILE_BENCH_TRACE=1 …       prints when each pass started and how long it took
// (Release build: cmake -S . -B ../bench-build2 -DCMAKE_BUILD_TYPE=Release.)
//
// Arrival models:
// - Steady/<family>/<rate>/<history>/<indexes>: records arrive one after
//   another, evenly spaced at <rate> records per second in total, round robin
//   over the 8 terminals (terminal 1, 2, … 8, 1, …), while the real poll
//   scheduler (PollScheduler, its 1-second QTimer) runs the pass on the event
//   loop. A record that arrives after its terminal was read in a pass waits
//   for the next tick, as at a real turnstile.
// - Waiting/<family>/<history>/<indexes>: 1,000 records (125 per terminal)
//   are on the terminals when the first pass starts; the passes run back to
//   back until every record is stored. This is the capacity of the pass.
// <family> 1 = ZK (signals before the row is stored), 2 = SMACKBIO (door after).
// <history> = passage rows already in the movement log (a year of a club).
// <indexes> 1 = indexes on KART.NOT1 and ISLEM.ILGILIKISIKOD, which the layout
// does not have: the member lookup and the rights count scan without them.
//
// The terminals are TerminalState objects on the in-process fake network. A
// record is put into its terminal's log when the pass asks the terminal for
// its log and the record's arrival time has come (the pass is the only one
// that looks at the log, so this is the same as arriving in real time). Its
// latency runs from its arrival time to the time stamp of its last gate or
// door signal, stamped by the terminal (TerminalState::signalTimes).
//
// Counters: records_per_s (Steady: records / (last gate signal - first
// arrival), bounded by the arrival rate; Waiting: records / time to the last
// stored row), p50_ms, p99_ms, max_ms (arrival to gate signal), wait_p99_ms
// (arrival until a pass fetched the record) and handling_p99_ms (fetch to gate
// signal), busy_pct (time inside passes / wall time), passes, refused (records
// with a refusal verdict; they get a signal too), ok (1 = every record got
// exactly one row and one signal sequence).
//
// Members: 2,000 KART rows with NOT1 = their number: 60 % "Sınırsız Geçiş"
// (SINIRSIZ "True"), the others with every weekday allowed and a window of
// 00:00:00 to 23:59:59; every fourth with 300 entry days (FAX), every 50th
// expired; DURUM rows for a third of them, BORC rows for a fifth. The club
// has once-a-day (TEL2) and the debt refusal (TEL1) on. Records pick members
// at random (a member may come twice; the once-a-day rule then refuses).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "access/admission.h"
#include "access/polltimer.h"
#include "access/terminal/fakenetwork.h"
#include "access/terminal/terminalstate.h"
#include "access/terminalbank.h"
#include "access/turnstile.h"
#include "data/database.h"
#include "data/dialogs.h"
#include "data/location.h"
#include "data/runstate.h"
#include "data/schema/ddl.h"
#include "data/sql.h"

namespace {

using namespace veltran;
using access::terminal::Family;
using access::terminal::TerminalState;

constexpr int kTerminals = 8;
constexpr int kRecords = 1000;
constexpr int kMembers = 2000;

// Wall-clock "now" that never goes back, with the start of the run as origin.
class BenchClock final : public Clock {
public:
    BenchClock() : origin_(QDateTime::currentDateTime()) { elapsed_.start(); }
    QDateTime now() const override { return origin_.addMSecs(elapsed_.elapsed()); }
    double sinceOrigin(const QDateTime& at) const { return static_cast<double>(origin_.msecsTo(at)); }
    double elapsedMs() const { return static_cast<double>(elapsed_.nsecsElapsed()) / 1e6; }

private:
    QDateTime origin_;
    QElapsedTimer elapsed_;
};

struct Arrival {
    QString user;
    double dueMs = 0;  // since the clock's origin
};

// The fake network with a schedule of arrivals: a terminal's due records are
// put into its log when its log is fetched.
class ArrivalNetwork final : public access::terminal::TerminalNetwork {
public:
    ArrivalNetwork(access::terminal::FakeTerminalNetwork& inner, const BenchClock& clock)
        : inner_(inner), clock_(clock) {}

    void add(const QString& address, int port, TerminalState& state) {
        inner_.add(address, port, state);
        states_[address] = &state;
    }
    void schedule(const QString& address, Arrival arrival) { pending_[address].push_back(std::move(arrival)); }

    std::unique_ptr<access::terminal::TerminalLink> open(const QString& address, int port) override {
        auto link = inner_.open(address, port);
        if (!link) return nullptr;
        return std::make_unique<Link>(*this, address, std::move(link));
    }

private:
    void arrive(const QString& address) {
        std::deque<Arrival>& queue = pending_[address];
        const double now = clock_.elapsedMs();
        TerminalState* state = states_.at(address);
        while (!queue.empty() && queue.front().dueMs <= now) {
            // The record carries its own arrival time, as a terminal stamps it.
            const QDateTime at = clock_.now().addMSecs(static_cast<qint64>(queue.front().dueMs - now));
            state->present(queue.front().user, 0, 1, at);
            queue.pop_front();
            fetched_[address].push_back(now);
        }
    }

public:
    // When each record of the terminal was handed to a pass, in arrival order.
    const std::vector<double>& fetchTimes(const QString& address) { return fetched_[address]; }

private:

    struct Link final : access::terminal::TerminalLink {
        Link(ArrivalNetwork& owner, QString address, std::unique_ptr<access::terminal::TerminalLink> inner)
            : owner_(owner), address_(std::move(address)), inner_(std::move(inner)) {}
        std::optional<access::terminal::Reply> call(const QStringList& request) override {
            if (request.value(0) == QLatin1String("LOG.FETCH")) owner_.arrive(address_);
            return inner_->call(request);
        }
        ArrivalNetwork& owner_;
        QString address_;
        std::unique_ptr<access::terminal::TerminalLink> inner_;
    };

    access::terminal::FakeTerminalNetwork& inner_;
    const BenchClock& clock_;
    std::map<QString, TerminalState*> states_;
    std::map<QString, std::deque<Arrival>> pending_;
    std::map<QString, std::vector<double>> fetched_;
};

struct CountingListener final : access::PassListener {
    int stored = 0;
    int unknown = 0;
    void unknownUser(const QString&) override { ++unknown; }
    void passageStored(int, int) override { ++stored; }
};

struct NoHttp final : HttpClient {
    HttpResponse post(const QUrl&, const QByteArray&, const QByteArray&, int) override { return {}; }
};

struct BenchDialogs final : Dialogs {
    QStringList errors;
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    void error(const QString& text, const QString&) override { errors << text; }
    bool question(const QString&, const QString&) override { return false; }
    std::optional<QString> textInput(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// Times every pass the scheduler runs.
class TimedPasses final : public access::PassRunner {
public:
    TimedPasses(access::PassRunner& inner, const BenchClock& clock) : inner_(inner), clock_(clock) {}
    void runZkPass(const std::optional<access::TerminalEntry>& current) override {
        const double start = clock_.elapsedMs();
        inner_.runZkPass(current);
        busyMs += clock_.elapsedMs() - start;
        ++passes;
        if (qEnvironmentVariableIsSet("TURNSTILE_BENCH_TRACE"))
            std::fprintf(stderr, "pass at %.1f ms took %.1f ms\n", start, clock_.elapsedMs() - start);
    }
    void runSbPass() override {
        const double start = clock_.elapsedMs();
        inner_.runSbPass();
        busyMs += clock_.elapsedMs() - start;
        ++passes;
    }
    double busyMs = 0;
    int passes = 0;

private:
    access::PassRunner& inner_;
    const BenchClock& clock_;
};

void insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values) {
    QStringList columns, marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")), binds);
}

const QStringList kDayColumns = {"PAZARTESI", "SALI", "CARSAMBA", "PERSEMBE", "CUMA", "CUMARTESI", "PAZAR"};
const QStringList kFirstNames = {"ayşe", "mehmet", "zeynep", "can", "elif", "burak", "şule", "oğuz"};
const QStringList kLastNames = {"yılmaz", "kaya", "demir", "çelik", "şahin", "öztürk", "aydın", "arslan"};

// Members, club and history (see the top of the file).
void seedClub(const QSqlDatabase& db, const QDate& today, int history) {
    Transaction tx(db);
    insertRow(db, "KOOPERATIF", {{"BLGLKODU", 1.0},
                                 {"UNVANI", QStringLiteral("Spor Kulübü")},
                                 {"TEL1", QStringLiteral("True")},
                                 {"TEL2", QStringLiteral("True")},
                                 {"TEL3", QStringLiteral("False")},
                                 {"CEP", QStringLiteral("False")},
                                 {"WEBEKLE", QStringLiteral("False")}});
    for (int m = 1; m <= kMembers; ++m) {
        const bool unlimited = m % 10 < 6;
        QVariantMap values{{"SIRA", m},
                           {"NOT1", QString::number(m)},
                           {"ADI", kFirstNames[m % kFirstNames.size()]},
                           {"SOYADI", kLastNames[(m / 8) % kLastNames.size()]},
                           {"SINIRSIZ", unlimited ? QStringLiteral("True") : QStringLiteral("False")},
                           {"SUNIZIT", QStringLiteral("False")},
                           {"KAYIT_TARIHI", today.addDays(-200)},
                           {"IPTALTARIHI", m % 50 == 0 ? today.addDays(-3) : today.addDays(165)},
                           {"GRUBU", QStringLiteral("Fitness")},
                           {"OZEL_KODU3", QStringLiteral("Aylık")},
                           {"RAHDETAY", QStringLiteral("Öğrenci")},
                           {"DURUS", QStringLiteral("Aktif")},
                           {"EVCEP", QStringLiteral("0532%1").arg(m, 7, 10, QLatin1Char('0'))}};
        if (m % 4 == 0) values.insert("FAX", QStringLiteral("300"));
        for (const QString& day : kDayColumns) {
            values.insert(day, QStringLiteral("True"));
            values.insert(day + "1", QStringLiteral("00:00:00"));
            values.insert(day + "2", QStringLiteral("23:59:59"));
        }
        insertRow(db, "KART", values);
        if (m % 3 == 0)
            insertRow(db, "DURUM", {{"SIRA", m}, {"KARTID", m}, {"TOPLAM", m % 2 == 0 ? 150.0 : 0.0}});
        if (m % 5 == 0) insertRow(db, "BORC", {{"SIRA", m}, {"KARTID", m}, {"ISLEMTAR", today.addDays(-10)}});
    }
    for (int slot = 1; slot <= kTerminals; ++slot) {
        insertRow(db, "BAGLANTI", {{"SIRA", slot},
                                   {"CIHAZNO", slot},
                                   {"CIHAZADI", QStringLiteral("Turnike %1").arg(slot)},
                                   {"BAGTIP", QStringLiteral("Ethernet")},
                                   {"IPADRES", QStringLiteral("10.0.0.%1").arg(slot)},
                                   {"IPPORT", QStringLiteral("4370")},
                                   {"MAKINENO", slot},
                                   {"PORTNO", access::kReaderFinger},
                                   {"BAUDRATE", 115200},
                                   {"DURUMU", access::kDirectionBoth},
                                   {"PASSWORD", access::kMarkerZk}});
    }
    // A year of passages, about as a club of this size writes them.
    QSqlQuery row(db);
    row.prepare("INSERT INTO ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, ILGILIKISIKOD, ACIKLAMA, ILGILIKISIAD, "
                "TUR1, PARMAKNO, SAAT, GIDISTARIHI, GELISSAAT, EVRAKTURU, CIHAZID, ODEME) "
                "VALUES (?, ?, ?, 'Üye Hareket', ?, ?, 'GEÇMİŞ ÜYE', 'Turnike 1', ?, ?, ?, ?, 'Geldi', '1', ?)");
    std::mt19937 random(7);
    for (int i = 1; i <= history; ++i) {
        const int member = static_cast<int>(random() % kMembers) + 1;
        const QDate date = today.addDays(-1 - static_cast<int>((static_cast<qint64>(history - i) * 365) / history));
        const QTime time(7 + static_cast<int>(random() % 14), static_cast<int>(random() % 60), 0);
        const QVariantList binds = {i, date, access::kDirectionIn, QString::number(member),
                                    random() % 20 == 0 ? access::kVerdictOncePerDay : access::kVerdictApproved,
                                    QString::number(member), time, date, time, QStringLiteral("Ödeme Yapılmadı")};
        for (int b = 0; b < binds.size(); ++b) row.bindValue(b, binds[b]);
        if (!row.exec()) throw DbError(QStringLiteral("history row"));
    }
    tx.commit();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(std::clamp(p * static_cast<double>(values.size()) - 1.0, 0.0,
                                                      static_cast<double>(values.size() - 1)));
    return values[index];
}

// The signal sequences of one terminal, one per handled record, in order:
// ZK: "voice v" then its gate signals; SMACKBIO: "door n 2" or
// "door n 2", "door n 1", "door n 2". The time of each sequence's last signal.
std::vector<QDateTime> gateTimes(const TerminalState& terminal, Family family, int* refused) {
    const QStringList& names = terminal.receivedSignals();
    const std::vector<QDateTime>& times = terminal.signalTimes();
    std::vector<QDateTime> result;
    for (qsizetype i = 0; i < names.size();) {
        qsizetype end = i + 1;
        if (family == Family::Zk) {
            if (names[i] == QLatin1String("voice 2")) ++*refused;
            while (end < names.size() && !names[end].startsWith(QLatin1String("voice"))) ++end;
        } else if (end < names.size() && names[end].endsWith(QLatin1String(" 1"))) {
            end += 2;
        } else {
            ++*refused;
        }
        end = std::min(end, names.size());
        result.push_back(times[static_cast<size_t>(end - 1)]);
        i = end;
    }
    return result;
}

struct Outcome {
    std::vector<double> latencies;
    std::vector<double> waits;     // arrival to the fetch of its pass
    std::vector<double> handling;  // fetch to the gate signal
    double firstArrival = 0, lastSignal = 0;
    int refused = 0;
    bool ok = true;
};

class TurnstileRun {
public:
    TurnstileRun(Family family, int history, bool lookupIndexes) : family_(family), history_(history) {
        if (!dir_.isValid()) throw DbError(QStringLiteral("temporary folder"));
        location_.path = dir_.filePath("MAVIKO.GDB");
        const Credentials credentials{"SYSDBA", "masterkey"};
        schema::createDatabase(location_, credentials);
        database_.open(location_, credentials);
        seedClub(database_.main(), clock_.today(), history);
        if (lookupIndexes) {
            // Not in the layout: what indexes on the two looked-up columns would give.
            exec(database_.main(), "CREATE INDEX BENCH_KART_NOT1 ON KART (NOT1)");
            exec(database_.main(), "CREATE INDEX BENCH_ISLEM_KISI ON ISLEM (ILGILIKISIKOD)");
        }
        if (family == Family::Smackbio)
            exec(database_.main(), "UPDATE BAGLANTI SET PASSWORD = ?, IPPORT = '5005'", {access::kMarkerSmackBio});
        state_.companyKey = "1";
        for (int slot = 1; slot <= kTerminals; ++slot) {
            const QString address = QStringLiteral("10.0.0.%1").arg(slot);
            const int port = family == Family::Zk ? 4370 : 5005;
            auto& terminal = terminals_[slot];
            terminal = std::make_unique<TerminalState>(family, QStringLiteral("Turnike %1").arg(slot), slot);
            terminal->setSignalClock(&clock_);
            network_.add(address, port, *terminal);
            const bool connected = family == Family::Zk ? bank_.zk(slot).zkConnectNetwork(address, port)
                                                        : bank_.sb(1).sbConnectNetwork(slot, address, port, 0);
            if (!connected) throw DbError(QStringLiteral("terminal %1 not connected").arg(slot));
        }
        access::TurnstileOptions options;
        options.warn = [this](const QString& text) { warnings_ << text; };
        passes_ = std::make_unique<access::TurnstilePasses>(database_, bank_, state_, listener_, clock_, http_,
                                                            dir_.path(), options);
        timed_ = std::make_unique<TimedPasses>(*passes_, clock_);
        scheduler_ = std::make_unique<access::PollScheduler>(database_, state_, *timed_, dialogs_);
        const std::vector<access::TerminalEntry> entries = access::readTerminalEntries(database_.main());
        scheduler_->setCurrentRow(entries.back());
        state_.terminalFamily = family == Family::Zk ? 1 : 2;
    }

    // Record i arrives `spacingMs` after record i - 1, at terminal i % 8 + 1.
    void schedule(double spacingMs) {
        std::mt19937 random(11);
        const double start = clock_.elapsedMs();
        for (int i = 0; i < kRecords; ++i) {
            const int slot = i % kTerminals + 1;
            const Arrival arrival{QString::number(static_cast<int>(random() % kMembers) + 1), start + i * spacingMs};
            network_.schedule(QStringLiteral("10.0.0.%1").arg(slot), arrival);
            due_[slot].push_back(arrival.dueMs);
        }
    }

    bool done() const { return listener_.stored + listener_.unknown >= kRecords; }

    // The scheduler with its timer until every record is handled.
    void runTimer() {
        QEventLoop loop;
        QObject::connect(scheduler_.get(), &access::PollScheduler::passFinished, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);  // a run that hangs ends here
        scheduler_->start();
        loop.exec();
        scheduler_->stop();
    }

    // Ticks back to back until every record is handled.
    void runBackToBack() {
        for (int i = 0; i < 1000 && !done(); ++i) scheduler_->tick();
    }

    Outcome outcome() {
        Outcome result;
        result.firstArrival = 1e300;
        for (const auto& [slot, due] : due_) {
            const std::vector<QDateTime> gates = gateTimes(*terminals_.at(slot), family_, &result.refused);
            const std::vector<double>& fetched = network_.fetchTimes(QStringLiteral("10.0.0.%1").arg(slot));
            if (gates.size() != due.size() || fetched.size() != due.size()) result.ok = false;
            for (size_t i = 0; i < std::min({gates.size(), due.size(), fetched.size()}); ++i) {
                const double signal = clock_.sinceOrigin(gates[i]);
                result.latencies.push_back(signal - due[i]);
                result.waits.push_back(fetched[i] - due[i]);
                result.handling.push_back(signal - fetched[i]);
                result.firstArrival = std::min(result.firstArrival, due[i]);
                result.lastSignal = std::max(result.lastSignal, signal);
            }
        }
        const int rows = scalar(database_.main(), "SELECT COUNT(*) FROM ISLEM WHERE SIRAKOD > ?", {history_}).toInt();
        if (rows != kRecords || listener_.stored != kRecords || !dialogs_.errors.isEmpty()) result.ok = false;
        for (const QString& error : dialogs_.errors) std::fprintf(stderr, "error: %s\n", qUtf8Printable(error));
        for (const QString& warning : warnings_) std::fprintf(stderr, "warning: %s\n", qUtf8Printable(warning));
        return result;
    }

    const BenchClock& clock() const { return clock_; }
    const TimedPasses& timed() const { return *timed_; }

private:
    Family family_;
    int history_;
    QTemporaryDir dir_;
    DatabaseLocation location_;
    Database database_;
    BenchClock clock_;
    access::terminal::FakeTerminalNetwork fake_{clock_};
    ArrivalNetwork network_{fake_, clock_};
    access::TerminalBank bank_{network_};
    RunState state_;
    CountingListener listener_;
    NoHttp http_;
    BenchDialogs dialogs_;
    QStringList warnings_;
    std::map<int, std::unique_ptr<TerminalState>> terminals_;
    std::map<int, std::vector<double>> due_;
    std::unique_ptr<access::TurnstilePasses> passes_;
    std::unique_ptr<TimedPasses> timed_;
    std::unique_ptr<access::PollScheduler> scheduler_;
};

void report(benchmark::State& state, TurnstileRun& run, const Outcome& outcome, double records_per_s,
            double wallMs) {
    state.counters["records_per_s"] = records_per_s;
    state.counters["p50_ms"] = percentile(outcome.latencies, 0.50);
    state.counters["p99_ms"] = percentile(outcome.latencies, 0.99);
    state.counters["max_ms"] = percentile(outcome.latencies, 1.0);
    state.counters["wait_p99_ms"] = percentile(outcome.waits, 0.99);
    state.counters["handling_p99_ms"] = percentile(outcome.handling, 0.99);
    state.counters["busy_pct"] = 100.0 * run.timed().busyMs / std::max(wallMs, 1.0);
    state.counters["passes"] = run.timed().passes;
    state.counters["refused"] = outcome.refused;
    state.counters["ok"] = outcome.ok ? 1 : 0;
    if (!outcome.ok) state.SkipWithError("not every record got exactly one row and one signal sequence");
}

Family familyArg(int value) { return value == 2 ? Family::Smackbio : Family::Zk; }

void Steady(benchmark::State& state) {
    for (auto _ : state) {
        TurnstileRun run(familyArg(static_cast<int>(state.range(0))), static_cast<int>(state.range(2)),
                         state.range(3) != 0);
        const double rate = static_cast<double>(state.range(1));
        const double start = run.clock().elapsedMs();
        run.schedule(1000.0 / rate);
        run.runTimer();
        const double wall = run.clock().elapsedMs() - start;
        state.SetIterationTime(wall / 1000.0);
        const Outcome outcome = run.outcome();
        const double span = std::max(outcome.lastSignal - outcome.firstArrival, 1.0);
        report(state, run, outcome, 1000.0 * kRecords / span, wall);
    }
}

void Waiting(benchmark::State& state) {
    for (auto _ : state) {
        TurnstileRun run(familyArg(static_cast<int>(state.range(0))), static_cast<int>(state.range(1)),
                         state.range(2) != 0);
        const double start = run.clock().elapsedMs();
        run.schedule(0);
        run.runBackToBack();
        const double wall = run.clock().elapsedMs() - start;
        state.SetIterationTime(wall / 1000.0);
        const Outcome outcome = run.outcome();
        report(state, run, outcome, 1000.0 * kRecords / wall, wall);
    }
}

}  // namespace

BENCHMARK(Steady)
    ->ArgNames({"family", "rate", "history", "indexes"})
    ->Args({1, 100, 0, 0})
    ->Args({1, 120, 0, 0})
    ->Args({2, 120, 0, 0})
    ->Args({1, 100, 50000, 0})
    ->Args({1, 100, 50000, 1})
    ->Args({1, 120, 50000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(Waiting)
    ->ArgNames({"family", "history", "indexes"})
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({1, 50000, 0})
    ->Args({2, 50000, 0})
    ->Args({1, 50000, 1})
    ->Args({2, 50000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
