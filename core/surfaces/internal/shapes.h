#pragma once

// Building blocks that several sports' pitch paths share.
#include <array>
#include <iterator>
#include <numbers>
#include <vector>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces::internal {

inline constexpr double kTurn = 2 * std::numbers::pi;
inline constexpr double kHalfTurn = std::numbers::pi;
inline constexpr double kQuarterTurn = std::numbers::pi / 2;

/// Moves the items of `more` to the end of `items`.
template <typename T>
void append(std::vector<T>& items, std::vector<T> more) {
    items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

/// The goal, end or try line of an end: 0 for end 0, `farY` for every other end.
constexpr double endLineY(int end, double farY) {
    return end == 0 ? 0.0 : farY;
}

/// The direction into the pitch from an end's line: +1 for end 0, -1 for every other end.
constexpr double intoPitch(int end) {
    return end == 0 ? 1.0 : -1.0;
}

/// `steps` + 1 points at the angles start + i · sweep / steps (i = 0 to steps, both ends included)
/// around (cx, cy), all at height z; angles run from +x towards +y.
PitchPolyline arc(double cx, double cy, double z, double radius, double start, double sweep, int steps);

struct GroundCorner {
    double x;
    double y;
};

/// The vertical side faces of a court slab `depth` deep under the rim rectangle: for each corner P
/// and the next Q (the first after the last), (P, -depth), (Q, -depth), (Q, 0), (P, 0).
std::vector<PitchPolyline> slabSides(const std::array<GroundCorner, 4>& rim, double depth);

}  // namespace corvane::surfaces::internal
