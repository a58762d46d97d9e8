/*
 * Picks what lies under a pointer and answers with an index into the caller's list, or none.
 * Overlaps are settled differently by kind: placements by depth, points by distance or list order,
 * and polylines from the back of the list. The remaining functions set hit sizes and tell a drag
 * from a click, and no state is kept.
 */
#include "features/tactics/domain/canvas/board_hit_tests.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "features/tactics/domain/arrows/arrow_lift.h"

namespace corvane::tactics::BoardHitTests {

using geometry::Point2;

double probeDepth(const mapping::FieldProjection& projection, Point2 canonical, double heightM) {
    const double probe = heightM + BoardPointer::kDepthProbeM;
    if (const auto distance = projection.distanceToViewer(canonical, probe)) {
        return *distance;
    }
    if (const auto view = projection.toViewElevated(canonical, probe)) {
        // Smaller means nearer, so y is negated: a point lower on screen at 0.8 gives -0.8 and
        // comes before one at 0.3. An unmappable point gets the largest value and sorts last.
        return -view->y;
    }
    return std::numeric_limits<double>::max();
}

std::optional<std::size_t> placementAt(Point2 pointer, std::span<const PlacementHitBox> boxes) {
    std::optional<std::size_t> best;
    double bestDepth = 0.0;
    double bestCentre = 0.0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PlacementHitBox& candidate = boxes[i];
        if (!candidate.box.contains(pointer)) {
            continue;
        }
        const Point2 centre{candidate.box.left + candidate.box.width / 2.0,
                            candidate.box.top + candidate.box.height / 2.0};
        const double toCentre = centre.distanceTo(pointer);
        // Later boxes win exact ties, so `<=` on both keys.
        if (!best || candidate.depth < bestDepth ||
            (candidate.depth == bestDepth && toCentre <= bestCentre)) {
            best = i;
            bestDepth = candidate.depth;
            bestCentre = toCentre;
        }
    }
    return best;
}

std::optional<std::size_t> nearestWithin(Point2 pointer, std::span<const std::optional<Point2>> points,
                                         double radius) {
    std::optional<std::size_t> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Empty slots are skipped but keep their index, so the result still fits the caller's
        // list. On equal distances the later point wins.
        if (!points[i]) {
            continue;
        }
        const double distance = points[i]->distanceTo(pointer);
        if (distance <= radius && distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::size_t> firstWithin(Point2 pointer, std::span<const std::optional<Point2>> points,
                                       double radius) {
    // List order decides here: an earlier point within the radius wins even if a later one is
    // closer.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] && points[i]->distanceTo(pointer) <= radius) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> topmostPolylineWithin(Point2 pointer,
                                                 std::span<const std::vector<Point2>> polylines,
                                                 double threshold) {
    // The test runs before the decrement, so the unsigned index stops at 0 without wrapping: three
    // lines are visited as 2, 1, 0.
    for (std::size_t i = polylines.size(); i-- > 0;) {
        if (polylines[i].size() >= 2 && polylineDistance(polylines[i], pointer) <= threshold) {
            return i;
        }
    }
    return std::nullopt;
}

double stepBadgeHitRadius(double width, double height) {
    // A 30 by 20 badge gives 25; a 16 by 16 badge would give 18 and is raised to 22.
    return std::max(std::max(width, height) / 2.0 + 10.0, 22.0);
}

ScreenBox noteCardHitBox(NoteHitShape shape, Point2 centre, double pixelWidth, double pixelHeight) {
    double width = pixelWidth;
    double height = BoardPointer::kNoteHitMinPx;
    switch (shape) {
        case NoteHitShape::crest:
            // A crest is square, so its height follows the width and pixelHeight is ignored.
            width = std::max(pixelWidth, BoardPointer::kNoteHitMinPx);
            height = width;
            break;
        case NoteHitShape::sizedCard:
            height = std::max(pixelHeight, BoardPointer::kNoteHitMinPx);
            break;
        case NoteHitShape::fixedCard:
            break;
    }
    return {centre.x - width / 2.0, centre.y - height / 2.0, width, height};
}

bool marqueeSelects(Point2 corner, Point2 opposite) {
    // The longer axis decides, and a distance exactly equal to the slop already selects.
    return std::max(std::abs(opposite.x - corner.x), std::abs(opposite.y - corner.y)) >=
           BoardPointer::kDragSlopPx;
}

}  // namespace corvane::tactics::BoardHitTests
