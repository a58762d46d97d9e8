#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "core/geometry/reals.h"
#include "core/json/json_fwd.h"

namespace corvane::geometry {

/// A 3-D vector or point in pitch metres (x across, y along, z up): camera eyes, look-at targets,
/// axes. Equality is IEEE equality of every component.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    /// Flips every sign bit: the zero vector becomes (-0.0, -0.0, -0.0), which still equals it.
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    double length() const { return std::sqrt(x * x + y * y + z * z); }

    /// The right-handed cross product this × other.
    constexpr Vec3 cross(Vec3 b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }

    /// Each component divided by `length`. Unguarded: the zero vector gives NaN components, and
    /// callers keep their vectors away from it.
    Vec3 normalized() const {
        const double l = length();
        return {x / l, y / l, z / l};
    }

    /// {"x": …, "y": …, "z": …}, reals.
    OrderedJson toJson() const;

    /// "Vec3(1.0, 0.0, 0.0)", for diagnostics.
    std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, Vec3 vector);

constexpr double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace corvane::geometry

template <>
struct std::hash<corvane::geometry::Vec3> {
    std::size_t operator()(corvane::geometry::Vec3 v) const noexcept {
        using namespace corvane::geometry;
        return combineHash(combineHash(hashReal(v.x), hashReal(v.y)), hashReal(v.z));
    }
};
