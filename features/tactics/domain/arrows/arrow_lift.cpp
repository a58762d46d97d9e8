/*
 * Pairs points of a stroke path with heights from its lift, and does the arithmetic for hit
 * distances and the height handle. Sampling reads the point and the height at the same curve
 * parameter, which keeps them matched. The functions share no state.
 */
#include "features/tactics/domain/arrows/arrow_lift.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

using geometry::Point2;

std::vector<ElevatedPoint> sampleElevated(const StrokePath& path, const ArrowLift& lift) {
    const std::vector<Point2>& points = path.points();
    if (points.size() < 2) {
        std::vector<ElevatedPoint> flat;
        for (const Point2& point : points) {
            flat.push_back({point, 0.0});
        }
        return flat;
    }
    const double length = path.length();
    // A lifted straight arrow goes on to full sampling, because its two end heights alone would
    // lose the arc between them.
    if ((points.size() == 2 && lift.isFlat()) || length < 1e-9) {
        return {{points.front(), lift.heightAt(0.0)}, {points.back(), lift.heightAt(1.0)}};
    }
    // A length of 1.0 gives ceil(55.6) = 56 intervals, so 57 samples; up to 0.432 the minimum of
    // 24 applies.
    const auto n = std::max<std::size_t>(24, static_cast<std::size_t>(std::ceil(length / 0.018)));
    std::vector<ElevatedPoint> samples;
    samples.reserve(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        samples.push_back({path.curvePoint(t), lift.heightAt(t)});
    }
    return samples;
}

double polylineDistance(std::span<const Point2> points, Point2 point) {
    if (points.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    // A lone point has no segment, so the loop below would leave the result at infinity.
    if (points.size() == 1) {
        return point.distanceTo(points.front());
    }
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < points.size(); ++i) {
        best = std::min(best, segmentDistance(points[i - 1], points[i], point));
    }
    return best;
}

double liftFromAxisDrag(Point2 oneMetreUp, Point2 origin, Point2 pointer, Point2 dragStart, double startHeightM) {
    Point2 metre = oneMetreUp - origin;
    if (std::sqrt(dot(metre, metre)) < 1.0) {
        metre = {0.0, -8.0};
    }
    // With metre (0, -8), a drag of (5, -20) adds 160 / 64 = 2.5 m; the sideways 5 px adds
    // nothing.
    return ArrowLift::clampHeight(startHeightM + dot(pointer - dragStart, metre) / dot(metre, metre));
}

Point2 heightKnobScreen(Point2 heightPoint, Point2 groundPoint) {
    constexpr double kMinReach = 36.0;
    Point2 reach = heightPoint - groundPoint;
    const double length = std::sqrt(dot(reach, reach));
    // A reach this short has no dependable direction, and a zero one would divide by zero below.
    if (length < 1.0) {
        reach = {0.0, -kMinReach};
    } else if (length < kMinReach) {
        reach = reach * (kMinReach / length);
    }
    return groundPoint + reach;
}

}  // namespace corvane::tactics
