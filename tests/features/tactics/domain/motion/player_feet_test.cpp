/*
 * Checks how a point snaps to the board: BallAttach gathers stands and arrow ends and picks the
 * nearest within reach, while PlayerFootAnchors derives foot points beside a stand and finds the
 * nearest stand. Both let the later entry win a tie.
 */
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/motion/ball_attach.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

using geometry::Point2;

TEST(BallAttach, SnapsToTheNearestStandOrArrowEndWithinReach) {
    const std::vector<PlayerStand> stands{{"a", {0.1, 0.1}}, {"b", {0.2, 0.2}}};
    // The middle vertex (0.35, 0.2) is a bend, not an end, so it is absent from the candidates.
    const std::vector<StrokePath> paths{StrokePath{{0.3, 0.3}, {0.35, 0.2}, {0.4, 0.4}}};
    EXPECT_EQ(BallAttach::candidates(paths, stands),
              (std::vector<Point2>{{0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3}, {0.4, 0.4}}));

    const geometry::CanonicalMetric metres{1.0, 1.0};
    // With a 1 × 1 metric, canonical distances equal metres. Both points are 0.816 away, which is
    // still in reach; 0.817 no longer is.
    const std::vector<Point2> tie{{0.816, 0.0}, {0.0, 0.816}};
    EXPECT_EQ(BallAttach::nearest({0, 0}, tie, metres), (Point2{0.0, 0.816}));
    const std::vector<Point2> beyond{{0.817, 0.0}, {0.0, 0.817}};
    EXPECT_EQ(BallAttach::nearest({0, 0}, beyond, metres), std::nullopt);
}

TEST(PlayerFootAnchors, FeetSitBesideTheStandOnThePitch) {
    // The foot offset would leave the pitch here, so x is clamped to 0.
    EXPECT_EQ(PlayerFootAnchors::of({0.005, 0.3}, PlayerFoot::left), (Point2{0.0, 0.3}));
    EXPECT_EQ(PlayerFootAnchors::of({0.995, 0.3}, PlayerFoot::right), (Point2{1.0, 0.3}));
    EXPECT_EQ(PlayerFootAnchors::of({0.5, 0.3}, PlayerFoot::plant), (Point2{0.5, 0.3}));
    EXPECT_EQ(playerFootFromStored("right"), PlayerFoot::right);
    EXPECT_EQ(playerFootFromStored("LEFT"), PlayerFoot::plant);
    EXPECT_EQ(playerFootFromStored(std::nullopt), PlayerFoot::plant);
}

TEST(PlayerFootAnchors, NearestScansEveryStandAndLetsTheLaterWinATie) {
    const std::vector<PlayerStand> stands{{"a", {0.25, 0.5}}, {"b", {0.75, 0.5}}, {"c", {0.9, 0.9}}};
    EXPECT_EQ(PlayerFootAnchors::nearest({0.5, 0.5}, stands)->placementId, "b");
    EXPECT_EQ(PlayerFootAnchors::nearest({0.0, 0.0}, stands),
              (FootHit{"a", PlayerFoot::plant, {0.25, 0.5}}));
    EXPECT_EQ(PlayerFootAnchors::nearest({0.5, 0.5}, stands, 0.2), std::nullopt);
    EXPECT_EQ(PlayerFootAnchors::nearest({0.5, 0.5}, {}), std::nullopt);
    // In metres: 0.25 across a 68 m pitch is 17 m.
    const StandReach reach{.metric = geometry::CanonicalMetric{68, 105}, .maxMetres = 17.0};
    EXPECT_EQ(PlayerFootAnchors::nearest({0.5, 0.5}, stands, std::nullopt, reach)->placementId, "b");
    // The distance is 17 m: a limit of 17.0 accepts it, 16.9 does not, so the limit itself counts
    // as within reach.
    EXPECT_EQ(PlayerFootAnchors::nearest({0.5, 0.5}, stands, std::nullopt, {.metric = reach.metric, .maxMetres = 16.9}),
              std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics
