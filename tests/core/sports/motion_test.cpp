/*
 * Pins the per-sport motion, ball-anchoring and movement-bounds figures to literal values, so a
 * changed constant in the sport tables fails here by sport name. Each case looks a profile up by
 * id, passes it to SportProfileAdvanced or SportInteractionBounds and compares the answer with a
 * local table. Positions given to the bounds are fractions of the pitch, where 0 to 1 spans it,
 * while minY and maxY are in metres. Most comparisons are exact, so expected values must round to
 * the same double as the stored ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/sports/sport_interaction_bounds.h"
#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"

namespace corvane::sports {
namespace {

using geometry::Point2;

// require answers an unknown id with football, so a misspelt id here would test football's figures
// instead of failing at the lookup.
const SportProfile& profileOf(const char* id) {
    return SportRegistry::require(id);
}

TEST(SportMotionProfile, TwoProfilesByGroupOfSports) {
    using enum MovementStyle;
    const SportMotionProfile fullSize{
        {{walk, 1.6}, {jog, 3.5}, {run, 6.5}, {sprint, 9.5}, {cut, 5.0}, {backpedal, 3.0}},
        3.5,
        4.5,
        250,
        300,
        350,
        11.0,
        22.0,
        30.0};
    const SportMotionProfile smallCourt{
        {{walk, 1.4}, {jog, 3.0}, {run, 5.5}, {sprint, 8.0}, {cut, 4.5}, {backpedal, 2.8}},
        3.8,
        5.0,
        200,
        250,
        250,
        7.5,
        11.0,
        15.0};
    // Five sports share two tables: football and rugby point at fullSize, the three court sports
    // at smallCourt. The rows hold pointers, so both tables must outlive the loop.
    const std::pair<const char*, const SportMotionProfile*> rows[] = {{"football", &fullSize},
                                                                      {"rugby", &fullSize},
                                                                      {"futsal", &smallCourt},
                                                                      {"handball", &smallCourt},
                                                                      {"basketball", &smallCourt}};
    for (const auto& [id, expected] : rows) {
        SCOPED_TRACE(id);
        const SportMotionProfile& motion = SportProfileAdvanced::motion(profileOf(id));
        EXPECT_EQ(motion.speeds, expected->speeds);
        EXPECT_EQ(motion.accelerationMps2, expected->accelerationMps2);
        EXPECT_EQ(motion.decelerationMps2, expected->decelerationMps2);
        EXPECT_EQ(motion.releaseMs, expected->releaseMs);
        EXPECT_EQ(motion.relayGapMs, expected->relayGapMs);
        EXPECT_EQ(motion.controlMs, expected->controlMs);
        EXPECT_EQ(motion.passSpeedMps, expected->passSpeedMps);
        EXPECT_EQ(motion.shotSpeedMps, expected->shotSpeedMps);
        EXPECT_EQ(motion.maxBallSpeedMps, expected->maxBallSpeedMps);
    }
    EXPECT_EQ(SportProfileAdvanced::motion(profileOf("rugby")).maxSpeed(sprint), 9.5);
    EXPECT_EQ(SportProfileAdvanced::motion(profileOf("handball")).maxSpeed(sprint), 8.0);
    // A style absent from the speed table gets 6.5. The value matches neither cut speed above, 5.0
    // or 4.5, so the result can only come from the fallback.
    SportMotionProfile partial;
    partial.speeds = {{walk, 1.0}};
    EXPECT_EQ(partial.maxSpeed(walk), 1.0);
    EXPECT_EQ(partial.maxSpeed(cut), 6.5);
}

TEST(MovementStyle, StoredNames) {
    using enum MovementStyle;
    const std::pair<MovementStyle, const char*> names[] = {{walk, "walk"}, {jog, "jog"},
                                                           {run, "run"},   {sprint, "sprint"},
                                                           {cut, "cut"},   {backpedal, "backpedal"}};
    // Runs each style both ways, so a name that is written but no longer read back fails. Lookup
    // is case-sensitive: "Sprint" finds nothing.
    for (const auto& [style, text] : names) {
        EXPECT_EQ(name(style), text);
        EXPECT_EQ(movementStyleNamed(text), style);
    }
    EXPECT_EQ(movementStyleNamed("Sprint"), std::nullopt);
}

TEST(AnchorSpec, TablePerSport) {
    struct Row {
        const char* id;
        double snap, freeSnap, footAttach, footSearch, pathMatch, carryHeight;
        bool handCarry;
        BallCarryStyle carry;
    };
    // Carry heights are 0.62 of the pitch's player height: 0.45 gives 0.279 for basketball, and 70
    // / 68 * 1.8 gives about 1.1488 for rugby. Sports without hand carry have 0. Basketball's
    // entry stays a product because the exact comparison needs the same rounding.
    const Row rows[] = {
        {"football", 3.4, 1.36, 0.816, 3.4, 5.44, 0, false, BallCarryStyle::footClose},
        {"futsal", 0.85, 0.35, 0.816, 1.0, 1.2, 0, false, BallCarryStyle::footClose},
        {"handball", 0.85, 0.35, 0.816, 1.0, 1.2, 0.32823529411764707, true, BallCarryStyle::heldOrBounce},
        {"basketball", 0.85, 0.35, 0.816, 1.0, 1.2, 0.45 * 0.62, true, BallCarryStyle::bounceDribble},
        {"rugby", 3.4, 1.36, 0.816, 3.4, 5.44, 1.1488235294117646, true, BallCarryStyle::carried},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const AnchorSpec anchors = SportProfileAdvanced::anchors(profileOf(row.id));
        EXPECT_EQ(anchors.snapM, row.snap);
        EXPECT_EQ(anchors.freeSnapM, row.freeSnap);
        EXPECT_EQ(anchors.footAttachM, row.footAttach);
        EXPECT_EQ(anchors.footSearchM, row.footSearch);
        EXPECT_EQ(anchors.pathMatchM, row.pathMatch);
        EXPECT_EQ(anchors.handCarryHeightM, row.carryHeight);
        EXPECT_EQ(anchors.handCarry, row.handCarry);
        EXPECT_EQ(SportProfileAdvanced::carryStyle(profileOf(row.id)), row.carry);
    }
    EXPECT_NEAR(SportProfileAdvanced::anchors(profileOf("basketball")).handCarryHeightM, 0.279, 1e-15);
    // An id of no sport takes the full-size figures.
    const AnchorSpec other = AnchorSpec::of("volleyball", profileOf("futsal").pitch());
    // The futsal pitch is passed along with the unknown id, yet the snap distance is 3.4 and not
    // futsal's 0.85, so the id decides and not the pitch size.
    EXPECT_EQ(other.snapM, 3.4);
    EXPECT_FALSE(other.handCarry);
}

TEST(SportInteractionBounds, PlayersStayOnThePitchOrInTheInGoalAreas) {
    // Without end areas each axis is clamped to 0 to 1, so (1.3, -0.1) lands on the corner (1, 0)
    // and a point already inside comes back unchanged.
    const SportInteractionBounds football(profileOf("football"));
    EXPECT_EQ(football.player({1.3, -0.1}), (Point2{1, 0}));
    EXPECT_EQ(football.player({0.4, 0.6}), (Point2{0.4, 0.6}));
    EXPECT_EQ(football.minY(), 0.0);
    EXPECT_EQ(football.maxY(), 105.0);
    const SportInteractionBounds rugby(profileOf("rugby"));
    // Rugby's 22 m end areas on a 100 m pitch widen y to -0.22 to 1.22, so -0.3 stops at -0.22.
    // The width gains nothing: x = -1 still becomes 0.
    EXPECT_EQ(rugby.player({0.5, -0.3}), (Point2{0.5, -0.22}));
    EXPECT_EQ(rugby.player({-1, 1.5}), (Point2{0, 1.22}));
    EXPECT_EQ(rugby.minY(), -22.0);
    EXPECT_EQ(rugby.maxY(), 122.0);
}

TEST(SportInteractionBounds, TheBallMayEnterAGoalMouth) {
    const SportInteractionBounds football(profileOf("football"));
    // In front of the goal the ball may go 2 m past the line, 2 / 105 or about 0.019 of the
    // length. At x = 0.3, outside the mouth, it stops on the line.
    EXPECT_EQ(football.ball({0.5, -0.05}), (Point2{0.5, -2.0 / 105}));
    EXPECT_NEAR(football.ball({0.5, -0.05}).y, -0.019047, 1e-6);
    EXPECT_EQ(football.ball({0.5, 1.5}), (Point2{0.5, 1 + 2.0 / 105}));
    EXPECT_EQ(football.ball({0.3, -0.05}), (Point2{0.3, 0}));
    // The posts bound the mouth: 3.66 m of the 68 m either side of the centre.
    EXPECT_EQ(football.ball({0.55382, -0.05}).y, -2.0 / 105);
    EXPECT_EQ(football.ball({0.44618, 1.05}).y, 1 + 2.0 / 105);
    // 3.66 / 68 is about 0.05382, so the mouth ends near x = 0.55382 and 0.554 is just outside it.
    EXPECT_EQ(football.ball({0.554, -0.05}).y, 0.0);
    const SportInteractionBounds futsal(profileOf("futsal"));
    // Futsal's goal is 1 m deep on a 40 m pitch, so y = 1.2 is pulled back to 1.025.
    EXPECT_EQ(futsal.ball({0.55, 1.2}), (Point2{0.55, 1 + 1.0 / 40}));
    const SportInteractionBounds basketball(profileOf("basketball"));
    // Basketball has no goal mouth to enter, so even at the centre of the end line the ball stops
    // at y = 0.
    EXPECT_EQ(basketball.ball({0.5, -0.1}), (Point2{0.5, 0}));
    EXPECT_EQ(basketball.ball({0.2, 1.5}), (Point2{0.2, 1}));
    const SportInteractionBounds rugby(profileOf("rugby"));
    EXPECT_EQ(rugby.ball({0.5, -0.5}), (Point2{0.5, -0.22}));
}

TEST(SportInteractionBounds, ContainsExactlyTheClampingArea) {
    // The borders count as inside, including the far edges of the in-goal areas at -0.22 and 1.22.
    const SportInteractionBounds rugby(profileOf("rugby"));
    for (const Point2 inside :
         {Point2{0, 0}, Point2{1, 1}, Point2{0, -0.22}, Point2{1, 1.22}, Point2{0.5, 0.5}}) {
        EXPECT_TRUE(rugby.contains(inside)) << inside;
    }
    for (const Point2 outside :
         {Point2{-0.001, 0.5}, Point2{1.001, 0.5}, Point2{0.5, -0.23}, Point2{0.5, 1.23}}) {
        EXPECT_FALSE(rugby.contains(outside)) << outside;
    }
    const SportInteractionBounds handball(profileOf("handball"));
    EXPECT_TRUE(handball.contains({1, 0}));
    EXPECT_FALSE(handball.contains({0.5, -0.01}));
    // Every ordered comparison with NaN is false, so a check that only rejects values below 0 or
    // above 1 would accept it. The containment test must demand that the value lies within the
    // range.
    EXPECT_FALSE(handball.contains({std::numeric_limits<double>::quiet_NaN(), 0.5}));
}

}  // namespace
}  // namespace corvane::sports
