/*
 * Turns board durations into frame counts and sample times, and cuts or pads pixel buffers to a
 * target size. Holds and animations share one rounding rule in frameCountOf, so equal durations
 * give matching frame counts. The vector form of cropRgba allocates the result and passes unpadded
 * rows to the pointer form, which does the work row by row.
 */
#include "features/matches/domain/match_video_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvane::matches {

namespace {

// Whole pixels only; a trailing part of one is copied as it is.
void swapRedBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    const std::size_t whole = bytes / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) {
        // Red is overwritten before it is read for the blue slot, so the two buffers must not
        // overlap.
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        to[i + 3] = from[i + 3];
    }
    std::memcpy(to + whole, from + whole, bytes - whole);
}

// At 15 frames a second, 100 ms is 1.5 frames and becomes 2, while 30 ms is 0.45 and is lifted
// from 0 to 1. That minimum also keeps the division in motionTimestampsMs away from zero.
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
    // Both ends are included, so there is one more time than frames: 1000 ms gives 16 times, 0,
    // 67, 133 and so on to 1000. Each is computed from the full duration, so rounding errors do
    // not add up.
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
    std::vector<std::uint8_t> cropped(
        static_cast<std::size_t>(std::max(targetWidth, 0)) * static_cast<std::size_t>(std::max(targetHeight, 0)) * 4);
    cropRgba(rgba.data(), rgba.size(), static_cast<std::size_t>(std::max(sourceWidth, 0)) * 4, sourceWidth,
             sourceHeight, cropped.data(), targetWidth, targetHeight);
    return cropped;
}

void MatchVideoExport::cropRgba(const std::uint8_t* source, std::size_t sourceBytes, std::size_t sourceStride,
                                int sourceWidth, int sourceHeight, std::uint8_t* target, int targetWidth,
                                int targetHeight, PixelOrder order) {
    if (targetWidth <= 0 || targetHeight <= 0) {
        return;
    }
    const std::size_t targetRow = static_cast<std::size_t>(targetWidth) * 4;
    // With a source 3 pixels wide and a target of 4, 12 bytes are copied and the last 4 of the row
    // are cleared. Negative source sizes count as zero.
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(std::min(sourceWidth, targetWidth), 0)) * 4;
    const int rows = std::max(std::min(sourceHeight, targetHeight), 0);
    for (int r = 0; r < targetHeight; ++r) {
        std::uint8_t* row = target + targetRow * static_cast<std::size_t>(r);
        const std::size_t from = sourceStride * static_cast<std::size_t>(r);
        // A short source gives what it has; the rest stays transparent black.
        const std::size_t count = r < rows && from < sourceBytes ? std::min(rowBytes, sourceBytes - from) : 0;
        if (count > 0 && order == PixelOrder::rgba) {
            std::memcpy(row, source + from, count);
        } else if (count > 0) {
            swapRedBlue(source + from, row, count);
        }
        // The target may hold old content, so the uncovered part of every row is cleared,
        // including whole rows below the source.
        std::memset(row + count, 0, targetRow - count);
    }
}

}  // namespace corvane::matches
