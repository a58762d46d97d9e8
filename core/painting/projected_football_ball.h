#pragma once

#include <optional>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"

namespace corvane::tactics {

/// One visible panel of a projected ball.
struct ProjectedBallFace {
    /// Pixel offsets from the ball's centre.
    std::vector<geometry::Point2> points;
    bool isPentagon = false;
    /// Lighting, 0.55 (unlit) to 1.0.
    double shade = 0.55;
    /// The panel's index in the mesh, 0..31.
    int index = 0;
};

/// The ball as flat polygons for one position, in painting order (the first face first).
struct ProjectedFootballBall {
    /// Pixels in the board's coordinates.
    geometry::Point2 center;
    /// Pixels.
    double radius = 0.0;
    std::vector<ProjectedBallFace> faces;

    /// The ball enlarged by 8 %, as it is drawn while dragged: radius and face points × 1.08.
    ProjectedFootballBall scaled() const;
};

/// The drawn radius for a measured one, pixels: clamped to 2..13 while playback runs (a far ball
/// may shrink to a dot) and to 6.5..13 otherwise (so that it stays easy to grab).
double ballRadiusPx(bool playing, double measuredPx);

/// The ball at a canonical point, `heightM` above the grass. With a camera, in perspective; without
/// one (a photo-calibrated view), the side view placed and sized through `projection`. Nothing when
/// the ball's centre cannot be projected or its size cannot be measured. View sizes are pixels,
/// pitch sizes metres; `spinRadians` turns the panels (the placement's rotation).
std::optional<ProjectedFootballBall> projectFootballBall(const geometry::PitchCamera* camera, geometry::Point2 point,
                                                         bool playing, const mapping::FieldProjection& projection,
                                                         double diameterM, double heightM, double viewHeight,
                                                         double viewWidth, double pitchLength, double pitchWidth,
                                                         double spinRadians = 0.0);

/// The ball in the fixed side view (x right, z up, seen from +y) at the given pixel radius, its
/// faces sorted far to near.
ProjectedFootballBall billboardFootballBall(double radius, geometry::Point2 center = {}, double spinRadians = 0.0);

}  // namespace corvane::tactics
