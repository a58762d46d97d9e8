/*
 * Evaluates line and cubic segments, builds contours from drawing calls and measures contours by
 * arc length. VectorPath chains each new segment onto the end of its last contour. ContourMeasure
 * copies one contour and samples it once in its constructor, so later changes to the path don't
 * reach it. Its queries then go through placeAt, which turns a distance into a segment index and a
 * curve parameter for positionAt, tangentAt and subPath.
 */
#include "features/tactics/domain/arrows/vector_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::tactics {

using geometry::Point2;

namespace {

// Also sets the reach of the fallback chord in tangentAt, so changing it affects both measured
// lengths and tangents at degenerate ends.
constexpr int kChordsPerCurve = 32;

Point2 lerp(Point2 a, Point2 b, double t) { return a + (b - a) * t; }

}  // namespace

Point2 PathSegment::pointAt(double t) const {
    if (kind == Kind::line) {
        return lerp(from, to, t);
    }
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const double u = 1.0 - t;
    return from * (u * u * u) + control1 * (3.0 * u * u * t) + control2 * (3.0 * u * t * t) + to * (t * t * t);
}

Point2 PathSegment::derivativeAt(double t) const {
    if (kind == Kind::line) {
        return to - from;
    }
    const double u = 1.0 - t;
    return (control1 - from) * (3.0 * u * u) + (control2 - control1) * (6.0 * u * t) + (to - control2) * (3.0 * t * t);
}

PathSegment PathSegment::between(double t0, double t1) const {
    if (kind == Kind::line) {
        return {Kind::line, pointAt(t0), {}, {}, pointAt(t1)};
    }
    // Split at t1 and keep the head, then split that head at t0 / t1 and keep its tail.
    const auto split = [](const PathSegment& s, double t) {
        // Repeated interpolation gives both halves at once: from, a, ab, at control the head and
        // at, bc, c, to control the tail, and they share the point at.
        const Point2 a = lerp(s.from, s.control1, t);
        const Point2 b = lerp(s.control1, s.control2, t);
        const Point2 c = lerp(s.control2, s.to, t);
        const Point2 ab = lerp(a, b, t);
        const Point2 bc = lerp(b, c, t);
        const Point2 at = lerp(ab, bc, t);
        return std::pair{PathSegment{Kind::cubic, s.from, a, ab, at}, PathSegment{Kind::cubic, at, bc, c, s.to}};
    };
    // Skipping the split at the end keeps the original controls exactly, with no rounding.
    const PathSegment upToT1 = t1 >= 1.0 ? *this : split(*this, t1).first;
    if (t0 <= 0.0) {
        return upToT1;
    }
    // Dividing by t1 rescales t0 from the whole curve to the head: for 0.25 to 0.5 the head ends
    // at 0.5, and its tail from 0.25 / 0.5 = 0.5 is the wanted piece.
    return split(upToT1, t1 > 0.0 ? t0 / t1 : 0.0).second;
}

// The returned reference holds only until contours_ grows again, so callers use it at once.
PathContour& VectorPath::current() {
    if (contours_.empty()) {
        contours_.push_back({});
    }
    return contours_.back();
}

void VectorPath::moveTo(Point2 point) { contours_.push_back({point, {}}); }

void VectorPath::lineTo(Point2 point) {
    PathContour& contour = current();
    contour.segments.push_back({PathSegment::Kind::line, contour.end(), {}, {}, point});
}

void VectorPath::cubicTo(Point2 control1, Point2 control2, Point2 to) {
    PathContour& contour = current();
    contour.segments.push_back({PathSegment::Kind::cubic, contour.end(), control1, control2, to});
}

void VectorPath::addContour(PathContour contour) { contours_.push_back(std::move(contour)); }

// Contours are appended unjoined, and a following lineTo or cubicTo continues the last one added.
void VectorPath::addPath(const VectorPath& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
}

