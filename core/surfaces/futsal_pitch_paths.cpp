/*
 * Computes the futsal court's arcs, slab sides and goal, placing end-dependent shapes from the
 * goal line and a sign that points into the court. The goal's frame, net box and net panels are
 * derived from the same post positions, height and goal line, so they stay aligned when one of
 * these changes. The arc helper is also the base for other curves with the same point density.
 * Each function works from its arguments and constants alone, so calls may come in any order.
 */
#include "core/surfaces/futsal_pitch_paths.h"

#include "core/geometry/vec3.h"
#include "core/mapping/pitch_net_mesh.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

using geometry::Vec3;
using internal::intoPitch;
using internal::kHalfTurn;
using internal::kQuarterTurn;

constexpr double kFutsalLength = 40.0;
constexpr double kFutsalLeftPost = 8.5;
constexpr double kFutsalRightPost = 11.5;
constexpr double kGoalHeight = 2.0;

double goalLine(int end) {
    return internal::endLineY(end, kFutsalLength);
}

// The net box reaches 1 m behind the goal line.
double netBack(int end) {
    // Gives y -1 at end 0 and 41 at the far end.
    return goalLine(end) - intoPitch(end);
}

}  // namespace

PitchPolyline FutsalPitchPaths::detail::arc(PitchPoint centre, double radius, double start, double sweep) {
    // The centre's own z is ignored and 0 is passed instead, so these arcs lie on the ground
    // whatever height the caller gives.
    return internal::arc(centre.x, centre.y, 0.0, radius, start, sweep, 48);
}

PitchPolyline FutsalPitchPaths::centreCircle() {
    return detail::arc({10.0, 20.0, 0.0}, 3.0, 0.0, internal::kTurn);
}

PitchPolyline FutsalPitchPaths::penaltyArea(int end) {
    const double g = goalLine(end);
    const double s = intoPitch(end);
    // The centres lie 0.08 m outside the posts' inner edges at 8.5 and 11.5, the width of the
    // frame members. At end 0 this arc goes from (2.42, 0) to (8.42, 6); the sign of s reverses
    // the sweep at the far end so that it still bends into the court.
    PitchPolyline points = detail::arc({8.42, g, 0.0}, 6.0, kHalfTurn, -s * kQuarterTurn);
    const PitchPolyline right = detail::arc({11.58, g, 0.0}, 6.0, 0.0, s * kQuarterTurn);
    // Both arcs are computed from the goal line inwards, so the right one is added backwards. Its
    // inner end then follows the left arc's, and the step between them is the straight 3.16 m
    // front of the area.
    points.insert(points.end(), right.rbegin(), right.rend());
    return points;
}

std::vector<PitchPolyline> FutsalPitchPaths::slabSides() {
    return internal::slabSides({{{-1.0, -1.0}, {21.0, -1.0}, {21.0, 41.0}, {-1.0, 41.0}}}, 0.35);
}

std::vector<PitchSegment> FutsalPitchPaths::goalFrame(int end) {
    const double g = goalLine(end);
    return {{{kFutsalLeftPost, g, 0.0}, {kFutsalLeftPost, g, kGoalHeight}},
            {{kFutsalLeftPost, g, kGoalHeight}, {kFutsalRightPost, g, kGoalHeight}},
            {{kFutsalRightPost, g, kGoalHeight}, {kFutsalRightPost, g, 0.0}}};
}

// Of the box's twelve edges, the two posts and the crossbar are left out because `goalFrame`
// supplies them.
std::vector<PitchSegment> FutsalPitchPaths::goalNetFrame(int end) {
    const double g = goalLine(end);
    const double n = netBack(end);
    const double h = kGoalHeight;
    return {{{kFutsalLeftPost, n, 0.0}, {kFutsalLeftPost, n, h}},   {{kFutsalRightPost, n, 0.0}, {kFutsalRightPost, n, h}},
            {{kFutsalLeftPost, n, h}, {kFutsalRightPost, n, h}},    {{kFutsalLeftPost, n, 0.0}, {kFutsalRightPost, n, 0.0}},
            {{kFutsalLeftPost, g, h}, {kFutsalLeftPost, n, h}},     {{kFutsalRightPost, g, h}, {kFutsalRightPost, n, h}},
            {{kFutsalLeftPost, g, 0.0}, {kFutsalLeftPost, n, 0.0}}, {{kFutsalRightPost, g, 0.0}, {kFutsalRightPost, n, 0.0}},
            {{kFutsalLeftPost, g, 0.0}, {kFutsalRightPost, g, 0.0}}};
}

std::vector<PitchPolyline> FutsalPitchPaths::goalFrameFaces(int end) {
    return mapping::GoalFrameVolume::squareSection(kGoalHeight, kFutsalLeftPost, kFutsalRightPost, 0.08, goalLine(end));
}

std::vector<PitchPolyline> FutsalPitchPaths::goalNetMesh(int end, double cell) {
    const double g = goalLine(end);
    const double n = netBack(end);
    const Vec3 across{kFutsalRightPost - kFutsalLeftPost, 0.0, 0.0};
    const Vec3 up{0.0, 0.0, kGoalHeight};
    // Points away from the court, -1 in y at end 0 and +1 at the far end, so the roof and side
    // panels extend behind the goal at either end.
    const Vec3 back{0.0, n - g, 0.0};
    std::vector<PitchPolyline> strands;
    const auto add = [&strands, cell](Vec3 u, PitchPoint corner, Vec3 v) {
        internal::append(strands, mapping::PitchNetMesh::panel(u, corner, v, cell));
    };
    // Each panel is spanned from one corner by two edge vectors. The order of these calls fixes
    // the order of the strands: back, roof, left, right.
    add(across, {kFutsalLeftPost, n, 0.0}, up);
    add(across, {kFutsalLeftPost, g, kGoalHeight}, back);
    add(back, {kFutsalLeftPost, g, 0.0}, up);
    add(back, {kFutsalRightPost, g, 0.0}, up);
    return strands;
}

}  // namespace corvane::surfaces
