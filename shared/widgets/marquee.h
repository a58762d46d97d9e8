#pragma once

// The timing of the scrolling title: a 1.2-second pause, then a slide of the text width plus a
// 32-pixel gap at 36 pixels per second (0.4 to 30 seconds), repeated forever.
#include <cstdint>

namespace corvane::widgets {

enum class MarqueeMode { ellipsis, plain, scrolling };

/// How a text `textWidth` wide shows in `viewportWidth`: scrolling only when it overflows a real
/// width and animations are on.
MarqueeMode marqueeModeFor(double viewportWidth, double textWidth, bool animationsEnabled);

struct MarqueeTiming {
    static constexpr double kGap = 32;
    static constexpr double kSpeed = 36;  // logical pixels per second
    static constexpr std::int64_t kHoldMs = 1200;
    static constexpr std::int64_t kMinSlideMs = 400;
    static constexpr std::int64_t kMaxSlideMs = 30000;

    double distance = 0;
    std::int64_t slideMs = 0;
    std::int64_t cycleMs = 0;

    static MarqueeTiming forTextWidth(double textWidth);
    /// The share of a cycle spent standing still.
    double holdShare() const;
    /// The slide's progress (0 to 1) at animation value `v` of a cycle.
    double progressAt(double v) const;
    /// How far the content has moved towards the start edge at `v`.
    double offsetAt(double v) const { return progressAt(v) * distance; }
};

}  // namespace corvane::widgets
