#include "core/mapping/field_projection.h"

#include "core/errors/app_exception.h"
#include "core/geometry/reals.h"
#include "core/mapping/field_view_coverage.h"

namespace corvane::mapping {

namespace {

using geometry::Point2;

// Lift per metre of height where the local metre along the pitch cannot be measured.
constexpr double kFallbackLiftPerMetre = 0.008;

}  // namespace

// The only error a mapping raises is the point at infinity; anything else is a fault and passes.
std::optional<Point2> HomographyProjection::toView(Point2 canonical) const {
    try {
        return _mapping.canonicalToImage(canonical);
    } catch (const ValidationException&) {
        return std::nullopt;
    }
}

std::optional<Point2> HomographyProjection::toCanonical(Point2 view) const {
    try {
        return _mapping.imageToCanonical(view);
    } catch (const ValidationException&) {
        return std::nullopt;
    }
}

std::optional<Point2> HomographyProjection::toViewElevated(Point2 canonical, double heightM) const {
    const std::optional<Point2> base = toView(canonical);
    if (!base || heightM <= 0) {
        return base;
    }
    const std::optional<Point2> oneMetreOn =
        toView({canonical.x, geometry::clampReal(canonical.y + 1 / _lengthM, 0, 1)});
    double lift = heightM * kFallbackLiftPerMetre;
    if (oneMetreOn) {
        const double metre = base->distanceTo(*oneMetreOn);
        if (metre >= 1e-6) {
            lift = metre * heightM;
        }
    }
    return Point2{base->x, base->y - lift};
}

bool HomographyProjection::isVisible(Point2 canonical) const {
    // The pitch scale asks this for every marker: a point at infinity is simply not visible.
    try {
        return _mapping.isVisible(canonical);
    } catch (const ValidationException&) {
        return false;
    }
}

bool CameraProjection::isVisible(Point2 canonical) const {
    const std::optional<Point2> view = toView(canonical);
    const auto inside = [this](double v) { return v >= -_margin && v <= 1 + _margin; };
    return view && inside(view->x) && inside(view->y);
}

std::vector<Point2> CameraProjection::coveragePolygon() const {
    return coverage::visiblePolygonOf(FieldViewCoverage::full);
}

}  // namespace corvane::mapping
