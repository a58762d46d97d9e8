#include <gtest/gtest.h>

#include <cmath>

#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrowRow;
using testing::placementRow;

using corvane::testing::expectNear;

FootHit plantOf(std::string id, Point2 stand) { return PlayerLogicalAnchor::hit(std::move(id), stand); }

// Passer p1, teammates p2 and p3, an opponent o1 0.1 beyond p3, and the ball.
std::vector<db::TacticPlacement> board() {
    return {placementRow("p1", 0.5, 0.5), placementRow("p2", 0.5, 0.3), placementRow("p3", 0.7, 0.3),
            placementRow("o1", 0.8, 0.3, "opposition"), placementRow("ball", 0.5, 0.51, "own", "object:ball")};
}

db::TacticAction linked(std::string kind, std::optional<std::string> start, std::optional<std::string> end,
                        Point2 from, Point2 to, std::optional<std::string> path = std::nullopt) {
    return testing::linkedArrowRow(std::move(kind), std::move(start), std::move(end), from, to, std::move(path));
}

TEST(LinkedArrow, StandsSkipFieldObjectsAndAnchorsReadTheirFoot) {
    const PlacementStands stands = LinkedArrow::standsOf(board());
    EXPECT_EQ(stands.size(), 4u);
    EXPECT_FALSE(stands.contains("ball"));

    const struct {
        std::optional<std::string> anchor;
        PlayerFoot foot;
    } cases[] = {{"left", PlayerFoot::left}, {"right", PlayerFoot::right}, {"LEFT", PlayerFoot::plant},
                 {"", PlayerFoot::plant},    {std::nullopt, PlayerFoot::plant}, {"plant", PlayerFoot::plant}};
    for (const auto& c : cases) {
        const std::optional<FootHit> hit = LinkedArrow::anchorHit("p2", c.anchor, stands);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->foot, c.foot) << c.anchor.value_or("NULL");
        EXPECT_EQ(hit->point, (Point2{0.5, 0.3}));
    }
    EXPECT_EQ(LinkedArrow::anchorHit(std::nullopt, "left", stands), std::nullopt);
    EXPECT_EQ(LinkedArrow::anchorHit("gone", "left", stands), std::nullopt);
    EXPECT_EQ(LinkedArrow::anchorHit("ball", std::nullopt, stands), std::nullopt);
}

TEST(LinkedArrow, PathFollowsItsPlayers) {
    const db::TacticAction run =
        linked("run", "p1", std::nullopt, {0.5, 0.5}, {0.5, 0.2}, "[[0.5,0.5],[0.45,0.4],[0.52,0.3],[0.5,0.2]]");
    PlacementStands stands = LinkedArrow::standsOf(board());
    EXPECT_EQ(LinkedArrow::path(run, stands), TacticArrowLine::line(run));

    // The start player moved 0.1 to the right: the line starts there, ends where it did, and keeps
    // its shape turned and scaled about the start.
    stands["p1"] = {0.6, 0.5};
    const StrokePath moved = LinkedArrow::path(run, stands);
    ASSERT_EQ(moved.size(), 4u);
    expectNear(moved.first(), {0.6, 0.5});
    expectNear(moved.last(), {0.5, 0.2});
    EXPECT_EQ(moved, TacticArrowLine::line(run).reshaped({0.6, 0.5}, {0.5, 0.2}));

    // A start player that no longer exists leaves the first point alone.
    stands.erase("p1");
    EXPECT_EQ(LinkedArrow::path(run, stands), TacticArrowLine::line(run));

    const db::TacticAction pass = linked("pass", "p1", "p3", {0.5, 0.5}, {0.7, 0.3});
    EXPECT_EQ(LinkedArrow::path(pass, LinkedArrow::standsOf(board())), (StrokePath{{0.5, 0.5}, {0.7, 0.3}}));
    stands["p3"] = {0.8, 0.4};
    EXPECT_EQ(LinkedArrow::path(pass, stands), (StrokePath{{0.5, 0.5}, {0.8, 0.4}}));
}

