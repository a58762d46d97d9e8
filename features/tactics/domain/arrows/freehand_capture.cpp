/*
 * Collects pointer points into a gesture and condenses them into a stroke path. Points pass a
 * minimum-step test as they arrive; finishing adds the last one, checks that the gesture moved far
 * enough, then smooths the trace and reduces it to a straight line or a simplified curve. The
 * capture object owns the raw points, and condensing only reads them.
 */
#include "features/tactics/domain/arrows/freehand_capture.h"

#include <algorithm>
#include <utility>

namespace corvane::tactics {

using geometry::Point2;

namespace {

constexpr double kSmoothing = 0.42;
constexpr double kStraightTolerance = 0.012;
constexpr double kSimplifyTolerance = 0.004;
constexpr std::size_t kMaxPoints = 64;

// Forward then backward exponential filter with both ends pinned: no lag in either direction.
std::vector<Point2> smooth(std::span<const Point2> trace) {
    std::vector<Point2> forward(trace.begin(), trace.end());
    const std::size_t n = forward.size();
    // Without an interior point there is nothing to filter, and n - 2 below would wrap around for
    // fewer than two points.
    if (n < 3) {
        return forward;
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // Each point moves 42 % of the way from its filtered neighbour to the raw point: from 0
        // towards 1 gives 0.42.
        forward[i] = forward[i - 1] + (trace[i] - forward[i - 1]) * kSmoothing;
    }
    std::vector<Point2> backward = forward;
    for (std::size_t i = n - 2; i >= 1; --i) {
        backward[i] = backward[i + 1] + (forward[i] - backward[i + 1]) * kSmoothing;
    }
    backward.front() = trace.front();
    backward.back() = trace.back();
    return backward;
}

// Ramer–Douglas–Peucker with an explicit stack of spans; kept points stay in trace order.
std::vector<Point2> simplify(const std::vector<Point2>& points, double tolerance) {
    // The list must not be empty, since both ends are marked before any span is examined.
    std::vector<bool> keep(points.size(), false);
    keep.front() = true;
    keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        std::size_t farthest = from;
        // Starting at the tolerance means only a point strictly farther than it can split the
        // span.
        double farthestDistance = tolerance;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double distance = segmentDistance(points[from], points[to], points[i]);
            if (distance > farthestDistance) {
                farthest = i;
                farthestDistance = distance;
            }
        }
        // An unchanged index means no point stood out, so the span's interior is dropped.
        // Otherwise both halves are shorter than the span, which guarantees an end.
        if (farthest != from) {
            keep[farthest] = true;
            spans.emplace_back(farthest, to);
            spans.emplace_back(from, farthest);
        }
    }
    std::vector<Point2> kept;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) {
            kept.push_back(points[i]);
        }
    }
    return kept;
}

}  // namespace

bool StrokeSmoothing::accepts(Point2 last, Point2 next) { return next.distanceTo(last) >= kMinStep; }

std::optional<StrokePath> StrokeSmoothing::condense(std::span<const Point2> trace) {
    if (trace.size() < 2) {
        return std::nullopt;
    }
    const std::vector<Point2> smoothed = smooth(trace);
    const StrokePath straight{smoothed.front(), smoothed.back()};
    if (!straight.isUsable()) {
        return std::nullopt;
    }
    // This runs before simplifying because its tolerance is wider: a wobble of 0.010 would survive
    // simplification at 0.004, yet counts as straight here.
    const bool nearChord = std::all_of(smoothed.begin(), smoothed.end(), [&](Point2 point) {
        return straight.distanceTo(point) <= kStraightTolerance;
    });
    if (nearChord) {
        return straight;
    }
    double tolerance = kSimplifyTolerance;
    std::vector<Point2> simplified = simplify(smoothed, tolerance);
    while (simplified.size() > kMaxPoints) {
        tolerance *= 1.6;
        // Each pass starts again from the smoothed trace, so errors do not pile up. The tolerance
        // goes 0.004, 0.0064, 0.01024 and onwards, until few enough points remain.
        simplified = simplify(smoothed, tolerance);
    }
    if (simplified.size() >= 3) {
        return StrokePath(std::move(simplified));
    }
    return straight;
}

bool FreehandCapture::add(Point2 point) {
    // The distance is taken from the last kept point, so slow movement adds up: a point 0.003 away
    // is refused, but the next at 0.006 is kept.
    if (!points_.empty() && !StrokeSmoothing::accepts(points_.back(), point)) {
        return false;
    }
    points_.push_back(point);
    return true;
}

bool FreehandCapture::isDrawing() const {
    if (points_.size() < 2) {
        return false;
    }
    const Point2 origin = points_.front();
    // Any point may qualify, not just the last, so a stroke that returns to its start still counts
    // as drawn.
    return std::any_of(points_.begin() + 1, points_.end(),
                       [&](Point2 point) { return point.distanceTo(origin) >= 0.008; });
}

std::optional<StrokePath> FreehandCapture::finish(Point2 point) {
    // The result is ignored on purpose: a final point too close to the last one is dropped, and
    // the path then ends at the point already captured.
    add(point);
    if (!isDrawing()) {
        return std::nullopt;
    }
    return StrokeSmoothing::condense(points_);
}

}  // namespace corvane::tactics
