#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "core/sports/built_in_field_views.h"

namespace corvane::mapping {

/// `full`, `goalA` (canonical y 0 to 0.5) or `goalB` (0.5 to 1). The enumeration lives with the
/// built-in field views, which the sport profiles already read.
using sports::FieldViewCoverage;

/// What is known about a view, for `coverage::infer`.
struct CoverageEvidence {
    /// Canonical vertices of the view's visible region.
    std::span<const geometry::Point2> polygon{};
    /// Canonical positions of the landmarks calibrated on the view.
    std::span<const geometry::Point2> landmarkCanonicals{};
    /// The stored orientation code.
    std::optional<std::string_view> orientation{};
};

/// Which part of the pitch a field view shows. Every test looks only at canonical y.
namespace coverage {

/// The polygon's answer when it names a half, else the landmarks' when they name one, else the
/// orientation's; `full` without an orientation.
FieldViewCoverage infer(const CoverageEvidence& evidence);

/// `full` for fewer than 3 points or a y range from ≤ 0.1 to ≥ 0.9; else `goalA` when the largest
/// y is ≤ 0.55, `goalB` when the smallest is ≥ 0.45, `full` otherwise.
FieldViewCoverage fromPolygon(std::span<const geometry::Point2> polygon);

/// As `fromPolygon`, but from 2 points and with the whole-pitch test at 0.15 / 0.85.
FieldViewCoverage fromCanonicals(std::span<const geometry::Point2> canonicals);

/// "goal_a_left", "goal_a_near", "goal_a_far" give `goalA`; "goal_b_left", "goal_b_near",
/// "goal_b_far" give `goalB`; any other text `full`.
FieldViewCoverage fromOrientation(std::string_view orientation);

/// The orientation code stored for a coverage: "goal_a_to_goal_b", "goal_a_near" or "goal_b_near".
std::string_view orientationOf(FieldViewCoverage coverage);

/// The canonical visible polygon stored for a coverage: the unit square or its half, corners in
/// the order (left, near), (right, near), (right, far), (left, far).
std::vector<geometry::Point2> visiblePolygonOf(FieldViewCoverage coverage);

}  // namespace coverage

}  // namespace corvane::mapping
