/*
 * Works out an arrow's path and height from the arguments alone, with nothing kept between calls.
 * A draft becomes a condensed freehand stroke or a straight line, and a flight is cut down to its
 * two ends. The lift depends on where the path ends, so it must be taken from the final path.
 */
#include "features/tactics/domain/canvas/arrow_tool_rules.h"

#include <vector>

#include "features/tactics/domain/arrows/score_targets.h"

namespace corvane::tactics {

StrokePath ArrowToolRules::draftPath(bool ballAction, const std::optional<FreehandCapture>& capture,
                                     geometry::Point2 end, geometry::Point2 start) {
    if (ballAction || !capture || !capture->isDrawing()) {
        return StrokePath{start, end};
    }
    // A copy, so the live pointer position never enters the capture. The back() calls below need a
    // drawing capture to hold at least one point.
    std::vector<geometry::Point2> points = capture->points();
    // A pointer that barely moved since the last kept point moves that point instead of adding one.
    if (StrokeSmoothing::accepts(points.back(), end)) {
        points.push_back(end);
    } else {
        points.back() = end;
    }
    if (auto condensed = StrokeSmoothing::condense(points)) {
        return *std::move(condensed);
    }
    return StrokePath{start, end};
}

StrokePath ArrowToolRules::constrainFlight(const StrokePath& path, std::optional<geometry::Point2> end,
                                           LineKind kind) {
    // The empty check guards first() and last() below.
    if (!isBallFlightKind(kind) || path.size() == 0) {
        return path;
    }
    return StrokePath{path.first(), end.value_or(path.last())};
}

ArrowLift ArrowToolRules::shotLiftFor(const StrokePath& path, std::string_view sportId) {
    if (path.size() == 0) {
        return {};
    }
    return ScoreTargets::shotLift(path.last(), sportId, path.first());
}

ArrowLift ArrowToolRules::liftForPath(const StrokePath& path, const ArrowLift& lift,
                                      std::string_view sportId) {
    const ArrowLift shot = shotLiftFor(path, sportId);
    return shot.isFlat() ? lift : shot;
}

}  // namespace corvane::tactics
