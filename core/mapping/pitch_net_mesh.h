#pragma once

#include <vector>

#include "core/geometry/pitch_point.h"
#include "core/geometry/vec3.h"

namespace corvane::mapping {

/// The diamond mesh of a rectangular net panel, for the goals of every sport.
namespace PitchNetMesh {

/// The diagonal strands across the parallelogram origin + s · edgeU + t · edgeV (s, t in 0..1):
/// round(|edge| / cell) cells along each edge, clamped to 1..120; the rising strands first,
/// then the falling ones, each of at least two points. Empty when an edge is shorter than a cell.
std::vector<std::vector<geometry::PitchPoint>> panel(geometry::Vec3 edgeU, geometry::PitchPoint origin,
                                                     geometry::Vec3 edgeV, double cellSize);

}  // namespace PitchNetMesh

/// The bounds of an axis-aligned box, metres.
struct PitchBoxBounds {
    double x0 = 0.0;
    double x1 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    double z0 = 0.0;
    double z1 = 0.0;
};

namespace PitchBox {

/// The six faces of the box, four points each, in the order bottom, top, side y0, side x1,
/// side y1, side x0: `PitchBox::faces({.x0 = …, .x1 = …, …})`.
std::vector<std::vector<geometry::PitchPoint>> faces(const PitchBoxBounds& bounds);

}  // namespace PitchBox

namespace GoalFrameVolume {

/// The 18 faces of a goal frame of square members `thicknessM` thick: the left post, the right
/// post (both up to heightM + thicknessM) and the crossbar, centred on the goal line in y. The
/// post positions are their inner faces, so the mouth keeps its full width.
std::vector<std::vector<geometry::PitchPoint>> squareSection(double heightM, double leftPostX,
                                                             double rightPostX, double thicknessM,
                                                             double goalLineY);

}  // namespace GoalFrameVolume

}  // namespace corvane::mapping
