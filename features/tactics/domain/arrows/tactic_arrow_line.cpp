/*
 * Derives an arrow's style first and lets the resulting kind decide its path and height, so the
 * three readings of one row agree.
 */
#include "features/tactics/domain/arrows/tactic_arrow_line.h"

namespace corvane::tactics {

LineStyle TacticArrowLine::lineStyle(const db::TacticAction& arrow) {
    const LineStyle stored = LineStyle::fromStored(arrow.kind, arrow.strokeColor, arrow.strokeWidth);
    if (!isBallFlightKind(stored.kind)) {
        return stored;
    }
    // The end player outranks the stored kind: a stored shot with an end placement reads as a
    // pass.
    return stored.asKind(arrow.endPlacementId ? LineKind::pass : LineKind::shoot);
}

StrokePath TacticArrowLine::line(const db::TacticAction& arrow) {
    const StrokePath path = StrokePath::decode(arrow.pathPoints, {arrow.startX, arrow.startY}, {arrow.endX, arrow.endY});
    return isBallFlightKind(lineStyle(arrow).kind) ? path.asBallFlight() : path;
}

ArrowLift TacticArrowLine::lift(const db::TacticAction& arrow) {
    return permittedLift(lineStyle(arrow).kind, ArrowLift{0.0, arrow.midHeight, arrow.endHeight});
}

}  // namespace corvane::tactics
