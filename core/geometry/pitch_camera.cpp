#include "core/geometry/pitch_camera.h"

#include <cmath>
#include <numbers>

namespace corvane::geometry {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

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
}

}  // namespace corvane::geometry
