/*
 * Chooses how a title is shown and times its scrolling cycle, a hold followed by a slide;
 * progressAt uses holdShare to tell the two apart.
 */
#include "shared/widgets/marquee.h"

#include <algorithm>
#include <cmath>

#include "shared/widgets/kit_metrics.h"

namespace corvane::widgets {

MarqueeMode marqueeModeFor(double viewportWidth, double textWidth, bool animationsEnabled) {
    if (!isBounded(viewportWidth)) {
        return MarqueeMode::ellipsis;
    }
    if (textWidth <= viewportWidth) {
        return MarqueeMode::plain;
    }
    return animationsEnabled ? MarqueeMode::scrolling : MarqueeMode::ellipsis;
}

MarqueeTiming MarqueeTiming::forTextWidth(double textWidth) {
    MarqueeTiming timing;
    timing.distance = textWidth + kGap;
    const auto slide = static_cast<std::int64_t>(std::llround(timing.distance / kSpeed * 1000.0));
    // Only the slide is clamped; at either limit the text no longer moves at kSpeed.
    timing.slideMs = std::clamp(slide, kMinSlideMs, kMaxSlideMs);
    timing.cycleMs = timing.slideMs + kHoldMs;
    return timing;
}

double MarqueeTiming::holdShare() const {
    return cycleMs > 0 ? static_cast<double>(kHoldMs) / static_cast<double>(cycleMs) : 1.0;
}

double MarqueeTiming::progressAt(double v) const {
    const double h = holdShare();
    // A hold share of 1 must stop here, as the division below would be by zero. With a share of
    // 0.25, v = 0.625 gives 0.5.
    if (v <= h || h >= 1) {
        return 0;
    }
    return std::clamp((v - h) / (1 - h), 0.0, 1.0);
}

}  // namespace corvane::widgets
