#pragma once

#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/field_view_coverage.h"
#include "core/mapping/matrix3x3.h"

namespace corvane::mapping {

/// The mapping of one field view between the canonical pitch and its normalised image (0..1 from
/// the top left, y down), with the part of the pitch it shows. Immutable.
class FieldMapping {
public:
    /// `orientation` is the stored code ("goal_a_to_goal_b", "goal_a_near", …).
    FieldMapping(const Matrix3x3& homography, const Matrix3x3& inverse, std::vector<geometry::Point2> visiblePolygon,
                 std::string orientation);

    /// Canonical to image.
    const Matrix3x3& homography() const { return _homography; }
    /// Image to canonical.
    const Matrix3x3& inverse() const { return _inverse; }
    /// Canonical vertices of the part of the pitch the view shows.
    const std::vector<geometry::Point2>& visiblePolygon() const { return _visiblePolygon; }
    const std::string& orientation() const { return _orientation; }

    /// Inferred from the visible polygon and the orientation.
    FieldViewCoverage coverage() const { return _coverage; }

    /// Both throw the `ValidationException` of a point at infinity (`Matrix3x3::transform`).
    geometry::Point2 canonicalToImage(geometry::Point2 canonical) const { return _homography.transform(canonical); }
    geometry::Point2 imageToCanonical(geometry::Point2 image) const { return _inverse.transform(image); }

    /// Whether a canonical point shows: inside the half of a half coverage (with 1e-6 to spare) and
    /// mapped within 0.04 of the image on every side. Throws for a point at infinity.
    bool isVisible(geometry::Point2 canonical) const;

private:
    Matrix3x3 _homography;
    Matrix3x3 _inverse;
    std::vector<geometry::Point2> _visiblePolygon;
    std::string _orientation;
    FieldViewCoverage _coverage;
};

}  // namespace corvane::mapping
