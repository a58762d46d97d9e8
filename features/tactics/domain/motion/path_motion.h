#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/geometry/canonical_metric.h"
#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// How near an arrow's ends must lie to a player's stands for the player to run it: `matchMetres`
/// with a metric, else 0.08 canonical units.
struct PathMatch {
    std::optional<geometry::CanonicalMetric> metric{};
    double matchMetres = 5.44;
};

/// Which arrow of a frame a player runs, and where the player stands along it.
class PathMotion {
public:
    /// The arrow of `kind` that the player runs from `startStand` to `endStand`: one the player
    /// started scores by the distance of its end, any other must lie within the match radius at
    /// both ends and scores by both; the lowest score wins, the earlier arrow on a tie. Null when
    /// none qualifies. The result points into `arrows`.
    static const db::TacticAction* forKind(std::span<const db::TacticAction> arrows, geometry::Point2 startStand,
                                           LineKind kind, std::string_view placementId, geometry::Point2 endStand,
                                           const PathMatch& match = {});
    /// The stand at t (clamped to 0..1): the curve point shifted by an offset that blends from
    /// (start − the path's first point) to (end − its last point), each coordinate clamped to 0..1.
    static geometry::Point2 standAlong(const StrokePath& path, geometry::Point2 startStand,
                                       geometry::Point2 endStand, double t);
};

}  // namespace corvane::tactics
