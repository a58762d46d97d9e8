#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// The drawn path of an arrow: canonical pitch points in drawing order, the first the arrow's start
/// and the last its end. Two points are a straight arrow, three a bent one (a curve through the
/// middle point), four or more a freehand curve through every vertex. Every edit returns a new path.
class StrokePath {
public:
    StrokePath() = default;
    explicit StrokePath(std::vector<geometry::Point2> points) : points_(std::move(points)) {}
    StrokePath(std::initializer_list<geometry::Point2> points) : points_(points) {}

    const std::vector<geometry::Point2>& points() const { return points_; }
    std::size_t size() const { return points_.size(); }
    /// The first and last point; the path must not be empty.
    geometry::Point2 first() const { return points_.front(); }
    geometry::Point2 last() const { return points_.back(); }

    /// The path stored in `path_points`, or the straight path [start, end] when the text is absent,
    /// empty, not JSON, or not a list of at least two [x, y] number pairs. Never throws.
    static StrokePath decode(std::optional<std::string_view> stored, geometry::Point2 start, geometry::Point2 end);
    /// The compact JSON list of [x, y] pairs, or nothing for a path of two points or fewer.
    std::optional<std::string> encode() const;

    /// The polyline length through the vertices; 0 for fewer than two points.
    double length() const;
    /// At least two points and a length of at least 0.004.
    bool isUsable() const;

    /// The curve at t (clamped to 0..1): the line for two points, the quadratic through all three for
    /// three, a uniform Catmull-Rom spline through every vertex for four or more.
    geometry::Point2 curvePoint(double t) const;
    geometry::Point2 curveMid() const { return curvePoint(0.5); }
    /// The shortest distance from the point to the curve (sampled at 25 points for three or more).
    double distanceTo(geometry::Point2 point) const;

    /// A ball flies straight: the path of its first and last point when it has three or more.
    StrokePath asBallFlight() const;
    /// The path moved onto a new start and end by a similarity transform, keeping its shape.
    StrokePath reshaped(geometry::Point2 start, geometry::Point2 end) const;
    /// The three-point path through a plausible bend of `control`.
    StrokePath bent(geometry::Point2 control) const;
    /// Without the inner vertex at the index (the ends stay); straight when fewer than three remain.
    StrokePath withoutPoint(std::ptrdiff_t index) const;
    /// The inner vertex at the index moved to the point, the whole path then clamped to the pitch.
    StrokePath movedPoint(std::ptrdiff_t index, geometry::Point2 point) const;
    /// Every point clamped to the pitch, or with `allowGoalNet` to the pitch or a goal net.
    StrokePath clamped(bool allowGoalNet = false) const;

    /// A bend control point that peaks over the middle part of the chord (0.22..0.78 along it) and
    /// bulges at most 0.55 chord lengths to the side; the start for a chord shorter than 1e-9.
    static geometry::Point2 plausibleBend(geometry::Point2 start, geometry::Point2 end, geometry::Point2 control);

    friend bool operator==(const StrokePath&, const StrokePath&) = default;

private:
    std::vector<geometry::Point2> points_;
};

/// The distance from the point to the segment a–b.
double segmentDistance(geometry::Point2 a, geometry::Point2 b, geometry::Point2 point);

}  // namespace corvane::tactics

template <>
struct std::hash<corvane::tactics::StrokePath> {
    std::size_t operator()(const corvane::tactics::StrokePath& path) const noexcept {
        std::size_t seed = 0;
        for (const corvane::geometry::Point2& point : path.points()) {
            seed = corvane::geometry::combineHash(seed, std::hash<corvane::geometry::Point2>{}(point));
        }
        return seed;
    }
};
