#pragma once

#include <utility>
#include <vector>

#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The rugby pitch in pitch metres: 70 m across, try lines at y 0 (end 0) and 100 (every other end),
/// dead-ball lines 22 m behind them. The dashed lines and grass stripes of the surface scene, and the
/// goal posts, post pads and flag posts. Every call builds new lists; the functions in `detail` are
/// the building blocks of the others.
namespace RugbyPitchPaths {

/// The posts (inner faces at x 32.2 and 37.8, up to 9 m) and the crossbar at 3 m, on the try line.
std::vector<PitchSegment> goalFrame(int end);
/// 18 faces: the six faces of each goal member.
std::vector<PitchPolyline> goalFrameFaces(int end);
/// 12 faces: the six faces of each pad.
std::vector<PitchPolyline> goalPaddingFaces(int end);
/// 14 vertical segments 1.2 m high: on the touchlines at the dead-ball and try lines, then 2 m
/// outside the touchlines at the 22 m lines and halfway.
std::vector<PitchSegment> flagPosts();
/// 14 dashes, 5 m in from each touchline.
std::vector<PitchPolyline> fiveMetreFromTouch();
/// 14 dashes, 15 m in from each touchline.
std::vector<PitchPolyline> fifteenMetreFromTouch();
/// Six dashes 5 m into the field of play from the try line.
std::vector<PitchPolyline> fiveMetreFromTry(int end);
/// Twelve 12 m bands across the pitch, from the dead-ball line at -22 to the one at 122.
std::vector<PitchPolyline> grassStripes();

// The building blocks of the functions above, visible to the tests.
namespace detail {

/// Left post, right post, crossbar: 0.16 m square members, the posts above the pads.
std::vector<PitchBoxBounds> goalMembers(int end);
/// The x ranges of the two post pads.
std::vector<std::pair<double, double>> postXs();
/// The pads, 0.36 m square and 1.2 m high, around each post.
std::vector<PitchBoxBounds> paddingMembers(int end);
/// Bottom, top, then the y0, x1, y1 and x0 sides, as for the basket stand.
std::vector<PitchPolyline> boxFaces(const PitchBoxBounds& box);
/// Seven 5 m dashes along the pitch at x.
std::vector<PitchPolyline> dashedAlong(double x);
/// Seven 5 m dashes across the pitch at y.
std::vector<PitchPolyline> dashedAcross(double y);
/// The dead-ball line's y: -22 for end 0, 122 for the far end.
double deadY(int end);

}  // namespace detail

}  // namespace RugbyPitchPaths

}  // namespace corvane::surfaces
