/*
 * Runs the registered benchmarks after preparing the embedded engine and creating a Qt application
 * without a GUI.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "data/location.h"

int main(int argc, char** argv) {
    veltran::prepareEmbeddedEngine();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
