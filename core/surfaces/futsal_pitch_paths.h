#pragma once

#include <vector>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The futsal court (20 × 40 m) in pitch metres: its arcs and the court slab, and the 3 × 2 m goal
/// that handball shares. Every function taking an end treats 0 as the end at y = 0 and any other
/// value as the far end; every call builds new lists.
namespace FutsalPitchPaths {

/// The circle of radius 3 around (10, 20), from angle 0.
PitchPolyline centreCircle();
/// 98 points: quarter circles of radius 6 around the outside of each post, joined across.
PitchPolyline penaltyArea(int end);
/// The four side faces of the 0.35 m court slab under the rim (-1, -1)..(21, 41).
std::vector<PitchPolyline> slabSides();
/// Left post, crossbar, right post (down) of the 3 × 2 m opening.
std::vector<PitchSegment> goalFrame(int end);
/// 18 faces of the frame's 0.08 m square members, standing outside the opening.
std::vector<PitchPolyline> goalFrameFaces(int end);
/// Nine edges of the net box reaching 1 m behind the goal line.
std::vector<PitchSegment> goalNetFrame(int end);
/// The strands of the back, roof, left and right net panels at the cell size `cell` (metres).
std::vector<PitchPolyline> goalNetMesh(int end, double cell);

// The building blocks of the functions above, visible to the tests.
namespace detail {

/// 49 points at the angles start + i · sweep / 48 around (centre.x, centre.y), all at z 0.
PitchPolyline arc(PitchPoint centre, double radius, double start, double sweep);

}  // namespace detail

}  // namespace FutsalPitchPaths

}  // namespace corvane::surfaces
