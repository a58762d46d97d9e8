#pragma once

#include <string>

#include "core/geometry/point2.h"

namespace corvane::tactics {

// Kept apart by its own inline namespace until the board's pose type can be shared: the two must not
// collide at link time.
inline namespace simulation {

/// A placement's pose at an instant.
struct BoardPose {
    std::string placementId;
    /// Canonical point.
    geometry::Point2 point;
    /// Degrees.
    double rotationDeg = 0.0;
    /// Metres.
    double heightM = 0.0;

    /// Point and height linear in t (clamped to 0..1), rotation along the shortest arc; a's id.
    static BoardPose lerp(const BoardPose& a, const BoardPose& b, double t);
    friend bool operator==(const BoardPose&, const BoardPose&) = default;
};

}  // namespace simulation

}  // namespace corvane::tactics
