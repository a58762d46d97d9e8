/*
 * Tests how a plan is held against what the board view shows, and how players get short
 * references. The helpers build small JSON plans and contexts by hand. The conflict tests vary the
 * view, the balls, the category or a position and expect the answer to flip or stay. The reference
 * tests call sync more than once on one object, because its numbering depends on earlier calls.
 */
#include <gtest/gtest.h>

#include "core/json/json.h"
#include "features/playsage/domain/playsage_context_rules.h"
#include "features/playsage/domain/playsage_references.h"

namespace corvane::playsage {
namespace {

OrderedJson point(double x, double y) {
    return {{"x", x}, {"y", y}};
}

OrderedJson square() {
    return {point(0.2, 0.2), point(0.8, 0.2), point(0.8, 0.8), point(0.2, 0.8)};
}

// The square runs from 0.2 to 0.8, so x = 0.18 lies 0.02 outside and counts as near, while x =
// 0.16 lies 0.04 outside and does not.
TEST(PlaysageNearView, InsideOrWithinThreeHundredthsOfAnEdge) {
    const struct {
        OrderedJson point;
        bool near;
    } cases[] = {
        {point(0.5, 0.5), true},  {point(0.18, 0.5), true},  {point(0.16, 0.5), false},
        {point(0.5, 0.83), true}, {point(0.5, 0.84), false}, {point(0.9, 0.9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.dump());
        EXPECT_EQ(playsageNearView(c.point, square()), c.near);
    }
    // The point lies exactly on the line between the two corners, yet two corners enclose no area,
    // so the answer is no.
    EXPECT_FALSE(playsageNearView(point(0.5, 0.5), OrderedJson::array({point(0, 0), point(1, 1)})));
}

OrderedJson planWith(OrderedJson players, OrderedJson actions = OrderedJson::array()) {
    return {{"players", std::move(players)}, {"actions", std::move(actions)}};
}

TEST(PlaysageContextConflict, NewPlayersMustBeInView) {
    OrderedJson context = {{"players", {{{"id", "p1"}}}},
                           {"view", {{"visiblePolygon", OrderedJson::array()}}}};
    const OrderedJson moveOnly = planWith({{{"id", "p1"}, {"x", 0.9}, {"y", 0.9}}});
    const OrderedJson adds =
        planWith({{{"id", "p1"}, {"x", 0.5}, {"y", 0.5}}, {{"id", "new-1"}, {"x", 0.5}, {"y", 0.5}}});
    // p1 is already on the board, so moving it needs no view; only new-1, an id the context does
    // not hold, is checked.
    EXPECT_FALSE(playsageContextConflict(moveOnly, context));
    EXPECT_TRUE(playsageContextConflict(adds, context)) << "the camera sees no pitch";
    context["view"]["visiblePolygon"] = square();
    EXPECT_FALSE(playsageContextConflict(adds, context));
    // A null view switches the check off, so even 0.99 passes, whereas the empty polygon above
    // refuses each new player.
    context["view"] = nullptr;
    EXPECT_FALSE(playsageContextConflict(planWith({{{"id", "new-1"}, {"x", 0.99}, {"y", 0.99}}}), context));
}

TEST(PlaysageContextConflict, CornersAreTakenAtTheBallAndShotAtTheNearHalf) {
    const auto context = [](const char* category, OrderedJson balls) {
        return OrderedJson{{"category", category}, {"view", nullptr}, {"balls", std::move(balls)}};
    };
    const OrderedJson corner = context("Corners", OrderedJson::array({point(0.95, 0.03)}));
    const auto carrierAt = [](double x, double y) {
        OrderedJson plan = planWith({{{"id", "p1"}, {"x", x}, {"y", y}}});
        plan["ballCarrierId"] = "p1";
        return plan;
    };
    const auto shotTo = [](double y) {
        return planWith({{{"id", "p1"}, {"x", 0.5}, {"y", 0.5}}},
                        {{{"kind", "shoot"}, {"x", 0.5}, {"y", y}}});
    };
    // The carrier stands about 0.054 from the ball here and about 0.166 in the next case, so the
    // limit lies between the two.
    EXPECT_FALSE(playsageContextConflict(carrierAt(0.9, 0.05), corner));
    EXPECT_TRUE(playsageContextConflict(carrierAt(0.8, 0.1), corner));
    EXPECT_TRUE(playsageContextConflict(shotTo(0.7), corner));
    EXPECT_FALSE(playsageContextConflict(shotTo(0.05), corner));
    EXPECT_FALSE(playsageContextConflict(shotTo(0.5), corner)) << "the middle never conflicts";
    // Two balls give no single corner spot, so the shot is not judged. The same holds for one ball
    // at (0.5, 0.02), away from the corners, and for another category.
    EXPECT_FALSE(
        playsageContextConflict(shotTo(0.7), context("corner", {point(0.95, 0.03), point(0.5, 0.5)})));
    EXPECT_FALSE(playsageContextConflict(shotTo(0.7), context("corner", OrderedJson::array({point(0.5, 0.02)}))));
    EXPECT_FALSE(playsageContextConflict(shotTo(0.7), context("open_play", OrderedJson::array({point(0.95, 0.03)}))));
}

TEST(PlaysageReferences, NumbersGoUpAndAreNeverGivenTwice) {
    PlaysageReferences references;
    auto result = references.sync({{"b", "own"}, {"a", "opposition"}, {"c", "own"}});
    EXPECT_EQ(result, (std::map<std::string, std::string>{{"a", "A1"}, {"b", "P1"}, {"c", "P2"}}));
    result = references.sync({{"d", "own"}});
    EXPECT_EQ(result.at("d"), "P3");

    PlaysageReferences kept;
    // P7 is the highest own number, so y gets P8 and not the P3 that x gives up. The entry for
    // gone survives a sync that leaves it out.
    kept.playerReferences = {{"gone", "P7"}, {"x", "P3"}};
    result = kept.sync({{"y", "own"}, {"x", "opposition"}});
    EXPECT_EQ(result.at("x"), "A1") << "a player who changed sides gets a reference of the new side";
    EXPECT_EQ(result.at("y"), "P8");
    EXPECT_EQ(kept.playerReferences.at("gone"), "P7");

    PlaysageReferences switched;
    switched.playerReferences = {{"x", "P3"}};
    // This replaces P3 by A1 in the stored references, so the highest own number has to be
    // remembered apart from them: z then gets P4, and x, back on its old side, P5.
    switched.sync({{"x", "opposition"}});
    EXPECT_EQ(switched.sync({{"x", "opposition"}, {"z", "own"}}).at("z"), "P4")
        << "the number a player gave up when he changed sides is not handed out again";
    EXPECT_EQ(switched.sync({{"x", "own"}}).at("x"), "P5");
}

}  // namespace
}  // namespace corvane::playsage
