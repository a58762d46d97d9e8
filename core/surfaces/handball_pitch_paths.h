#pragma once

#include <vector>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The handball court (20 × 40 m) in pitch metres: the curves, dashes and marks of the surface
/// scene. The goal is futsal's (`FutsalPitchPaths`). Every call builds new lists.
namespace HandballPitchPaths {

/// The circle of radius 2 around (10, 20), from angle 0 (49 points).
PitchPolyline throwOffCircle();
/// Four 0.3 m marks across the side lines, 4.5 m either side of the halfway line.
std::vector<PitchPolyline> substitutionMarks();
/// The futsal goal's net panels.
std::vector<PitchPolyline> goalNetMesh(int end, double cell);
/// The futsal goal's frame faces.
std::vector<PitchPolyline> goalFrameFaces(int end);

// The building blocks of the functions above, visible to the tests.
namespace detail {

/// 98 points at `radius` from the goal: quarter circles around each post joined across, cut
/// off at the side lines where they reach them. Radius 6 gives the goal-area line, 9 the
/// free-throw line. Open; as a fill it closes along the goal line.
PitchPolyline goalCurve(int end, double radius);
/// The polyline cut into 0.15 m dashes with 0.15 m gaps, following it round its corners.
std::vector<PitchPolyline> dashed(const PitchPolyline& polyline);

}  // namespace detail

}  // namespace HandballPitchPaths

}  // namespace corvane::surfaces
