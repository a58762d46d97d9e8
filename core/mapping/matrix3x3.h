#pragma once

#include <array>
#include <optional>

#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"

namespace corvane::mapping {

/// A 3×3 matrix of reals in row-major order, m0 m1 m2 / m3 m4 m5 / m6 m7 m8. As a homography it
/// maps (x, y) to ((m0·x + m1·y + m2) / w, (m3·x + m4·y + m5) / w) with w = m6·x + m7·y + m8.
class Matrix3x3 {
public:
    explicit constexpr Matrix3x3(const std::array<double, 9>& values) : _values(values) {}

    static constexpr Matrix3x3 identity() { return Matrix3x3({1, 0, 0, 0, 1, 0, 0, 0, 1}); }

    const std::array<double, 9>& values() const { return _values; }
    double operator[](int index) const { return _values[static_cast<std::size_t>(index)]; }

    double determinant() const;

    /// The adjugate divided by the determinant; nothing when the determinant is below 1e-10 in
    /// magnitude or not a finite number.
    std::optional<Matrix3x3> inverted() const;

    /// The product this × other.
    Matrix3x3 multiply(const Matrix3x3& other) const;

    /// The point mapped through the matrix as a homography. Throws a `ValidationException`
    /// "Homography produced a point at infinity." (no code) when |w| < 1e-12.
    geometry::Point2 transform(geometry::Point2 point) const;

    /// The stored form: a bare JSON array of the nine values in row-major order.
    OrderedJson toJson() const;

    /// Reads the stored form: exactly nine JSON numbers (integers are converted); any other array
    /// or value is refused.
    static json::ReadResult<Matrix3x3> fromJson(const OrderedJson& value);

private:
    std::array<double, 9> _values;
};

}  // namespace corvane::mapping
