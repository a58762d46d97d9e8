/*
 * Converts between times and x positions on the playback track, and turns presses and drags into
 * seek and scrub times. The geometry functions keep no state; `SeekGesture` remembers just the
 * last x, which the end of a drag needs because it brings no position of its own.
 */
#include "shared/widgets/playback_track.h"

#include <algorithm>
#include <cmath>

namespace corvane::widgets {

double PlaybackTrackGeometry::fraction(std::int64_t elapsedMs, std::int64_t totalMs) {
    if (totalMs <= 0) {
        return 0;
    }
    return std::clamp(static_cast<double>(elapsedMs) / static_cast<double>(totalMs), 0.0, 1.0);
}

std::int64_t PlaybackTrackGeometry::msAt(double x, double width, std::int64_t totalMs) {
    // Written as a negation so that a NaN width also gives 0.
    if (!(width > 0)) {
        return 0;
    }
    const double m = totalMs > 0 ? static_cast<double>(totalMs) : 1.0;
    // `std::clamp` would let NaN through to the rounding, so it is replaced first. With x 150,
    // width 200 and a total of 8000, the share is 0.75 and the result 6000.
    const double t = std::isnan(x) ? 0.0 : std::clamp(x / width, 0.0, 1.0);
    return std::llround(t * m);
}

double PlaybackTrackGeometry::markerPosition(std::size_t index, const std::vector<std::int64_t>& starts,
                                             std::int64_t totalMs) {
    const std::size_t n = starts.size();
    if (n == 0 || index >= n) {
        return 0;
    }
    if (totalMs < 1) {
        // Three frames without durations stand at 0, 0.5 and 1; one frame is handled apart, as it
        // would divide by 0.
        return n == 1 ? 0.5 : static_cast<double>(index) / static_cast<double>(n - 1);
    }
    return std::clamp(static_cast<double>(starts[index]) / static_cast<double>(totalMs), 0.0, 1.0);
}

double PlaybackTrackGeometry::markerCentre(double t, std::size_t frameCount, double width) {
    // On a track 236 wide, a share of 0.5 gives 0.5 × 200 + 18 = 118.
    return frameCount >= 2 ? t * (width - 36) + 18 : width / 2;
}

double PlaybackTrackGeometry::markerLeft(double centre, bool compact) {
    return centre - (compact ? 14 : 16);
}

double PlaybackTrackGeometry::playheadLeft(double width, double fraction) {
    return width * fraction - 5;
}

void SeekGesture::pressed(double x) {
    _lastX = x;
    if (onSeek) {
        onSeek(PlaybackTrackGeometry::msAt(x, width, totalMs));
    }
}

void SeekGesture::scrubAt(double x) {
    _lastX = x;
    if (onScrub) {
        onScrub(PlaybackTrackGeometry::msAt(x, width, totalMs));
    }
}

void SeekGesture::dragStarted(double x) {
    scrubAt(x);
}

void SeekGesture::dragMoved(double x) {
    scrubAt(x);
}

void SeekGesture::dragEnded() {
    if (onSeek) {
        onSeek(PlaybackTrackGeometry::msAt(_lastX, width, totalMs));
    }
}

}  // namespace corvane::widgets
