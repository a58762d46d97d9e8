#pragma once

// Judges a flick on the board from its two end points and its duration: one pointer at a time, from
// its down to its up or cancel. Times are the pointer events' own timestamps (monotonic
// milliseconds), so a busy event loop cannot make a quick flick slow.
#include <cstdint>
#include <optional>

namespace corvane::matches {

struct MatchSwipeStep {
    bool horizontal = false;
    /// Horizontal: +1 for a flick to the left (next tactic). Vertical: +1 for a flick upwards.
    int step = 0;

    bool operator==(const MatchSwipeStep&) const = default;
};

class MatchSwipeTracker {
public:
    /// Tracks this pointer unless one is tracked already.
    void down(int pointerId, double x, double y, std::uint64_t timestampMs);
    /// Forgets the pointer when it is the tracked one.
    void cancel(int pointerId);
    /// The step of a flick when the tracked pointer lifts: at least 36 logical pixels at 220 per
    /// second or more; nothing for another pointer or a slow or short move.
    std::optional<MatchSwipeStep> up(int pointerId, double x, double y, std::uint64_t timestampMs);
    bool tracking() const { return _tracked.has_value(); }

private:
    struct Tracked {
        int pointerId = 0;
        double x = 0;
        double y = 0;
        std::uint64_t at = 0;
    };
    std::optional<Tracked> _tracked;
};

}  // namespace corvane::matches
