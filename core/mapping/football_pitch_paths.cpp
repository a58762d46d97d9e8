/*
 * Builds the markings, stripes and goals of a 68 × 105 m football pitch as points in metres, x
 * across, y along and z up. End 0 has its goal line at y 0 and any other value at y 105;
 * `goalLine`, `towardsPitch` and `netBack` hold that difference, so the shapes at both ends come
 * from the same code. Curves are sampled into straight pieces, and the net strands come from
 * `PitchNetMesh`.
 */
#include "core/mapping/football_pitch_paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mapping/internal/contiguous_run.h"
#include "core/mapping/pitch_net_mesh.h"

namespace corvane::mapping {

namespace {

using geometry::PitchPoint;
using geometry::PitchSegment;
using geometry::Vec3;

constexpr double kWidth = 68.0;
constexpr double kLength = 105.0;
constexpr double kCentreX = kWidth / 2;
constexpr double kCircleRadius = 9.15;
constexpr double kPenaltyAreaDepth = 16.5;
constexpr double kPenaltySpotDistance = 11.0;
constexpr double kCornerRadius = 1.0;
// The posts stand 3.66 m either side of the centre at 34, so their distance has to match
// `kGoalWidth`, which the net panels use.
constexpr double kLeftPost = 30.34;
constexpr double kRightPost = 37.66;
constexpr double kGoalWidth = 7.32;
constexpr double kCrossbar = 2.44;
constexpr double kFrameThickness = 0.12;
constexpr double kNetDepthMetres = 2.0;
constexpr double kStripeLength = 5.25;
constexpr int kArcSegments = 64;
constexpr double kTurn = 2 * std::numbers::pi;

double goalLine(int end) { return end == 0 ? 0.0 : kLength; }
// +1 towards the pitch from end A, −1 from end B.
double towardsPitch(int end) { return end == 0 ? 1.0 : -1.0; }
// The net lies on the side away from the pitch: its back is at −2 for end 0 and at 107 for the
// other.
double netBack(int end) { return goalLine(end) - towardsPitch(end) * kNetDepthMetres; }

// Both ends of the sweep are included, giving 65 points, so a full turn closes on its starting
// point.
std::vector<PitchPoint> arc(double cx, double cy, double startAngle, double radius, double sweep) {
    std::vector<PitchPoint> points;
    points.reserve(kArcSegments + 1);
    for (int i = 0; i <= kArcSegments; ++i) {
        const double theta = startAngle + i * sweep / kArcSegments;
        points.push_back({cx + radius * std::cos(theta), cy + radius * std::sin(theta), 0.0});
    }
    return points;
}

}  // namespace

std::vector<PitchPoint> FootballPitchPaths::centreCircle() {
    return arc(kCentreX, kLength / 2, 0.0, kCircleRadius, kTurn);
}

// Each corner starts a quarter turn after the previous one so that its arc lies inside the pitch:
// at (68, 0) it runs from (68, 1) to (67, 0).
std::vector<std::vector<PitchPoint>> FootballPitchPaths::cornerArcs() {
    const double quarter = kTurn / 4;
    return {arc(0, 0, 0, kCornerRadius, quarter), arc(kWidth, 0, quarter, kCornerRadius, quarter),
            arc(kWidth, kLength, 2 * quarter, kCornerRadius, quarter),
            arc(0, kLength, 3 * quarter, kCornerRadius, quarter)};
}

PitchPoint FootballPitchPaths::penaltySpot(int end) {
    return {kCentreX, goalLine(end) + towardsPitch(end) * kPenaltySpotDistance, 0.0};
}

// The whole circle around the spot is sampled and only points at or beyond the penalty area's
// depth are kept. For end 0 the spot is at y 11 and y must reach 16.5, which samples 7 to 25 do.
std::vector<PitchPoint> FootballPitchPaths::penaltyArc(int end) {
    const PitchPoint spot = penaltySpot(end);
    const double line = goalLine(end);
    const double towards = towardsPitch(end);
    std::vector<PitchPoint> kept;
    for (int i = 0; i <= kArcSegments; ++i) {
        const double theta = i * kTurn / kArcSegments;
        const PitchPoint p{spot.x + kCircleRadius * std::cos(theta), spot.y + kCircleRadius * std::sin(theta), 0.0};
        // Multiplying by the direction gives the depth into the pitch at either end: y 88 at the
        // far end gives (88 − 105) × −1 = 17, which is kept.
        if ((p.y - line) * towards >= kPenaltyAreaDepth) {
            kept.push_back(p);
        }
    }
    return internal::rotateToContiguousRun(std::move(kept));
}

// The outline is left open along the goal line. At the far end a depth of 16.5 puts the inner line
// at 88.5.
std::vector<PitchPoint> FootballPitchPaths::box(int end, double depthM, double xFrom, double xTo) {
    const double line = goalLine(end);
    const double inner = line + towardsPitch(end) * depthM;
    return {{xFrom, line, 0.0}, {xFrom, inner, 0.0}, {xTo, inner, 0.0}, {xTo, line, 0.0}};
}

std::vector<std::vector<PitchPoint>> FootballPitchPaths::grassStripes() {
    std::vector<std::vector<PitchPoint>> stripes;
    // Starts run from 0 to 99.75, which makes 20 stripes; the bound just below 105 keeps the far
    // line from starting an empty one.
    for (double y = 0.0; y < 104.999999999; y += kStripeLength) {
        const double next = std::min(y + kStripeLength, kLength);
        stripes.push_back({{0, y, 0}, {kWidth, y, 0}, {kWidth, next, 0}, {0, next, 0}});
    }
    return stripes;
}

std::vector<PitchSegment> FootballPitchPaths::goalFrame(int end) {
    const double g = goalLine(end);
    return {{{kLeftPost, g, 0}, {kLeftPost, g, kCrossbar}},
            {{kRightPost, g, 0}, {kRightPost, g, kCrossbar}},
            {{kLeftPost, g, kCrossbar}, {kRightPost, g, kCrossbar}}};
}

std::vector<std::vector<PitchPoint>> FootballPitchPaths::goalFrameFaces(int end) {
    return GoalFrameVolume::squareSection(kCrossbar, kLeftPost, kRightPost, kFrameThickness, goalLine(end));
}

std::vector<PitchSegment> FootballPitchPaths::goalNetFrame(int end) {
    const double g = goalLine(end);
    const double back = netBack(end);
    return {
        {{kLeftPost, back, 0}, {kLeftPost, back, kCrossbar}},          // back left post
        {{kRightPost, back, 0}, {kRightPost, back, kCrossbar}},        // back right post
        {{kLeftPost, back, kCrossbar}, {kRightPost, back, kCrossbar}},  // back top
        {{kLeftPost, back, 0}, {kRightPost, back, 0}},                  // back bottom
        {{kLeftPost, g, kCrossbar}, {kLeftPost, back, kCrossbar}},      // left roof edge
        {{kRightPost, g, kCrossbar}, {kRightPost, back, kCrossbar}},    // right roof edge
        {{kLeftPost, g, 0}, {kLeftPost, back, 0}},                      // left ground edge
        {{kRightPost, g, 0}, {kRightPost, back, 0}},                    // right ground edge
    };
}

// The depth vector is −2 at end 0 and +2 at the other, so the roof runs away from the pitch.
std::vector<std::vector<PitchPoint>> FootballPitchPaths::goalNetRoofMesh(int end, double cellSize) {
    const double g = goalLine(end);
    return PitchNetMesh::panel({kGoalWidth, 0, 0}, {kLeftPost, g, kCrossbar}, {0, netBack(end) - g, 0}, cellSize);
}

// Covers the back and both sides; the roof comes from `goalNetRoofMesh`, and the mouth stays open.
std::vector<std::vector<PitchPoint>> FootballPitchPaths::goalNetCageMesh(int end, double cellMeters) {
    const double g = goalLine(end);
    const double back = netBack(end);
    std::vector<std::vector<PitchPoint>> mesh =
        PitchNetMesh::panel({kGoalWidth, 0, 0}, {kLeftPost, back, 0}, {0, 0, kCrossbar}, cellMeters);
    for (const double x : {kLeftPost, kRightPost}) {
        for (std::vector<PitchPoint>& strand :
             PitchNetMesh::panel({0, back - g, 0}, {x, g, 0}, {0, 0, kCrossbar}, cellMeters)) {
            mesh.push_back(std::move(strand));
        }
    }
    return mesh;
}

}  // namespace corvane::mapping
