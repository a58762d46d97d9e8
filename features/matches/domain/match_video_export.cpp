#include "features/matches/domain/match_video_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane::matches {

namespace {

std::int64_t frameCountOf(std::int64_t milliseconds) {
    // std::llround rounds halves away from zero, as the frame counts need.
    return std::max<std::int64_t>(
        1, std::llround(static_cast<double>(milliseconds) * MatchVideoExport::kFramesPerSecond / 1000.0));
}

}  // namespace

int MatchVideoExport::holdFrames(std::int64_t milliseconds) {
    return static_cast<int>(frameCountOf(milliseconds));
}

std::vector<std::int64_t> MatchVideoExport::motionTimestampsMs(std::int64_t durationMs) {
    if (durationMs < 1) {
        return {};
    }
    const std::int64_t frames = frameCountOf(durationMs);
    std::vector<std::int64_t> times;
    times.reserve(static_cast<std::size_t>(frames + 1));
    for (std::int64_t i = 0; i <= frames; ++i) {
        times.push_back(std::llround(static_cast<double>(durationMs) * static_cast<double>(i) /
                                     static_cast<double>(frames)));
    }
    return times;
}

std::vector<std::uint8_t> MatchVideoExport::cropRgba(const std::vector<std::uint8_t>& rgba, int sourceWidth,
                                                     int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
        return rgba;
    }
    const auto target = [](int side) {
        return static_cast<std::size_t>(std::max(side, 0));
    };
    std::vector<std::uint8_t> cropped(target(targetWidth) * target(targetHeight) * 4, 0);
    const std::size_t rowBytes = target(std::min(sourceWidth, targetWidth)) * 4;
    const int rows = std::min(sourceHeight, targetHeight);
    for (int r = 0; r < rows; ++r) {
        const std::size_t from = target(sourceWidth) * static_cast<std::size_t>(r) * 4;
        // A short source array gives what it has; the rest stays transparent.
        if (from >= rgba.size()) {
            break;
        }
        const std::size_t count = std::min(rowBytes, rgba.size() - from);
        std::memcpy(cropped.data() + target(targetWidth) * static_cast<std::size_t>(r) * 4,
                    rgba.data() + from, count);
    }
    return cropped;
}

}  // namespace corvane::matches
