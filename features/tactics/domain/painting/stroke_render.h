#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/vector_path.h"

namespace corvane::tactics {

/// What is drawn of one arrow stroke, in screen points (logical pixels, y down).
struct StrokeRender {
    /// The smooth curve through the stroke's points.
    VectorPath path;
    /// `path` in the arrow's stroke: itself, its dashes or its wave.
    VectorPath styledPath;
    /// The head triangle (tip, first wing, second wing), or empty.
    std::vector<geometry::Point2> head;
    /// The stroke's first point; the zero offset for an empty stroke.
    geometry::Point2 origin;
};

/// Dashes and gaps of the dashed and dotted strokes, pixels.
inline constexpr double kDashLengthPx = 10.0;
inline constexpr double kDashGapPx = 7.0;
inline constexpr double kDotLengthPx = 2.5;
inline constexpr double kDotGapPx = 5.0;

/// The head length the board asks for an arrow of the given width at its arrow scale.
constexpr double boardArrowHeadLength(double strokeWidth, double arrowScale) {
    return (2.4 * strokeWidth + 10.0) * arrowScale;
}

/// The smooth path through the points: a lone move for one point, a line for two, a uniform
/// Catmull-Rom curve of cubic segments through every point for three or more; empty for none.
VectorPath smoothPath(std::span<const geometry::Point2> points);

/// Each contour cut into dashes of `dashLength` separated by gaps of `gapLength`, each dash its
/// own contour, the pattern starting afresh with a dash on every contour. A dash length that is not
/// positive leaves the path as it is; a negative gap counts as none.
VectorPath dashPath(const VectorPath& path, double dashLength, double gapLength);

/// Each contour of at least 34 px turned into a wave of about 34 px per period and 5 px amplitude
/// that grows over its first 18 % and dies out over its last 18 %; shorter contours are kept.
VectorPath wavyPath(const VectorPath& path);

/// Whether the points end with a landing hop: the short drop, steep on the screen, with which the
/// projection of a lofted flight meets the ground (shorter than max(1.75 H, 18) px, |dx| < 0.55 |dy|,
/// and turned by more than 1.05 rad from a segment before it).
bool endsWithLandingHop(std::span<const geometry::Point2> points, double headLength);

/// The head triangle at the stroke's last point, pointing along the last stretch of travel: landing
/// hops at the end are ignored, and when the stroke ends with one the head-direction points (the
/// flight's ground track) give the direction if they have two points or more. Empty for fewer than
/// two points or no direction.
std::vector<geometry::Point2> arrowHead(std::span<const geometry::Point2> points,
                                        std::optional<std::span<const geometry::Point2>> headDirection,
                                        double headLength);

/// The renderable stroke of an arrow's screen points in its style.
StrokeRender buildStroke(std::span<const geometry::Point2> points,
                         std::optional<std::span<const geometry::Point2>> headDirection, const LineStyle& style,
                         double headLength);

}  // namespace corvane::tactics
