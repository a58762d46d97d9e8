/*
 * Sorts a view into whole pitch or one half, and gives the orientation code and polygon that stand
 * for each answer. `infer` asks its sources in turn and stops at the first that names a half, so
 * `full` from the polygon or the landmarks means only that the next source is asked. The polygon
 * and landmark tests share `fromYRange` and differ in their thresholds.
 */
#include "core/mapping/field_view_coverage.h"

#include <algorithm>
#include <array>

namespace corvane::mapping::coverage {

namespace {

using geometry::Point2;

struct Thresholds {
    std::size_t minimumPoints;
    double nearEnd;
    double farEnd;
};

FieldViewCoverage fromYRange(std::span<const Point2> points, Thresholds thresholds) {
    // This also keeps an empty span away from the dereferences below, as both callers ask for at
    // least two points.
    if (points.size() < thresholds.minimumPoints) {
        return FieldViewCoverage::full;
    }
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(), [](Point2 a, Point2 b) { return a.y < b.y; });
    const double minY = lowest->y;
    const double maxY = highest->y;
    if (minY <= thresholds.nearEnd && maxY >= thresholds.farEnd) {
        return FieldViewCoverage::full;
    }
    // The limits overlap around halfway, so a view may reach 0.05 past it; points that all lie
    // between 0.46 and 0.54 meet both limits and count as `goalA`, which is tested first.
    if (maxY <= 0.55) {
        return FieldViewCoverage::goalA;
    }
    if (minY >= 0.45) {
        return FieldViewCoverage::goalB;
    }
    return FieldViewCoverage::full;
}

}  // namespace

FieldViewCoverage infer(const CoverageEvidence& evidence) {
    if (const FieldViewCoverage c = fromPolygon(evidence.polygon); c != FieldViewCoverage::full) {
        return c;
    }
    if (const FieldViewCoverage c = fromCanonicals(evidence.landmarkCanonicals); c != FieldViewCoverage::full) {
        return c;
    }
    return evidence.orientation ? fromOrientation(*evidence.orientation) : FieldViewCoverage::full;
}

FieldViewCoverage fromPolygon(std::span<const Point2> polygon) { return fromYRange(polygon, {3, 0.1, 0.9}); }

FieldViewCoverage fromCanonicals(std::span<const Point2> canonicals) {
    return fromYRange(canonicals, {2, 0.15, 0.85});
}

FieldViewCoverage fromOrientation(std::string_view orientation) {
    constexpr std::array<std::string_view, 3> endA = {"goal_a_left", "goal_a_near", "goal_a_far"};
    constexpr std::array<std::string_view, 3> endB = {"goal_b_left", "goal_b_near", "goal_b_far"};
    if (std::ranges::find(endA, orientation) != endA.end()) {
        return FieldViewCoverage::goalA;
    }
    if (std::ranges::find(endB, orientation) != endB.end()) {
        return FieldViewCoverage::goalB;
    }
    return FieldViewCoverage::full;
}

// The side is not kept: "goal_a_left" reads as `goalA`, which is written back as "goal_a_near".
std::string_view orientationOf(FieldViewCoverage coverage) {
    switch (coverage) {
        case FieldViewCoverage::goalA:
            return "goal_a_near";
        case FieldViewCoverage::goalB:
            return "goal_b_near";
        case FieldViewCoverage::full:
            break;
    }
    return "goal_a_to_goal_b";
}

std::vector<Point2> visiblePolygonOf(FieldViewCoverage coverage) {
    switch (coverage) {
        case FieldViewCoverage::goalA:
            return {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}};
        case FieldViewCoverage::goalB:
            return {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}};
        case FieldViewCoverage::full:
            break;
    }
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

}  // namespace corvane::mapping::coverage
