#pragma once

// The procedurally painted basketball and rugby ball: the seams and pebbles on a unit sphere, turned
// by the ball's spin and seen from the front (depth towards the viewer positive).
#include <vector>

#include "core/geometry/point2.h"
#include "core/geometry/vec3.h"

namespace corvane::board {

/// A point of the unit sphere turned by the spin (reduced modulo 2π; infinite or NaN counts as 0)
/// about the x axis; the basketball is then turned a fixed 0.55 rad about the depth axis.
geometry::Vec3 turnBallPoint(geometry::Vec3 point, double spin, bool rugby);

/// One pebble dot in units of the ball's radius.
struct BallPebble {
    geometry::Point2 center;
    /// Of the dot radius at full facing (scaled by the turned depth).
    double depthScale = 0.0;
};

/// The 110 golden-angle points that face the viewer (turned depth above 0.12).
std::vector<BallPebble> ballPebbles(double spin, bool rugby);

/// The visible runs of the seams, unit radius: a sample behind the ball lifts the pen, the next
/// sample in front starts a new run. Basketball: three great circles; rugby: four tip-to-tip seams.
std::vector<std::vector<geometry::Point2>> ballSeamRuns(double spin, bool rugby);

}  // namespace corvane::board
