#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/geometry/point2.h"
#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::tactics {

/// The ball at one instant of a transition between two frames.
struct BallSample {
    /// Canonical point.
    geometry::Point2 point;
    /// Height above the ground, metres.
    double heightM = 0.0;
    /// The arrow that moves the ball, if any.
    std::optional<std::string> arrowId{};
    /// The placement that carries the ball, if any.
    std::optional<std::string> carrierPlacementId{};

    friend bool operator==(const BallSample&, const BallSample&) = default;
};

/// Where the ball is between two frames, read from the arrows of the step and the poses at its two
/// ends: in flight along a pass or shot, carried along a dribble or a run with the ball, bounced in
/// place by a basketball player who keeps it, or moved in a straight line.
namespace BallMotion {

/// The ball at fraction t (clamped to 0..1) of a transition of `durationS` seconds.
BallSample sample(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                  std::span<const db::TacticPlacement> placements, std::string_view sportId,
                  const PoseMap& endPoses, double durationS, double t);
/// The arrow that moves the ball in the step, pointing into `arrows`, or null: the flight of the
/// ball's holder, else a flight that starts at the ball, else the step's only flight; failing
/// those the carry of the holder, else the step's only carry. The ball starts at `ballStart`,
/// else at its start pose, else at the pitch centre.
const db::TacticAction* carryingArrow(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                      std::span<const db::TacticPlacement> placements,
                                      const PoseMap& endPoses,
                                      std::optional<geometry::Point2> ballStart = std::nullopt,
                                      std::string_view sportId = "football");
/// `carryingArrow` with the ball at its start pose.
const db::TacticAction* currentArrow(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                                     std::span<const db::TacticPlacement> placements,
                                     std::string_view sportId, const PoseMap& endPoses);
/// The height of a ball resting at the point: the sport's hand-carry height when the sport
/// carries the ball in the hands and a player of the poses stands within 0.816 m, else 0.
double restHeightM(geometry::Point2 point, std::span<const db::TacticPlacement> placements,
                   const PoseMap& poses, std::string_view sportId);

}  // namespace BallMotion

}  // namespace corvane::tactics
