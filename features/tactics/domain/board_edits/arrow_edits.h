#pragma once

// Drawing, reshaping and restyling arrows under the arrow rules, and carrying an arrow's effect onto
// the next frame.
#include <cstdint>
#include <optional>
#include <string>

#include "core/geometry/point2.h"
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/board_edits/board_work.h"

namespace corvane::tactics::edits {

/// What `addArrow` is given: the drawn stroke, the hits it was drawn from and to, and the choices of
/// the arrow tool.
struct NewArrow {
    std::string tacticId;
    StrokePath stroke;
    std::optional<FootHit> startHit{};
    std::optional<FootHit> endHit{};
    std::optional<std::string> frameId{};
    std::optional<LineKind> kind{};
    std::optional<ArrowLift> lift{};
    std::optional<std::int64_t> step{};
    LineStyle baseStyle{};
};

/// The new arrow, carried onto the next frame; nothing when the arrow rules refuse the stroke.
std::optional<db::TacticAction> addArrow(BoardWork& work, const NewArrow& request);
/// Whether the arrow was rewritten (and carried onto the next frame).
bool moveArrow(BoardWork& work, const db::TacticAction& arrow, const StrokePath& newPath,
               const std::optional<ArrowLift>& lift = {}, const std::optional<FootHit>& lockStart = {},
               const std::optional<FootHit>& lockEnd = {});
/// False when the arrow is gone or no kind is allowed for it.
bool updateArrowStyle(BoardWork& work, const db::TacticAction& arrow, const LineStyle& wanted);
/// Carries one arrow's effect onto the pose of its runner (and the ball) on the next frame.
void applyArrowArrivalToNextFrame(BoardWork& work, const db::TacticAction& arrow);

/// Whether the point is a score target of the tactic's sport.
bool isScoreTarget(const BoardWork& work, geometry::Point2 point);
/// Whether the placement may only run under the tactic's play type.
bool isRunOnlyStart(const BoardWork& work, const std::optional<std::string>& placementId);

}  // namespace corvane::tactics::edits
