/*
 * Stores, reads, measures and edits an arrow's path as a list of points. Decoding tries a strict
 * fast reader first, then the full JSON reader, and falls back to a straight line. Drawing and hit
 * testing share one curve evaluation, whose form depends on the number of points, so adding or
 * removing a vertex can change the kind of curve. Edits build new paths, and three-point bends
 * made by bending or reshaping pass through the same limit on their middle point.
 */
#include "features/tactics/domain/arrows/stroke_path.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/mapping/canonical_placement.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// Reads the stored form as written by `encode`: a list of [x, y] pairs of plain JSON numbers.
// Anything else (other values, more entries per point, malformed text) gives none, and the full
// JSON reader decides. Building a JSON tree for every arrow was most of a board's conversion time.
class PlainPointsReader {
public:
    explicit PlainPointsReader(std::string_view text) : text_(text) {}

    std::optional<std::vector<Point2>> read() {
        std::vector<Point2> points;
        if (!take('[')) {
            return std::nullopt;
        }
        if (peek() == ']') {
            return std::nullopt;
        }
        // A comma demands another pair, so a trailing comma ends in none here.
        do {
            double x = 0.0;
            double y = 0.0;
            if (!take('[') || !number(x) || !take(',') || !number(y) || !take(']')) {
                return std::nullopt;
            }
            points.push_back({x, y});
        } while (take(','));
        // The comma operator skips trailing whitespace before the end check; any other leftover
        // text rejects the whole input.
        if (!take(']') || (skipSpace(), at_ != text_.size())) {
            return std::nullopt;
        }
        return points;
    }

private:
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    char peek() {
        skipSpace();
        // The '\0' at the end of the text matches none of the delimiters asked for, so take()
        // needs no bounds check of its own.
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }
    bool digits() {
        const std::size_t from = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > from;
    }
    // The JSON number grammar; from_chars alone would also take "inf", "1." or leading zeros.
    bool number(double& out) {
        skipSpace();
        const std::size_t from = at_;
        if (at_ < text_.size() && text_[at_] == '-') {
            ++at_;
        }
        // A leading zero stands alone: in "01" the scan stops after the 0, and the caller's next
        // take() fails on the 1.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            return false;
        }
        bool integral = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            integral = false;
            if (!digits()) {
                return false;
            }
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            integral = false;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
                ++at_;
            }
            if (!digits()) {
                return false;
            }
        }
        const char* first = text_.data() + from;
        const auto [end, error] = std::from_chars(first, text_.data() + at_, out);
        if (integral && out == 0.0) {
            out = 0.0;  // as JSON integers, "-0" reads as zero, not negative zero
        }
        // The conversion must consume exactly the scanned characters. A value too large for a
        // double, such as 1e999, reports an error and is rejected here.
        return error == std::errc() && end == text_.data() + at_ && std::isfinite(out);
    }

    std::string_view text_;
    // Only moves forward, also when a read fails, so a reader serves for one read().
    std::size_t at_ = 0;
};

}  // namespace

StrokePath StrokePath::decode(std::optional<std::string_view> stored, Point2 start, Point2 end) {
    const StrokePath fallback{start, end};
    if (!stored || stored->empty()) {
        return fallback;
    }
    if (auto plain = PlainPointsReader(*stored).read()) {
        // A single well-formed pair is no path, so it gives the straight line without asking the
        // JSON reader.
        return plain->size() < 2 ? fallback : StrokePath(std::move(*plain));
    }
    const auto parsed = json::parse(*stored);
    if (!parsed || !parsed->is_array() || parsed->size() < 2) {
        return fallback;
    }
    const Json& value = *parsed;
    std::vector<Point2> points;
    points.reserve(value.size());
    for (const Json& element : value) {
        // Entries after the second are ignored, so [0.1, 0.2, 7] reads as (0.1, 0.2). One bad
        // element discards the whole list rather than leaving a path with a gap.
        if (!element.is_array() || element.size() < 2 || !element[0].is_number() || !element[1].is_number()) {
            return fallback;
        }
        points.push_back({element[0].get<double>(), element[1].get<double>()});
    }
    return StrokePath(std::move(points));
}

