#pragma once

// The goals of each sport as the pitch painter draws them: which frame, net and face shapes a sport
// uses, and how fine a net's mesh is drawn for the size the goal has on screen.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/geometry/pitch_point.h"
#include "core/geometry/pitch_segment.h"
#include "core/geometry/point2.h"

namespace corvane::board {

using geometry::PitchPoint;
using geometry::PitchSegment;
using PitchPolyline = std::vector<PitchPoint>;

/// The goal drawing of a sport; any id that is not one of the other four draws football's.
enum class GoalKind { football, futsal, handball, basketball, rugby };

GoalKind goalKindOf(std::string_view sportId);

/// The three sports with framed nets, by their exact ids; nothing for any other id (the goal
/// overlays draw nothing there).
std::optional<GoalKind> framedNetKindOf(std::string_view sportId);

/// The goal a net's cell size is measured on: metres, and the least span on screen in pixels below
/// which no mesh is drawn.
struct NetCellGoal {
    double heightM = 0.0;
    double leftPostX = 0.0;
    double rightPostX = 0.0;
    double pitchLengthM = 0.0;
    double goalWidthM = 0.0;
    double minimumGoalPixels = 16.0;
};

/// Football, futsal and handball have framed nets; basketball and rugby none.
std::optional<NetCellGoal> netCellGoalOf(GoalKind kind);

/// The six points whose screen spread gives a goal's size: both posts at the foot and the top on the
/// goal line, and the foot of the left and the top of the right post 2 m behind it.
std::array<PitchPoint, 6> netCellSamplePoints(const NetCellGoal& goal, int end);

/// The mesh cell in metres for the projected sample pixels: none without pixels or when their largest
/// distance is under `minimumGoalPixels`; 0.22 for a single pixel; else about 7 px on screen but at
/// least 0.22 m.
std::optional<double> pitchNetCellMeters(std::span<const geometry::Point2> pixels, double minimumGoalPixels,
                                         double goalWidthM);

/// The net strands of an end at a cell size: football's cage (back and sides) then its roof; the
/// futsal or handball panels; nothing for the other kinds.
std::vector<PitchPolyline> goalNetMesh(GoalKind kind, int end, double cellM);

/// The edges of an end's net frame: football's, or futsal's for futsal and handball; none otherwise.
std::vector<PitchSegment> goalNetFrame(GoalKind kind, int end);

/// The solid frame faces of an end (football, futsal, handball); rugby's posts and crossbar; none for
/// basketball.
std::vector<PitchPolyline> goalFrameFaces(GoalKind kind, int end);

/// The segments a wireframe pitch strokes for an end's goal; basketball's parts are drawn apart.
std::vector<PitchSegment> wireframeGoalSegments(GoalKind kind, int end);

/// The points by which the board sorts an end's net: both end points of every net-frame segment, in
/// order ("football", "futsal" and "handball" exactly; none for any other id).
std::vector<PitchPoint> goalNetDepthSamples(std::string_view sportId, int end);

}  // namespace corvane::board
