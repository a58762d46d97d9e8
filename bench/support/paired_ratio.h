#pragma once

// A case and its baseline timed in turn (A, B, A, B …) within one benchmark, so a busy machine slows
// both alike; the figure is the median of the per-pair ratios A / B, with their range.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <string>
#include <vector>

namespace corvane::bench {

class PairedRatio {
public:
    /// One pair, in milliseconds.
    void add(double caseMs, double baselineMs) {
        _case.push_back(caseMs);
        _baseline.push_back(baselineMs);
        if (baselineMs > 0) {
            _ratios.push_back(caseMs / baselineMs);
        }
    }

    /// "<caseName>_ms" and "<baselineName>_ms" (medians), and "x_<baselineName>_median/min/max".
    void report(benchmark::State& state, const std::string& caseName, const std::string& baselineName) const {
        state.counters[caseName + "_ms"] = median(_case);
        state.counters[baselineName + "_ms"] = median(_baseline);
        std::vector<double> ratios = _ratios;
        std::sort(ratios.begin(), ratios.end());
        const std::string x = "x_" + baselineName;
        state.counters[x + "_median"] = median(ratios);
        state.counters[x + "_min"] = ratios.empty() ? 0.0 : ratios.front();
        state.counters[x + "_max"] = ratios.empty() ? 0.0 : ratios.back();
    }

    static double median(std::vector<double> values) {
        if (values.empty()) {
            return 0.0;
        }
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
    }

private:
    std::vector<double> _case;
    std::vector<double> _baseline;
    std::vector<double> _ratios;
};

/// The milliseconds `work` takes on the wall clock.
template <typename Work>
double timedMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace corvane::bench
