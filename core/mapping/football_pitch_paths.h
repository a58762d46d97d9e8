#pragma once

#include <vector>

#include "core/geometry/pitch_point.h"
#include "core/geometry/pitch_segment.h"

namespace corvane::mapping {

/// The 3-D geometry of a 68 × 105 m football pitch in pitch metres (x across, y along from end A,
/// z up; markings at z = 0): its lines, grass stripes, goal frames and nets. An `end` of 0 is end A
/// (goal line y = 0); any other value end B (y = 105). Shapes are rebuilt on every call.
namespace FootballPitchPaths {

/// 65 points of the 9.15 m circle round the centre spot, the first and last equal.
std::vector<geometry::PitchPoint> centreCircle();

/// The four 1 m quarter arcs of 65 points, bending into the pitch, from the corner (0, 0) round
/// to (0, 105).
std::vector<std::vector<geometry::PitchPoint>> cornerArcs();

/// 11 m from the goal line on the centre line.
geometry::PitchPoint penaltySpot(int end);

/// The "D": the samples of the 9.15 m circle round the penalty spot at least 16.5 m from the
/// goal line, as one contiguous polyline.
std::vector<geometry::PitchPoint> penaltyArc(int end);

/// The open three-sided outline of an area `depthM` deep from the goal line between xFrom and
/// xTo: the penalty area (16.5, 13.84, 54.16) and the goal area (5.5, 24.84, 43.16).
std::vector<geometry::PitchPoint> box(int end, double depthM, double xFrom, double xTo);

/// Twenty quads of 5.25 m across the full width from end A, the last ending exactly at 105.
std::vector<std::vector<geometry::PitchPoint>> grassStripes();

/// The posts and the crossbar on the goal line (inner post edges 7.32 m apart, bar at 2.44 m).
std::vector<geometry::PitchSegment> goalFrame(int end);

/// The solid goal frame of 0.12 m square members: 18 faces.
std::vector<std::vector<geometry::PitchPoint>> goalFrameFaces(int end);

/// The eight edges of the net, 2 m deep behind the goal line.
std::vector<geometry::PitchSegment> goalNetFrame(int end);

/// The mesh of the net's roof at the crossbar's height.
std::vector<std::vector<geometry::PitchPoint>> goalNetRoofMesh(int end, double cellSize);

/// The meshes of the net's back, then its side at the left post, then at the right post.
std::vector<std::vector<geometry::PitchPoint>> goalNetCageMesh(int end, double cellMeters = 0.22);

}  // namespace FootballPitchPaths

}  // namespace corvane::mapping
