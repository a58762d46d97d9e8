/*
 * Works out where the ball is at one moment of a carry or dribble, as an offset from the carrier's
 * anchor or a height above it. sample() shapes its motion by carry style and fades it with an
 * envelope, so a carry begins and ends in its rest position. running() instead measures the run's
 * stands and lets the ball lead the carrier between evenly spaced touches.
 */
#include "features/tactics/domain/simulation/carry_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "features/tactics/domain/simulation/path_length.h"
#include "features/tactics/domain/simulation/simulation_clock.h"

namespace corvane::tactics::CarrySolver {

using geometry::Point2;
using sports::BallCarryStyle;

namespace {

double smooth(double x) {
    return x * x * (3.0 - 2.0 * x);
}

// Zero at both ends of the carry. When total is shorter than riseS + fallS the two ramps overlap
// and the result stays below 1.
double envelope(double t, double total, double riseS, double fallS) {
    return smooth(std::clamp(t / riseS, 0.0, 1.0)) * smooth(std::clamp((total - t) / fallS, 0.0, 1.0));
}

}  // namespace

// Time to fall from the hand and rise again without loss: 1 m gives about 0.9 s.
double bouncePeriodFor(double handHeightM) {
    return 2.0 * std::sqrt(2.0 * std::max(handHeightM, 0.0) / 9.81);
}

CarrySample sample(Point2 anchor, BallCarryStyle style, double durationS, double elapsedS, double carryHeightM,
                   double pathLengthM, double progress, Heading heading) {
    const double total = std::max(durationS, 0.001);
    const double t = std::clamp(elapsedS, 0.0, total);
    const double p = std::clamp(progress, 0.0, 1.0);
    const double env = envelope(t, total, 0.12, 0.18);
    switch (style) {
    case BallCarryStyle::footClose: {
        // One weave per 1.25 m of path. The ball swings up to 0.2 m ahead and 0.12 m to either
        // side, and does not drop behind the anchor.
        const double phase = pathLengthM * p / 1.25 * 2.0 * std::numbers::pi;
        const double forward = (1.0 - std::cos(phase)) * 0.1 * env;
        const double side = std::sin(phase) * 0.12 * env;
        const double c = std::cos(heading.headingRadians);
        const double s = std::sin(heading.headingRadians);
        // The offset is turned into the running direction in metres first and scaled to canonical
        // units per axis afterwards; the other order would skew it on a pitch that is not square.
        return {{anchor.x + (c * forward - s * side) / heading.widthM,
                 anchor.y + (s * forward + c * side) / heading.lengthM},
                0.0};
    }
    case BallCarryStyle::carried:
        return {anchor, carryHeightM};
    case BallCarryStyle::bounceDribble:
    case BallCarryStyle::heldOrBounce:
        break;
    }
    double period = bouncePeriodFor(std::max(carryHeightM, 0.0));
    if (style == BallCarryStyle::heldOrBounce) {
        // Fits at least one whole bounce into a short carry: from 1 m over 0.5 s the period is 0.5
        // s instead of 0.9 s.
        period = std::min(period, total);
    }
    if (period < 1e-6) {
        return {anchor, 0.0};
    }
    double m = positiveModulo(t, period);
    const double half = period / 2.0;
    // Folds the rise onto the fall: in a 0.9 s period, 0.6 s reads the same height as 0.3 s.
    if (m > half) {
        m = period - m;
    }
    const double inHand = std::clamp(1.0 - (m / half) * (m / half), 0.0, 1.0);
    // Quarter caps keep both ramps within half the carry, so the bounce still gets its full depth
    // in between.
    const double env2 = style == BallCarryStyle::heldOrBounce
                            ? envelope(t, total, std::min(total / 4.0, 0.12), std::min(total / 4.0, 0.18))
                            : env;
    return {anchor, carryHeightM * (1.0 - env2 * (1.0 - inHand))};
}

CarrySample running(Point2 anchor, const std::vector<Point2>& stands, double lengthM, double index, double touchM,
                    double widthM) {
    if (stands.size() < 2 || widthM <= 0.0 || lengthM <= 0.0) {
        return {anchor, 0.0};
    }
    const std::vector<double> cum = cumulativeLengthsM(stands, widthM, lengthM);
    const double total = cum.back();
    const std::size_t count = stands.size();
    // Beyond guarding the ends, this keeps f + 1 a valid stand below.
    if (total < 1e-6 || index <= 0.0 || index >= static_cast<double>(count - 1)) {
        return {anchor, 0.0};
    }
    const std::size_t f = static_cast<std::size_t>(std::floor(index));
    const double along = index - static_cast<double>(f);
    const double s = cum[f] + (cum[f + 1] - cum[f]) * along;
    const double touch = std::max(touchM, 0.1);
    // Rounding up makes touches divide the run evenly, no further apart than asked: 10 m at 3 m
    // gives four touches of 2.5 m. The small subtraction stops rounding noise from adding one.
    const double touches = std::max(1.0, std::ceil(total / touch - 1e-9));
    const double spacing = total / touches;
    const double phase = positiveModulo(s / spacing, 1.0);
    // The lead is zero at each touch and peaks at a fifth of the spacing halfway, 0.5 m for 2.5 m.
    const double b = std::min(total, s + spacing * 0.8 * phase * (1.0 - phase));
    std::size_t k = f;
    while (k < count - 2 && b > cum[k + 1]) {
        ++k;
    }
    const double segment = cum[k + 1] - cum[k];
    const double r = segment > 1e-9 ? (b - cum[k]) / segment : 0.0;
    const Point2 ball = stands[k] + (stands[k + 1] - stands[k]) * r;
    const Point2 carrier = stands[f] + (stands[f + 1] - stands[f]) * along;
    // Only the gap between ball and carrier is used, so the anchor may differ from the stand-based
    // position.
    return {anchor + (ball - carrier), 0.0};
}

}  // namespace corvane::tactics::CarrySolver
