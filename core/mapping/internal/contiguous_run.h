#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/pitch_point.h"

namespace corvane::mapping::internal {

/// The points of a sampled closed curve rotated to start after their largest gap (the first one on
/// a tie, wrapping from the last point to the first), so that samples kept on both sides of angle 0
/// become one open polyline. Fewer than 3 points, or no gap above 0, are returned unchanged.
inline std::vector<geometry::PitchPoint> rotateToContiguousRun(std::vector<geometry::PitchPoint> points) {
    if (points.size() < 3) {
        return points;
    }
    double largest = 0.0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const geometry::PitchPoint& a = points[i];
        const geometry::PitchPoint& b = points[(i + 1) % points.size()];
        const double gap = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        if (gap > largest) {
            largest = gap;
            start = (i + 1) % points.size();
        }
    }
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(start), points.end());
    return points;
}

}  // namespace corvane::mapping::internal
