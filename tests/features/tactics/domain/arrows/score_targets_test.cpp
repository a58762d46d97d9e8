/*
 * Checks how a point on the court resolves to a basket and how that basket shapes the height of a
 * shot. Lookup by point and sport comes first, then the nearest target within a limit, and last
 * the lift, which gets its arc only where the lookup has a basket for that sport.
 */
#include "features/tactics/domain/arrows/score_targets.h"

#include <gtest/gtest.h>

namespace corvane::tactics {
namespace {

using geometry::Point2;

TEST(ScoreTargets, FindsABasketOnlyWhereOneIsPlacedInItsSport) {
    EXPECT_EQ(ScoreTargets::at({0.5, 0.05625}, "basketball")->id, "basket-a");
    EXPECT_EQ(ScoreTargets::at({0.5, 0.0564}, "basketball"), std::nullopt);
    EXPECT_EQ(ScoreTargets::at({0.5, 0.05625}, "football"), std::nullopt);
    EXPECT_EQ(ScoreTargets::at({0.5, 0.05625}, "curling"), std::nullopt);
    EXPECT_EQ(ScoreTargets::knownAt({0.5, 0.94375}), (ScoreTarget{"basket-b", {0.5, 0.94375}, 3.05}));
    EXPECT_TRUE(ScoreTargets::of("handball").empty());
}

TEST(ScoreTargets, NearestKeepsToItsLimitAndLetsTheLaterTargetWinATie) {
    const auto baskets = ScoreTargets::of("basketball");
    EXPECT_EQ(ScoreTargets::nearest({0.5, 0.09625}, baskets)->id, "basket-a");
    // 0.06 away is past the default limit, while the 0.04 above is still within it.
    EXPECT_EQ(ScoreTargets::nearest({0.5, 0.11625}, baskets), std::nullopt);
    // Both baskets lie 0.44375 away, so list order decides; the wider limit is needed to reach
    // either.
    EXPECT_EQ(ScoreTargets::nearest({0.5, 0.5}, baskets, {.maxDistance = 1.0})->id, "basket-b");

    const geometry::CanonicalMetric court{15.0, 28.0};
    // 0.04 along a 28 m court is 1.12 m.
    EXPECT_EQ(ScoreTargets::nearest({0.5, 0.09625}, baskets, {.metric = court, .maxMetres = 1.2})->id, "basket-a");
    EXPECT_EQ(ScoreTargets::nearest({0.5, 0.09625}, baskets, {.metric = court, .maxMetres = 1.1}), std::nullopt);
}

TEST(ScoreTargets, ShotsAtABasketRiseAboveTheRimByTheirLength) {
    struct Case {
        double lengthM;
        double midM;
    };
    // The middle height is 3.5 plus 0.12 per metre: 6 m gives 4.22. 10 m would give 4.7 but stops
    // at 4.65, and -20 m would give 1.1 but stops at 3.35.
    for (const Case c : {Case{0.0, 3.5}, Case{6.0, 4.22}, Case{10.0, 4.65}, Case{40.0, 4.65}, Case{-20.0, 3.35}}) {
        const ArrowLift lift = ScoreTargets::hoopArc(c.lengthM, 1.0);
        EXPECT_DOUBLE_EQ(lift.midHeightM, c.midM) << c.lengthM;
        EXPECT_EQ(lift.endHeightM, 3.05);
        EXPECT_EQ(lift.startHeightM, 1.0);
    }
    EXPECT_EQ(ScoreTargets::hoopArc(3.0, 40.0).startHeightM, 15.0);

    // 6 m along the court from basket A.
    const ArrowLift shot = ScoreTargets::shotLift({0.5, 0.05625}, "basketball", {0.5, 0.05625 + 6.0 / 28.0}, 0.279);
    EXPECT_DOUBLE_EQ(shot.midHeightM, 4.22);
    EXPECT_EQ(shot.startHeightM, 0.279);
    EXPECT_EQ(ScoreTargets::shotLift({0.5, 0.5}, "basketball", {0.5, 0.6}, 0.7), (ArrowLift{0.7, 0.0, 0.0}));
    EXPECT_EQ(ScoreTargets::shotLift({0.5, 0.05625}, "football", {0.5, 0.6}), ArrowLift{});
}

}  // namespace
}  // namespace corvane::tactics