std::optional<std::string> StrokePath::encode() const {
    // A straight path stores nothing, so decode() can restore it only from the start and end it is
    // given; those must be kept beside the text.
    if (points_.size() <= 2) {
        return std::nullopt;
    }
    Json list = Json::array();
    for (const Point2& point : points_) {
        list.push_back(Json::array({point.x, point.y}));
    }
    return list.dump();
}

double StrokePath::length() const {
    double total = 0.0;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        total += points_[i - 1].distanceTo(points_[i]);
    }
    return total;
}

bool StrokePath::isUsable() const { return points_.size() >= 2 && length() >= 0.004; }

Point2 StrokePath::curvePoint(double t) const {
    t = geometry::clampReal(t, 0.0, 1.0);
    const std::size_t n = points_.size();
    if (n == 0) {
        return {0.0, 0.0};
    }
    if (n == 1) {
        return points_[0];
    }
    const std::vector<Point2>& p = points_;
    if (n == 2) {
        return p[0] + (p[1] - p[0]) * t;
    }
    if (n == 3) {
        // Solves the quadratic Bézier for the control that puts the curve on p[1] at t = 0.5. For
        // (0, 0), (0.5, 0.4), (1, 0) the control is (0.5, 0.8), and the curve's middle is back at
        // height 0.4.
        const Point2 control = p[1] * 2.0 - (p[0] + p[2]) * 0.5;
        const double u = 1.0 - t;
        return p[0] * (u * u) + control * (2.0 * u * t) + p[2] * (t * t);
    }
    const double along = t * static_cast<double>(n - 1);
    // Picks the span and the position s inside it: with 5 points, t = 0.6 gives along = 2.4, so
    // span 2 and s = 0.4. At t = 1 the cap keeps i at the last span with s = 1, which lands on the
    // last vertex.
    const std::size_t i = std::min(static_cast<std::size_t>(std::floor(along)), n - 2);
    const double s = along - static_cast<double>(i);
    // The spline needs a neighbour on both sides of the span; at either end of the path the end
    // vertex stands in for the missing one.
    const Point2 a = i == 0 ? p[0] : p[i - 1];
    const Point2 b = p[i];
    const Point2 c = p[i + 1];
    const Point2 d = i + 2 > n - 1 ? p[n - 1] : p[i + 2];
    return (b * 2.0 + (c - a) * s + (a * 2.0 - b * 5.0 + c * 4.0 - d) * (s * s) +
            (b * 3.0 - a - c * 3.0 + d) * (s * s * s)) *
           0.5;
}

double StrokePath::distanceTo(Point2 point) const {
    const std::size_t n = points_.size();
    if (n == 0) {
        // Infinity keeps an empty path from winning a nearest-path comparison.
        return std::numeric_limits<double>::infinity();
    }
    if (n == 1) {
        return point.distanceTo(points_[0]);
    }
    if (n == 2) {
        return segmentDistance(points_[0], points_[1], point);
    }
    // Measures to 24 straight chords instead of the curve itself, so the result is approximate
    // where the curve bends between samples.
    constexpr int kChords = 24;
    double best = std::numeric_limits<double>::infinity();
    Point2 previous = curvePoint(0.0);
    for (int i = 1; i <= kChords; ++i) {
        const Point2 next = curvePoint(static_cast<double>(i) / kChords);
        best = std::min(best, segmentDistance(previous, next, point));
        previous = next;
    }
    return best;
}

StrokePath StrokePath::asBallFlight() const {
    if (points_.size() >= 3) {
        return StrokePath{points_.front(), points_.back()};
    }
    return *this;
}

