/*
 * Builds the shapes of board notes, tests points against them, and converts between shapes and
 * their drag handles. A blocked note takes the wedge between its two placements when both are
 * given, else its stored triangle, else a default triangle; a space note is a rotated ellipse. The
 * hit test of a blocked note runs on the very outline that is built here, while a space note is
 * tested by its ellipse equation. The handle functions work on bare geometry and keep no state
 * between calls.
 */
#include "features/tactics/domain/notes/board_note_zone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::tactics {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// Rotates q about c; a positive angle turns the x axis towards the y axis, so at 90 degrees c +
// (1, 0) becomes c + (0, 1).
Point2 turned(Point2 q, Point2 c, double degrees) {
    const double a = degrees * kDegrees;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    return {c.x + (q.x - c.x) * cs - (q.y - c.y) * sn, c.y + (q.x - c.x) * sn + (q.y - c.y) * cs};
}

// Shifts the whole shape so that its first vertex lands on the source. With a source given, the
// list must not be empty, because its front is read.
std::vector<Point2> movedOnto(std::vector<Point2> points, std::optional<Point2> source) {
    if (source) {
        const Point2 shift = *source - points.front();
        for (auto& p : points) {
            p = p + shift;
        }
    }
    return points;
}

}  // namespace

// A result guarantees that both extents are present, finite and positive; outline relies on this
// when it dereferences them. One bad entry rejects the whole triangle.
std::optional<std::array<Point2, 3>> BoardNoteZone::triangleVertices(const BoardNoteStyle& style) {
    if (style.kind != BoardNoteKind::blocked || !style.zoneVertices || !style.extentX || !style.extentY ||
        !std::isfinite(*style.extentX) || !std::isfinite(*style.extentY) || *style.extentX <= 0 ||
        *style.extentY <= 0) {
        return std::nullopt;
    }
    const auto parsed = json::parseOrdered(*style.zoneVertices);
    if (!parsed || !parsed->is_array() || parsed->size() != 3) {
        return std::nullopt;
    }
    std::array<Point2, 3> vertices{};
    for (std::size_t i = 0; i < 3; ++i) {
        const OrderedJson& entry = (*parsed)[i];
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number()) {
            return std::nullopt;
        }
        const double x = entry[0].get<double>();
        const double y = entry[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 100 || std::abs(y) > 100) {
            return std::nullopt;
        }
        vertices[i] = {x, y};
    }
    return vertices;
}

std::vector<Point2> BoardNoteZone::outline(const BoardNoteStyle& style, Point2 anchor, std::optional<Point2> source,
                                           std::optional<Point2> target) {
    if (style.kind == BoardNoteKind::blocked && source && target) {
        const auto wedge = BlockedLane::wedge(*source, *target, style.resolvedCoverRadius());
        return {wedge.begin(), wedge.end()};
    }
    if (const auto local = triangleVertices(style)) {
        std::vector<Point2> points;
        for (const Point2 v : *local) {
            // Vertices are multiples of the extents and are scaled before the turn: (0.5, 1) with
            // extents 0.2 and 0.1 starts at the anchor plus (0.1, 0.1).
            points.push_back(turned({anchor.x + v.x * *style.extentX, anchor.y + v.y * *style.extentY}, anchor,
                                    style.rotationDegrees));
        }
        return movedOnto(std::move(points), source);
    }
    // The ellipse stays on its anchor: source and target do not move it.
    if (style.kind == BoardNoteKind::space) {
        std::vector<Point2> points;
        for (int i = 0; i < 32; ++i) {
            const double a = 2 * std::numbers::pi * i / 32;
            points.push_back(turned({anchor.x + std::cos(a) * style.resolvedRadius(),
                                     anchor.y + std::sin(a) * style.resolvedRadiusY()},
                                    anchor, style.rotationDegrees));
        }
        return points;
    }
    const double ex = style.resolvedExtentX();
    const double ey = style.resolvedExtentY();
    // The apex comes first, so it is the vertex that movedOnto puts on the source.
    std::vector<Point2> points{{anchor.x, anchor.y - ey / 2}, {anchor.x + ex / 2, anchor.y + ey / 2},
                               {anchor.x - ex / 2, anchor.y + ey / 2}};
    for (auto& p : points) {
        p = turned(p, anchor, style.rotationDegrees);
    }
    return movedOnto(std::move(points), source);
}

