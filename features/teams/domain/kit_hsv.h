#pragma once

// Kit colours as hue, saturation and value, for the custom colour dialog's sliders.
#include "core/painting/kit_look.h"

namespace corvane::teams {

struct KitHsv {
    /// Degrees, 0 to 360.
    double hue = 0;
    /// 0 to 1.
    double saturation = 0;
    /// 0 to 1.
    double value = 0;
    /// 0 to 1.
    double alpha = 1;

    static KitHsv of(KitArgb color);
    /// Each channel rounded to 8 bits.
    KitArgb toArgb() const;

    bool operator==(const KitHsv&) const = default;
};

}  // namespace corvane::teams
