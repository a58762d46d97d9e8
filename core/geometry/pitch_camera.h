#pragma once

#include <optional>

#include "core/geometry/mat4.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/geometry/vec3.h"

namespace corvane::geometry {

/// The perspective camera of an orbit camera state over a pitch of the given size. It uses the
/// state as given (the sport functions clamp first). A short-lived value: the matrices are computed
/// once at construction and every projection is one matrix-vector product and a division.
class PitchCamera {
public:
    PitchCamera(const OrbitCameraState& state, double aspect, double widthM, double lengthM);

    const OrbitCameraState& state() const { return _state; }
    /// View width over view height.
    double aspect() const { return _aspect; }
    /// Pitch size in metres: canonical x 0..1 maps to 0..widthM, y to 0..lengthM.
    double widthM() const { return _widthM; }
    double lengthM() const { return _lengthM; }

    /// The eye in pitch metres: look-at point + (cos a · cos e, sin a · cos e, sin e) · distance.
    Vec3 eye() const { return _eye; }
    /// lookAt(eye, look-at point on the ground).
    const Mat4& view() const { return _view; }
    /// perspective(field of view, aspect, far plane at 4 × the distance).
    const Mat4& projection() const { return _projection; }
    /// projection · view.
    const Mat4& viewProjection() const { return _viewProjection; }

    /// The view point ((X + 1) / 2, (1 − Y) / 2) of a point in pitch metres, origin at the top left;
    /// nothing when the point is at or behind the eye. Points outside the view are not refused.
    /// Always inlined: the optimised fits call it in their inner loops, and an out-of-line copy may
    /// come from an unoptimised translation unit (the development build optimises only those modules).
    [[gnu::always_inline]] std::optional<Point2> project(double x, double y, double z) const {
        const std::optional<Point2> ndc = _viewProjection.transformPoint(x, y, z);
        if (!ndc) {
            return std::nullopt;
        }
        return Point2{(ndc->x + 1) / 2, (1 - ndc->y) / 2};
    }

    /// `project` of the canonical point at (x · widthM, y · lengthM, heightM). Always inlined too.
    [[gnu::always_inline]] std::optional<Point2> projectCanonical(Point2 canonical,
                                                                  double heightM = 0.0) const {
        return project(canonical.x * _widthM, canonical.y * _lengthM, heightM);
    }

    /// Depth of a point in pitch metres in front of the eye along the viewing direction, metres;
    /// negative behind the eye.
    double viewDepth(double x, double y, double z) const { return _viewProjection.depthOf(x, y, z); }

    /// The clip coordinates of a point in pitch metres under `viewProjection`.
    ClipPoint clipOf(double x, double y, double z) const { return _viewProjection.clipPoint(x, y, z); }

    /// The canonical point of the grass seen at a view point, not clamped (it may lie beyond the
    /// lines); nothing when the ray through the view point runs parallel to the grass or does not
    /// come down to it in front of the eye.
    std::optional<Point2> canonicalOnPlane(Point2 viewPoint) const;

private:
    OrbitCameraState _state;
    double _aspect;
    double _widthM;
    double _lengthM;
    Vec3 _eye;
    Mat4 _view;
    Mat4 _projection;
    Mat4 _viewProjection;
    // The camera's unit axes in pitch metres, the rows of the view matrix: right, up, backwards.
    Vec3 _xAxis;
    Vec3 _yAxis;
    Vec3 _zAxis;
};

}  // namespace corvane::geometry
