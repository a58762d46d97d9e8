#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/geometry/canonical_metric.h"
#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/arrow_lift.h"

namespace corvane::tactics {

/// A fixed point at which a shot ends in the air rather than on the ground (a basket).
struct ScoreTarget {
    std::string id;
    /// Canonical point on the pitch.
    geometry::Point2 point;
    /// Height above the ground, metres.
    double heightM = 0.0;

    friend bool operator==(const ScoreTarget&, const ScoreTarget&) = default;
};

/// The limit of a nearest-target search: canonical units, or metres when a metric is given.
struct ScoreTargetReach {
    double maxDistance = 0.05;
    std::optional<geometry::CanonicalMetric> metric{};
    double maxMetres = 0.0;
};

class ScoreTargets {
public:
    /// The height of a basket's rim, metres.
    static constexpr double kRimHeightM = 3.05;

    /// The targets of a sport (an unknown id reads as football, which has none).
    static std::span<const ScoreTarget> of(std::string_view sportId);
    /// The sport's target placed exactly at the point (within 0.0001), or none.
    static std::optional<ScoreTarget> at(geometry::Point2 point, std::string_view sportId);
    /// `at` with the basketball targets, whatever the board's sport.
    static std::optional<ScoreTarget> knownAt(geometry::Point2 point);
    /// The nearest target within the reach; on equal distances the later target wins.
    static std::optional<ScoreTarget> nearest(geometry::Point2 point, std::span<const ScoreTarget> targets,
                                              const ScoreTargetReach& reach = {});
    /// The lofted arc of a shot from `start` that ends at `target`: the hoop arc when a target of the
    /// sport lies there, else a flat flight from the start height.
    static ArrowLift shotLift(geometry::Point2 target, std::string_view sportId, geometry::Point2 start,
                              double startHeightM = 0.0);
    /// A shot of `lengthM` metres into a basket: it peaks 0.3..1.6 m above the rim, more for longer
    /// shots, and drops onto the rim height.
    static ArrowLift hoopArc(double lengthM, double startHeightM);
};

}  // namespace corvane::tactics
