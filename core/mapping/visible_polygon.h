#pragma once

#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "core/json/json_read.h"

namespace corvane::mapping {

/// The points of a stored `visible_polygon` text: a JSON array of [x, y] number pairs (integers or
/// reals; entries after the second are ignored). Fails on text that is not JSON (a format error)
/// or not such an array (a type error); an empty array gives no points.
json::ReadResult<std::vector<geometry::Point2>> decodePolygon(std::string_view text);

/// `decodePolygon`, with a damaged polygon read as no polygon: one bad row then falls back to the
/// orientation rule of its coverage instead of failing everything that shows coverage.
std::vector<geometry::Point2> decodePolygonOrEmpty(std::string_view text);

}  // namespace corvane::mapping
