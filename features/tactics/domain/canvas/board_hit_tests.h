#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"
#include "features/tactics/domain/canvas/destination_proximity.h"

namespace corvane::tactics {

/// The board's pointer thresholds: logical pixels, milliseconds and metres.
namespace BoardPointer {

/// A press becomes a drag at this distance; a shaft press bends and a long press cancels beyond
/// it; a handle released within it is a tap; a smaller marquee selects nothing.
inline constexpr double kDragSlopPx = 8.0;
/// An anchor press starts drawing at this distance.
inline constexpr double kAnchorDragStartPx = 6.0;
inline constexpr double kObjectHitPx = 22.0;
inline constexpr double kSourceSeatHitPx = 22.0;
inline constexpr double kGripHitPx = 22.0;
inline constexpr double kKnobHitPx = 22.0;
inline constexpr double kArrowHitPx = 16.0;
inline constexpr double kEraserArrowHitPx = 18.0;
inline constexpr double kNoteHitMinPx = 44.0;
/// Overlapping players are compared this high above their point.
inline constexpr double kDepthProbeM = 0.9;
inline constexpr int kLineLongPressMs = 450;
inline constexpr int kVertexDoubleTapMs = 350;
inline constexpr int kControlsRestoreMs = 500;

}  // namespace BoardPointer

/// A player marker's box and how far it stands from the viewer.
struct PlacementHitBox {
    ScreenBox box;
    double depth = 0.0;
};

/// Which shape a note's card hit takes.
enum class NoteHitShape { crest, sizedCard, fixedCard };

/// Hit tests of the board over items already on screen. Every scan is linear; none keeps state.
namespace BoardHitTests {

/// Depth of a marker for hit-testing: its distance to the viewer `kDepthProbeM` above the point,
/// else minus the view y of that raised point (lower is nearer), else the largest double.
double probeDepth(const mapping::FieldProjection& projection, geometry::Point2 canonical, double heightM);

/// The box under the pointer: the nearest to the viewer, then the box centre nearest to the pointer;
/// on an exact tie the later box.
std::optional<std::size_t> placementAt(geometry::Point2 pointer, std::span<const PlacementHitBox> boxes);

/// The point nearest to the pointer within the radius (inclusive); the later point on a tie.
std::optional<std::size_t> nearestWithin(geometry::Point2 pointer,
                                         std::span<const std::optional<geometry::Point2>> points,
                                         double radius);

/// The first point within the radius, in the given order (height knobs: mid before end).
std::optional<std::size_t> firstWithin(geometry::Point2 pointer,
                                       std::span<const std::optional<geometry::Point2>> points,
                                       double radius);

/// The topmost polyline (the last drawn) within `threshold` of the pointer.
std::optional<std::size_t> topmostPolylineWithin(geometry::Point2 pointer,
                                                 std::span<const std::vector<geometry::Point2>> polylines,
                                                 double threshold);

/// A step badge of this size takes presses this far from its centre.
double stepBadgeHitRadius(double width, double height);

/// The card a note takes presses on, centred on its screen point: a crest is a square at least
/// 44 px wide; callouts and headlines are at least 44 px high; other cards are 44 px high.
ScreenBox noteCardHitBox(NoteHitShape shape, geometry::Point2 centre, double pixelWidth, double pixelHeight);

/// Whether the box's longer side reaches the marquee minimum.
bool marqueeSelects(geometry::Point2 corner, geometry::Point2 opposite);

}  // namespace BoardHitTests

}  // namespace corvane::tactics
