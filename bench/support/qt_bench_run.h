#pragma once

// The main of a benchmark that holds something the application must outlive (a stand-in process
// and its cluster): the benchmarks run under a QCoreApplication, then `beforeExit` releases what
// they held while the application is still there.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <functional>

namespace corvane::bench {

inline int runUnderApplication(int argc, char** argv, const std::function<void()>& beforeExit) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    beforeExit();
    return 0;
}

}  // namespace corvane::bench
