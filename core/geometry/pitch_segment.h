#pragma once

#include <ostream>
#include <string>

#include "core/geometry/pitch_point.h"

namespace corvane::geometry {

/// A straight segment of the pitch geometry from `a` to `b`, metres: goal frames, net frames,
/// backboards, stanchions and flag posts of every sport are lists of it. Equality is IEEE equality of
/// both end points.
struct PitchSegment {
    PitchPoint a;
    PitchPoint b;

    friend constexpr bool operator==(PitchSegment s, PitchSegment t) { return s.a == t.a && s.b == t.b; }

    /// "PitchSegment(PitchPoint(…), PitchPoint(…))", for diagnostics.
    std::string toString() const { return "PitchSegment(" + a.toString() + ", " + b.toString() + ")"; }
};

inline std::ostream& operator<<(std::ostream& out, const PitchSegment& segment) {
    return out << segment.toString();
}

}  // namespace corvane::geometry
