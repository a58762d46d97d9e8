#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "core/geometry/reals.h"

namespace corvane::geometry {

/// A point of the pitch geometry in metres: x across from the left touchline, y along from end A,
/// z up from the ground. No arithmetic on purpose: vector work uses `Vec3`.
/// Equality is IEEE equality of every coordinate.
struct PitchPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend constexpr bool operator==(PitchPoint a, PitchPoint b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

    /// "PitchPoint(34.0, 52.5, 0.0)", for diagnostics.
    std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, PitchPoint point);

}  // namespace corvane::geometry

template <>
struct std::hash<corvane::geometry::PitchPoint> {
    std::size_t operator()(corvane::geometry::PitchPoint p) const noexcept {
        using namespace corvane::geometry;
        return combineHash(combineHash(hashReal(p.x), hashReal(p.y)), hashReal(p.z));
    }
};
