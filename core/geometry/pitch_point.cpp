/*
 * Builds the diagnostic text of a pitch point; the stream operator delegates to it, so both agree.
 */
#include "core/geometry/pitch_point.h"

namespace corvane::geometry {

std::string PitchPoint::toString() const {
    return "PitchPoint(" + realText(x) + ", " + realText(y) + ", " + realText(z) + ")";
}

std::ostream& operator<<(std::ostream& out, PitchPoint point) {
    return out << point.toString();
}

}  // namespace corvane::geometry
