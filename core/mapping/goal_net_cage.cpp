/*
 * Reduces the points of a net frame to an axis-aligned box and tests a line of sight against the
 * walls of that box. fromFrame gathers the bounds and sorts the two y extremes into mouth and
 * back; covers then intersects the segment with one wall plane at a time and checks the hit
 * against that wall's extent. The plane of the mouth is not tested, so a segment entering there
 * counts only if it also meets another wall.
 */
#include "core/mapping/goal_net_cage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane::mapping {

namespace {

constexpr double kBoundTolerance = 1e-6;

// The segment parameter at which a coordinate starting at `start` and changing by `change` reaches
// `plane`, when that lies strictly inside the segment.
std::optional<double> hit(double plane, double start, double change) {
    // Written as a negated comparison so that a NaN change is refused too; a segment parallel to
    // the plane has no single crossing to divide for.
    if (!(std::fabs(change) >= 1e-9)) {
        return std::nullopt;
    }
    const double u = (plane - start) / change;
    if (u > 0.001 && u < 0.999) {
        return u;
    }
    return std::nullopt;
}

// The bounds may come in either order, which the y tests in covers need: backY is below mouthY at
// one end of the pitch and above it at the other.
bool within(double value, double a, double b) {
    return value >= std::min(a, b) - kBoundTolerance && value <= std::max(a, b) + kBoundTolerance;
}

}  // namespace

GoalNetCage GoalNetCage::fromFrame(std::span<const geometry::PitchPoint> points, double pitchLengthM) {
    if (points.empty()) {
        return {};
    }
    GoalNetCage cage{points[0].x, points[0].x, 0.0, 0.0, 0.0};
    double minY = points[0].y;
    double maxY = points[0].y;
    for (const geometry::PitchPoint& p : points) {
        cage.minX = std::min(cage.minX, p.x);
        cage.maxX = std::max(cage.maxX, p.x);
        cage.topZ = std::max(cage.topZ, p.z);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double halfway = pitchLengthM / 2;
    // With a pitch length of 105, halfway is 52.5: y from -2 to 0 gives distances 54.5 and 52.5,
    // so the mouth is 0 and the back -2.
    const bool minIsMouth = std::fabs(minY - halfway) <= std::fabs(maxY - halfway);
    cage.mouthY = minIsMouth ? minY : maxY;
    cage.backY = minIsMouth ? maxY : minY;
    return cage;
}

bool GoalNetCage::covers(geometry::Vec3 from, geometry::Vec3 to) const {
    const geometry::Vec3 d = to - from;
    const auto at = [&](double u) { return from + d * u; };
    if (const auto u = hit(backY, from.y, d.y)) {
        const geometry::Vec3 p = at(*u);
        if (within(p.x, minX, maxX) && within(p.z, 0, topZ)) {
            return true;
        }
    }
    if (const auto u = hit(topZ, from.z, d.z)) {
        const geometry::Vec3 p = at(*u);
        if (within(p.x, minX, maxX) && within(p.y, mouthY, backY)) {
            return true;
        }
    }
    for (const double wallX : {minX, maxX}) {
        if (const auto u = hit(wallX, from.x, d.x)) {
            const geometry::Vec3 p = at(*u);
            if (within(p.y, mouthY, backY) && within(p.z, 0, topZ)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace corvane::mapping
