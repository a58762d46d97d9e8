/*
 * Holds at most one press and judges it on release: down() records the start, up() consumes it and
 * may return a step, and cancel() drops it without one.
 */
#include "features/matches/presentation/workspace/views/match_swipe_tracker.h"

#include <cmath>

namespace corvane::matches {

namespace {

constexpr double kMinDistance = 36;
constexpr double kMinSpeed = 220;  // logical pixels per second

}  // namespace

void MatchSwipeTracker::down(int pointerId, double x, double y, std::uint64_t timestampMs) {
    // A second finger neither replaces the start nor ends the gesture, since its id will not
    // match.
    if (_tracked) {
        return;
    }
    _tracked = Tracked{pointerId, x, y, timestampMs};
}

void MatchSwipeTracker::cancel(int pointerId) {
    if (_tracked && _tracked->pointerId == pointerId) {
        _tracked.reset();
    }
}

std::optional<MatchSwipeStep> MatchSwipeTracker::up(int pointerId, double x, double y,
                                                    std::uint64_t timestampMs) {
    if (!_tracked || _tracked->pointerId != pointerId) {
        return std::nullopt;
    }
    const Tracked start = *_tracked;
    // Cleared before the judging, so a rejected move also frees the tracker for the next press.
    _tracked.reset();
    const double dx = x - start.x;
    const double dy = y - start.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Whole milliseconds; a release in the same millisecond counts as one.
    const std::uint64_t elapsedMs = timestampMs > start.at ? timestampMs - start.at : 0;
    const double seconds = elapsedMs > 0 ? static_cast<double>(elapsedMs) / 1000.0 : 0.001;
    // Both limits must hold: 40 pixels in 100 ms is 400 per second and passes, in 200 ms it is 200
    // and fails.
    if (distance < kMinDistance || distance / seconds < kMinSpeed) {
        return std::nullopt;
    }
    // An exact diagonal counts as vertical.
    if (std::abs(dx) > std::abs(dy)) {
        return MatchSwipeStep{.horizontal = true, .step = dx >= 0 ? -1 : 1};
    }
    return MatchSwipeStep{.horizontal = false, .step = dy >= 0 ? -1 : 1};
}

}  // namespace corvane::matches
