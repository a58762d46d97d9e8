/*
 * Builds row-major view and projection matrices for column vectors, so in a product the right-hand
 * matrix applies first.
 */
#include "core/geometry/mat4.h"

namespace corvane::geometry {

namespace {

constexpr double kNearPlane = 0.1;

}  // namespace

Vec3 lookAtRightAxis(Vec3 forward) {
    const Vec3 side = Vec3{0.0, 0.0, 1.0}.cross(forward);
    const double length = side.length();
    // A vertical forward is parallel to the z axis and gives a zero cross product, so a fixed axis
    // stands in; NaN lands here too.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return {0.0, 1.0, 0.0};
    }
    return side.normalized();
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target) {
    // Points from the target back to the eye, so the camera looks along its negative z axis.
    const Vec3 f = (eye - target).normalized();
    const Vec3 r = lookAtRightAxis(f);
    const Vec3 u = f.cross(r);
    return {{r.x, r.y, r.z, -dot(r, eye),  //
             u.x, u.y, u.z, -dot(u, eye),  //
             f.x, f.y, f.z, -dot(f, eye),  //
             0.0, 0.0, 0.0, 1.0}};
}

// Maps z = -0.1 to depth -1 and z = -far to 1 after division by w, which is -z.
Mat4 Mat4::perspective(double fovYRadians, double aspect, double far) {
    const double n = kNearPlane;
    const double t = std::tan(fovYRadians / 2);
    return {{1 / (aspect * t), 0.0, 0.0, 0.0,                           //
             0.0, 1 / t, 0.0, 0.0,                                      //
             0.0, 0.0, (far + n) / (n - far), 2 * far * n / (n - far),  //
             0.0, 0.0, -1.0, 0.0}};
}

Mat4 Mat4::operator*(const Mat4& other) const {
    Mat4 product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += elements[4 * i + k] * other.elements[4 * k + j];
            }
            product.elements[4 * i + j] = sum;
        }
    }
    return product;
}

}  // namespace corvane::geometry