bool BoardNoteZone::contains(const BoardNoteStyle& style, Point2 anchor, Point2 point, std::optional<Point2> source,
                             std::optional<Point2> target) {
    if (style.kind == BoardNoteKind::blocked) {
        return BlockedLane::contains(outline(style, anchor, source, target), point);
    }
    if (style.kind == BoardNoteKind::space) {
        // Turning the point back by the note's rotation lines it up with the ellipse's axes, so
        // the plain ellipse equation applies.
        const Point2 local = turned(point, anchor, -style.rotationDegrees) - anchor;
        const double rx = style.resolvedRadius();
        const double ry = style.resolvedRadiusY();
        return (local.x / rx) * (local.x / rx) + (local.y / ry) * (local.y / ry) <= 1.0;
    }
    return false;
}

std::array<Point2, 3> BlockedLane::wedge(Point2 from, Point2 to, double coverRadius) {
    const double c = std::clamp(coverRadius, 0.02, 0.16);
    const Point2 d = to - from;
    const double length = std::hypot(d.x, d.y);
    // Ends that coincide give no direction to normalise, so a fixed wedge opening towards larger y
    // stands in.
    if (length < 0.000001) {
        return {from, Point2{from.x + c, from.y + 0.4 * c}, Point2{from.x - c, from.y + 0.4 * c}};
    }
    const Point2 u = d * (1.0 / length);
    const Point2 n{-u.y, u.x};
    const Point2 far = from + u * (1.2 * length);
    // Length and half-width grow by the same 1.2, so the half-width at the target is exactly c.
    // For length 0.5 and c = 0.045 the far edge lies at 0.6 with half-width 0.054.
    const double w = 1.2 * c;
    return {from, far + n * w, far - n * w};
}

Point2 BlockedLane::coverHandle(const std::vector<Point2>& wedge) {
    if (wedge.empty()) {
        return {};
    }
    return wedge.size() < 2 ? wedge[0] : wedge[1];
}

double BlockedLane::coverFromHandle(Point2 from, Point2 to, Point2 handle) {
    const Point2 d = to - from;
    const double length = std::hypot(d.x, d.y);
    double cover = 0.0;
    if (length < 0.000001) {
        cover = handle.distanceTo(from);
    } else {
        const Point2 n{-d.y / length, d.x / length};
        // Only the handle's offset across the lane counts, and dividing by 1.2 undoes the widening
        // in wedge: 0.054 gives 0.045 again.
        cover = std::abs(dot(handle - from, n)) / 1.2;
    }
    return std::clamp(cover, 0.02, 0.16);
}

// Barycentric test on the first three vertices; later ones are ignored.
bool BlockedLane::contains(const std::vector<Point2>& polygon, Point2 p) {
    if (polygon.size() < 3) {
        return false;
    }
    const Point2 a = polygon[0];
    const Point2 e0 = polygon[2] - a;
    const Point2 e1 = polygon[1] - a;
    const Point2 e2 = p - a;
    const double d00 = dot(e0, e0);
    const double d01 = dot(e0, e1);
    const double d11 = dot(e1, e1);
    const double d02 = dot(e0, e2);
    const double d12 = dot(e1, e2);
    const double den = d00 * d11 - d01 * d01;
    // The denominator is the square of twice the triangle's area, so collinear vertices would
    // divide by almost zero.
    if (std::abs(den) < 1e-12) {
        return false;
    }
    const double u = (d11 * d02 - d01 * d12) / den;
    const double v = (d00 * d12 - d01 * d02) / den;
    // The small tolerances keep points on an edge inside despite rounding.
    return u >= -1e-9 && v >= -1e-9 && u + v <= 1.000000001;
}

Point2 SpaceZone::handle(const BoardNoteStyle& style, Point2 centre) {
    const double theta = style.rotationDegrees * kDegrees;
    return centre + Point2{std::cos(theta), std::sin(theta)} * style.resolvedRadius();
}

SpaceZoneShape SpaceZone::fromHandle(Point2 centre, Point2 handle, double aspect) {
    const double rx = std::clamp(handle.distanceTo(centre), 0.03, 0.28);
    // The height is clamped on its own, so small zones can lose their aspect: a radius of 0.04 at
    // aspect 0.5 gives 0.02, raised to 0.03.
    const double ry = std::clamp(aspect * rx, 0.03, 0.28);
    return {rx, ry, std::atan2(handle.y - centre.y, handle.x - centre.x) / kDegrees};
}

double SpaceZone::aspectOf(const BoardNoteStyle& style) {
    // Nearly equal extents count as having no aspect of their own and get the default, as missing
    // ones do. Otherwise the ratio is clamped: 0.05 over 0.2 is 0.25, returned as 0.35.
    if (!style.extentX || !style.extentY || *style.extentX <= 0.000001 ||
        std::abs(*style.extentX - *style.extentY) <= 0.001) {
        return 0.65;
    }
    return std::clamp(*style.extentY / *style.extentX, 0.35, 1.0);
}

}  // namespace corvane::tactics
