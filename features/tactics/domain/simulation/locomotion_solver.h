#pragma once

#include <vector>

#include "core/geometry/point2.h"
#include "core/sports/sport_motion_profile.h"

namespace corvane::tactics {

/// A movement sampled at a fixed step: point i at i × step for every i below the last, the last the
/// path's end, reached at the duration.
struct LocomotionResult {
    std::vector<geometry::Point2> points;
    /// ms.
    int durationMs = 0;
    /// ms.
    int stepMs = 0;

    /// The position t ms after the start; (0, 0) when there are no points.
    geometry::Point2 at(int tMs) const;
    /// The fractional index into `points` at t ms after the start.
    double indexAt(int tMs) const;
};

/// Moves a player along a drawn path with a trapezoidal speed profile: constant acceleration from rest,
/// cruise, constant deceleration to rest at the end.
namespace LocomotionSolver {

/// Samples the path over the budget (raised to the least time the profile allows). The path is
/// canonical; lengths are measured with the pitch's width and length in metres.
LocomotionResult along(int budgetMs, const std::vector<geometry::Point2>& path,
                       const sports::SportMotionProfile& profile, int stepMs, sports::MovementStyle style,
                       double lengthM, double widthM);

/// The least time in ms in which `distanceM` is run from rest to rest.
int minimumDurationMs(double accelerationMps2, double decelerationMps2, double distanceM, double topSpeedMps);

}  // namespace LocomotionSolver

}  // namespace corvane::tactics
