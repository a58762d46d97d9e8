/*
 * Samples circular arcs into polylines and builds the side walls of the raised court block; both
 * functions return fresh lists and keep no state.
 */
#include "core/surfaces/internal/shapes.h"

#include <cmath>
#include <cstddef>

namespace corvane::surfaces::internal {

// `steps` must be at least 1, since each angle divides by it.
PitchPolyline arc(double cx, double cy, double z, double radius, double start, double sweep, int steps) {
    PitchPolyline points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double angle = start + i * sweep / steps;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), z});
    }
    return points;
}

std::vector<PitchPolyline> slabSides(const std::array<GroundCorner, 4>& rim, double depth) {
    std::vector<PitchPolyline> faces;
    faces.reserve(rim.size());
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const GroundCorner p = rim[i];
        // The modulo joins the last corner back to the first, closing the wall.
        const GroundCorner q = rim[(i + 1) % rim.size()];
        faces.push_back({{p.x, p.y, -depth}, {q.x, q.y, -depth}, {q.x, q.y, 0.0}, {p.x, p.y, 0.0}});
    }
    return faces;
}

}  // namespace corvane::surfaces::internal
