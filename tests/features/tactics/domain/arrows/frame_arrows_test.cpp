#include <gtest/gtest.h>

#include <algorithm>

#include "features/tactics/domain/arrows/canonical_action.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::tactics {
namespace {

using testing::arrowRow;

db::TacticFrame frameRow(std::string id, std::int64_t index) {
    return {.id = std::move(id), .tacticId = "t1", .frameIndex = index, .durationMs = 800,
            .cameraConfig = std::nullopt, .createdAt = testing::at(1'000), .updatedAt = testing::at(2'000)};
}

db::TacticAction onFrame(std::string id, std::optional<std::string> frameId, bool showOnFirst = false) {
    db::TacticAction arrow = arrowRow(std::move(id));
    arrow.frameId = std::move(frameId);
    arrow.showOnFirstFrame = showOnFirst;
    return arrow;
}

std::vector<std::string> idsOf(const std::vector<db::TacticAction>& arrows) {
    std::vector<std::string> ids;
    std::transform(arrows.begin(), arrows.end(), std::back_inserter(ids),
                   [](const db::TacticAction& arrow) { return arrow.id; });
    return ids;
}

using Ids = std::vector<std::string>;

// Frames given out of index order, to show that `on` orders them.
const std::vector<db::TacticFrame> kFrames{frameRow("f2", 2), frameRow("f0", 0), frameRow("f1", 1)};

TEST(FrameArrows, OnClampsThePositionToTheFramesInIndexOrder) {
    const std::vector<db::TacticAction> arrows{onFrame("a0", "f0"), onFrame("a1", "f1"), onFrame("a2", "f2"),
                                               onFrame("b2", "f2")};
    const struct {
        std::int64_t position;
        Ids shown;
    } cases[] = {{-1, {"a0"}}, {0, {"a0"}}, {1, {"a1"}}, {2, {"a2", "b2"}}, {7, {"a2", "b2"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(FrameArrows::on(arrows, c.position, kFrames)), c.shown) << c.position;
    }
}

TEST(FrameArrows, FramelessArrowsStandForTheFirstFrame) {
    const std::vector<db::TacticAction> arrows{onFrame("a0", "f0"), onFrame("b0", "f0"), onFrame("old", std::nullopt),
                                               onFrame("a1", "f1")};
    EXPECT_EQ(idsOf(FrameArrows::on(arrows, 0, kFrames)), Ids{"old"});
    EXPECT_EQ(idsOf(FrameArrows::on(arrows, 1, kFrames)), Ids{"a1"});
    EXPECT_EQ(idsOf(FrameArrows::on(arrows, 3, {})), Ids{"old"});
}

TEST(FrameArrows, StillBoardShowsTheFirstFrameAndArrowsShownOnIt) {
    const std::vector<db::TacticAction> arrows{onFrame("a0", "f0"), onFrame("a2", "f2"), onFrame("s2", "f2", true),
                                               onFrame("old", std::nullopt)};
    EXPECT_EQ(idsOf(FrameArrows::stillBoard(arrows, kFrames)), (Ids{"a0", "s2", "old"}));
    // Without frames every arrow with a frame id needs the flag.
    EXPECT_EQ(idsOf(FrameArrows::stillBoard(arrows)), (Ids{"s2", "old"}));
    EXPECT_EQ(idsOf(FrameArrows::visible(arrows, 2, kFrames, true)), (Ids{"a2", "s2"}));
    EXPECT_EQ(idsOf(FrameArrows::visible(arrows, 2, kFrames, false)), (Ids{"a0", "s2", "old"}));

    EXPECT_EQ(FrameArrows::firstFrameIdOf(kFrames), "f0");
    EXPECT_EQ(FrameArrows::firstFrameIdOf(std::vector<db::TacticFrame>{frameRow("f1", 1)}), std::nullopt);
}

TEST(FrameArrows, MatchOverridesHideAndShowSingleArrows) {
    const std::vector<db::TacticAction> arrows{onFrame("a0", "f0"), onFrame("h0", "f0"), onFrame("a2", "f2"),
                                               onFrame("s2", "f2")};
    BoardLayerVisibility visibility;
    visibility.hiddenMatchArrowIds = {"h0", "s2"};
    visibility.shownMatchArrowIds = {"s2", "a2"};
    // Hidden wins over shown.
    EXPECT_EQ(idsOf(FrameArrows::matchStillBoard(arrows, kFrames, visibility)), (Ids{"a0", "a2"}));
    EXPECT_EQ(idsOf(FrameArrows::matchStillBoard(arrows, kFrames, {})), (Ids{"a0", "h0"}));
    EXPECT_FALSE(FrameArrows::showsInMatch(onFrame("x", "f2"), {}, "f0"));
}

TEST(FrameArrows, BallFlightsByTheirReadKind) {
    db::TacticAction pass = arrowRow("pass", "pass");
    db::TacticAction shot = arrowRow("shot", "shoot");
    db::TacticAction dribble = arrowRow("dribble", "dribble");
    db::TacticAction odd = arrowRow("odd", "Pass");
    const std::vector<db::TacticAction> arrows{pass, dribble, shot, odd};
    EXPECT_EQ(idsOf(FrameArrows::ballFlights(arrows)), (Ids{"pass", "shot"}));
}

TEST(CanonicalAction, FromArrowReadsStepActorTypeAndDestination) {
    db::TacticAction free = arrowRow("a1", "run");
    free.displayOrder = 0;
    const CanonicalAction run = CanonicalAction::fromArrow(free);
    EXPECT_EQ(run.id, "a1");
    EXPECT_EQ(run.step, 1);
    EXPECT_EQ(run.actorId, "free_vector");
    EXPECT_EQ(run.type, ActionType::run);
    EXPECT_EQ(run.destination, (ActionDestination{SpatialDestination{{0.6, 0.6}}}));
    EXPECT_EQ(run.path, (StrokePath{{0.5, 0.5}, {0.6, 0.6}}));

    db::TacticAction pass = arrowRow("a2", "pass");
    pass.startPlacementId = "p1";
    pass.endPlacementId = "p2";
    pass.endX = 0.9;  // not where p2 stands: the destination is the player
    pass.displayOrder = 3;
    pass.pathPoints = "[[0.5,0.5],[0.7,0.55],[0.9,0.6]]";
    const CanonicalAction flight = CanonicalAction::fromArrow(pass);
    EXPECT_EQ(flight.step, 3);
    EXPECT_EQ(flight.actorId, "p1");
    EXPECT_EQ(flight.type, ActionType::pass);
    EXPECT_EQ(flight.destination, ActionDestination{ParticipantAnchorDestination{"p2"}});
    EXPECT_EQ(flight.path, (StrokePath{{0.5, 0.5}, {0.9, 0.6}}));

    db::TacticAction unaimed = arrowRow("a3", "pass");
    EXPECT_EQ(CanonicalAction::fromArrow(unaimed).type, ActionType::shoot);
    EXPECT_TRUE(carriesBall(CanonicalAction::fromArrow(arrowRow("a4", "runWithBall")).type));
    EXPECT_FALSE(carriesBall(ActionType::shoot));
}

}  // namespace
}  // namespace corvane::tactics
