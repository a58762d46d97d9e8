#pragma once

#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "core/painting/argb.h"
#include "core/painting/ball_mesh_palette.h"
#include "core/painting/projected_football_ball.h"

namespace corvane::tactics {

/// The area of a polygon: half the absolute shoelace sum, the last point paired with the first.
double polygonArea(std::span<const geometry::Point2> points);

/// What painting a projected ball into a paint area draws, in order, in the area's pixels: a
/// gradient disc clipped to the ball's circle, the visible panels with their seams, and the outline
/// over the clip's edge.
struct FootballBallPaintPlan {
    struct Panel {
        /// Closed polygon, area pixels.
        std::vector<geometry::Point2> points;
        Argb fill = 0;
    };

    /// The middle of the area; the ball's circle (and its clip) has `radius` around it.
    geometry::Point2 center;
    double radius = 0.0;
    /// Radial gradient filling the circle, from the highlight colour at its focus to the base.
    geometry::Point2 gradientCenter;
    double gradientRadius = 0.0;
    Argb highlightColor = 0;
    Argb baseColor = 0;
    /// Panels in painting order, each filled and then stroked with round joins.
    std::vector<Panel> panels;
    Argb seamColor = 0;
    double seamWidth = 0.0;
    /// Circle stroked after the clip ends.
    double outlineRadius = 0.0;
    Argb outlineColor = 0;
    double outlineWidth = 0.0;

    /// The ball centred in an area of `width` × `height` pixels, its radius half the shorter side;
    /// the caller sizes the area to the ball's diameter. Slivers (panels seen edge-on, below 3 % of
    /// r²) are left out, as their seams would only blot the rim.
    static FootballBallPaintPlan of(const ProjectedFootballBall& ball, const BallMeshPalette& palette, double width,
                                    double height);
};

}  // namespace corvane::tactics