TEST(LinkedArrow, BindFindsTheNearestFreeStartAndATeammateEnd) {
    const std::vector<db::TacticPlacement> placements = board();
    const StrokePath drawn{{0.45, 0.55}, {0.69, 0.31}};

    // No start hit and no limit: the nearest player however far.
    ArrowBinding binding = LinkedArrow::bind(drawn, placements, std::nullopt, std::nullopt, std::nullopt, {}, true);
    ASSERT_TRUE(binding.startHit.has_value());
    EXPECT_EQ(binding.startHit->placementId, "p1");
    ASSERT_TRUE(binding.endHit.has_value());
    EXPECT_EQ(binding.endHit->placementId, "p3");
    EXPECT_EQ(binding.path, (StrokePath{{0.5, 0.5}, {0.7, 0.3}}));

    // An occupied owner is skipped; a start limit can leave the start free.
    binding = LinkedArrow::bind(drawn, placements, std::nullopt, std::nullopt, std::nullopt, {"p1"}, false);
    EXPECT_EQ(binding.startHit->placementId, "p2");
    binding = LinkedArrow::bind(drawn, placements, std::nullopt, std::nullopt, std::nullopt, {}, true,
                                {.startMaxDistance = 0.05});
    EXPECT_EQ(binding.startHit, std::nullopt);
    EXPECT_EQ(binding.path, drawn);
    EXPECT_EQ(binding.endHit->placementId, "p3");

    // The end is always a teammate of the start player: dropped on the opponent it stays free.
    const StrokePath toOpponent{{0.5, 0.5}, {0.805, 0.3}};
    binding = LinkedArrow::bind(toOpponent, placements, "p1", std::nullopt, plantOf("p1", {0.5, 0.5}), {}, true);
    EXPECT_EQ(binding.endHit, std::nullopt);
    EXPECT_EQ(binding.path, toOpponent);
    // Without snapping the end stays free even beside a teammate.
    binding = LinkedArrow::bind(drawn, placements, "p1", std::nullopt, plantOf("p1", {0.5, 0.5}), {}, false);
    EXPECT_EQ(binding.endHit, std::nullopt);
    EXPECT_EQ(binding.path.last(), (Point2{0.69, 0.31}));
}

TEST(LinkedArrow, AFlightsEndSnapsByWhetherItEndedAtAPlayer) {
    const std::vector<db::TacticPlacement> placements = board();
    // The new end lies 0.03 from p2.
    const StrokePath dragged{{0.5, 0.5}, {0.5, 0.33}};
    const db::TacticAction toPlayer = linked("pass", "p1", "p3", {0.5, 0.5}, {0.7, 0.3});
    const db::TacticAction freeEnd = linked("shoot", "p1", std::nullopt, {0.5, 0.5}, {0.6, 0.45});

    ArrowBinding binding =
        LinkedArrow::bindForMove(toPlayer, dragged, placements, true, std::nullopt, std::nullopt, {}, false);
    ASSERT_TRUE(binding.endHit.has_value());
    EXPECT_EQ(binding.endHit->placementId, "p2");
    EXPECT_EQ(binding.path, (StrokePath{{0.5, 0.5}, {0.5, 0.3}}));

    binding = LinkedArrow::bindForMove(freeEnd, dragged, placements, true, std::nullopt, std::nullopt, {}, false);
    EXPECT_EQ(binding.endHit, std::nullopt);
    EXPECT_EQ(binding.path, dragged);
    const StrokePath closer{{0.5, 0.5}, {0.5, 0.315}};
    binding = LinkedArrow::bindForMove(freeEnd, closer, placements, true, std::nullopt, std::nullopt, {}, false);
    EXPECT_EQ(binding.endHit->placementId, "p2");

    // A score target keeps the end free, however near a teammate stands.
    binding = LinkedArrow::bindForMove(toPlayer, dragged, placements, true, std::nullopt, std::nullopt, {}, true);
    EXPECT_EQ(binding.endHit, std::nullopt);
    // A pass end dropped beside the opponent is not bound to him.
    binding = LinkedArrow::bindForMove(toPlayer, StrokePath{{0.5, 0.5}, {0.805, 0.3}}, placements, true, std::nullopt,
                                       std::nullopt, {}, false);
    EXPECT_EQ(binding.endHit, std::nullopt);
}

