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
/// other value as the far end; every call builds new lists. Names with a leading underscore are the
/// building blocks of the others.
class BasketballPitchPaths {
public:
    // Court markings, all at z 0 unless said otherwise.

    /// 65 points at the angles start + i · sweep / 64 around `centre`, at the centre's z.
    static PitchPolyline _arc(PitchPoint centre, double radius, double start, double sweep);
    /// The circle of radius 1.8 around (7.5, 14): 65 points, first and last equal.
    static PitchPolyline centreCircle();
    /// The 4.9 × 5.8 m rectangle in front of the basket, open along the end line.
    static PitchPolyline restrictedArea(int end);
    /// 69 points: up the side line x 0.9, the 6.75 m arc through the court, down the side x 14.1.
    static PitchPolyline threePointLine(int end);
    /// Two lines, x 6.2 then 8.8, from the basket centre's y to 1.2 m in front of the end line.
    static std::vector<PitchPolyline> noChargeStubs(int end);
    /// Four short lines outside the side lines at y 8.325 and 19.675.
    static std::vector<PitchPolyline> throwInMarks();
    /// The four side faces of the 0.3 m court slab under the rim (-0.4, -0.4)..(15.4, 28.4).
    static std::vector<PitchPolyline> slabSides();

    // The basket stand.

    static PitchPolyline backboardFace(int end);
    static std::vector<PitchSegment> backboard(int end);
    static PitchBoxBounds _backboardBox(int end);
    static std::vector<PitchPolyline> backboardFaces(int end);
    /// Bottom, right side, top, left side of a rectangle on the backboard's court face, centred on
    /// x 7.5 with half width `halfWidth`.
    static std::vector<PitchSegment> _faceRectangleSegments(int end, double zLow, double halfWidth,
                                                            double zHigh);
    static std::vector<PitchSegment> backboardBorder(int end);
    static std::vector<PitchSegment> backboardInnerRectangle(int end);
    /// 65 points of the ring (radius 0.225 at 3.05 m) from angle 0, first and last equal.
    static PitchPolyline ring(int end);
    /// From the backboard to the back of the ring, at ring height.
    static std::vector<PitchSegment> ringSupport(int end);
    static std::vector<PitchBoxBounds> _uprightBoxes(int end);
    static std::vector<PitchAxis> _armAxes(int end);
    /// The eight corners of a square tube 0.16 m wide around the axis from a to b: 0 to 3 around a,
    /// 4 to 7 around b.
    static std::vector<PitchPoint> _tubeCorners(PitchPoint a, PitchPoint b);
    static std::vector<PitchPolyline> _tubeFaces(PitchPoint a, PitchPoint b);
    static std::vector<PitchSegment> _tubeEdges(PitchPoint a, PitchPoint b);
    /// The twelve edges of a box.
    static std::vector<PitchSegment> _box(const PitchBoxBounds& box);
    static PitchPolyline _rect(double x0, double x1, double y0, double y1, double z);
    /// Bottom, top, then the y0, x1, y1 and x0 sides.
    static std::vector<PitchPolyline> _boxFaces(const PitchBoxBounds& box);
    /// 48 segments: the edges of both uprights, then of both arms.
    static std::vector<PitchSegment> stanchion(int end);
    /// 24 faces: the faces of both uprights, then of both arms.
    static std::vector<PitchPolyline> stanchionFaces(int end);
    /// Where a point's shadow falls on the ground under the fixed light.
    static PitchPoint _groundShadow(PitchPoint point);
    /// The convex outline of the points' ground shadows, counter-clockwise from the lowest x (lowest y
    /// on ties), without collinear points.
    static PitchPolyline _shadowHull(const std::vector<PitchPoint>& points);
    /// Five outlines: the uprights, the backboard, then the arms.
    static std::vector<PitchPolyline> shadows(int end);

    // The net.

    /// The net point at the fraction `turn` of a full turn and the fraction `depth` of the net's
    /// 0.42 m depth; the net narrows from the ring's radius 0.225 to 0.105.
    static PitchPoint _netPoint(int end, double turn, double depth);
    /// 145 polylines: 144 two-point strands of a diamond mesh (6 rows of 12 knots), then the bottom
    /// ring of 13 points.
    static std::vector<PitchPolyline> netMesh(int end);
    /// 146 polylines at z 0: the shadow of the ring, then of every polyline of `netMesh`.
    static std::vector<PitchPolyline> basketShadow(int end);

    // Vector operations on 3-D points.

    static PitchPoint _add(PitchPoint a, PitchPoint b);
    static PitchPoint _sub(PitchPoint a, PitchPoint b);
    static PitchPoint _scale(PitchPoint a, double factor);
    static PitchPoint _cross(PitchPoint a, PitchPoint b);
    /// The point divided by its length; straight up (0, 0, 1) when the length is below 1e-12.
    static PitchPoint _unit(PitchPoint a);
};

}  // namespace corvane::surfaces
