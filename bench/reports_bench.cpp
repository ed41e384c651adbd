// "ÜYELERİN LİSTESİ" of 5,000 members, from the query to the PDF file, on an
// embedded database. Target: under 3 seconds.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/database.h"
#include "data/location.h"
#include "data/schema/ddl.h"
#include "data/sql.h"
#include "reports/export.h"
#include "reports/memberlists.h"

namespace {

// Fills KART inside one transaction, committed after the last row; a failing insert throws before
// the commit. The values cycle with i at different lengths: i = 100 gives number 1100, surname
// Şahinoğlu3 (100 % 97), group Fitness (100 % 4 = 0) and registration on 11 April 2025.
void addMembers(const QSqlDatabase& db, int count) {
    veltran::Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO KART (SIRA, CARIKODU, NOT1, ADI, SOYADI, ISLEM, DURUS, GRUBU, OZEL_KODU3, RAHDETAY, "
                   "KAYIT_TARIHI, IPTALTARIHI, EVCEP, E_MAIL) VALUES (?, ?, ?, ?, ?, 'NORMAL', 'Aktif', ?, ?, ?, ?, ?, ?, ?)");
    const QStringList groups = {"Fitness", "Pilates", "Yüzme", "Tenis"};
    for (int i = 1; i <= count; ++i) {
        // Values are bound by position, so these calls must keep the order of the twelve
        // placeholders; ISLEM and DURUS are literals in the statement and take none.
        insert.addBindValue(i);
        insert.addBindValue(1000 + i);
        insert.addBindValue(QString::number(1000 + i));
        insert.addBindValue(QStringLiteral("Üye%1").arg(i));
        insert.addBindValue(QStringLiteral("Şahinoğlu%1").arg(i % 97));
        insert.addBindValue(groups.at(i % groups.size()));
        insert.addBindValue(QStringLiteral("Aylık"));
        insert.addBindValue(QStringLiteral("Sabah Grubu"));
        insert.addBindValue(QDate(2025, 1, 1).addDays(i % 365));
        insert.addBindValue(QDate(2026, 1, 1).addDays(i % 365));
        insert.addBindValue(QStringLiteral("0532 %1").arg(1000000 + i));
        insert.addBindValue(QStringLiteral("uye%1@ornek.com.tr").arg(i));
        if (!insert.exec()) throw veltran::toDbError(insert.lastError());
    }
    transaction.commit();
}

// Database, members and layout store are set up once, outside the timed loop; each iteration then
// runs the report job and writes the PDF under the same file name.
void memberListToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    veltran::DatabaseLocation location;
    location.path = dir.filePath("bench.gdb");
    const veltran::Credentials credentials{"SYSDBA", "masterkey"};
    veltran::schema::createDatabase(location, credentials);
    veltran::Database db;
    db.open(location, credentials);
    veltran::exec(db.main(), "INSERT INTO KOOPERATIF (BLGLKODU, UNVANI) VALUES (1, 'Çınar Spor Kulübü')");
    addMembers(db.main(), static_cast<int>(state.range(0)));

    const veltran::reports::LayoutStore store(dir.filePath("veri"));
    veltran::reports::ReportContext context;
    context.db = db.main();
    // The context holds only a pointer, so the store must outlive it.
    context.store = &store;
    context.printedAt = QDateTime::currentDateTime();
    const veltran::reports::ReportJob job = veltran::reports::memberListJob(veltran::reports::kMemberListMode, {});
    qsizetype pages = 0;
    for (auto _ : state) {
        const veltran::reports::RenderedReport report = veltran::reports::runReport(job, context);
        veltran::reports::exportPdf(report, dir.filePath("liste.pdf"));
        pages = report.pageCount();
    }
    // Pages of the last report rendered. The item rate below counts members: 3 iterations of 5,000
    // make 15,000.
    state.counters["sayfa"] = static_cast<double>(pages);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(memberListToPdf)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints need a GUI application (fonts); the benchmark runs without a display.
int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which picks its platform plugin when constructed; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    veltran::prepareEmbeddedEngine();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
