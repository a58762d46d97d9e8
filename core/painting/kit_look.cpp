/*
 * Translates kit styles to and from their stored names and works out a number colour that can be
 * read on the shirt. For the latter it blends the two shirt colours into one reference colour,
 * measures its luminance and picks near black or near white.
 */
#include "core/painting/kit_look.h"

#include <array>
#include <cmath>

namespace corvane::teams {

namespace {

// Indexed by the enum's value in both directions, so the order here must match `KitStyle`; a new
// style needs its name at the same position.
constexpr std::array<std::string_view, 5> kKitStyleNames{"plain", "stripes", "hoops", "halves", "sash"};

double linearKitChannel(KitArgb color, int shift) {
    const double c = static_cast<double>((color >> shift) & 0xFFu) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string_view nameOf(KitStyle style) {
    return kKitStyleNames[static_cast<std::size_t>(style)];
}

KitStyle kitStyleFromStored(std::optional<std::string_view> text) {
    for (std::size_t i = 0; text && i < kKitStyleNames.size(); ++i) {
        if (*text == kKitStyleNames[i]) {
            return static_cast<KitStyle>(i);
        }
    }
    return KitStyle::plain;
}

double kitLuminance(KitArgb color) {
    return 0.2126 * linearKitChannel(color, 16) + 0.7152 * linearKitChannel(color, 8) +
           0.0722 * linearKitChannel(color, 0);
}

KitArgb mixKitColors(KitArgb from, KitArgb to, double t) {
    const double k = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    KitArgb result = 0;
    // All four bytes are mixed, alpha included. As k lies in 0..1, no result leaves 0..255 and
    // spills into the next channel: 0x00 to 0xFF at 0.35 gives 89.25, stored as 89.
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = static_cast<double>((from >> shift) & 0xFFu);
        const double b = static_cast<double>((to >> shift) & 0xFFu);
        result |= static_cast<KitArgb>(std::lround(a + (b - a) * k)) << shift;
    }
    return result;
}

KitArgb KitLook::numberColor() const {
    if (onShirtNumberArgb != 0) {
        return onShirtNumberArgb;
    }
    // A white shirt with black stripes mixes to 0xA6 per channel, a luminance of about 0.38, so
    // its number is near white although the primary alone would give near black.
    KitArgb reference = primary;
    switch (style) {
        case KitStyle::plain:
            break;
        case KitStyle::halves:
            reference = mixKitColors(primary, secondary, 0.5);
            break;
        case KitStyle::stripes:
        case KitStyle::hoops:
        case KitStyle::sash:
            reference = mixKitColors(primary, secondary, 0.35);
            break;
    }
    return kitLuminance(reference) > 0.55 ? 0xFF111111u : 0xFFF8F8F8u;
}

KitArgb KitLook::outsideNumberColor() const {
    return outsideNumberArgb != 0 ? outsideNumberArgb : 0xFFF8F8F8u;
}

KitLook KitLook::copyWith(const KitLookChanges& changes) const {
    return KitLook{
        .style = changes.style.value_or(style),
        .primary = changes.primary.value_or(primary),
        .secondary = changes.secondary.value_or(secondary),
        .onShirtNumberArgb = changes.onShirtNumberArgb.value_or(onShirtNumberArgb),
        .outsideNumberArgb = changes.outsideNumberArgb.value_or(outsideNumberArgb),
    };
}


}  // namespace corvane::teams
