#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/motion/pose_map.h"

namespace corvane::tactics {

/// Where every placement and the ball stand once a frame's arrows have been played, so that a new
/// frame can start from there. Pure functions over rows and poses; the inputs are never changed.
namespace FrameArrival {

/// Runners at the ends of their arrows, the ball at the end of the arrow that carries it.
/// Placements without a start pose start from their row.
PoseMap poses(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
              std::span<const db::TacticPlacement> placements);
/// The start poses with the ball moved to the start of the arrow that carries it.
PoseMap withBallOnActionStart(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                              std::span<const db::TacticPlacement> placements);
/// The frame's arrows baked in-process, on the calling thread: positions and heights of the last
/// sample, each placement keeping the rotation of its plain arrival.
PoseMap simulated(std::span<const db::TacticAction> arrows, const PoseMap& startPoses,
                  std::span<const db::TacticPlacement> placements, std::string_view sportId);

// The building blocks of the functions above, visible to the tests.
namespace detail {

/// The first placement whose role names the ball.
std::optional<std::string> ballId(std::span<const db::TacticPlacement> placements);
/// The stand of every placement that is not a field object and has a pose.
PlacementStands standsOf(const PoseMap& poses, std::span<const db::TacticPlacement> placements);

}  // namespace detail

}  // namespace FrameArrival

}  // namespace corvane::tactics
