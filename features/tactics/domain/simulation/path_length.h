#pragma once

#include <cmath>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// The arc length in metres up to each point of a canonical path (entry 0 is 0).
inline std::vector<double> cumulativeLengthsM(const std::vector<geometry::Point2>& path, double widthM,
                                              double lengthM) {
    std::vector<double> cumulative(path.size(), 0.0);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double dx = (path[i].x - path[i - 1].x) * widthM;
        const double dy = (path[i].y - path[i - 1].y) * lengthM;
        cumulative[i] = cumulative[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    return cumulative;
}

}  // namespace corvane::tactics
