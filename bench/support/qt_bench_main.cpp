#include <benchmark/benchmark.h>

#ifdef CORVANE_BENCH_GUI
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

// The application outlives every benchmark and is gone before the process's statics are destroyed.
int main(int argc, char** argv) {
#ifdef CORVANE_BENCH_GUI
    // Screens are drawn offscreen by the software renderer, as in the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
#endif
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
