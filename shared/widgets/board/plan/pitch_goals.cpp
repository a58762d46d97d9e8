/*
 * Turns a sport id into a goal kind and hands each kind to the path code of its own sport, which
 * supplies the frame, face and net shapes. Before a mesh is built, netCellSamplePoints gives pitch
 * points to project, pitchNetCellMeters turns their pixels into a cell size, and goalNetMesh takes
 * that size. Nothing is stored between calls, and a kind that lacks a shape yields an empty result
 * rather than an error.
 */
#include "shared/widgets/board/plan/pitch_goals.h"

#include <algorithm>
#include <cmath>

#include "core/mapping/football_pitch_paths.h"
#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "core/surfaces/rugby_pitch_paths.h"

namespace corvane::board {

namespace football = mapping::FootballPitchPaths;
namespace futsal = surfaces::FutsalPitchPaths;
namespace handball = surfaces::HandballPitchPaths;
namespace rugby = surfaces::RugbyPitchPaths;

// The comparison is exact and case-sensitive, so "Football" gives nothing here, although
// goalKindOf still falls back to football for it.
std::optional<GoalKind> framedNetKindOf(std::string_view sportId) {
    if (sportId == "football") {
        return GoalKind::football;
    }
    if (sportId == "futsal") {
        return GoalKind::futsal;
    }
    if (sportId == "handball") {
        return GoalKind::handball;
    }
    return std::nullopt;
}

GoalKind goalKindOf(std::string_view sportId) {
    if (const std::optional<GoalKind> framed = framedNetKindOf(sportId)) {
        return *framed;
    }
    if (sportId == "basketball") {
        return GoalKind::basketball;
    }
    // Rugby is the one remaining id with a drawing of its own; an empty or unknown id ends up as
    // football.
    return sportId == "rugby" ? GoalKind::rugby : GoalKind::football;
}

// Positions are metres across the pitch, and the width must stay the distance between the posts:
// 37.66 - 30.34 = 7.32 for football, 11.5 - 8.5 = 3 for futsal and handball.
std::optional<NetCellGoal> netCellGoalOf(GoalKind kind) {
    switch (kind) {
        case GoalKind::football:
            return NetCellGoal{2.44, 30.34, 37.66, 105.0, 7.32, 16.0};
        case GoalKind::futsal:
            return NetCellGoal{2.0, 8.5, 11.5, 40.0, 3.0, 16.0};
        case GoalKind::handball:
            return NetCellGoal{2.0, 8.5, 11.5, 40.0, 3.0, 8.0};
        case GoalKind::basketball:
        case GoalKind::rugby:
            break;
    }
    return std::nullopt;
}

// End 0 lies at y = 0 and any other value counts as the far end: football's end 1 samples y = 105
// and y = 107, its end 0 samples 0 and -2.
std::array<PitchPoint, 6> netCellSamplePoints(const NetCellGoal& goal, int end) {
    const double y0 = end == 0 ? 0.0 : goal.pitchLengthM;
    // 2 m behind the line for every sport, also where the net itself is shallower.
    const double y1 = end == 0 ? -2.0 : goal.pitchLengthM + 2.0;
    return {PitchPoint{goal.leftPostX, y0, 0.0},          PitchPoint{goal.rightPostX, y0, 0.0},
            PitchPoint{goal.leftPostX, y0, goal.heightM}, PitchPoint{goal.rightPostX, y0, goal.heightM},
            PitchPoint{goal.leftPostX, y1, 0.0},          PitchPoint{goal.rightPostX, y1, goal.heightM}};
}

std::optional<double> pitchNetCellMeters(std::span<const geometry::Point2> pixels, double minimumGoalPixels,
                                         double goalWidthM) {
    if (pixels.empty()) {
        return std::nullopt;
    }
    if (pixels.size() == 1) {
        return 0.22;
    }
    double span = 0.0;
    // Compares every pair, so the order of the samples does not matter and the span may be a
    // diagonal of the goal.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (std::size_t j = i + 1; j < pixels.size(); ++j) {
            span = std::max(span, std::hypot(pixels[i].x - pixels[j].x, pixels[i].y - pixels[j].y));
        }
    }
    // With a positive minimum this also stops a span of zero before the division below.
    if (span < minimumGoalPixels) {
        return std::nullopt;
    }
    // Span over goal width approximates pixels per metre. A 7.32 m goal spanning 146.4 px has 20
    // px per metre, so the cell is 7 / 20 = 0.35 m; at 366 px it would be 0.14 m and is raised to
    // 0.22 m.
    return std::max(0.22, 7.0 / (span / goalWidthM));
}

std::vector<PitchPolyline> goalNetMesh(GoalKind kind, int end, double cellM) {
    switch (kind) {
        case GoalKind::football: {
            std::vector<PitchPolyline> mesh = football::goalNetCageMesh(end, cellM);
            std::vector<PitchPolyline> roof = football::goalNetRoofMesh(end, cellM);
            // Moves the strands so that their point vectors are not copied; roof holds only
            // moved-from strands afterwards.
            mesh.insert(mesh.end(), std::make_move_iterator(roof.begin()),
                        std::make_move_iterator(roof.end()));
            return mesh;
        }
        case GoalKind::futsal:
            return futsal::goalNetMesh(end, cellM);
        case GoalKind::handball:
            return handball::goalNetMesh(end, cellM);
        case GoalKind::basketball:
        case GoalKind::rugby:
            break;
    }
    return {};
}

std::vector<PitchSegment> goalNetFrame(GoalKind kind, int end) {
    switch (kind) {
        case GoalKind::football:
            return football::goalNetFrame(end);
        case GoalKind::futsal:
        // Handball can share futsal's frame because netCellGoalOf gives both the same posts,
        // height and pitch length.
        case GoalKind::handball:
            return futsal::goalNetFrame(end);
        case GoalKind::basketball:
        case GoalKind::rugby:
            break;
    }
    return {};
}

std::vector<PitchPolyline> goalFrameFaces(GoalKind kind, int end) {
    switch (kind) {
        case GoalKind::football:
            return football::goalFrameFaces(end);
        case GoalKind::futsal:
            return futsal::goalFrameFaces(end);
        case GoalKind::handball:
            return handball::goalFrameFaces(end);
        case GoalKind::rugby:
            return rugby::goalFrameFaces(end);
        case GoalKind::basketball:
            break;
    }
    return {};
}

std::vector<PitchSegment> wireframeGoalSegments(GoalKind kind, int end) {
    switch (kind) {
        case GoalKind::futsal:
        // Handball strokes futsal's frame here, while goalFrameFaces takes handball's own faces.
        case GoalKind::handball:
            return futsal::goalFrame(end);
        case GoalKind::rugby:
            return rugby::goalFrame(end);
        case GoalKind::football:
            return football::goalFrame(end);
        case GoalKind::basketball:
            break;
    }
    return {};
}

std::vector<PitchPoint> goalNetDepthSamples(std::string_view sportId, int end) {
    // Asks framedNetKindOf rather than goalKindOf, so an unknown id gives no points instead of
    // football's.
    const std::optional<GoalKind> kind = framedNetKindOf(sportId);
    const std::vector<PitchSegment> frame = kind ? goalNetFrame(*kind, end) : std::vector<PitchSegment>{};
    std::vector<PitchPoint> points;
    points.reserve(frame.size() * 2);
    for (const PitchSegment& segment : frame) {
        // An end point shared by two segments is added once for each, so the list has exactly two
        // points per segment.
        points.push_back(segment.a);
        points.push_back(segment.b);
    }
    return points;
}

}  // namespace corvane::board
