/*
 * Supplies the kit picker's two fixed colour lists, decides how a picker opens for a given colour,
 * and runs the custom colour dialog's state. The draft holds its colour twice, as HSV and as hex
 * text. The slider setters clamp one component and go through setHsv, which brings the text in
 * line; typing goes the other way through setHexText, and an incomplete text leaves the HSV colour
 * as it was.
 */
#include "features/teams/presentation/kit_color_choice.h"

#include <algorithm>

#include "features/teams/domain/kit_palette.h"

namespace corvane::teams {

const std::vector<KitArgb>& kitSwatches() {
    static const std::vector<KitArgb> swatches = {0xFFF5F5F5, 0xFF18181B, 0xFFDC2626, 0xFF991B1B,
                                                  0xFF2563EB, 0xFF172554, 0xFF38BDF8, 0xFF16A34A,
                                                  0xFF14532D, 0xFFFACC15, 0xFFF97316, 0xFF7C3AED};
    return swatches;
}

const std::vector<KitArgb>& kitExtraSwatches() {
    static const std::vector<KitArgb> swatches = {0xFFEC4899, 0xFF7F1D1D, 0xFFD4A017,
                                                  0xFF9CA3AF, 0xFF0D9488, 0xFF78350F};
    return swatches;
}

KitColorChoice KitColorChoice::of(KitArgb selected, const std::vector<KitArgb>& palette,
                                  const std::vector<KitArgb>& extraColors) {
    // A colour in both lists counts as extra and opens the group. With the lists above, 0xFFEC4899
    // gives custom false and open true; a colour in neither list gives the reverse.
    const bool extra = KitPalette::contains(extraColors, selected);
    return KitColorChoice{!KitPalette::contains(palette, selected) && !extra, extra};
}

std::string kitSwatchKey(KitArgb color) {
    return "kit-swatch-" + KitPalette::hexRgb(color);
}

CustomColorDraft::CustomColorDraft(KitArgb initial)
    : _hsv(KitHsv::of(initial)), _hexText(KitPalette::hexRgb(initial)) {}

void CustomColorDraft::setHsv(KitHsv next) {
    _hsv = next;
    const std::string digits = KitPalette::hexRgb(color());
    std::string upper = _hexText;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    // Text that already spells the colour keeps its typed case: dc2626 stays for DC2626, but a
    // short f00 becomes FF0000.
    if (upper != digits) {
        _hexText = digits;
    }
}

void CustomColorDraft::setHue(double hue) {
    KitHsv next = _hsv;
    next.hue = std::clamp(hue, 0.0, 360.0);
    setHsv(next);
}

void CustomColorDraft::setSaturation(double saturation) {
    KitHsv next = _hsv;
    next.saturation = std::clamp(saturation, 0.0, 1.0);
    setHsv(next);
}

void CustomColorDraft::setValue(double value) {
    KitHsv next = _hsv;
    next.value = std::clamp(value, 0.0, 1.0);
    setHsv(next);
}

void CustomColorDraft::setHexText(const std::string& typed) {
    std::string digits;
    for (const char c : typed) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // Other characters are skipped and do not end the input, so "0x12" becomes 012, which has
        // three digits and sets a colour.
        if (hex && digits.size() < 6) {
            digits.push_back(c);
        }
    }
    _hexText = digits;
    if (digits.size() != 3 && digits.size() != 6) {
        return;
    }
    if (const auto parsed = KitPalette::tryParseHex(digits)) {
        _hsv = KitHsv::of(*parsed);
    }
}

std::pair<KitArgb, KitArgb> CustomColorDraft::saturationTrack() const {
    // Both ends keep the current value, so at value 0 the whole track is black.
    return {KitHsv{_hsv.hue, 0, _hsv.value, 1}.toArgb(), KitHsv{_hsv.hue, 1, _hsv.value, 1}.toArgb()};
}

std::pair<KitArgb, KitArgb> CustomColorDraft::brightnessTrack() const {
    return {0xFF000000u, KitHsv{_hsv.hue, _hsv.saturation, 1, 1}.toArgb()};
}

}  // namespace corvane::teams
