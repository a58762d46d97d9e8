/*
 * Turns a projected ball into plain drawing values for one paint area: colours copied from the
 * palette, gradient and line sizes derived from the area, and faces moved from centre offsets to
 * area pixels. The faces' order is kept, so a far-to-near sorting carries over to the painting.
 */
#include "core/painting/football_ball_paint_plan.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/reals.h"

namespace corvane::tactics {

double polygonArea(std::span<const geometry::Point2> points) {
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const geometry::Point2 a = points[i];
        // The modulo closes the polygon; an empty span never enters the loop, so it is never taken
        // by zero.
        const geometry::Point2 b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

FootballBallPaintPlan FootballBallPaintPlan::of(const ProjectedFootballBall& ball, const BallMeshPalette& palette,
                                                double width, double height) {
    FootballBallPaintPlan plan;
    const double r = std::min(width, height) / 2;
    plan.center = {width / 2, height / 2};
    plan.radius = r;
    plan.gradientCenter = {plan.center.x - 0.35 * r, plan.center.y - 0.42 * r};
    plan.gradientRadius = 0.95 * 2 * r;
    plan.highlightColor = palette.highlightColor;
    plan.baseColor = palette.baseColor;
    plan.seamColor = palette.seamColor;
    plan.seamWidth = geometry::clampReal(0.055 * r, 0.7, 1.05);
    for (const ProjectedBallFace& face : ball.faces) {
        // With r = 10 the limit is 3 px².
        if (face.points.size() < 3 || polygonArea(face.points) < 0.03 * r * r) {
            continue;
        }
        Panel panel{{}, palette.fillFor(face)};
        panel.points.reserve(face.points.size());
        for (geometry::Point2 p : face.points) {
            panel.points.push_back(p + plan.center);
        }
        plan.panels.push_back(std::move(panel));
    }
    // The stroke is at most 1.2 wide, so a radius 0.6 smaller keeps its outer edge within r.
    plan.outlineRadius = r - 0.6;
    plan.outlineColor = palette.outlineColor;
    plan.outlineWidth = geometry::clampReal(0.08 * r, 0.9, 1.2);
    return plan;
}

}  // namespace corvane::tactics
