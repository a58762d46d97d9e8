#pragma once

#include <span>

#include "core/geometry/pitch_point.h"
#include "core/geometry/vec3.h"

namespace corvane::mapping {

/// The box of one goal net in pitch metres, open on the goal line: whether the line of sight from
/// the eye to the ball passes through the net's back, roof or side walls decides whether the net is
/// painted over the ball.
struct GoalNetCage {
    /// The net's extent across the pitch.
    double minX = 0.0;
    double maxX = 0.0;
    /// y of the goal line, the open side.
    double mouthY = 0.0;
    /// y of the back of the net.
    double backY = 0.0;
    /// Height of the roof.
    double topZ = 0.0;

    /// The bounds of a net frame's points: of the least and greatest y, the one nearer the halfway
    /// line of a pitch `pitchLengthM` long is the mouth (the least y on a tie); the roof is at least 0.
    /// An empty frame gives a cage of zeros.
    static GoalNetCage fromFrame(std::span<const geometry::PitchPoint> points, double pitchLengthM);

    /// Whether the segment crosses the back wall, the roof or a side wall strictly between its ends
    /// (more than 0.001 of its length from either end), with 1e-6 to spare on the walls' bounds.
    bool covers(geometry::Vec3 from, geometry::Vec3 to) const;

    friend constexpr bool operator==(const GoalNetCage&, const GoalNetCage&) = default;
};

}  // namespace corvane::mapping
