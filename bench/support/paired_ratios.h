#pragma once

// A case timed beside its baseline in the same loop (A, B, A, B …): a busy machine slows both sides
// of a pair alike, so the median of the per-pair ratios holds where two separate runs would not.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace corvane::bench {

/// CPU time of the calling thread, in milliseconds.
inline double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

/// CPU time of the whole process (worker threads included), in milliseconds.
inline double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The wall-clock milliseconds `work` takes.
template <typename Work>
double timedMs(Work&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

class PairedRatios {
public:
    void add(double caseMs, double baselineMs) {
        _case.push_back(caseMs);
        _baseline.push_back(baselineMs);
        if (baselineMs > 0.0) {
            _ratios.push_back(caseMs / baselineMs);
        }
    }

    bool empty() const { return _case.empty(); }
    std::size_t size() const { return _case.size(); }

    /// `<name>_ms` and `<baseline>_ms` (medians of each side), and `x_<baseline>_median`, `_min`
    /// and `_max` of the per-pair ratios.
    void report(benchmark::State& state, const std::string& name, const std::string& baseline) const {
        state.counters[name + "_ms"] = median(_case);
        state.counters[baseline + "_ms"] = median(_baseline);
        state.counters["x_" + baseline + "_median"] = median(_ratios);
        state.counters["x_" + baseline + "_min"] =
            _ratios.empty() ? 0.0 : *std::min_element(_ratios.begin(), _ratios.end());
        state.counters["x_" + baseline + "_max"] =
            _ratios.empty() ? 0.0 : *std::max_element(_ratios.begin(), _ratios.end());
    }

    static double median(std::vector<double> values) {
        if (values.empty()) {
            return 0.0;
        }
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        return values[values.size() / 2];
    }

private:
    std::vector<double> _case;
    std::vector<double> _baseline;
    std::vector<double> _ratios;
};

}  // namespace corvane::bench
