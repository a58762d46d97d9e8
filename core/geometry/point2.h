#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "core/geometry/reals.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"

namespace corvane::geometry {

/// A 2-D point or vector. Canonical pitch points (x across 0..1, y along 0..1 from end A; values
/// outside lie beyond the lines), view points and image points (0..1 across and down from the top
/// left) all use it; the context says which.
///
/// Equality is IEEE equality of both coordinates (0.0 equals -0.0, NaN equals nothing).
struct Point2 {
    double x = 0.0;
    double y = 0.0;

    friend constexpr Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Point2 operator*(Point2 a, double s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; }

    /// The Euclidean distance to `other`.
    double distanceTo(Point2 other) const {
        const double dx = x - other.x;
        const double dy = y - other.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    /// {"x": …, "y": …}, both written as reals (1 as 1.0).
    OrderedJson toJson() const;

    /// Reads "x" and "y", each a JSON number (integers are converted); other members are ignored.
    /// Fails when either is missing, null or not a number.
    static json::ReadResult<Point2> fromJson(const OrderedJson& value);

    /// "Point2(0.5, 1.0)", for diagnostics.
    std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, Point2 point);

constexpr double dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }
/// The vector's Euclidean length.
inline double norm(Point2 v) { return std::sqrt(dot(v, v)); }

/// Whether the points lie on one line, with an absolute tolerance of 1e-6 (sized for canonical
/// coordinates): two points always do, fewer never; points within 1e-6 of the first are skipped.
bool pointsAreCollinear(std::span<const Point2> points);

}  // namespace corvane::geometry

template <>
struct std::hash<corvane::geometry::Point2> {
    std::size_t operator()(corvane::geometry::Point2 point) const noexcept {
        using namespace corvane::geometry;
        return combineHash(hashReal(point.x), hashReal(point.y));
    }
};
