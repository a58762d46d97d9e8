#include "features/tactics/domain/motion/path_motion.h"

#include <gtest/gtest.h>

#include "tests/features/tactics/domain/motion/board_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrow;

TEST(PathMotion, ARunOfAnotherPlayerMustLieWithinTheMatchRadiusAtBothEnds) {
    // The run lies 0.08 (and then 0.081) from both stands, measured without a metric.
    for (const auto& [offset, found] : {std::pair{0.08, true}, std::pair{0.081, false}}) {
        const std::vector arrows{arrow("r", "run", {offset, 0.5}, {offset, 0.75})};
        EXPECT_EQ(PathMotion::forKind(arrows, {0.0, 0.5}, LineKind::run, "p", {0.0, 0.75}) != nullptr, found)
            << offset;
    }
    // With a metric the radius is in metres: 0.08 across a 68 m pitch is 5.44 m.
    const std::vector far{arrow("r", "run", {0.28, 0.5}, {0.68, 0.5})};
    const PathMatch metres{.metric = geometry::CanonicalMetric{68, 105}, .matchMetres = 5.5};
    EXPECT_NE(PathMotion::forKind(far, {0.2, 0.5}, LineKind::run, "p", {0.6, 0.5}, metres), nullptr);
    EXPECT_EQ(PathMotion::forKind(far, {0.2, 0.5}, LineKind::run, "p", {0.6, 0.5},
                                  {.metric = metres.metric, .matchMetres = 5.4}),
              nullptr);
}

TEST(PathMotion, ThePlayersOwnRunAlwaysQualifiesAndTheNearestEndWins) {
    const std::vector arrows{
        arrow("far", "run", {0.9, 0.9}, {0.1, 0.1}, {.from = "p"}),
        arrow("near", "run", {0.9, 0.9}, {0.5, 0.25}, {.from = "p"}),
        arrow("asNear", "run", {0.9, 0.9}, {0.5, 0.75}, {.from = "p"}),
        arrow("other", "run", {0.2, 0.5}, {0.5, 0.5}),
    };
    // The run that is not the player's lies on both stands (score 0) and wins over its own runs.
    EXPECT_EQ(PathMotion::forKind(arrows, {0.2, 0.5}, LineKind::run, "p", {0.5, 0.5})->id, "other");
    const std::span own(arrows.data(), 3);
    EXPECT_EQ(PathMotion::forKind(own, {0.2, 0.5}, LineKind::run, "p", {0.5, 0.5})->id, "near");
    EXPECT_EQ(PathMotion::forKind(own, {0.2, 0.5}, LineKind::dribble, "p", {0.5, 0.5}), nullptr);
}

TEST(PathMotion, FindsFlightsByTheirReadKindNotTheStoredText) {
    const std::vector arrows{
        arrow("shootToPlayer", "shoot", {0.2, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q"}),
        arrow("passToNobody", "pass", {0.2, 0.5}, {0.5, 0.5}, {.from = "p"}),
    };
    EXPECT_EQ(PathMotion::forKind(arrows, {0.2, 0.5}, LineKind::pass, "p", {0.2, 0.5})->id, "shootToPlayer");
    EXPECT_EQ(PathMotion::forKind(arrows, {0.2, 0.5}, LineKind::shoot, "p", {0.2, 0.5})->id, "passToNobody");
}

TEST(PathMotion, StandsFollowTheDrawnCurveWithTheirEndsOnTheActualStands) {
    const StrokePath bent{{0.2, 0.5}, {0.4, 0.3}, {0.6, 0.5}};
    const auto expectNear = [](Point2 actual, Point2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-12);
        EXPECT_NEAR(actual.y, expected.y, 1e-12);
    };
    EXPECT_EQ(PathMotion::standAlong(bent, {0.25, 0.5}, {0.65, 0.55}, 0.0), (Point2{0.25, 0.5}));
    EXPECT_EQ(PathMotion::standAlong(bent, {0.25, 0.5}, {0.65, 0.55}, 1.0), (Point2{0.65, 0.55}));
    EXPECT_EQ(PathMotion::standAlong(bent, {0.25, 0.5}, {0.65, 0.55}, 7.0), (Point2{0.65, 0.55}));
    // Halfway the curve passes its middle vertex; the offsets (0.05, 0) and (0.05, 0.05) blend.
    expectNear(PathMotion::standAlong(bent, {0.25, 0.5}, {0.65, 0.55}, 0.5), {0.45, 0.325});
    // Stands are kept on the pitch whatever the drawn ends are.
    EXPECT_EQ(PathMotion::standAlong(StrokePath{{0.9, 0.5}, {1.0, 0.5}}, {0.95, 0.5}, {1.2, -0.1}, 1.0),
              (Point2{1.0, 0.0}));
}

}  // namespace
}  // namespace corvane::tactics
