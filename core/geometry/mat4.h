#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "core/geometry/point2.h"
#include "core/geometry/vec3.h"

namespace corvane::geometry {

/// Homogeneous clip coordinates of a point.
struct ClipPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

/// The right axis of a view looking back along `forward` (unit length, from the target to the eye)
/// with z up: normalized((0, 0, 1) × forward). A forward direction along the vertical has no such
/// axis, so then (and for a non-finite cross product) the axis is +y, the limit of an orbit camera
/// at azimuth 0 rising to the zenith.
Vec3 lookAtRightAxis(Vec3 forward);

/// A 4×4 matrix of reals, row-major: element (row r, column c) at index 4r + c. Points are column
/// vectors multiplied on the right: (x', y', z', w') = M · (x, y, z, 1).
struct Mat4 {
    std::array<double, 16> elements{};

    constexpr double operator()(int row, int column) const { return elements[4 * row + column]; }

    /// The view matrix of an eye looking at a target, z up. Its rows are the right axis r, the up
    /// axis u and the backward axis f, each with its translation (−r·eye, −u·eye, −f·eye).
    static Mat4 lookAt(Vec3 eye, Vec3 target);

    /// A perspective projection with the near plane at 0.1 m. `fovYRadians` is the vertical field of
    /// view, `aspect` the view's width over its height.
    static Mat4 perspective(double fovYRadians, double aspect, double far);

    /// The product this · other.
    Mat4 operator*(const Mat4& other) const;

    /// The four row products with (x, y, z, 1).
    ClipPoint clipPoint(double x, double y, double z) const {
        const auto& m = elements;
        return {m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                m[8] * x + m[9] * y + m[10] * z + m[11], m[12] * x + m[13] * y + m[14] * z + m[15]};
    }

    /// The normalised device coordinates (x'/w, y'/w), or nothing when the point is at or behind the
    /// eye (w ≤ 1e-6) or w is not finite.
    /// Always inlined, as `PitchCamera::project` is.
    [[gnu::always_inline]] std::optional<Point2> transformPoint(double x, double y, double z) const {
        const auto& m = elements;
        const double w = m[12] * x + m[13] * y + m[14] * z + m[15];
        // One range test: it also refuses NaN, whose comparisons are all false.
        if (!(w > 1e-6 && w <= std::numeric_limits<double>::max())) {
            return std::nullopt;
        }
        return Point2{(m[0] * x + m[1] * y + m[2] * z + m[3]) / w,
                      (m[4] * x + m[5] * y + m[6] * z + m[7]) / w};
    }

    /// The clip w of the point: under a projection · view matrix, its depth in front of the eye.
    double depthOf(double x, double y, double z) const {
        const auto& m = elements;
        return m[12] * x + m[13] * y + m[14] * z + m[15];
    }
};

}  // namespace corvane::geometry
