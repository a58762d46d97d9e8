#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// One piece of a contour: a line to `to`, or a cubic Bézier curve through the controls to `to`.
struct PathSegment {
    enum class Kind { line, cubic };

    Kind kind = Kind::line;
    geometry::Point2 from;
    geometry::Point2 control1;
    geometry::Point2 control2;
    geometry::Point2 to;

    /// The point at the curve parameter t (0..1).
    geometry::Point2 pointAt(double t) const;
    /// The derivative at t; may be zero where a control meets its end.
    geometry::Point2 derivativeAt(double t) const;
    /// The part of the segment between the parameters t0 ≤ t1.
    PathSegment between(double t0, double t1) const;

    friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

/// A connected run of segments from a starting point; a lone move has no segments.
struct PathContour {
    geometry::Point2 start;
    std::vector<PathSegment> segments;

    geometry::Point2 end() const { return segments.empty() ? start : segments.back().to; }

    friend bool operator==(const PathContour&, const PathContour&) = default;
};

/// A vector path of contours in screen points (logical pixels, y down), as painting builds them: every
/// `moveTo` begins a contour; a line or curve with no contour yet begins one at the origin.
class VectorPath {
public:
    void moveTo(geometry::Point2 point);
    void lineTo(geometry::Point2 point);
    void cubicTo(geometry::Point2 control1, geometry::Point2 control2, geometry::Point2 to);
    /// Adds a contour as it is (its start becomes a move).
    void addContour(PathContour contour);
    /// Adds every contour of the other path.
    void addPath(const VectorPath& other);

    const std::vector<PathContour>& contours() const { return contours_; }
    bool isEmpty() const { return contours_.empty(); }

    friend bool operator==(const VectorPath&, const VectorPath&) = default;

private:
    PathContour& current();

    std::vector<PathContour> contours_;
};

/// The arc-length measure of one contour: its length, the point and unit tangent at a distance along
/// it and the piece between two distances. Curves are measured on 32 chords each, which keeps a dash
/// within a small fraction of a pixel of its length on any arrow the board draws.
class ContourMeasure {
public:
    explicit ContourMeasure(const PathContour& contour);

    /// The measures of every contour of the path, in order.
    static std::vector<ContourMeasure> of(const VectorPath& path);

    double length() const { return length_; }
    /// The point at the distance (clamped to 0..length).
    geometry::Point2 positionAt(double distance) const;
    /// The unit tangent at the distance (clamped), or nothing where the contour has no direction.
    std::optional<geometry::Point2> tangentAt(double distance) const;
    /// The contour between two distances (each clamped), beginning with a move; a lone move when
    /// `from` is not below `to`.
    PathContour subPath(double from, double to) const;

private:
    struct Sample {
        double distance = 0.0;
        std::size_t segment = 0;
        double t = 0.0;
    };
    struct Place {
        std::size_t segment = 0;
        double t = 0.0;
    };

    Place placeAt(double distance) const;

    PathContour contour_;
    std::vector<Sample> samples_;
    double length_ = 0.0;
};

}  // namespace corvane::tactics
