/*
 * Builds the drawable geometry of an arrow: a smooth curve, its styled variant and the head
 * triangle. The curve comes first, because dashes and waves are measured along it contour by
 * contour. The head is computed from the raw points instead, since a lofted flight's final drop
 * would turn it the wrong way; the ground track or the earlier points then supply the direction.
 * The tip stays at the last raw point in either case.
 */
#include "features/tactics/domain/painting/stroke_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::tactics {
namespace {

using geometry::Point2;

constexpr double kWavePeriodPx = 34.0;
constexpr double kWaveAmplitudePx = 5.0;
constexpr double kWaveRamp = 0.18;

PathContour waveOf(const PathContour& contour) {
    const ContourMeasure measure(contour);
    const double length = measure.length();
    if (length < kWavePeriodPx) {
        return contour;
    }
    // A whole number of waves brings the sine back to zero at the end. A 100 px contour gets
    // round(2.94) = 3 waves, sampled every 100 / 24 px.
    const double waves = std::max(1.0, std::round(length / kWavePeriodPx));
    const double step = length / (8.0 * waves);
    std::vector<Point2> points;
    points.reserve(static_cast<std::size_t>(8.0 * waves) + 2);
    const auto addAt = [&](double s) {
        const Point2 position = measure.positionAt(s);
        const std::optional<Point2> tangent = measure.tangentAt(s);
        if (!tangent) {
            // No direction to wave across here: the point stays on the line.
            points.push_back(position);
            return;
        }
        // The envelope is zero at both ends, so the wave meets the line there. At 9 % of the
        // length it is 0.5, which halves the amplitude to 2.5 px.
        const double envelope = std::min(std::min(s / length, 1.0 - s / length) / kWaveRamp, 1.0);
        const double offset = std::sin(2.0 * std::numbers::pi * waves * s / length) * kWaveAmplitudePx * envelope;
        points.push_back(position + Point2{-tangent->y, tangent->x} * offset);
    };
    for (std::size_t k = 0;; ++k) {
        // Multiplying the index, rather than adding up steps, keeps rounding errors from
        // accumulating.
        const double s = static_cast<double>(k) * step;
        if (s > length) {
            break;
        }
        addAt(s);
    }
    // Rounding can stop the loop short of the end, so the end is added explicitly, even if it
    // repeats the last sample.
    addAt(length);
    VectorPath wave = smoothPath(points);
    return wave.contours().front();
}

}  // namespace

VectorPath smoothPath(std::span<const Point2> points) {
    VectorPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points[0]);
    if (points.size() == 2) {
        path.lineTo(points[1]);
        return path;
    }
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // At the ends the missing neighbour is replaced by the end point itself. For x = 0, 6, 12
        // the first segment gets its control points at 1 and 4.
        const Point2 before = points[i == 0 ? 0 : i - 1];
        const Point2 after = points[std::min(i + 2, n - 1)];
        path.cubicTo(points[i] + (points[i + 1] - before) * (1.0 / 6.0),
                     points[i + 1] - (after - points[i]) * (1.0 / 6.0), points[i + 1]);
    }
    return path;
}

VectorPath dashPath(const VectorPath& path, double dashLength, double gapLength) {
    // A dash that cannot advance would never reach the end.
    if (!(dashLength > 0.0)) {
        return path;
    }
    const double gap = gapLength > 0.0 ? gapLength : 0.0;
    VectorPath dashed;
    for (const PathContour& contour : path.contours()) {
        const ContourMeasure measure(contour);
        const double length = measure.length();
        // A 40 px contour with dashes of 10 and gaps of 7 yields 0 to 10, 17 to 27 and a shortened
        // 34 to 40.
        for (double from = 0.0; from < length; from += dashLength + gap) {
            dashed.addContour(measure.subPath(from, std::min(from + dashLength, length)));
        }
    }
    return dashed;
}

VectorPath wavyPath(const VectorPath& path) {
    VectorPath wavy;
    for (const PathContour& contour : path.contours()) {
        wavy.addContour(waveOf(contour));
    }
    return wavy;
}

bool endsWithLandingHop(std::span<const Point2> points, double headLength) {
    if (points.size() < 2) {
        return false;
    }
    const Point2 v = points.back() - points[points.size() - 2];
    // The negated comparisons also reject lengths that are not a number. With a head length of 12
    // the limit is 21 px, so a drop of (2, 15) passes both tests.
    if (!(norm(v) < std::max(1.75 * headLength, 18.0)) || !(std::abs(v.x) < 0.55 * std::abs(v.y))) {
        return false;
    }
    if (points.size() == 2) {
        return true;
    }
    // A segment before the drop counts only when it has a length; the drop itself always has one.
    const Point2 u = points[points.size() - 2] - points[points.size() - 3];
    if (norm(u) < 0.000001) {
        return true;
    }
    // Rounding can push the cosine slightly past 1, where acos has no result, hence the clamp.
    return std::acos(std::clamp(dot(u, v) / (norm(u) * norm(v)), -1.0, 1.0)) > 1.05;
}

std::vector<Point2> arrowHead(std::span<const Point2> points, std::optional<std::span<const Point2>> headDirection,
                              double headLength) {
    if (points.size() < 2) {
        return {};
    }
    std::span<const Point2> direction = points;
    if (headDirection && headDirection->size() >= 2 && endsWithLandingHop(points, headLength)) {
        direction = *headDirection;
    }
    // Drop the landing hops, keeping at least two points.
    while (direction.size() > 2 && endsWithLandingHop(direction, headLength)) {
        direction = direction.first(direction.size() - 1);
    }

    // Looks back at least this far, so a tiny last segment does not steer the head. If no point is
    // that far away, the first one is used.
    const double reach = std::max(0.7 * headLength, 6.0);
    const Point2 last = direction.back();
    Point2 from = direction.front();
    for (std::size_t i = direction.size() - 1; i-- > 0;) {
        if (direction[i].distanceTo(last) >= reach) {
            from = direction[i];
            break;
        }
    }
    const Point2 shaft = last - from;
    if (!(norm(shaft) >= 0.000001)) {
        return {};
    }
    constexpr double kWingAngle = 0.45;
    const double angle = std::atan2(shaft.y, shaft.x);
    // The direction may come from the ground track or a shortened run, but the head must sit where
    // the drawn stroke ends.
    const Point2 tip = points.back();
    // Each wing lies one head length behind the tip, 0.45 rad off the shaft. For a horizontal
    // arrow of head length 10 that is about 9.0 back and 4.3 aside.
    return {tip,
            tip - Point2{std::cos(angle - kWingAngle), std::sin(angle - kWingAngle)} * headLength,
            tip - Point2{std::cos(angle + kWingAngle), std::sin(angle + kWingAngle)} * headLength};
}

StrokeRender buildStroke(std::span<const Point2> points, std::optional<std::span<const Point2>> headDirection,
                         const LineStyle& style, double headLength) {
    StrokeRender render;
    render.path = smoothPath(points);
    switch (style.stroke) {
        case LineStroke::solid:
            render.styledPath = render.path;
            break;
        case LineStroke::dash:
            render.styledPath = dashPath(render.path, kDashLengthPx, kDashGapPx);
            break;
        case LineStroke::dotted:
            render.styledPath = dashPath(render.path, kDotLengthPx, kDotGapPx);
            break;
        case LineStroke::wavy:
            render.styledPath = wavyPath(render.path);
            break;
    }
    render.head = arrowHead(points, headDirection, headLength);
    render.origin = points.empty() ? Point2{} : points.front();
    return render;
}

}  // namespace corvane::tactics
