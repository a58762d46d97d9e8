#include "features/tactics/domain/canvas/destination_proximity.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::tactics {
namespace {

using geometry::Point2;

PlayerTargetRecord plantOnly(std::string id, Point2 plant) {
    return {std::move(id), std::nullopt, plant, {{PlayerFoot::plant, plant}}};
}

TEST(DestinationProximity, PlayerSnapsAreStrongWithin22PxOrInsideTheJerseyAndWeakTo44Px) {
    struct Case {
        Point2 pointer;
        std::optional<ScreenBox> jersey;
        std::optional<bool> strong;  // none: nothing found
    };
    const ScreenBox box{80, 60, 40, 40};
    for (const Case& c :
         {Case{{122, 100}, std::nullopt, true},   // 22 px: strong edge
          Case{{123, 100}, std::nullopt, false},  // just past it: weak
          Case{{144, 100}, std::nullopt, false},  // 44 px: still caught
          Case{{145, 100}, std::nullopt, std::nullopt},
          Case{{80, 60}, box, true},              // the jersey's top left is inside
          Case{{120, 60}, box, std::nullopt}}) {  // its right edge is outside, and 44.7 px off
        std::vector<PlayerTargetRecord> targets{plantOnly("p1", {100, 100})};
        targets[0].jersey = c.jersey;
        const auto found = DestinationProximity::nearestJersey(c.pointer, targets);
        ASSERT_EQ(found.has_value(), c.strong.has_value()) << c.pointer.x << "," << c.pointer.y;
        if (found) {
            EXPECT_EQ(found->strong, *c.strong) << c.pointer.x << "," << c.pointer.y;
            EXPECT_EQ(found->placementId, "p1");
            EXPECT_EQ(found->scoreId, std::nullopt);
        }
    }
}

TEST(DestinationProximity, SpreadHandsWidenTheReachAndTheNearestSeatGivesTheFoot) {
    // Hands 60 px either side: the reach is 82 px from the plant, though both seats are far.
    const PlayerTargetRecord wide{
        "p1", std::nullopt, {100, 100}, {{PlayerFoot::left, {40, 100}}, {PlayerFoot::right, {160, 100}}}};
    const auto atTop = DestinationProximity::nearestJersey({100, 20}, std::vector{wide});
    ASSERT_TRUE(atTop);
    EXPECT_FALSE(atTop->strong);
    EXPECT_EQ(atTop->foot, PlayerFoot::left);  // equal seats: the first wins
    EXPECT_EQ(DestinationProximity::nearestJersey({100, 17}, std::vector{wide}), std::nullopt);

    const auto nearRight = DestinationProximity::nearestJersey({150, 100}, std::vector{wide});
    ASSERT_TRUE(nearRight);
    EXPECT_EQ(nearRight->foot, PlayerFoot::right);
    EXPECT_EQ(nearRight->screen, (Point2{160, 100}));
    EXPECT_DOUBLE_EQ(nearRight->distance, 10.0);
    EXPECT_TRUE(nearRight->strong);
}

TEST(DestinationProximity, TheNearerPlayerWinsAndTargetsWithoutSeatsAreSkipped) {
    const std::vector<PlayerTargetRecord> targets{{"none", std::nullopt, {100, 100}, {}},
                                                  plantOnly("a", {130, 100}),
                                                  plantOnly("b", {110, 100}),
                                                  plantOnly("c", {110, 100})};
    const auto found = DestinationProximity::nearestJersey({100, 100}, targets);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->placementId, "b");  // "c" ties and comes later
}

TEST(DestinationProximity, ScoreSeatsReplaceOnlyWeakerPlayerSnaps) {
    const ScoreSeatRecord basket{"basket-a", {0.5, 0.05625}, {200, 100}};
    struct Case {
        Point2 pointer;
        Point2 player;
        bool basketWins;
    };
    for (const Case& c :
         {Case{{200, 100}, {230, 100}, true},      // weak player 30 px away, basket under the pointer
          Case{{200, 100}, {215, 100}, false},     // a strong player keeps the snap
          Case{{210, 100}, {240, 100}, true},      // weak player at 30, basket at 10
          Case{{200, 140}, {200, 170}, false}}) {  // weak player at 30, basket at 40: farther
        const auto found = DestinationProximity::nearestJersey(
            c.pointer, std::vector{plantOnly("p", c.player)}, std::vector{basket});
        ASSERT_TRUE(found);
        EXPECT_EQ(found->scoreId.has_value(), c.basketWins) << c.player.x << "," << c.player.y;
        if (c.basketWins) {
            EXPECT_EQ(found->placementId, std::nullopt);
            EXPECT_EQ(found->scorePoint, basket.point);
            EXPECT_EQ(found->foot, PlayerFoot::plant);
        }
    }
    // With no player at all, the nearer of two score seats wins.
    const ScoreSeatRecord other{"basket-b", {0.5, 0.94375}, {205, 100}};
    EXPECT_EQ(DestinationProximity::nearestJersey({206, 100}, {}, std::vector{basket, other})->scoreId,
              "basket-b");
}

TEST(DestinationProximity, NearestScoreSeatKeepsTo44PxAndTheFirstOfEqualDistances) {
    const std::vector<ScoreSeatRecord> seats{{"a", {0, 0}, {100, 100}}, {"b", {1, 1}, {140, 100}}};
    EXPECT_EQ(DestinationProximity::nearest({120, 100}, seats)->scoreId, "a");
    const auto edge = DestinationProximity::nearest({184, 100}, seats);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->scoreId, "b");
    EXPECT_FALSE(edge->strong);
    EXPECT_TRUE(DestinationProximity::nearest({160, 100}, seats)->strong);
    EXPECT_EQ(DestinationProximity::nearest({185, 100}, seats), std::nullopt);
    EXPECT_EQ(DestinationProximity::nearest({0, 0}, {}), std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics
