// Allocating a key, inserting one row and committing, on an embedded database.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "data/database.h"
#include "data/keys.h"
#include "data/schema/ddl.h"

namespace {

// Each call builds its own database in a temporary folder, and only the loop is timed. The folder
// is declared before the database object, so it is destroyed after it.
void insertWithNewKeyEmbedded(benchmark::State& state) {
    QTemporaryDir dir;
    veltran::DatabaseLocation location;
    location.path = dir.filePath("bench.gdb");
    const veltran::Credentials credentials{"SYSDBA", "masterkey"};
    veltran::schema::createDatabase(location, credentials);
    veltran::Database db;
    db.open(location, credentials);
    // Counts up across the loop, so the rows get distinct names: Üyelik 1, Üyelik 2 and so on.
    int i = 0;
    for (auto _ : state) {
        veltran::insertWithNewKey(db.main(), "KURAGRUPTANIM", "SIRA",
                                  {{"KURAAD", QStringLiteral("Üyelik %1").arg(++i)}});
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(insertWithNewKeyEmbedded)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
