#pragma once

#include <vector>

#include "core/geometry/point2.h"
#include "core/sports/sport_profile_advanced.h"

namespace corvane::tactics {

/// The ball of a carry at one moment.
struct CarrySample {
    /// Canonical point.
    geometry::Point2 point;
    /// Metres above the ground.
    double heightM = 0.0;
};

/// Places the ball while a player has it; stateless, one moment per call.
namespace CarrySolver {

struct Heading {
    /// Direction of running in pitch metres: forward is (cos h, sin h).
    double headingRadians = 0.0;
    double lengthM = 105.0;
    double widthM = 68.0;
};

/// The ball at `elapsedS` of a carry of `durationS` seconds; `progress` is the share of the carrier's
/// path (of `pathLengthM` metres) covered.
CarrySample sample(geometry::Point2 anchor, sports::BallCarryStyle style, double durationS, double elapsedS,
                   double carryHeightM, double pathLengthM, double progress, Heading heading = {});

/// One bounce cycle from a hand height, seconds.
double bouncePeriodFor(double handHeightM);

/// The ball of a dribble along a run whose stands are known: touches every `touchM` metres, the ball
/// running ahead of the foot between them. Height 0.
CarrySample running(geometry::Point2 anchor, const std::vector<geometry::Point2>& stands, double lengthM,
                    double index, double touchM, double widthM);

}  // namespace CarrySolver

}  // namespace corvane::tactics