StrokePath StrokePath::reshaped(Point2 start, Point2 end) const {
    if (points_.size() <= 2) {
        return StrokePath{start, end};
    }
    const Point2 origin = points_.front();
    const Point2 oldChord = points_.back() - origin;
    const double oldLength = norm(oldChord);
    // A path that returns to its start has no chord to take a scale or direction from, and
    // dividing by its length would blow up, so its shape is dropped.
    if (oldLength < 1e-9) {
        return StrokePath{start, end};
    }
    const Point2 newChord = end - start;
    const double scale = norm(newChord) / oldLength;
    // Example: (0, 0), (0.5, 0.2), (1, 0) moved onto (0.5, 0) and (0.5, 0.5) has scale 0.5 and a
    // quarter turn, which puts the middle point at (0.4, 0.25).
    const double turn = std::atan2(newChord.y, newChord.x) - std::atan2(oldChord.y, oldChord.x);
    const double cosA = std::cos(turn);
    const double sinA = std::sin(turn);
    std::vector<Point2> moved;
    moved.reserve(points_.size());
    for (const Point2& point : points_) {
        const Point2 d = point - origin;
        moved.push_back({start.x + scale * (d.x * cosA - d.y * sinA), start.y + scale * (d.x * sinA + d.y * cosA)});
    }
    if (moved.size() == 3) {
        moved[1] = plausibleBend(moved[0], moved[2], moved[1]);
    }
    return StrokePath(std::move(moved));
}

StrokePath StrokePath::bent(Point2 control) const {
    if (points_.empty()) {
        return *this;
    }
    // The limited control becomes the middle vertex, which the curve passes through, and not a
    // Bézier handle. Inner vertices the path had before are dropped.
    return StrokePath{first(), plausibleBend(first(), last(), control), last()};
}

StrokePath StrokePath::withoutPoint(std::ptrdiff_t index) const {
    // Signed, so that n - 1 is -1 for an empty path instead of wrapping, and the check below turns
    // away every index.
    const auto n = static_cast<std::ptrdiff_t>(points_.size());
    if (index <= 0 || index >= n - 1) {
        return *this;
    }
    std::vector<Point2> kept = points_;
    kept.erase(kept.begin() + index);
    if (kept.size() < 3) {
        return StrokePath{kept.front(), kept.back()};
    }
    return StrokePath(std::move(kept));
}

StrokePath StrokePath::movedPoint(std::ptrdiff_t index, Point2 point) const {
    const auto n = static_cast<std::ptrdiff_t>(points_.size());
    // An end or an index out of range returns the path as it is, without the clamping below.
    if (index <= 0 || index >= n - 1) {
        return *this;
    }
    std::vector<Point2> moved = points_;
    moved[static_cast<std::size_t>(index)] = point;
    return StrokePath(std::move(moved)).clamped();
}

StrokePath StrokePath::clamped(bool allowGoalNet) const {
    std::vector<Point2> kept;
    kept.reserve(points_.size());
    for (const Point2& point : points_) {
        kept.push_back(allowGoalNet ? mapping::clampCanonicalToPitchOrGoalNet(point)
                                    : Point2{geometry::clampReal(point.x, 0.0, 1.0),
                                             geometry::clampReal(point.y, 0.0, 1.0)});
    }
    return StrokePath(std::move(kept));
}

Point2 StrokePath::plausibleBend(Point2 start, Point2 end, Point2 control) {
    const Point2 chord = end - start;
    const double length = norm(chord);
    if (length < 1e-9) {
        return start;
    }
    const Point2 unit = chord * (1.0 / length);
    // Example with chord (0, 0) to (1, 0) and control (0.1, 0.9): along is raised from 0.1 to
    // 0.22, and the sideways offset is cut from 0.9 to 0.55, giving (0.22, 0.55).
    const double along = geometry::clampReal(dot(control - start, unit) / length, 0.22, 0.78);
    const Point2 foot = start + chord * along;
    const Point2 toControl = control - foot;
    // Keeps only the sideways part; otherwise the stretch removed by clamping along would come
    // back through the offset.
    Point2 offset = toControl - unit * dot(toControl, unit);
    const double offsetLength = norm(offset);
    const double limit = 0.55 * length;
    if (offsetLength > limit) {
        offset = offset * (limit / offsetLength);
    }
    return foot + offset;
}

double segmentDistance(Point2 a, Point2 b, Point2 point) {
    const Point2 d = b - a;
    const double lengthSquared = dot(d, d);
    // Points this close count as one, which avoids dividing by almost zero.
    if (lengthSquared < 1e-12) {
        return point.distanceTo(a);
    }
    // The clamp makes a point beyond either end measure to that end, not to the endless line.
    const double t = geometry::clampReal(dot(point - a, d) / lengthSquared, 0.0, 1.0);
    return point.distanceTo(a + d * t);
}

}  // namespace corvane::tactics
