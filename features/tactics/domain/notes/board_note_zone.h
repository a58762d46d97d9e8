#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/geometry/point2.h"
#include "core/painting/board_note_style.h"

namespace corvane::tactics {

using geometry::Point2;

/// The outline and hit test of notes on the pitch, in canonical units. `source` and `target` are
/// the board positions of the note's placements when they are on the board.
namespace BoardNoteZone {

std::vector<Point2> outline(const BoardNoteStyle& style, Point2 anchor, std::optional<Point2> source,
                            std::optional<Point2> target);
/// The local vertices of a valid stored triangle of a blocked note, or none.
std::optional<std::array<Point2, 3>> triangleVertices(const BoardNoteStyle& style);
bool contains(const BoardNoteStyle& style, Point2 anchor, Point2 point, std::optional<Point2> source,
              std::optional<Point2> target);

}  // namespace BoardNoteZone

/// The closed lane: a wedge from the source 20 % past the target.
namespace BlockedLane {

std::array<Point2, 3> wedge(Point2 from, Point2 to, double coverRadius = 0.045);
Point2 coverHandle(const std::vector<Point2>& wedge);
double coverFromHandle(Point2 from, Point2 to, Point2 handle);
bool contains(const std::vector<Point2>& polygon, Point2 point);

}  // namespace BlockedLane

struct SpaceZoneShape {
    double radiusX;
    double radiusY;
    double rotationDegrees;
};

/// The space ellipse's drag handle on its x axis.
namespace SpaceZone {

Point2 handle(const BoardNoteStyle& style, Point2 centre);
SpaceZoneShape fromHandle(Point2 centre, Point2 handle, double aspect);
double aspectOf(const BoardNoteStyle& style);

}  // namespace SpaceZone

}  // namespace corvane::tactics
