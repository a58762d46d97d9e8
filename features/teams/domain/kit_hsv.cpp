/*
 * Converts 32-bit ARGB colours to hue, saturation, value and alpha, and back. `of` scales the
 * bytes to 0..1 and takes the hue from the largest channel; `toArgb` rebuilds the channels for one
 * sixth of the hue circle and packs them as bytes. A grey carries no hue, so converting to one and
 * back yields hue 0.
 */
#include "features/teams/domain/kit_hsv.h"

#include <algorithm>
#include <cmath>

namespace corvane::teams {

namespace {

double hsvChannel(KitArgb color, int shift) {
    return static_cast<double>((color >> shift) & 0xFFu) / 255.0;
}

KitArgb hsvByte(double fraction, int shift) {
    // Clamping before rounding keeps the result within one byte, so it cannot spill into the
    // neighbouring channel.
    return static_cast<KitArgb>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0)) << shift;
}

/// The non-negative remainder, as the hue sectors need it.
double positiveModulo(double value, double divisor) {
    const double rest = std::fmod(value, divisor);
    return rest < 0 ? rest + divisor : rest;
}

}  // namespace

KitHsv KitHsv::of(KitArgb color) {
    const double red = hsvChannel(color, 16);
    const double green = hsvChannel(color, 8);
    const double blue = hsvChannel(color, 0);
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;
    double hue = 0;
    if (delta > 0) {
        if (max == red) {
            // With more blue than green the quotient is negative: 0xFFFF0080 gives about -0.502,
            // which becomes 5.498 and so 329.9 degrees.
            hue = 60 * positiveModulo((green - blue) / delta, 6);
        } else if (max == green) {
            hue = 60 * ((blue - red) / delta + 2);
        } else {
            hue = 60 * ((red - green) / delta + 4);
        }
    }
    return KitHsv{hue, max == 0 ? 0 : delta / max, max, hsvChannel(color, 24)};
}

KitArgb KitHsv::toArgb() const {
    const double chroma = saturation * value;
    // Hue 360 gives h = 6, which the last branch turns into the same colour as hue 0.
    const double h = std::clamp(hue, 0.0, 360.0) / 60.0;
    const double secondary = chroma * (1 - std::fabs(positiveModulo(h, 2) - 1));
    const double match = value - chroma;
    double red = 0;
    double green = 0;
    double blue = 0;
    if (h < 1) {
        red = chroma, green = secondary;
    } else if (h < 2) {
        red = secondary, green = chroma;
    } else if (h < 3) {
        green = chroma, blue = secondary;
    } else if (h < 4) {
        green = secondary, blue = chroma;
    } else if (h < 5) {
        red = secondary, blue = chroma;
    } else {
        red = chroma, blue = secondary;
    }
    return hsvByte(alpha, 24) | hsvByte(red + match, 16) | hsvByte(green + match, 8) |
           hsvByte(blue + match, 0);
}

}  // namespace corvane::teams
