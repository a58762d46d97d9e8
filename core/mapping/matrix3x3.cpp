/*
 * Provides the arithmetic of homographies and their JSON form; no operation here changes the
 * matrix it is called on. Failure is reported in three ways: inverted returns nothing, transform
 * throws, and fromJson returns a failure with a message.
 */
#include "core/mapping/matrix3x3.h"

#include <cmath>

#include "core/errors/app_exception.h"
#include "core/json/json.h"

namespace corvane::mapping {

double Matrix3x3::determinant() const {
    const auto& m = _values;
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

std::optional<Matrix3x3> Matrix3x3::inverted() const {
    const double d = determinant();
    // A NaN or infinite determinant would give an inverse of NaNs that looks like a success.
    if (!(std::fabs(d) >= 1e-10) || !std::isfinite(d)) {
        return std::nullopt;
    }
    const auto& m = _values;
    const double s = 1 / d;
    // The cofactors are stored transposed: the second entry is the cofactor of m3, not of m1. For
    // the diagonal 2, 4, 1 the determinant is 8 and the diagonal of the inverse becomes 4/8, 2/8
    // and 8/8.
    return Matrix3x3({(m[4] * m[8] - m[5] * m[7]) * s, (m[2] * m[7] - m[1] * m[8]) * s,
                      (m[1] * m[5] - m[2] * m[4]) * s, (m[5] * m[6] - m[3] * m[8]) * s,
                      (m[0] * m[8] - m[2] * m[6]) * s, (m[2] * m[3] - m[0] * m[5]) * s,
                      (m[3] * m[7] - m[4] * m[6]) * s, (m[1] * m[6] - m[0] * m[7]) * s,
                      (m[0] * m[4] - m[1] * m[3]) * s});
}

Matrix3x3 Matrix3x3::multiply(const Matrix3x3& other) const {
    std::array<double, 9> product{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                // Pairs row i of this matrix with column j of the other, so the product applied to
                // a point applies `other` first.
                sum += _values[3 * i + k] * other._values[3 * k + j];
            }
            product[3 * i + j] = sum;
        }
    }
    return Matrix3x3(product);
}

geometry::Point2 Matrix3x3::transform(geometry::Point2 point) const {
    const auto& m = _values;
    const double w = m[6] * point.x + m[7] * point.y + m[8];
    // Only the magnitude matters: negating all nine values flips w and both numerators and leaves
    // the mapped point unchanged, so a negative w is accepted.
    if (std::fabs(w) < 1e-12) {
        throw ValidationException("Homography produced a point at infinity.");
    }
    return {(m[0] * point.x + m[1] * point.y + m[2]) / w, (m[3] * point.x + m[4] * point.y + m[5]) / w};
}

OrderedJson Matrix3x3::toJson() const {
    OrderedJson array = OrderedJson::array();
    for (const double value : _values) {
        array.push_back(value);
    }
    return array;
}

json::ReadResult<Matrix3x3> Matrix3x3::fromJson(const OrderedJson& value) {
    using Result = json::ReadResult<Matrix3x3>;
    // The size check must come first, since the loop below indexes nine elements without checking
    // again.
    if (!value.is_array() || value.size() != 9) {
        return Result::failure("Matrix3x3: expected an array of nine numbers");
    }
    std::array<double, 9> values{};
    for (std::size_t i = 0; i < 9; ++i) {
        if (!value[i].is_number()) {
            // Reading stops at the first element that is not a number, and the message gives its
            // zero-based index.
            return Result::failure("Matrix3x3: element " + std::to_string(i) + " is not a number");
        }
        values[i] = value[i].get<double>();
    }
    return Result::success(Matrix3x3(values));
}

}  // namespace corvane::mapping
