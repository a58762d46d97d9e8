#include "features/tactics/domain/arrows/line_style.h"

namespace corvane::tactics {

LineStyle LineStyle::fromStored(std::string_view kindText, std::int64_t color, double width) {
    const LineKind kind = lineKindFromStored(kindText);
    // Three sizes only; a width that is no number falls through to the middle one.
    double snapped = 3.0;
    if (width <= 2.5) {
        snapped = 2.0;
    } else if (width >= 4.5) {
        snapped = 5.0;
    }
    return {kind, tactics::stroke(kind), snapped, static_cast<std::uint32_t>(color)};
}

}  // namespace corvane::tactics