ContourMeasure::ContourMeasure(const PathContour& contour) : contour_(contour) {
    // This zero sample gives the first chord a predecessor; placeAt starts its search one past it
    // and reads the sample before the match.
    samples_.push_back({0.0, 0, 0.0});
    for (std::size_t i = 0; i < contour_.segments.size(); ++i) {
        const PathSegment& segment = contour_.segments[i];
        // One chord measures a line exactly; only curves need subdividing.
        const int chords = segment.kind == PathSegment::Kind::line ? 1 : kChordsPerCurve;
        Point2 previous = segment.from;
        for (int k = 1; k <= chords; ++k) {
            const double t = static_cast<double>(k) / chords;
            const Point2 next = segment.pointAt(t);
            length_ += previous.distanceTo(next);
            // Each sample stores the running total, so distances never decrease, which the binary
            // search in placeAt relies on.
            samples_.push_back({length_, i, t});
            previous = next;
        }
    }
}

std::vector<ContourMeasure> ContourMeasure::of(const VectorPath& path) {
    std::vector<ContourMeasure> measures;
    measures.reserve(path.contours().size());
    for (const PathContour& contour : path.contours()) {
        measures.emplace_back(contour);
    }
    return measures;
}

ContourMeasure::Place ContourMeasure::placeAt(double distance) const {
    if (contour_.segments.empty()) {
        return {0, 0.0};
    }
    distance = geometry::clampReal(distance, 0.0, length_);
    // A contour of zero length also ends here, at the start of its first segment.
    if (!(distance > 0.0)) {
        return {0, 0.0};
    }
    // The first sample at or beyond the distance; the chord before it holds the place.
    const auto after = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                                        [](const Sample& sample, double d) { return sample.distance < d; });
    if (after == samples_.end()) {
        return {contour_.segments.size() - 1, 1.0};
    }
    const Sample& before = *(after - 1);
    const double span = after->distance - before.distance;
    // Parameter grows linearly within a chord. If a line segment covers distances 10 to 14,
    // distance 11 gives fraction 0.25; the sample before belongs to the previous segment, so t0 is
    // 0 and the place is t = 0.25.
    const double fraction = span > 0.0 ? (distance - before.distance) / span : 0.0;
    // A chord that crosses into a new segment starts that segment at t = 0.
    const double t0 = before.segment == after->segment ? before.t : 0.0;
    return {after->segment, t0 + (after->t - t0) * fraction};
}

Point2 ContourMeasure::positionAt(double distance) const {
    if (contour_.segments.empty()) {
        return contour_.start;
    }
    const Place place = placeAt(distance);
    return contour_.segments[place.segment].pointAt(place.t);
}

std::optional<Point2> ContourMeasure::tangentAt(double distance) const {
    if (contour_.segments.empty() || !(length_ > 0.0)) {
        return std::nullopt;
    }
    const Place place = placeAt(distance);
    const PathSegment& segment = contour_.segments[place.segment];
    Point2 direction = segment.derivativeAt(place.t);
    if (norm(direction) < 1e-9) {
        // A control point on its end gives no derivative there; the chord nearby still has a direction.
        const double step = 1.0 / kChordsPerCurve;
        // The chord reaches one step to each side and is cut to 0..1, so at t = 0 it runs from 0
        // to 1/32.
        const double a = std::max(0.0, place.t - step);
        const double b = std::min(1.0, place.t + step);
        direction = segment.pointAt(b) - segment.pointAt(a);
    }
    const double length = norm(direction);
    if (length < 1e-12) {
        return std::nullopt;
    }
    return direction * (1.0 / length);
}

PathContour ContourMeasure::subPath(double from, double to) const {
    from = geometry::clampReal(from, 0.0, length_);
    to = geometry::clampReal(to, 0.0, length_);
    PathContour piece{positionAt(from), {}};
    if (contour_.segments.empty() || !(from < to)) {
        return piece;
    }
    const Place first = placeAt(from);
    const Place last = placeAt(to);
    // The first segment is cut at its start, the last at its end, and those between are kept
    // whole.
    for (std::size_t i = first.segment; i <= last.segment; ++i) {
        const double t0 = i == first.segment ? first.t : 0.0;
        const double t1 = i == last.segment ? last.t : 1.0;
        // A distance exactly on a joint is placed at t = 1 of the earlier segment, which then adds
        // nothing, so no empty segment gets in.
        if (t1 > t0) {
            piece.segments.push_back(contour_.segments[i].between(t0, t1));
        }
    }
    if (!piece.segments.empty()) {
        // Splitting and direct evaluation can round differently; copying the start makes the
        // contour and its first segment agree exactly.
        piece.segments.front().from = piece.start;
    }
    return piece;
}

}  // namespace corvane::tactics
