#pragma once

#include <optional>
#include <string_view>

#include "core/geometry/point2.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/freehand_capture.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// The arrow tool's path and height rules while an arrow is drawn or re-aimed.
class ArrowToolRules {
public:
    /// The path shown while dragging from `start` to `end`: a movement arrow follows the freehand
    /// capture once it draws, every ball action (and a capture not yet drawing) is straight.
    static StrokePath draftPath(bool ballAction, const std::optional<FreehandCapture>& capture,
                                geometry::Point2 end, geometry::Point2 start);
    /// A pass or shot flies straight from the path's start to `end` (else its last point); other
    /// kinds keep their path.
    static StrokePath constrainFlight(const StrokePath& path, std::optional<geometry::Point2> end,
                                      LineKind kind);
    /// The hoop arc for a path that ends at one of the sport's score targets, else flat.
    static ArrowLift shotLiftFor(const StrokePath& path, std::string_view sportId);
    /// The shot lift when the path ends at a score target, else `lift` unchanged.
    static ArrowLift liftForPath(const StrokePath& path, const ArrowLift& lift, std::string_view sportId);
};

}  // namespace corvane::tactics
