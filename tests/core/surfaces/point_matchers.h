#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "core/geometry/pitch_point.h"

namespace corvane::surfaces::testing {

/// A pitch point within `tolerance` metres of (x, y, z) on every axis.
MATCHER_P4(NearPoint, x, y, z, tolerance, "") {
    const geometry::PitchPoint p = arg;
    *result_listener << "is " << p;
    return std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance &&
           std::fabs(p.z - z) <= tolerance;
}

inline constexpr double kTight = 1e-9;

}  // namespace corvane::surfaces::testing
