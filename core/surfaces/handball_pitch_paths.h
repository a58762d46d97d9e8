#pragma once

#include <vector>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The handball court (20 × 40 m) in pitch metres: the curves, dashes and marks of the surface
/// scene. The goal is futsal's (`FutsalPitchPaths`). Every call builds new lists.
class HandballPitchPaths {
public:
    /// The circle of radius 2 around (10, 20), from angle 0 (49 points).
    static PitchPolyline throwOffCircle();
    /// 98 points at `radius` from the goal: quarter circles around each post joined across, cut
    /// off at the side lines where they reach them. Radius 6 gives the goal-area line, 9 the
    /// free-throw line. Open; as a fill it closes along the goal line.
    static PitchPolyline _goalCurve(int end, double radius);
    /// The polyline cut into 0.15 m dashes with 0.15 m gaps, following it round its corners.
    static std::vector<PitchPolyline> _dashed(const PitchPolyline& polyline);
    /// Four 0.3 m marks across the side lines, 4.5 m either side of the halfway line.
    static std::vector<PitchPolyline> substitutionMarks();
    /// The futsal goal's net panels.
    static std::vector<PitchPolyline> goalNetMesh(int end, double cell);
    /// The futsal goal's frame faces.
    static std::vector<PitchPolyline> goalFrameFaces(int end);
};

}  // namespace corvane::surfaces
