/*
 * Gathers the points a dropped ball can snap to and picks the closest within reach; their order
 * matters, as a later point wins a tie.
 */
#include "features/tactics/domain/motion/ball_attach.h"

namespace corvane::tactics {

using geometry::Point2;

std::vector<Point2> BallAttach::candidates(std::span<const StrokePath> paths, std::span<const PlayerStand> stands) {
    std::vector<Point2> points;
    points.reserve(stands.size() + 2 * paths.size());
    for (const auto& stand : stands) {
        points.push_back(stand.stand);
    }
    for (const auto& path : paths) {
        // A path without points has no first or last to offer.
        if (!path.points().empty()) {
            points.push_back(path.first());
            points.push_back(path.last());
        }
    }
    return points;
}

std::optional<Point2> BallAttach::nearest(Point2 point, std::span<const Point2> candidates,
                                          const geometry::CanonicalMetric& metric) {
    // Starting at the limit makes it part of the comparison: a candidate at exactly that distance
    // still counts, and with none in reach the result stays empty.
    double best = kAttachM;
    std::optional<Point2> found;
    for (const Point2 candidate : candidates) {
        const double distance = metric.distanceM(point, candidate);
        if (distance <= best) {
            best = distance;
            found = candidate;
        }
    }
    return found;
}

}  // namespace corvane::tactics
