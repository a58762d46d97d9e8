/*
 * Fits a homography to point pairs with a direct linear transform and measures how far it misses
 * each pair. compute first refuses input that cannot determine a matrix, then moves both point
 * sets into normalised frames, solves there and multiplies the normalisations back in. The
 * residuals come last, from the final matrix and the original points, so they are in image units.
 * Failures leave as exceptions, so a caller never receives a partly filled result.
 */
#include "core/mapping/homography.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/errors/app_exception.h"

namespace corvane::mapping {

namespace {

using geometry::Point2;

constexpr double kDuplicateDistance = 1e-6;
constexpr double kRangeTolerance = 1e-9;
// Applies to equations built from normalised points, so one absolute limit serves inputs of very
// different scale.
constexpr double kPivotFloor = 1e-12;

// The similarity that moves a point set's centroid to the origin and its mean distance from it to
// √2, which keeps the normal equations well conditioned.
struct Normalizer {
    Matrix3x3 transform;
    Matrix3x3 inverse;
};

// The set must not be empty, as the centroid is divided by its size; compute ensures at least four
// points.
Normalizer normalizerOf(std::span<const Point2> points) {
    double cx = 0.0;
    double cy = 0.0;
    for (const Point2& p : points) {
        cx += p.x;
        cy += p.y;
    }
    const double n = static_cast<double>(points.size());
    cx /= n;
    cy /= n;
    double meanDistance = 0.0;
    for (const Point2& p : points) {
        meanDistance += std::hypot(p.x - cx, p.y - cy);
    }
    meanDistance /= n;
    // Coinciding points would divide by zero, so they keep the scale 1. For the corners of the
    // unit square the centroid is (0.5, 0.5) and the mean distance √2 / 2, so s is 2 and (0, 0)
    // moves to (-1, -1).
    const double s = meanDistance < 1e-12 ? 1.0 : std::numbers::sqrt2 / meanDistance;
    // The inverse in closed form: the general inverse would refuse the tiny determinant s² of a set
    // spread over thousands of units.
    return {Matrix3x3({s, 0, -s * cx, 0, s, -s * cy, 0, 0, 1}), Matrix3x3({1 / s, 0, cx, 0, 1 / s, cy, 0, 0, 1})};
}

bool hasDuplicates(std::span<const Point2> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            if (points[i].distanceTo(points[j]) < kDuplicateDistance) {
                return true;
            }
        }
    }
    return false;
}

// A NaN fails both comparisons and so counts as out of range.
bool inUnitRange(double value) { return value >= -kRangeTolerance && value <= 1 + kRangeTolerance; }

using System = std::array<std::array<double, 9>, 8>;

// Gauss–Jordan elimination with partial pivoting on [N | r]; ties keep the earliest row.
std::array<double, 8> solveLinearSystem(System rows) {
    constexpr std::size_t n = 8;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pivot = i;
        for (std::size_t r = i + 1; r < n; ++r) {
            if (std::fabs(rows[r][i]) > std::fabs(rows[pivot][i])) {
                pivot = r;
            }
        }
        // The negated comparison also refuses a NaN pivot, which would otherwise spread through
        // every row.
        if (!(std::fabs(rows[pivot][i]) >= kPivotFloor)) {
            throw ValidationException("The transformation is singular.", "singular_matrix");
        }
        std::swap(rows[i], rows[pivot]);
        // A copy is needed because the first pass of the loop, at c = i, overwrites rows[i][i]
        // with 1. Columns left of i are already cleared, and column n carries the right-hand side
        // along.
        const double lead = rows[i][i];
        for (std::size_t c = i; c <= n; ++c) {
            rows[i][c] /= lead;
        }
        // Clearing the column above the pivot as well as below it reduces the left part to the
        // identity, so the last column holds the solution without back substitution.
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) {
                continue;
            }
            const double factor = rows[j][i];
            for (std::size_t c = i; c <= n; ++c) {
                rows[j][c] -= rows[i][c] * factor;
            }
        }
    }
    std::array<double, 8> solution{};
    for (std::size_t i = 0; i < n; ++i) {
        solution[i] = rows[i][n];
    }
    return solution;
}

