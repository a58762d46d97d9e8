/*
 * Exercises a drawn stroke as an immutable list of points, from its stored text through its
 * geometry to its edits. Decoding takes the text plus two fallback ends, and encoding is its
 * inverse for strokes with interior points. The curve, length and distance queries read the
 * points, while reshaping, bending, vertex edits and clamping each return a new path that is
 * compared with the expected one. Exact comparison is used where points are carried over or
 * snapped, and a tolerance where they are computed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "features/tactics/domain/arrows/stroke_path.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

using corvane::testing::expectNear;

TEST(StrokePath, DecodeFallsBackToTheStraightLineOnAnythingMalformed) {
    const Point2 start{0.2, 0.3};
    const Point2 end{0.7, 0.8};
    const StrokePath fallback{start, end};
    // One bad item rejects the whole text rather than just its point: the entries cover too few
    // points, a short pair, non-numbers, the wrong top-level type and a missing closing bracket.
    for (const char* text : {"", "[[0.1,0.2]]", "[[0.1,0.2],[0.3]]", "[[0.1,0.2],[0.3,\"x\"]]", "{}", "5",
                             "not json", "[[0.1,0.2],null]", "[[0.1,0.2],[true,0.5]]", "[[0.1,0.2],[0.3,0.4]"}) {
        EXPECT_EQ(StrokePath::decode(std::string_view(text), start, end), fallback) << text;
    }
    EXPECT_EQ(StrokePath::decode(std::nullopt, start, end), fallback);
    // Integers count as numbers and items after the second are ignored; the ends are not compared
    // with the fallback.
    EXPECT_EQ(StrokePath::decode("[[0,0],[1,1,7]]", start, end), (StrokePath{{0.0, 0.0}, {1.0, 1.0}}));
}

TEST(StrokePath, DecodeReadsNumbersByTheJsonGrammar) {
    const Point2 start{0.2, 0.3};
    const Point2 end{0.7, 0.8};
    const StrokePath fallback{start, end};
    // These are forms a lenient number parser would accept, such as a leading zero, a bare
    // trailing dot, inf or a plus sign, along with trailing text, a trailing comma and an empty
    // list.
    for (const char* text : {"[[01,2],[3,4]]", "[[1.,2],[3,4]]", "[[inf,2],[3,4]]", "[[+1,2],[3,4]]",
                             "[[1,2],[3,4]] x", "[[1,2],[3,4],]", "[]"}) {
        EXPECT_EQ(StrokePath::decode(std::string_view(text), start, end), fallback) << text;
    }
    // Whitespace is allowed between tokens, and both exponent spellings are read: 1E2 is 100 and
    // -1.5e-1 is -0.15.
    const StrokePath spaced = StrokePath::decode(" [ [ -0 , 0.5 ] ,\n[1E2,-0.0],[-1.5e-1,2] ] ", start, end);
    ASSERT_EQ(spaced.points().size(), 3U);
    EXPECT_FALSE(std::signbit(spaced.points()[0].x)) << "an integer -0 is zero";
    // Written with a fraction, -0.0 is a floating-point number and keeps its sign. An equality
    // check could not tell the two zeros apart, hence signbit.
    EXPECT_TRUE(std::signbit(spaced.points()[1].y));
    EXPECT_EQ(spaced.points()[1].x, 100.0);
    EXPECT_EQ(spaced.points()[2].x, -0.15);
}

TEST(StrokePath, EncodesCompactlyAndReadsBackEqual) {
    // Two points need no text, because decoding an absent text rebuilds the same straight line
    // from the two ends.
    EXPECT_EQ((StrokePath{{0.1, 0.2}, {0.3, 0.4}}).encode(), std::nullopt);
    const StrokePath bent{{0.5, 0.6}, {0.55, 0.5}, {0.5, 0.4}};
    ASSERT_EQ(bent.encode(), "[[0.5,0.6],[0.55,0.5],[0.5,0.4]]");
    const StrokePath freehand{{0.1, 0.2}, {0.123456789012345, 0.3}, {1.0, 0.0}, {0.9, 1.0 / 3.0}};
    // The fallback ends are both the origin here, so equality shows that the points came from the
    // text. 1/3 and the 15-digit value also require the encoder to write enough digits to restore
    // the exact double.
    EXPECT_EQ(StrokePath::decode(freehand.encode(), {}, {}), freehand);
    EXPECT_EQ(StrokePath::decode(bent.encode(), {}, {}), bent);
}

TEST(StrokePath, EqualPathsHashAlike) {
    const StrokePath a{{0.1, 0.2}, {0.3, 0.4}};
    const StrokePath b{{0.1, 0.2}, {0.3, 0.4}};
    const StrokePath reversed{{0.3, 0.4}, {0.1, 0.2}};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, reversed);
    EXPECT_EQ(std::hash<StrokePath>{}(a), std::hash<StrokePath>{}(b));
    // The set merges a with b, which needs equal hashes as well as equality, and keeps reversed,
    // since point order is part of a path's identity.
    EXPECT_EQ((std::unordered_set<StrokePath>{a, b, reversed}).size(), 2u);
}

TEST(StrokePath, LengthAndUsability) {
    EXPECT_EQ(StrokePath{}.length(), 0.0);
    EXPECT_EQ((StrokePath{{0.1, 0.1}}).length(), 0.0);
    // 0.5 for the 3-4-5 diagonal plus 0.1 for the vertical step.
    EXPECT_DOUBLE_EQ((StrokePath{{0.0, 0.0}, {0.3, 0.4}, {0.3, 0.5}}).length(), 0.6);
    EXPECT_FALSE((StrokePath{{0.0, 0.0}, {0.0039, 0.0}}).isUsable());
    // The minimum length is inclusive: 0.004 passes and 0.0039 does not.
    EXPECT_TRUE((StrokePath{{0.0, 0.0}, {0.004, 0.0}}).isUsable());
    EXPECT_FALSE((StrokePath{{0.5, 0.5}}).isUsable());
}

TEST(StrokePath, CurvePassesThroughItsVerticesAndClampsItsParameter) {
    const StrokePath straight{{0.0, 0.0}, {1.0, 0.5}};
    expectNear(straight.curvePoint(-3.0), {0.0, 0.0});
    expectNear(straight.curvePoint(7.0), {1.0, 0.5});
    expectNear(straight.curvePoint(0.25), {0.25, 0.125});

    const StrokePath bent{{0.2, 0.2}, {0.5, 0.6}, {0.8, 0.2}};
    expectNear(bent.curveMid(), {0.5, 0.6});
    expectNear(bent.curvePoint(-1.0), {0.2, 0.2});
    expectNear(bent.curvePoint(2.0), {0.8, 0.2});

    const StrokePath freehand{{0.1, 0.1}, {0.3, 0.5}, {0.6, 0.4}, {0.9, 0.8}};
    // The parameter is shared evenly among the segments whatever their lengths, so with four
    // points vertex i sits at i / 3.
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(freehand.curvePoint(static_cast<double>(i) / 3.0), freehand.points()[i], 1e-12);
    }
    const StrokePath five{{0.1, 0.1}, {0.3, 0.5}, {0.6, 0.4}, {0.9, 0.8}, {0.5, 0.9}};
    // With five points, 0.5 falls on the third vertex.
    expectNear(five.curvePoint(0.5), {0.6, 0.4});
    expectNear(five.curvePoint(1.0), {0.5, 0.9});

    EXPECT_EQ(StrokePath{}.curvePoint(0.3), (Point2{0.0, 0.0}));
    EXPECT_EQ((StrokePath{{0.4, 0.6}}).curvePoint(0.3), (Point2{0.4, 0.6}));
}

TEST(StrokePath, DistanceToTheCurve) {
    // An empty path is infinitely far from everything, so it cannot win a nearest-path comparison.
    EXPECT_TRUE(std::isinf(StrokePath{}.distanceTo({0.5, 0.5})));
    EXPECT_DOUBLE_EQ((StrokePath{{0.5, 0.5}}).distanceTo({0.8, 0.9}), 0.5);
    EXPECT_DOUBLE_EQ((StrokePath{{0.0, 0.0}, {1.0, 0.0}}).distanceTo({0.5, 0.2}), 0.2);
    // Beyond the end the distance is taken to the end point: offsets 0.3 and 0.4 give 0.5, not the
    // 0.4 to the extended line.
    EXPECT_DOUBLE_EQ((StrokePath{{0.0, 0.0}, {1.0, 0.0}}).distanceTo({1.3, 0.4}), 0.5);
    const StrokePath bent{{0.2, 0.2}, {0.5, 0.6}, {0.8, 0.2}};
    EXPECT_NEAR(bent.distanceTo({0.5, 0.7}), 0.1, 1e-9);
    EXPECT_NEAR(bent.distanceTo({0.2, 0.1}), 0.1, 1e-12);
}

TEST(SegmentDistance, ClampsToTheEndsAndHandlesADegenerateSegment) {
    EXPECT_DOUBLE_EQ(segmentDistance({0.0, 0.0}, {1.0, 0.0}, {-0.3, 0.4}), 0.5);
    EXPECT_DOUBLE_EQ(segmentDistance({0.0, 0.0}, {1.0, 0.0}, {0.5, -0.25}), 0.25);
    // A segment of zero length has no direction to project on, so the distance to its point is
    // used.
    EXPECT_DOUBLE_EQ(segmentDistance({0.2, 0.2}, {0.2, 0.2}, {0.5, 0.6}), 0.5);
}

TEST(StrokePath, ReshapedMovesTheShapeOntoNewEnds) {
    const Point2 s{0.3, 0.3};
    const Point2 e{0.4, 0.7};
    EXPECT_EQ((StrokePath{{0.1, 0.1}, {0.2, 0.2}}).reshaped(s, e), (StrokePath{s, e}));
    // This stroke ends where it began, so its chord has no length or direction to turn and scale
    // from, and the interior points are dropped.
    EXPECT_EQ((StrokePath{{0.1, 0.1}, {0.5, 0.5}, {0.3, 0.2}, {0.1, 0.1}}).reshaped(s, e), (StrokePath{s, e}));

    // A quarter turn anticlockwise and doubled: (0,0)-(0.1,0) becomes (0.5,0.5)-(0.5,0.7).
    const StrokePath freehand{{0.0, 0.0}, {0.05, 0.02}, {0.08, -0.01}, {0.1, 0.0}};
    const StrokePath moved = freehand.reshaped({0.5, 0.5}, {0.5, 0.7});
    ASSERT_EQ(moved.size(), 4u);
    expectNear(moved.first(), {0.5, 0.5});
    expectNear(moved.last(), {0.5, 0.7});
    // Doubling the offset (0.05, 0.02) gives (0.1, 0.04), and the quarter turn makes it (-0.04,
    // 0.1) from the new start.
    expectNear(moved.points()[1], {0.5 - 0.04, 0.6});
    expectNear(moved.points()[2], {0.5 + 0.02, 0.66});

    // Three points: the moved middle goes through the plausible bend.
    const StrokePath bent{{0.0, 0.5}, {0.02, 0.9}, {0.1, 0.5}};
    const StrokePath rebent = bent.reshaped({0.0, 0.5}, {0.1, 0.5});
    expectNear(rebent.points()[1], StrokePath::plausibleBend({0.0, 0.5}, {0.1, 0.5}, {0.02, 0.9}));
    // The middle sits at 0.2 of the chord and is pulled in to 0.22, giving x 0.022. Its offset of
    // 0.4 is cut to 0.55 times the chord length of 0.1, giving y 0.555.
    expectNear(rebent.points()[1], {0.022, 0.555});
}

TEST(StrokePath, BendsStayOverTheMiddleOfTheChordAndNeverBulgeFar) {
    const StrokePath straight{{0.2, 0.5}, {0.6, 0.5}};
    const StrokePath beyondTheEnd = straight.bent({0.9, 0.55});
    ASSERT_EQ(beyondTheEnd.size(), 3u);
    // The point projects to 1.75 chord lengths from the start and is held at 0.78; its sideways
    // offset of 0.05 is kept. The mirrored limit near the start is 0.22.
    expectNear(beyondTheEnd.points()[1], {0.2 + 0.4 * 0.78, 0.55});
    expectNear(straight.bent({0.1, 0.45}).points()[1], {0.2 + 0.4 * 0.22, 0.45});
    const Point2 farOut = straight.bent({0.4, 0.5 + 4.0}).points()[1];
    expectNear(farOut, {0.4, 0.5 + 0.55 * 0.4});
    expectNear(straight.bent({0.4, 0.6}).points()[1], {0.4, 0.6});
    // With both ends equal there is no chord to bend over, so the shared point comes back.
    EXPECT_EQ(StrokePath::plausibleBend({0.3, 0.3}, {0.3, 0.3}, {0.9, 0.9}), (Point2{0.3, 0.3}));
}

TEST(StrokePath, VertexEditsNeverTouchTheEnds) {
    const StrokePath freehand{{0.1, 0.1}, {0.3, 0.5}, {0.6, 0.4}, {0.9, 0.8}};
    // Both ends and the indexes just outside the list, including a negative one, leave the path
    // unchanged instead of failing.
    for (const std::ptrdiff_t index : {-1, 0, 3, 4}) {
        EXPECT_EQ(freehand.withoutPoint(index), freehand) << index;
        EXPECT_EQ(freehand.movedPoint(index, {0.0, 0.0}), freehand) << index;
    }
    EXPECT_EQ(freehand.withoutPoint(1), (StrokePath{{0.1, 0.1}, {0.6, 0.4}, {0.9, 0.8}}));
    EXPECT_EQ((StrokePath{{0.1, 0.1}, {0.3, 0.5}, {0.9, 0.8}}).withoutPoint(1), (StrokePath{{0.1, 0.1}, {0.9, 0.8}}));
    // A moved vertex is clamped to the unit square on each axis, so (1.4, -0.2) lands on (1, 0).
    EXPECT_EQ(freehand.movedPoint(1, {1.4, -0.2}), (StrokePath{{0.1, 0.1}, {1.0, 0.0}, {0.6, 0.4}, {0.9, 0.8}}));
}

TEST(StrokePath, ClampedKeepsPointsOnThePitchOrInAGoalNet) {
    const StrokePath wild{{-0.2, 0.5}, {0.5, 1.01}, {1.3, -0.4}};
    EXPECT_EQ(wild.clamped(), (StrokePath{{0.0, 0.5}, {0.5, 1.0}, {1.0, 0.0}}));
    // The same point was pulled back to y 1.0 above; only the flag lets it stay behind the goal
    // line.
    const StrokePath intoTheNet = StrokePath{{0.5, 0.9}, {0.5, 1.01}}.clamped(/*allowGoalNet=*/true);
    EXPECT_EQ(intoTheNet.last(), (Point2{0.5, 1.01}));
    // Beside the goal mouth there is no net to stand in.
    EXPECT_EQ((StrokePath{{0.5, 0.9}, {0.2, 1.01}}).clamped(true).last(), (Point2{0.2, 1.0}));
}

TEST(StrokePath, BallFlightIsStraight) {
    EXPECT_EQ((StrokePath{{0.1, 0.1}, {0.3, 0.5}, {0.9, 0.8}}).asBallFlight(), (StrokePath{{0.1, 0.1}, {0.9, 0.8}}));
    EXPECT_EQ((StrokePath{{0.1, 0.1}, {0.9, 0.8}}).asBallFlight(), (StrokePath{{0.1, 0.1}, {0.9, 0.8}}));
}

}  // namespace
}  // namespace corvane::tactics
