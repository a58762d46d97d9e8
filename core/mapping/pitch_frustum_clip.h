#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/geometry/pitch_point.h"

namespace corvane::mapping {

/// Cuts pitch lines and polygons to a camera's view frustum before they are drawn, so that a line
/// passing behind the eye never turns into a stroke across the screen. The planes are the near
/// plane (clip w = 0.1) and the four sides pushed out to |x|, |y| < `guardBand` · w; there is no
/// far plane. A point on a plane counts as outside.
class PitchFrustumClip {
public:
    /// The pitch painter uses a guard band of 4 (only far outside the view), the visible-pitch
    /// polygon of the coach's view context 1 (the exact view).
    PitchFrustumClip(const geometry::PitchCamera& camera, double guardBand) : _camera(camera), _guardBand(guardBand) {}

    const geometry::PitchCamera& camera() const { return _camera; }
    double guardBand() const { return _guardBand; }

    /// The visible part of the segment, or nothing.
    std::optional<std::pair<geometry::PitchPoint, geometry::PitchPoint>> clipSegment(geometry::PitchPoint a,
                                                                                     geometry::PitchPoint b) const;

    /// The visible runs of a polyline, each of at least two points; consecutive visible segments
    /// that meet (within 1e-9) are joined into one run.
    std::vector<std::vector<geometry::PitchPoint>> visibleRuns(std::span<const geometry::PitchPoint> points) const;

    /// The visible part of a closed polygon (Sutherland–Hodgman), or nothing when fewer than three
    /// points remain after any plane.
    std::vector<geometry::PitchPoint> clipPolygon(std::span<const geometry::PitchPoint> points) const;

private:
    geometry::PitchCamera _camera;
    double _guardBand;
};

/// The part of a goal-frame face (a closed polygon) nearer to the camera than the ball, cut where
/// the face crosses the ball's depth (metres, as `PitchCamera::viewDepth` gives it); the board paints
/// it over the ball.
std::vector<geometry::PitchPoint> goalFaceInFrontOfBall(std::span<const geometry::PitchPoint> face,
                                                        const geometry::PitchCamera& camera, double ballDepth);

}  // namespace corvane::mapping