TEST(LinkedArrow, MoveKeepsTheCurrentEndsItIsNotGiven) {
    const std::vector<db::TacticPlacement> placements = board();
    db::TacticAction pass = linked("pass", "p1", "p3", {0.5, 0.5}, {0.7, 0.3});
    pass.endAnchor = "right";
    // The end nudged but still at p3: the stored foot is kept.
    ArrowBinding binding = LinkedArrow::bindForMove(pass, StrokePath{{0.5, 0.5}, {0.71, 0.31}}, placements, true,
                                                    std::nullopt, std::nullopt, {}, false);
    ASSERT_TRUE(binding.endHit.has_value());
    EXPECT_EQ(binding.endHit->foot, PlayerFoot::right);
    EXPECT_EQ(binding.startHit, plantOf("p1", {0.5, 0.5}));

    // A locked start of the other side is refused for a flight; of its own side taken.
    binding = LinkedArrow::bindForMove(pass, StrokePath{{0.5, 0.3}, {0.7, 0.3}}, placements, true, std::nullopt,
                                       plantOf("o1", {0.8, 0.3}), {}, false);
    EXPECT_EQ(binding.startHit->placementId, "p1");
    binding = LinkedArrow::bindForMove(pass, StrokePath{{0.5, 0.3}, {0.7, 0.3}}, placements, true, std::nullopt,
                                       plantOf("p2", {0.5, 0.3}), {}, false);
    EXPECT_EQ(binding.startHit->placementId, "p2");
    EXPECT_EQ(binding.endHit->placementId, "p3");
    EXPECT_EQ(binding.path, (StrokePath{{0.5, 0.3}, {0.7, 0.3}}));

    // A locked end wins.
    binding = LinkedArrow::bindForMove(pass, StrokePath{{0.5, 0.5}, {0.71, 0.31}}, placements, true,
                                       plantOf("p2", {0.5, 0.3}), std::nullopt, {}, false);
    EXPECT_EQ(binding.endHit->placementId, "p2");
}

TEST(LinkedArrow, DraggingTheStartOfAFreeRunLeavesItsEnd) {
    const std::vector<db::TacticPlacement> placements = board();
    const db::TacticAction run = linked("run", "p1", std::nullopt, {0.5, 0.5}, {0.69, 0.31});
    const StrokePath dragged{{0.5, 0.3}, {0.69, 0.31}};
    const ArrowBinding binding = LinkedArrow::bindForMove(run, dragged, placements, false, std::nullopt,
                                                          plantOf("p2", {0.5, 0.3}), {}, false);
    EXPECT_EQ(binding.startHit->placementId, "p2");
    EXPECT_EQ(binding.endHit, std::nullopt);
    EXPECT_EQ(binding.path, dragged);

    // Even a flight whose free end did not move keeps it free beside a teammate.
    const db::TacticAction shot = linked("shoot", "p1", std::nullopt, {0.5, 0.5}, {0.69, 0.31});
    const ArrowBinding flight = LinkedArrow::bindForMove(shot, StrokePath{{0.5, 0.5}, {0.69, 0.31}}, placements, true,
                                                         std::nullopt, std::nullopt, {}, false);
    EXPECT_EQ(flight.endHit, std::nullopt);
}

}  // namespace
}  // namespace corvane::tactics
