#pragma once

#include "core/database/tables/tactic_actions_table.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// The one reading of a stored arrow row into its style, path and lift; all other arrow code reads a
/// row's kind through `lineStyle`.
namespace TacticArrowLine {

/// The stored style, except that a ball flight is a pass when it ends at a player and a shot
/// otherwise, and the stroke is always the final kind's default.
LineStyle lineStyle(const db::TacticAction& arrow);
/// The stored path (or the straight line between the end columns); a ball flight's is straight.
StrokePath line(const db::TacticAction& arrow);
/// Start height 0 and the stored mid and end heights, as the kind permits (clamped for a flight,
/// zero for every other kind).
ArrowLift lift(const db::TacticAction& arrow);

}  // namespace TacticArrowLine

}  // namespace corvane::tactics
