/*
 * Places step badges along arrows and works out their text and size. Positions are fractions of a
 * polyline's length, clamped away from both ends, so they survive a change of the points' scale.
 * One segment lookup serves both the point on the line and the badge centre beside it, while the
 * projection goes the other way, from a screen point back to a fraction. The default position is
 * chosen by its distance from the path's middle and bends.
 */
#include "features/tactics/domain/painting/step_badge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/geometry/reals.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

// Lengths up to this count as zero, which keeps them out of the divisions below.
constexpr double kTinyPx = 0.000001;

double polylineLength(std::span<const Point2> points) {
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += points[i - 1].distanceTo(points[i]);
    }
    return total;
}

// The segment that holds the point at t, and the fraction along it.
struct SegmentAt {
    Point2 from;
    Point2 to;
    double fraction = 0.0;
};

// Walks the segments, using up the clamped distance. With segments of 60 and 40 px and t = 0.75,
// 75 px remain, 60 are subtracted, and the result is the second segment at 15 / 40 = 0.375.
std::optional<SegmentAt> segmentAt(std::span<const Point2> points, double t) {
    if (points.empty()) {
        return std::nullopt;
    }
    if (points.size() == 1) {
        return SegmentAt{points[0], points[0], 0.0};
    }
    const double total = polylineLength(points);
    if (total <= kTinyPx) {
        return SegmentAt{points.front(), points.back(), 0.0};
    }
    double remaining = clampStepT(t) * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double length = points[i - 1].distanceTo(points[i]);
        // With >=, a position exactly on a vertex belongs to the segment that ends there, which
        // also decides the side direction of a badge at a bend.
        if (length >= remaining) {
            const double fraction = length <= kTinyPx ? 0.0 : geometry::clampReal(remaining / length, 0.0, 1.0);
            return SegmentAt{points[i - 1], points[i], fraction};
        }
        remaining -= length;
    }
    return SegmentAt{points[points.size() - 2], points.back(), 1.0};
}

}  // namespace

double clampStepT(double t) { return geometry::clampReal(t, 0.08, 0.92); }

std::vector<double> stepBadgeAnchorTs(const StrokePath& path) {
    // The middle is present from the start, so the list is never empty and the nearest-anchor
    // search has a finite result.
    std::vector<double> anchors{0.5};
    const std::vector<Point2>& points = path.points();
    const double total = path.length();
    if (points.size() <= 2 || total <= 0.000000001) {
        return anchors;
    }
    double walked = 0.0;
    // The two end points are skipped. Segments of 60 and 40 px give the anchors 0.5 and 0.6.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        walked += points[i - 1].distanceTo(points[i]);
        anchors.push_back(geometry::clampReal(walked / total, 0.0, 1.0));
    }
    return anchors;
}

double defaultStepT(const StrokePath& path) {
    const std::vector<double> anchors = stepBadgeAnchorTs(path);
    // Distance to the nearest anchor. With anchors 0.5 and 0.3, the candidate 0.32 scores 0.02 and
    // 0.68 scores 0.18, so 0.68 wins.
    const auto clearance = [&](double candidate) {
        double nearest = std::numeric_limits<double>::infinity();
        for (double anchor : anchors) {
            nearest = std::min(nearest, std::abs(candidate - anchor));
        }
        return nearest;
    };
    double best = 0.32;
    // The later candidate must be clearly better, so rounding never flips a tie.
    if (clearance(0.68) > clearance(0.32) + 0.000000001) {
        best = 0.68;
    }
    return clampStepT(best);
}

Point2 pointAlongPolyline(std::span<const Point2> points, double t) {
    const std::optional<SegmentAt> segment = segmentAt(points, t);
    if (!segment) {
        return {};
    }
    return segment->from + (segment->to - segment->from) * segment->fraction;
}

Point2 offsetBesidePolyline(std::span<const Point2> points, double t) {
    const std::optional<SegmentAt> segment = segmentAt(points, t);
    if (!segment) {
        return {};
    }
    const Point2 p = segment->from + (segment->to - segment->from) * segment->fraction;
    const Point2 tangent = segment->to - segment->from;
    const double length = norm(tangent);
    if (length < kTinyPx) {
        return p;
    }
    Point2 normal{-tangent.y / length, tangent.x / length};
    // Screen y grows downwards, so a positive y points to the lower side. A stretch running right
    // yields (0, 1), which is turned to (0, -1).
    if (normal.y > 0) {
        normal = normal * -1.0;
    }
    return p + normal * 14.0;
}

double projectOntoPolyline(std::span<const Point2> points, Point2 point) {
    const double total = polylineLength(points);
    if (points.size() < 2 || total <= kTinyPx) {
        return 0.5;
    }
    double bestDistance = std::numeric_limits<double>::infinity();
    double bestAlong = 0.0;
    double before = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2 a = points[i - 1];
        const Point2 d = points[i] - a;
        const double squared = dot(d, d);
        // Clamping u keeps the foot point within the segment. From (0, 0) to (100, 0), the point
        // (30, 20) gives u = 0.3 and 30 px along the line.
        const double u = squared <= 0.000000000001 ? 0.0 : geometry::clampReal(dot(point - a, d) / squared, 0.0, 1.0);
        const double distance = point.distanceTo(a + d * u);
        const double length = std::sqrt(squared);
        // The strict comparison keeps the earlier segment when two are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAlong = before + u * length;
        }
        before += length;
    }
    return clampStepT(bestAlong / total);
}

std::int64_t stepNumberOf(std::int64_t displayOrder) { return displayOrder < 1 ? 1 : displayOrder; }

std::string_view stepBadgeGlyph(LineKind kind) {
    switch (kind) {
        case LineKind::pass:
            return "\u2794";
        case LineKind::shoot:
            return "\u26A1";
        case LineKind::dribble:
            return "\u223F";
        // Both run kinds leave the switch and share the glyph returned after it.
        case LineKind::run:
        case LineKind::runWithBall:
            break;
    }
    return "\u21E2";
}

std::string stepBadgeLabel(LineKind kind, std::int64_t step) {
    std::string label = std::to_string(step);
    label += ' ';
    label += stepBadgeGlyph(kind);
    return label;
}

// Only the margins scale here, so the label size must already be measured at fontSizeAt(scale). A
// 20 by 10 label at scale 2 gives a 44 by 22 capsule with corners of 11.
StepBadgeLayout StepBadgeLayout::of(Point2 center, double labelWidth, double labelHeight, double scale) {
    StepBadgeLayout layout;
    const Point2 extent = extentAround(labelWidth, labelHeight, scale);
    layout.width = extent.x;
    layout.height = extent.y;
    layout.topLeft = {center.x - extent.x / 2, center.y - extent.y / 2};
    layout.cornerRadius = extent.y / 2;
    layout.shadowOffsetY = 1.5 * scale;
    layout.borderWidth = 1.2 * scale;
    layout.fontSize = fontSizeAt(scale);
    layout.labelTopLeft = {center.x - labelWidth / 2, center.y - labelHeight / 2};
    return layout;
}

}  // namespace corvane::tactics
