/*
 * Turns a path into timed positions for a mover that speeds up, cruises and brakes. along()
 * measures the path, lengthens the time budget if the motion profile cannot meet it, then maps
 * each sample time to a share of the distance with SpeedProfile and to a point with alongArc.
 * LocomotionResult reads between those samples, which lie stepMs apart except for the last, placed
 * exactly at durationMs.
 */
#include "features/tactics/domain/simulation/locomotion_solver.h"

#include <algorithm>
#include <cmath>

#include "features/tactics/domain/simulation/path_length.h"
#include "features/tactics/domain/simulation/speed_profile.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

Point2 lerp(Point2 a, Point2 b, double f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

}  // namespace

// Finds the cruise speed v that covers the distance in exactly the given time, from distance = v *
// duration - k * v * v.
SpeedProfile::SpeedProfile(double accelerationMps2, double decelerationMps2, double distance, double duration)
    : distanceM(distance), durationS(duration) {
    // Nothing to solve; fractionAt tests the same condition first and returns 1, so the speeds are
    // not read.
    if (distanceM <= 0.0 || durationS <= 0.0) {
        return;
    }
    const double a = std::max(accelerationMps2, 0.1);
    const double b = std::max(decelerationMps2, 0.1);
    const double k = 1.0 / (2.0 * a) + 1.0 / (2.0 * b);
    // Negative when the time is too short for these rates; clamping keeps the square root real.
    const double discriminant = std::max(durationS * durationS - 4.0 * k * distanceM, 0.0);
    // This form gives the slower of the two solutions, the one whose ramps fit the duration. With
    // both rates 2, 10 m and 6 s: k = 0.5, the root is 4, cruise is 2 m/s and each ramp lasts 1 s.
    cruise = 2.0 * distanceM / (durationS + std::sqrt(discriminant));
    accelT = cruise / a;
    decelT = cruise / b;
}

double SpeedProfile::fractionAt(double tS) const {
    // Tested before the start time, so a zero distance counts as finished even at tS = 0.
    if (distanceM <= 0.0 || durationS <= 0.0 || tS >= durationS) {
        return 1.0;
    }
    if (tS <= 0.0) {
        return 0.0;
    }
    double covered = 0.0;
    if (tS < accelT) {
        covered = (cruise / accelT) * tS * tS / 2.0;
    } else if (tS > durationS - decelT) {
        const double left = durationS - tS;
        // Braking is measured back from the end, so the distance closes exactly at durationS. In
        // the 10 m example, 5.5 s leaves 0.5 s and gives 9.75 m, or 0.975.
        covered = distanceM - (cruise / decelT) * left * left / 2.0;
    } else {
        covered = cruise * accelT / 2.0 + cruise * (tS - accelT);
    }
    return std::clamp(covered / distanceM, 0.0, 1.0);
}

// Expects a non-empty path and one cumulative length per point, in the same order.
Point2 alongArc(const std::vector<Point2>& path, const std::vector<double>& cumulative, double share) {
    const double total = cumulative.back();
    if (total <= 0.0) {
        return share >= 1.0 ? path.back() : path.front();
    }
    const double target = std::clamp(share, 0.0, 1.0) * total;
    const std::size_t last = path.size() - 1;
    std::size_t i = 1;
    while (i < last && cumulative[i] < target) {
        ++i;
    }
    const double length = cumulative[i] - cumulative[i - 1];
    // Repeated points at the start of a path leave a segment without length, which must not be
    // divided by.
    if (length <= 0.0) {
        return path[i];
    }
    return lerp(path[i - 1], path[i], (target - cumulative[i - 1]) / length);
}

