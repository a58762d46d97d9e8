#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/geometry/canonical_metric.h"
#include "core/geometry/point2.h"
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// The points a ball dropped on the board snaps to.
namespace BallAttach {

/// How near a candidate must lie, metres.
inline constexpr double kAttachM = 0.816;

/// Every stand in order, then each path's first and last point.
std::vector<geometry::Point2> candidates(std::span<const StrokePath> paths,
                                         std::span<const PlayerStand> stands);
/// The candidate nearest to the point within 0.816 m; the later one on equal distances.
std::optional<geometry::Point2> nearest(geometry::Point2 point, std::span<const geometry::Point2> candidates,
                                        const geometry::CanonicalMetric& metric);

}  // namespace BallAttach

}  // namespace corvane::tactics
