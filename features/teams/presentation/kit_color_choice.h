#pragma once

// The kit colour picker's swatches and the custom colour dialog's state, apart from their views.
#include <cstddef>
#include <string>
#include <vector>

#include "features/teams/domain/kit_hsv.h"

namespace corvane::teams {

/// The swatches always shown, in order.
const std::vector<KitArgb>& kitSwatches();
/// The swatches behind "More colours", in order.
const std::vector<KitArgb>& kitExtraSwatches();

/// What a picker shows for a selected colour (compared as ARGB values).
struct KitColorChoice {
    /// The selected colour is in neither list: the custom swatch shows it and is selected.
    bool custom = false;
    /// The extra group starts open when the selected colour is one of the extra colours.
    bool moreOpenAtStart = false;

    static KitColorChoice of(KitArgb selected, const std::vector<KitArgb>& palette,
                             const std::vector<KitArgb>& extraColors);
};

/// "kit-swatch-" and the swatch's six upper-case RGB digits.
std::string kitSwatchKey(KitArgb color);

/// The custom colour dialog: the colour as HSV (alpha kept by the sliders) and the hex field's text.
class CustomColorDraft {
public:
    explicit CustomColorDraft(KitArgb initial);

    KitArgb color() const { return _hsv.toArgb(); }
    const KitHsv& hsv() const { return _hsv; }
    /// The field's text as typed (filtered), or as the last slider move wrote it.
    const std::string& hexText() const { return _hexText; }

    void setHue(double hue);
    void setSaturation(double saturation);
    void setValue(double value);
    /// The typed text kept to hexadecimal digits and cut at six; three or six digits set the colour
    /// (opaque) and leave the text as typed; any other length changes nothing but the text.
    void setHexText(const std::string& typed);

    /// The saturation track: the colour at saturation 0 to the colour at 1, opaque.
    std::pair<KitArgb, KitArgb> saturationTrack() const;
    /// The brightness track: black to the colour at value 1, opaque.
    std::pair<KitArgb, KitArgb> brightnessTrack() const;

private:
    void setHsv(KitHsv next);

    KitHsv _hsv;
    std::string _hexText;
};

}  // namespace corvane::teams
