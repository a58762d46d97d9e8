/*
 * Keeps the player placements of a copy and works out shifts that hold a group on the pitch.
 * Pasting and group dragging share the same per-axis limits; only pasting may reverse direction
 * first.
 */
#include "features/tactics/domain/board/player_clipboard.h"

#include <algorithm>

#include "features/tactics/domain/board/field_objects.h"

namespace corvane::tactics {
namespace {

struct Span {
    double lo;
    double hi;
};

Span spanOf(const std::vector<db::TacticPlacement>& placements, bool alongX) {
    // Starts inside out so the first placement sets both ends; callers return early for an empty
    // list.
    Span span{1e300, -1e300};
    for (const auto& placement : placements) {
        const double v = alongX ? placement.canonicalX : placement.canonicalY;
        span.lo = std::min(span.lo, v);
        span.hi = std::max(span.hi, v);
    }
    return span;
}

double keepOnPitch(double shift, Span span) {
    // A group spanning 0.2 to 0.9 may shift by -0.2 to 0.1. If lo is already -0.1 the lower limit
    // is 0, so it can't go further out.
    return std::clamp(shift, std::min(span.lo, 0.0) - span.lo, std::max(span.hi, 1.0) - span.hi);
}

// With hi at 0.9, a step of 0.15 would reach 1.05, so the shift becomes -0.15 before clamping.
double pasteShift(double step, Span span) { return keepOnPitch(span.hi + step > 1.0 ? -step : step, span); }

}  // namespace

PlayerClipboard::PlayerClipboard(const std::vector<db::TacticPlacement>& placements) {
    for (const auto& placement : placements) {
        if (!FieldObjects::isObjectRole(placement.roleCode)) {
            _placements.push_back(placement);
        }
    }
}

geometry::Point2 PlayerClipboard::offset(double step) const {
    if (_placements.empty()) {
        return {0.0, 0.0};
    }
    return {pasteShift(step, spanOf(_placements, true)), pasteShift(step, spanOf(_placements, false))};
}

double PlayerClipboard::pasteStep(int pastesSinceCopy) {
    // The second modulo keeps negative counts in 0..5: -1 gives 5, and 6 gives 0.
    const int cycle = ((pastesSinceCopy % 6) + 6) % 6;
    return (cycle + 1) * 0.05;
}

geometry::Point2 playerGroupDelta(const std::vector<db::TacticPlacement>& placements, geometry::Point2 delta) {
    if (placements.empty()) {
        return delta;
    }
    return {keepOnPitch(delta.x, spanOf(placements, true)), keepOnPitch(delta.y, spanOf(placements, false))};
}

}  // namespace corvane::tactics
