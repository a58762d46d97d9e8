/*
 * Reads polygon text strictly in decodePolygon, which reports the first problem it meets, and
 * leniently in decodePolygonOrEmpty, which drops the reason.
 */
#include "core/mapping/visible_polygon.h"

#include <string>

#include "core/json/json.h"

namespace corvane::mapping {

json::ReadResult<std::vector<geometry::Point2>> decodePolygon(std::string_view text) {
    using Result = json::ReadResult<std::vector<geometry::Point2>>;
    const json::ReadResult<OrderedJson> parsed = json::parseOrdered(text);
    if (!parsed) {
        return Result::failure("format error: the visible polygon is not JSON text");
    }
    if (!parsed->is_array()) {
        return Result::failure("type error: the visible polygon is not a JSON array");
    }
    std::vector<geometry::Point2> points;
    points.reserve(parsed->size());
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        const OrderedJson& corner = (*parsed)[i];
        // The order matters: the array and size checks come first, so the two entries are indexed
        // only when they exist. One bad corner fails the whole polygon, and the index in the
        // message counts from 0.
        if (!corner.is_array() || corner.size() < 2 || !corner[0].is_number() || !corner[1].is_number()) {
            return Result::failure("type error: point " + std::to_string(i) + " of the visible polygon is not an [x, y] pair of numbers");
        }
        points.push_back({corner[0].get<double>(), corner[1].get<double>()});
    }
    return Result::success(std::move(points));
}

std::vector<geometry::Point2> decodePolygonOrEmpty(std::string_view text) {
    return decodePolygon(text).valueOr({});
}

}  // namespace corvane::mapping
