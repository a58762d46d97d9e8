/*
 * Stores and reads 2-D points as JSON, prints them, and tests whether a set of them lies on one
 * line. Reading stops at the first bad coordinate, x before y.
 */
#include "core/geometry/point2.h"

#include "core/json/json.h"

namespace corvane::geometry {

namespace {

constexpr double kCollinearTolerance = 1e-6;

}  // namespace

OrderedJson Point2::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["x"] = x;
    json["y"] = y;
    return json;
}

json::ReadResult<Point2> Point2::fromJson(const OrderedJson& value) {
    const std::optional<double> px = json::realMember(value, "x");
    if (!px) {
        return json::ReadResult<Point2>::failure("Point2: \"x\" must be a number");
    }
    const std::optional<double> py = json::realMember(value, "y");
    if (!py) {
        return json::ReadResult<Point2>::failure("Point2: \"y\" must be a number");
    }
    return json::ReadResult<Point2>::success(Point2{*px, *py});
}

std::string Point2::toString() const {
    return "Point2(" + realText(x) + ", " + realText(y) + ")";
}

std::ostream& operator<<(std::ostream& out, Point2 point) {
    return out << point.toString();
}

bool pointsAreCollinear(std::span<const Point2> points) {
    if (points.size() < 3) {
        // Exactly two points count as a line, even when they coincide; none or one does not.
        return points.size() == 2;
    }
    const Point2 first = points.front();
    bool haveDirection = false;
    Point2 direction;
    for (const Point2& point : points.subspan(1)) {
        const Point2 d = point - first;
        // A point this close to the first gives no dependable direction. If all are skipped, the
        // result is true.
        if (std::sqrt(d.x * d.x + d.y * d.y) <= kCollinearTolerance) {
            continue;
        }
        if (!haveDirection) {
            direction = d;
            haveDirection = true;
            continue;
        }
        // The cross product grows with both lengths: direction (1, 0) and offset (0.5, 0.00001)
        // give 0.00001, above the tolerance, so the points are not collinear.
        if (std::fabs(direction.x * d.y - direction.y * d.x) > kCollinearTolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace corvane::geometry
