#pragma once

// How board time becomes video frames: every exported video runs at a fixed rate; a still board is
// held for a number of frames, an animated one is sampled at evenly spread board times.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::matches {

namespace MatchVideoExport {

inline constexpr int kFramesPerSecond = 15;

/// The frames that show one image for `milliseconds`; at least 1.
int holdFrames(std::int64_t milliseconds);
/// Board times in milliseconds, one video frame each, from 0 to `durationMs` inclusive; none for
/// a duration under 1 ms.
std::vector<std::int64_t> motionTimestampsMs(std::int64_t durationMs);
/// The top-left part of an RGBA image (4 bytes a pixel, no row padding) at the target size; what
/// the source does not cover stays transparent black. The same bytes when the size is unchanged.
std::vector<std::uint8_t> cropRgba(const std::vector<std::uint8_t>& rgba, int sourceWidth, int sourceHeight,
                                   int targetWidth, int targetHeight);
/// The byte order of a source's pixels: RGBA, or BGRA (a 32-bit ARGB image on a little-endian machine).
enum class PixelOrder { rgba, bgra };
/// The same cut or pad written straight into `target` (targetWidth × targetHeight × 4 bytes, no row
/// padding, RGBA) from `sourceBytes` bytes of rows `sourceStride` bytes apart in `order`: one copy of
/// the pixels, red and blue swapped on the way for a BGRA source.
void cropRgba(const std::uint8_t* source, std::size_t sourceBytes, std::size_t sourceStride, int sourceWidth,
              int sourceHeight, std::uint8_t* target, int targetWidth, int targetHeight,
              PixelOrder order = PixelOrder::rgba);

}  // namespace MatchVideoExport

}  // namespace corvane::matches
