#pragma once

// Internal pieces of the locomotion solver, visible to its tests.
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// The trapezoidal speed profile that covers a distance in a given time, both ramps included.
struct SpeedProfile {
    SpeedProfile(double accelerationMps2, double decelerationMps2, double distanceM, double durationS);

    /// The share of the distance covered t seconds after the start, 0..1.
    double fractionAt(double tS) const;

    double distanceM = 0.0;
    double durationS = 0.0;
    /// m/s.
    double cruise = 0.0;
    /// Seconds accelerating and decelerating.
    double accelT = 0.0;
    double decelT = 0.0;
};

/// The point at a share of the path's length; `cumulative` holds the arc length up to each point.
geometry::Point2 alongArc(const std::vector<geometry::Point2>& path, const std::vector<double>& cumulative,
                          double share);

}  // namespace corvane::tactics
