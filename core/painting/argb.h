#pragma once

#include <cstdint>

namespace corvane::tactics {

/// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

/// The channel-wise interpolation from `from` (t = 0) to `to` (t = 1), each channel rounded to the
/// nearest integer; t is clamped to 0..1.
constexpr Argb lerpArgb(Argb from, Argb to, double t) {
    const double k = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    Argb result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = static_cast<double>((from >> shift) & 0xFFu);
        const double b = static_cast<double>((to >> shift) & 0xFFu);
        const double mixed = a + (b - a) * k + 0.5;
        result |= static_cast<Argb>(static_cast<int>(mixed)) << shift;
    }
    return result;
}

/// `over` (with its own alpha) composited onto the opaque parts of `under`, as one colour: the
/// alpha of the result is the union of both.
constexpr Argb overlayArgb(Argb under, Argb over) {
    const double overAlpha = static_cast<double>(over >> 24) / 255.0;
    const double underAlpha = static_cast<double>(under >> 24) / 255.0;
    const double alpha = overAlpha + underAlpha * (1.0 - overAlpha);
    if (alpha <= 0.0) {
        return 0;
    }
    Argb result = static_cast<Argb>(static_cast<int>(alpha * 255.0 + 0.5)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = static_cast<double>((under >> shift) & 0xFFu);
        const double b = static_cast<double>((over >> shift) & 0xFFu);
        const double mixed = (b * overAlpha + a * underAlpha * (1.0 - overAlpha)) / alpha + 0.5;
        result |= static_cast<Argb>(static_cast<int>(mixed)) << shift;
    }
    return result;
}

}  // namespace corvane::tactics