Point2 LocomotionResult::at(int tMs) const {
    if (points.empty()) {
        return {0.0, 0.0};
    }
    if (points.size() == 1 || tMs <= 0 || stepMs <= 0) {
        return points.front();
    }
    if (tMs >= durationMs) {
        return points.back();
    }
    const std::size_t d = static_cast<std::size_t>(tMs / stepMs);
    if (d >= points.size() - 1) {
        return points.back();
    }
    const int start = static_cast<int>(d) * stepMs;
    // The last interval may be shorter than a step. With 100 ms and a step of 8 the final samples
    // lie at 96 and 100, so 98 ms is halfway between them, not a quarter.
    const int length = d + 2 == points.size() ? durationMs - start : stepMs;
    if (length <= 0) {
        return points[d + 1];
    }
    return lerp(points[d], points[d + 1], static_cast<double>(tMs - start) / length);
}

// Same lookup as at(), but returns the position among the samples: 98 ms in that case gives 12.5.
// Keep the two in agreement, or index and point will drift apart.
double LocomotionResult::indexAt(int tMs) const {
    if (points.size() < 2 || tMs <= 0 || stepMs <= 0) {
        return 0.0;
    }
    const std::size_t last = points.size() - 1;
    if (tMs >= durationMs) {
        return static_cast<double>(last);
    }
    const std::size_t d = static_cast<std::size_t>(tMs / stepMs);
    if (d >= last) {
        return static_cast<double>(last);
    }
    const int start = static_cast<int>(d) * stepMs;
    const int length = d + 1 == last ? durationMs - start : stepMs;
    if (length <= 0) {
        return static_cast<double>(d + 1);
    }
    return static_cast<double>(d) + static_cast<double>(tMs - start) / length;
}

namespace LocomotionSolver {

int minimumDurationMs(double accelerationMps2, double decelerationMps2, double distanceM, double topSpeedMps) {
    if (distanceM <= 0.0) {
        return 0;
    }
    const double top = std::max(topSpeedMps, 0.1);
    const double a = std::max(accelerationMps2, 0.1);
    const double b = std::max(decelerationMps2, 0.1);
    const double k = 1.0 / a + 1.0 / b;
    // Distance needed to reach top speed and brake again. With both rates 2 and a top of 6 m/s it
    // is 18 m: 30 m takes 8 s with a cruise, while 8 m never reaches the top and takes 4 s.
    const double rampM = top * top * k / 2.0;
    const double seconds = distanceM >= rampM ? distanceM / top + top / (2.0 * a) + top / (2.0 * b)
                                              : std::sqrt(2.0 * distanceM * k);
    // Rounded up so that the whole milliseconds are not shorter than the motion needs.
    return static_cast<int>(std::ceil(seconds * 1000.0));
}

LocomotionResult along(int budgetMs, const std::vector<Point2>& path, const sports::SportMotionProfile& profile,
                       int stepMs, sports::MovementStyle style, double lengthM, double widthM) {
    if (path.size() < 2) {
        // Without a segment there is nothing to time, so the path, budget and step are passed
        // through unchanged.
        return {path, budgetMs, stepMs};
    }
    const std::vector<double> cumulative = cumulativeLengthsM(path, widthM, lengthM);
    const double total = cumulative.back();
    const int minimum =
        minimumDurationMs(profile.accelerationMps2, profile.decelerationMps2, total, profile.maxSpeed(style));
    // The budget is only ever lengthened, so callers must take the real duration from the result.
    const int durationMs = std::max(budgetMs, minimum);
    const SpeedProfile speed(profile.accelerationMps2, profile.decelerationMps2, total, durationMs / 1000.0);
    const int step = std::max(stepMs, 1);
    LocomotionResult result;
    result.points.reserve(static_cast<std::size_t>(durationMs / step) + 2);
    for (int t = 0; t < durationMs; t += step) {
        result.points.push_back(alongArc(path, cumulative, speed.fractionAt(t / 1000.0)));
    }
    // Added outside the loop, whose strict bound leaves the end time free, so the run finishes
    // exactly on the last path point even when the step does not divide the duration.
    result.points.push_back(path.back());
    result.durationMs = durationMs;
    result.stepMs = step;
    return result;
}

}  // namespace LocomotionSolver

}  // namespace corvane::tactics
