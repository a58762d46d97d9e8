/*
 * Checks which object a press on the board picks when several are in reach. Each test passes plain
 * boxes, points or polylines to the static BoardHitTests calls, which hold no board state and
 * mostly answer with an index into the list they were given, or nothing. The rule for ties differs
 * by kind of object: placements, seats and arrows favour the later entry, which lies on top, while
 * knobs take the first one within reach.
 */
#include "features/tactics/domain/canvas/board_hit_tests.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/support/flat_projection.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

TEST(BoardHitTests, OverlappingPlayersGoToTheNearerThenToTheNearerBoxCentreThenToTheLater) {
    struct Case {
        const char* what;
        std::vector<PlacementHitBox> boxes;
        Point2 pointer;
        std::optional<std::size_t> hit;
    };
    // The boxes overlap from x = 120 to 140, and their centres are (120, 130) and (140, 130). A
    // pointer at x = 125 is 5 px from the left centre and 15 px from the right one; at x = 130 it
    // is 10 px from both. The smaller depth number is the nearer player.
    const ScreenBox left{100, 100, 40, 60};
    const ScreenBox right{120, 100, 40, 60};
    for (const Case& c : {
             Case{"the nearer wins though farther from its centre",
                  {{left, 30.0}, {right, 20.0}},
                  {125, 130},
                  1},
             Case{"the nearer wins in list order too", {{left, 20.0}, {right, 30.0}}, {135, 130}, 0},
             Case{"equal depth: the nearer centre", {{left, 20.0}, {right, 20.0}}, {125, 130}, 0},
             Case{"equal depth and centre distance: the later", {{left, 20.0}, {right, 20.0}}, {130, 130}, 1},
             Case{"the right and bottom edges are outside", {{left, 20.0}}, {140, 160}, std::nullopt},
             Case{"the top left corner is inside", {{left, 20.0}}, {100, 100}, 0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BoardHitTests::placementAt(c.pointer, c.boxes), c.hit);
    }
}

TEST(BoardHitTests, TheDepthProbeStandsAboveThePointAndFallsBackToScreenHeight) {
    // Without a viewer distance a point lower on screen is nearer.
    const corvane::testing::FlatProjection photo;
    // The fallback is the negated view y, so 0.8 gives -0.8, which sorts as nearer than -0.2.
    EXPECT_DOUBLE_EQ(BoardHitTests::probeDepth(photo, {0.5, 0.8}, 0.0), -0.8);
    EXPECT_LT(BoardHitTests::probeDepth(photo, {0.5, 0.8}, 0.0),
              BoardHitTests::probeDepth(photo, {0.5, 0.2}, 0.0));
    const corvane::testing::FlatProjection nothingShows(2.0);
    // A point that cannot be projected gets the largest depth, so it loses to anything with a real
    // one.
    EXPECT_EQ(BoardHitTests::probeDepth(nothingShows, {0.5, 0.5}, 0.0), std::numeric_limits<double>::max());
}

TEST(BoardHitTests, RadiiIncludeTheirEdgeAndTieBreaksFollowTheirRule) {
    // The empty entry is skipped but keeps its slot, so the third seat is reported as index 2 and
    // callers can map the result straight back to their own list.
    const std::vector<std::optional<Point2>> seats{Point2{100, 100}, std::nullopt, Point2{144, 100}};
    // 22 px from both: the later wins.
    EXPECT_EQ(BoardHitTests::nearestWithin({122, 100}, seats, BoardPointer::kGripHitPx), 2u);
    EXPECT_EQ(BoardHitTests::nearestWithin({100, 122}, seats, BoardPointer::kObjectHitPx), 0u);
    EXPECT_EQ(BoardHitTests::nearestWithin({100, 122.01}, seats, BoardPointer::kObjectHitPx), std::nullopt);
    // Knobs: the first within reach, not the later.
    EXPECT_EQ(BoardHitTests::firstWithin({122, 100}, seats, BoardPointer::kKnobHitPx), 0u);
    // Now 23 px from the first seat and 21 px from the third, so the first has dropped out of the
    // 22 px reach.
    EXPECT_EQ(BoardHitTests::firstWithin({123, 100}, seats, BoardPointer::kKnobHitPx), 2u);
}

TEST(BoardHitTests, TheTopmostArrowIsTriedFirstAndTheEraserReachesFurther) {
    // At y = 105 the pointer is 5 px from both lines and the later one wins. At y = 83 the lines
    // are 17 px and 27 px away: too far for a normal press, while the eraser still reaches the
    // first.
    const std::vector<std::vector<Point2>> arrows{{{0, 100}, {200, 100}}, {{0, 110}, {200, 110}}, {{5, 5}}};
    EXPECT_EQ(BoardHitTests::topmostPolylineWithin({50, 105}, arrows, BoardPointer::kArrowHitPx), 1u);
    EXPECT_EQ(BoardHitTests::topmostPolylineWithin({50, 83}, arrows, BoardPointer::kArrowHitPx),
              std::nullopt);
    EXPECT_EQ(BoardHitTests::topmostPolylineWithin({50, 83}, arrows, BoardPointer::kEraserArrowHitPx), 0u);
    // A single point is no line.
    EXPECT_EQ(BoardHitTests::topmostPolylineWithin({5, 5}, arrows, BoardPointer::kArrowHitPx), std::nullopt);
}

TEST(BoardHitTests, BadgesAndNoteCardsTakePressesBeyondWhatTheyShow) {
    EXPECT_DOUBLE_EQ(BoardHitTests::stepBadgeHitRadius(20, 14), 22.0);
    EXPECT_DOUBLE_EQ(BoardHitTests::stepBadgeHitRadius(40, 14), 30.0);

    struct Case {
        NoteHitShape shape;
        double width;
        double height;
        ScreenBox box;
    };
    // Boxes are centred on (100, 100) and no side falls below 44 px. A 30 px crest grows to 44, so
    // it starts at 100 - 22 = 78. The crest is square whatever its height, and the fixed card
    // ignores the 300 given and stays 44 high.
    for (const Case& c : {Case{NoteHitShape::crest, 30, 0, {78, 78, 44, 44}},
                          Case{NoteHitShape::crest, 60, 0, {70, 70, 60, 60}},
                          Case{NoteHitShape::sizedCard, 120, 30, {40, 78, 120, 44}},
                          Case{NoteHitShape::sizedCard, 120, 80, {40, 60, 120, 80}},
                          Case{NoteHitShape::fixedCard, 90, 300, {55, 78, 90, 44}}}) {
        const ScreenBox box = BoardHitTests::noteCardHitBox(c.shape, {100, 100}, c.width, c.height);
        EXPECT_DOUBLE_EQ(box.left, c.box.left);
        EXPECT_DOUBLE_EQ(box.top, c.box.top);
        EXPECT_DOUBLE_EQ(box.width, c.box.width);
        EXPECT_DOUBLE_EQ(box.height, c.box.height);
    }

    // Travel is judged per axis, not along the diagonal: 7 px on both axes is about 9.9 px in a
    // straight line and still no marquee, while 8 px on one axis is enough. Dragging upward counts
    // the same as downward.
    EXPECT_FALSE(BoardHitTests::marqueeSelects({10, 10}, {17, 17}));
    EXPECT_TRUE(BoardHitTests::marqueeSelects({10, 10}, {10, 2}));
}

}  // namespace
}  // namespace corvane::tactics