// The normalised homography with its last element fixed to 1, from the normal equations AᵀA h = Aᵀb
// accumulated pair by pair (the 2n × 8 matrix A itself is never stored).
Matrix3x3 solveDlt(std::span<const Point2> from, std::span<const Point2> to) {
    System normal{};
    for (std::size_t i = 0; i < from.size(); ++i) {
        const double x = from[i].x;
        const double y = from[i].y;
        const double u = to[i].x;
        const double v = to[i].y;
        // From u = (h0·x + h1·y + h2) / (h6·x + h7·y + 1), multiplying out leaves h0·x + h1·y + h2
        // − u·x·h6 − u·y·h7 = u, and likewise for v. For (x, y) = (2, 1) and u = 3, rowU is 2, 1,
        // 1, 0, 0, 0, -6, -3 with 3 on the right.
        const std::array<double, 8> rowU = {x, y, 1, 0, 0, 0, -u * x, -u * y};
        const std::array<double, 8> rowV = {0, 0, 0, x, y, 1, -v * x, -v * y};
        for (std::size_t r = 0; r < 8; ++r) {
            for (std::size_t c = 0; c < 8; ++c) {
                normal[r][c] += rowU[r] * rowU[c] + rowV[r] * rowV[c];
            }
            normal[r][8] += rowU[r] * u + rowV[r] * v;
        }
    }
    const std::array<double, 8> h = solveLinearSystem(normal);
    // The last element is w at the origin, which is the centroid of the canonical points here, so
    // fixing it to 1 presumes that the centroid does not map to infinity.
    return Matrix3x3({h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 1.0});
}

}  // namespace

HomographyResult Homography::compute(std::span<const Correspondence> correspondences, bool enforceUnitSquare) {
    // Each pair gives two equations, so the eight unknowns need four pairs.
    if (correspondences.size() < 4) {
        throw ValidationException("At least four reference points are required.", "too_few_points");
    }
    std::vector<Point2> canonical;
    std::vector<Point2> image;
    canonical.reserve(correspondences.size());
    image.reserve(correspondences.size());
    for (const Correspondence& c : correspondences) {
        canonical.push_back(c.canonical);
        image.push_back(c.image);
    }
    if (hasDuplicates(canonical) || hasDuplicates(image)) {
        throw ValidationException("Reference points must be unique.", "duplicate_points");
    }
    if (geometry::pointsAreCollinear(canonical) || geometry::pointsAreCollinear(image)) {
        throw ValidationException("Reference points must not be collinear.", "collinear_points");
    }
    if (enforceUnitSquare) {
        for (const Correspondence& c : correspondences) {
            if (!inUnitRange(c.canonical.x) || !inUnitRange(c.canonical.y) || !inUnitRange(c.image.x) ||
                !inUnitRange(c.image.y)) {
                throw ValidationException("Reference points must stay in the 0.0 to 1.0 range.", "out_of_range");
            }
        }
    }

    const Normalizer tc = normalizerOf(canonical);
    const Normalizer tm = normalizerOf(image);
    std::vector<Point2> normalizedCanonical;
    std::vector<Point2> normalizedImage;
    normalizedCanonical.reserve(canonical.size());
    normalizedImage.reserve(image.size());
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        normalizedCanonical.push_back(tc.transform.transform(canonical[i]));
        normalizedImage.push_back(tm.transform.transform(image[i]));
    }
    const Matrix3x3 normalized = solveDlt(normalizedCanonical, normalizedImage);
    // Read from right to left: normalise the canonical point, map it, then undo the image
    // normalisation. The order cannot be swapped, and the last element of the product is in
    // general no longer 1.
    const Matrix3x3 matrix = tm.inverse.multiply(normalized).multiply(tc.transform);
    const std::optional<Matrix3x3> inverse = matrix.inverted();
    if (!inverse) {
        throw ValidationException("The transformation is not invertible.", "singular_matrix");
    }

    std::vector<double> residuals;
    residuals.reserve(canonical.size());
    double sumOfSquares = 0.0;
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        // transform can throw here as well, when a reference point maps to infinity, and that
        // exception carries no code.
        const double residual = matrix.transform(canonical[i]).distanceTo(image[i]);
        residuals.push_back(residual);
        sumOfSquares += residual * residual;
    }
    // Squaring weights large misses: residuals 0.01, 0.01, 0.01 and 0.03 give about 0.0173, while
    // their mean is 0.015.
    const double rms = std::sqrt(sumOfSquares / static_cast<double>(canonical.size()));
    return {matrix, *inverse, std::move(residuals), rms};
}

}  // namespace corvane::mapping
