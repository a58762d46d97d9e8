#pragma once

#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/matrix3x3.h"

namespace corvane::mapping {

/// One point of the canonical pitch and where it lies in an image (normalised 0..1 from the top
/// left, y down).
struct Correspondence {
    geometry::Point2 canonical;
    geometry::Point2 image;
};

/// A fitted homography with how well it fits its correspondences.
struct HomographyResult {
    /// Canonical to image.
    Matrix3x3 matrix;
    /// Image to canonical.
    Matrix3x3 inverse;
    /// Per correspondence, in input order: the distance in normalised image units between the mapped
    /// canonical point and the observed image point.
    std::vector<double> residuals;
    /// The root mean square of the residuals.
    double rmsError = 0.0;
};

namespace Homography {

/// The homography that maps the canonical points onto the image points: a conditioned direct
/// linear transform over four or more correspondences, solved through its 8 × 8 normal equations.
/// Throws a `ValidationException` with the code `too_few_points`, `duplicate_points`,
/// `collinear_points`, `out_of_range` (only with `enforceUnitSquare`, which asks every coordinate
/// to lie within −1e-9..1.000000001) or `singular_matrix`, checked in that order.
HomographyResult compute(std::span<const Correspondence> correspondences, bool enforceUnitSquare = true);

}  // namespace Homography

}  // namespace corvane::mapping
