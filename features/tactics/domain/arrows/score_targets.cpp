/*
 * Holds a fixed table of basket targets and shapes the height profile of a shot that ends at one.
 * Exact lookups go through the same nearest-target search with a tiny reach, and a shot takes the
 * hoop arc only when such a lookup finds a target at its end point.
 */
#include "features/tactics/domain/arrows/score_targets.h"

#include <algorithm>
#include <array>

#include "core/sports/sport_registry.h"

namespace corvane::tactics {

namespace {

// The baskets lie 1.575 m inside each end line of the 28 m court, on its long axis.
const std::array<ScoreTarget, 2>& baskets() {
    // Static because of() hands out a span into this table. The y values are 1.575 / 28 = 0.05625
    // and its mirror, 1 - 0.05625.
    static const std::array<ScoreTarget, 2> table{
        ScoreTarget{"basket-a", {0.5, 0.05625}, ScoreTargets::kRimHeightM},
        ScoreTarget{"basket-b", {0.5, 0.94375}, ScoreTargets::kRimHeightM},
    };
    return table;
}

// Shots at a basket are measured on the basketball court, whatever pitch the board shows.
constexpr geometry::CanonicalMetric kCourt{15.0, 28.0};

}  // namespace

std::span<const ScoreTarget> ScoreTargets::of(std::string_view sportId) {
    if (sports::SportRegistry::require(sportId).id() == "basketball") {
        return baskets();
    }
    return {};
}

std::optional<ScoreTarget> ScoreTargets::at(geometry::Point2 point, std::string_view sportId) {
    return nearest(point, of(sportId), {.maxDistance = 0.0001});
}

std::optional<ScoreTarget> ScoreTargets::knownAt(geometry::Point2 point) {
    return at(point, "basketball");
}

std::optional<ScoreTarget> ScoreTargets::nearest(geometry::Point2 point, std::span<const ScoreTarget> targets,
                                                 const ScoreTargetReach& reach) {
    // The limit starts as the reach and shrinks to the best distance so far, so a target exactly
    // at the reach still counts. With a metric, maxMetres must be set, since its default of 0
    // admits only a target at the point itself.
    double limit = reach.metric ? reach.maxMetres : reach.maxDistance;
    const ScoreTarget* best = nullptr;
    for (const auto& target : targets) {
        const double distance = reach.metric ? reach.metric->distanceM(point, target.point)
                                             : point.distanceTo(target.point);
        if (distance <= limit) {
            best = &target;
            limit = distance;
        }
    }
    return best ? std::optional(*best) : std::nullopt;
}

ArrowLift ScoreTargets::shotLift(geometry::Point2 target, std::string_view sportId, geometry::Point2 start,
                                 double startHeightM) {
    if (!at(target, sportId)) {
        return ArrowLift{startHeightM, 0.0, 0.0};
    }
    return hoopArc(kCourt.distanceM(start, target), startHeightM);
}

ArrowLift ScoreTargets::hoopArc(double lengthM, double startHeightM) {
    // A 6 m shot gives 0.12 * 6 + 0.45 = 1.17, so a peak of 4.22 m; from about 9.6 m on, the rise
    // stays at 1.6.
    const double rise = std::clamp(0.12 * lengthM + 0.45, 0.3, 1.6);
    return ArrowLift{startHeightM, kRimHeightM + rise, kRimHeightM}.clamped();
}

}  // namespace corvane::tactics
