/*
 * Picks the arrow that fits a player's move between two stands, and places a player along a path
 * at a given moment. The chosen arrow is returned as a pointer into the caller's span, so that
 * storage must outlive its use.
 */
#include "features/tactics/domain/motion/path_motion.h"

#include "features/tactics/domain/arrows/tactic_arrow_line.h"

namespace corvane::tactics {

using geometry::Point2;

const db::TacticAction* PathMotion::forKind(std::span<const db::TacticAction> arrows, Point2 startStand,
                                            LineKind kind, std::string_view placementId, Point2 endStand,
                                            const PathMatch& match) {
    const double radius = match.metric ? match.matchMetres : 0.08;
    const auto distance = [&](Point2 a, Point2 b) {
        return match.metric ? match.metric->distanceM(a, b) : a.distanceTo(b);
    };
    const db::TacticAction* best = nullptr;
    double bestScore = 0.0;
    for (const auto& arrow : arrows) {
        if (TacticArrowLine::lineStyle(arrow).kind != kind) {
            continue;
        }
        const StrokePath line = TacticArrowLine::line(arrow);
        const double d2 = distance(endStand, line.last());
        double score = d2;
        // An arrow the player started skips the radius test but still competes on score: with its
        // end 0.10 away it loses to another arrow at 0.03 + 0.04 = 0.07.
        if (arrow.startPlacementId != placementId) {
            const double d1 = distance(startStand, line.first());
            // Written as a negation so that a NaN distance also rejects the arrow.
            if (!(d1 <= radius && d2 <= radius)) {
                continue;
            }
            score = d1 + d2;
        }
        if (!best || score < bestScore) {
            best = &arrow;
            bestScore = score;
        }
    }
    return best;
}

Point2 PathMotion::standAlong(const StrokePath& path, Point2 startStand, Point2 endStand, double t) {
    // The ends are exact, so that a runner stands on its frame pose at the step's boundaries.
    const auto onPitch = [](Point2 point) {
        return Point2{geometry::clampReal(point.x, 0.0, 1.0), geometry::clampReal(point.y, 0.0, 1.0)};
    };
    // A NaN t fails this comparison too and yields the start stand.
    if (!(t > 0.0)) {
        return onPitch(startStand);
    }
    if (t >= 1.0) {
        return onPitch(endStand);
    }
    const Point2 curve = path.curvePoint(t);
    const Point2 a = startStand - path.first();
    const Point2 b = endStand - path.last();
    // With offsets of 0.02 at the start and 0.06 at the end, t = 0.25 shifts the curve point by
    // 0.03.
    return onPitch(curve + a + (b - a) * t);
}

}  // namespace corvane::tactics
