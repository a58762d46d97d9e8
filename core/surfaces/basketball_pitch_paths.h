#pragma once

#include <utility>
#include <vector>

#include "core/mapping/pitch_net_mesh.h"
#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// Boxes are numbered by corner: 0 (x0,y0,z0), 1 (x1,y0,z0), 2 (x1,y1,z0), 3 (x0,y1,z0), then 4 to 7
/// the same at z1.
using mapping::PitchBoxBounds;

/// An ordered pair (from, to) of pitch points: the axis of a tube.
using PitchAxis = std::pair<PitchPoint, PitchPoint>;

/// The basketball court (15 × 28 m) in pitch metres: its markings, the basket stand of each end with
/// its ground shadows, and the net. Every function taking an end treats 0 as the end at y = 0 and any
/// other value as the far end; every call builds new lists. The functions in `detail` are the
/// building blocks of the others.
namespace BasketballPitchPaths {

// Court markings, all at z 0 unless said otherwise.

/// The circle of radius 1.8 around (7.5, 14): 65 points, first and last equal.
PitchPolyline centreCircle();
/// The 4.9 × 5.8 m rectangle in front of the basket, open along the end line.
PitchPolyline restrictedArea(int end);
/// 69 points: up the side line x 0.9, the 6.75 m arc through the court, down the side x 14.1.
PitchPolyline threePointLine(int end);
/// Two lines, x 6.2 then 8.8, from the basket centre's y to 1.2 m in front of the end line.
std::vector<PitchPolyline> noChargeStubs(int end);
/// Four short lines outside the side lines at y 8.325 and 19.675.
std::vector<PitchPolyline> throwInMarks();
/// The four side faces of the 0.3 m court slab under the rim (-0.4, -0.4)..(15.4, 28.4).
std::vector<PitchPolyline> slabSides();

// The basket stand.

PitchPolyline backboardFace(int end);
std::vector<PitchSegment> backboard(int end);
std::vector<PitchPolyline> backboardFaces(int end);
std::vector<PitchSegment> backboardBorder(int end);
std::vector<PitchSegment> backboardInnerRectangle(int end);
/// 65 points of the ring (radius 0.225 at 3.05 m) from angle 0, first and last equal.
PitchPolyline ring(int end);
/// From the backboard to the back of the ring, at ring height.
std::vector<PitchSegment> ringSupport(int end);
/// 48 segments: the edges of both uprights, then of both arms.
std::vector<PitchSegment> stanchion(int end);
/// 24 faces: the faces of both uprights, then of both arms.
std::vector<PitchPolyline> stanchionFaces(int end);
/// Five outlines: the uprights, the backboard, then the arms.
std::vector<PitchPolyline> shadows(int end);

// The net.

/// 145 polylines: 144 two-point strands of a diamond mesh (6 rows of 12 knots), then the bottom
/// ring of 13 points.
std::vector<PitchPolyline> netMesh(int end);
/// 146 polylines at z 0: the shadow of the ring, then of every polyline of `netMesh`.
std::vector<PitchPolyline> basketShadow(int end);

// The building blocks of the functions above, visible to the tests.
namespace detail {

/// 65 points at the angles start + i · sweep / 64 around `centre`, at the centre's z.
PitchPolyline arc(PitchPoint centre, double radius, double start, double sweep);
PitchBoxBounds backboardBox(int end);
/// Bottom, right side, top, left side of a rectangle on the backboard's court face, centred on
/// x 7.5 with half width `halfWidth`.
std::vector<PitchSegment> faceRectangleSegments(int end, double zLow, double halfWidth, double zHigh);
std::vector<PitchBoxBounds> uprightBoxes(int end);
std::vector<PitchAxis> armAxes(int end);
/// The eight corners of a square tube 0.16 m wide around the axis from a to b: 0 to 3 around a,
/// 4 to 7 around b.
std::vector<PitchPoint> tubeCorners(PitchPoint a, PitchPoint b);
std::vector<PitchPolyline> tubeFaces(PitchPoint a, PitchPoint b);
std::vector<PitchSegment> tubeEdges(PitchPoint a, PitchPoint b);
/// The twelve edges of a box.
std::vector<PitchSegment> box(const PitchBoxBounds& box);
PitchPolyline rect(double x0, double x1, double y0, double y1, double z);
/// Bottom, top, then the y0, x1, y1 and x0 sides.
std::vector<PitchPolyline> boxFaces(const PitchBoxBounds& box);
/// Where a point's shadow falls on the ground under the fixed light.
PitchPoint groundShadow(PitchPoint point);
/// The convex outline of the points' ground shadows, counter-clockwise from the lowest x (lowest y
/// on ties), without collinear points.
PitchPolyline shadowHull(const std::vector<PitchPoint>& points);
/// The net point at the fraction `turn` of a full turn and the fraction `depth` of the net's
/// 0.42 m depth; the net narrows from the ring's radius 0.225 to 0.105.
PitchPoint netPoint(int end, double turn, double depth);

// Vector operations on 3-D points.

PitchPoint add(PitchPoint a, PitchPoint b);
PitchPoint sub(PitchPoint a, PitchPoint b);
PitchPoint scale(PitchPoint a, double factor);
PitchPoint cross(PitchPoint a, PitchPoint b);
/// The point divided by its length; straight up (0, 0, 1) when the length is below 1e-12.
PitchPoint unit(PitchPoint a);

}  // namespace detail

}  // namespace BasketballPitchPaths

}  // namespace corvane::surfaces
