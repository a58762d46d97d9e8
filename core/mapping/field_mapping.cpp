/*
 * Builds a field view's mapping and decides which canonical points it shows.
 */
#include "core/mapping/field_mapping.h"

namespace corvane::mapping {

namespace {

constexpr double kImageMargin = 0.04;

}  // namespace

// The coverage is inferred from the members, since the parameters have been moved from by then; it
// has to stay declared after the polygon and the orientation.
FieldMapping::FieldMapping(const Matrix3x3& homography, const Matrix3x3& inverse,
                           std::vector<geometry::Point2> visiblePolygon, std::string orientation)
    : _homography(homography)
    , _inverse(inverse)
    , _visiblePolygon(std::move(visiblePolygon))
    , _orientation(std::move(orientation))
    , _coverage(coverage::infer({.polygon = _visiblePolygon, .orientation = _orientation})) {}

bool FieldMapping::isVisible(geometry::Point2 canonical) const {
    // The negated comparison also hides a NaN y.
    if (_coverage == FieldViewCoverage::goalB && !(canonical.y >= 0.499999)) {
        return false;
    }
    if (_coverage == FieldViewCoverage::goalA && !(canonical.y <= 0.500001)) {
        return false;
    }
    const geometry::Point2 q = canonicalToImage(canonical);
    const auto inside = [](double v) { return v >= -kImageMargin && v <= 1 + kImageMargin; };
    return inside(q.x) && inside(q.y);
}

}  // namespace corvane::mapping
