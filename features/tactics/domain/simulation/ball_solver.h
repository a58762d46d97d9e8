#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/simulation/ball_obstacles.h"

namespace corvane::tactics {

/// A ball flight as evenly timed samples: sample k of n + 1 lies at k/n of `durationMs`.
struct BallFlight {
    /// Canonical positions.
    std::vector<geometry::Point2> points;
    /// Height of the ball's underside, metres.
    std::vector<double> heights;
    int durationMs = 0;
    /// Fraction of the duration at which the ball first met an obstacle.
    std::optional<double> contactAt;

    /// The point and height at time fraction u (clamped to 0..1).
    std::pair<geometry::Point2, double> at(double u) const;
};

/// What `BallSolver::gravityArc` flies.
struct BallFlightRequest {
    /// Release to arrival, ms.
    int durationMs = 0;
    /// Swept against only when not empty.
    std::vector<BallObstaclePtr> obstacles;
    geometry::Point2 origin;
    /// Simulated past the planned end once a contact happened, ms.
    int settleMs = 0;
    /// Between two samples, ms; positive.
    int stepMs = 8;
    geometry::Point2 target;
    double ballRadiusM = 0.0;
    /// Power applied to the time fraction before the lift is read.
    double liftExponent = 1.0;
    /// Per second; 0 or below counts as 0.15 inside the sweep.
    double drag = 0.15;
    double endHeightM = 0.0;
    double lengthM = 105.0;
    double apexM = 0.0;
    double startHeightM = 0.0;
    /// Signed sideways bend at mid-flight, metres.
    double swerveM = 0.0;
    double widthM = 68.0;
};

namespace BallSolver {

/// A shaped flight (straight line bent by swerve, progress slowed by drag, height from the lift);
/// at the first obstacle met while moving towards it, a physical rebound takes over.
BallFlight gravityArc(const BallFlightRequest& request);

/// Share of the distance covered at time fraction u under a velocity decaying as e^(−drag·t).
double progressWithDrag(double u, double drag, double durationS);

}  // namespace BallSolver

}  // namespace corvane::tactics
