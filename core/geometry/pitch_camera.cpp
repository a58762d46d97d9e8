#include "core/geometry/pitch_camera.h"

#include <cmath>
#include <numbers>

namespace corvane::geometry {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

Vec3 row(const Mat4& m, int r) { return {m(r, 0), m(r, 1), m(r, 2)}; }

}  // namespace

PitchCamera::PitchCamera(const OrbitCameraState& state, double aspect, double widthM, double lengthM)
    : _state(state), _aspect(aspect), _widthM(widthM), _lengthM(lengthM) {
    const double a = radians(state.azimuthDeg);
    const double e = radians(state.elevationDeg);
    const double d = state.distanceM;
    _eye = {state.lookAtX + std::cos(a) * std::cos(e) * d, state.lookAtY + std::sin(a) * std::cos(e) * d,
            std::sin(e) * d};
    _view = Mat4::lookAt(_eye, {state.lookAtX, state.lookAtY, 0.0});
    _projection = Mat4::perspective(radians(state.fovYDeg), aspect, 4 * d);
    _viewProjection = _projection * _view;
    // Taken from the view matrix so that the rays cast back agree with the projection, the
    // right-axis fallback of a vertical view included.
    _xAxis = row(_view, 0);
    _yAxis = row(_view, 1);
    _zAxis = row(_view, 2);
}

std::optional<Point2> PitchCamera::canonicalOnPlane(Point2 viewPoint) const {
    const double t = std::tan(radians(_state.fovYDeg) / 2);
    const Vec3 ray = _xAxis * ((2 * viewPoint.x - 1) * t * _aspect) + _yAxis * ((1 - 2 * viewPoint.y) * t) - _zAxis;
    if (!(std::fabs(ray.z) >= 1e-6)) {
        return std::nullopt;
    }
    const double s = -_eye.z / ray.z;
    // Also refuses NaN, so an unusable view point gives nothing rather than a NaN point.
    if (!(s > 0)) {
        return std::nullopt;
    }
    return Point2{(_eye.x + ray.x * s) / _widthM, (_eye.y + ray.y * s) / _lengthM};
}

}  // namespace corvane::geometry
