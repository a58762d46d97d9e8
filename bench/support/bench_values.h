#pragma once

// Small helpers that several benchmarks build their rows and figures with.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace corvane::bench {

/// "<prefix><number>", appended rather than concatenated: GCC 12 warns falsely about
/// `"text" + std::string` at -O3.
inline std::string numbered(const char* prefix, int number) {
    std::string id = prefix;
    id.append(std::to_string(number));
    return id;
}

/// The 95th percentile of repetitions (each one operation), for `ComputeStatistics("p95", …)`.
inline double percentile95(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

}  // namespace corvane::bench
