#include "features/tactics/domain/steps/step_compiler.h"

#include <gtest/gtest.h>

#include "tests/features/tactics/domain/steps/step_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::placement;

CanonicalAction action(std::string id, std::int64_t step, ActionType type, std::string actor, ActionDestination to,
                       StrokePath path = {{0.5, 0.5}, {0.6, 0.6}}) {
    return {std::move(id), step, type, std::move(actor), std::move(to), std::move(path)};
}

const Timestamp kNow = testing::at(1'700'000'000'000);

const BoardPose& poseOf(const CompiledTacticGraph& graph, int frame, const std::string& id) {
    return *findPose(graph.poses.at(frame), id);
}

TEST(StepCompiler, NoActionsGiveFrameZeroOnTheRows) {
    const std::vector<db::TacticPlacement> placements{placement("a", 0.2, 0.3, "own", "CM", 45.0)};
    const CompiledTacticGraph graph = StepCompiler::compile({}, placements, "T", kNow);
    ASSERT_EQ(graph.frames.size(), 1U);
    const db::TacticFrame& frame = graph.frames[0];
    EXPECT_EQ(frame.id, "T_f_1");
    EXPECT_EQ(frame.tacticId, "T");
    EXPECT_EQ(frame.frameIndex, 0);
    EXPECT_EQ(frame.durationMs, 900);
    EXPECT_FALSE(frame.cameraConfig);
    EXPECT_EQ(frame.createdAt, kNow);
    EXPECT_EQ(frame.updatedAt, kNow);
    EXPECT_EQ(poseOf(graph, 0, "a"), (BoardPose{"a", {0.2, 0.3}, 45.0, 0.0}));
}

TEST(StepCompiler, OneFramePerDistinctStepWithoutGaps) {
    const std::vector<db::TacticPlacement> placements{placement("a", 0.5, 0.5), placement("b", 0.2, 0.2)};
    const std::vector<CanonicalAction> actions{
        action("x", 7, ActionType::run, "a", SpatialDestination{{0.6, 0.9}}),
        action("y", 1, ActionType::run, "a", SpatialDestination{{0.6, 0.5}}),
        action("z", 3, ActionType::pass, "a", ParticipantAnchorDestination{"b"}),
    };
    const CompiledTacticGraph graph = StepCompiler::compile(actions, placements, "T", kNow);
    ASSERT_EQ(graph.frames.size(), 4U);
    EXPECT_EQ(graph.frames[1].id, "T_f_2");
    EXPECT_EQ(graph.frames[3].id, "T_f_4");
    EXPECT_EQ(graph.frames[3].frameIndex, 3);
    // Step 1 moves a towards higher x (90°); the pass of step 3 moves nobody; step 7 towards higher y.
    EXPECT_EQ(poseOf(graph, 1, "a"), (BoardPose{"a", {0.6, 0.5}, 90.0, 0.0}));
    EXPECT_EQ(poseOf(graph, 2, "a"), (BoardPose{"a", {0.6, 0.5}, 90.0, 0.0}));
    EXPECT_EQ(poseOf(graph, 3, "a").rotationDeg, 180.0);
    // b never moves: row position, row rotation on every frame.
    EXPECT_EQ(poseOf(graph, 3, "b"), (BoardPose{"b", {0.2, 0.2}, 0.0, 0.0}));
    // Poses keep the placements' input order.
    EXPECT_EQ(graph.poses.at(2)[0].placementId, "a");
}

TEST(StepCompiler, RotationsPerDirectionInCanonicalUnits) {
    const std::vector<db::TacticPlacement> placements{placement("a", 0.5, 0.5, "own", "CM", 33.0)};
    for (const auto& [to, degrees] : std::vector<std::pair<Point2, double>>{
             {{0.7, 0.5}, 90.0}, {{0.5, 0.7}, 180.0}, {{0.5, 0.3}, 0.0}, {{0.3, 0.5}, 270.0},
             // On a pitch longer than wide the run in metres is steeper; the canonical vector is 45°.
             {{0.6, 0.6}, 135.0}, {{0.5, 0.5}, 33.0}}) {
        const std::vector<CanonicalAction> actions{action("r", 1, ActionType::dribble, "a", SpatialDestination{to})};
        EXPECT_NEAR(poseOf(StepCompiler::compile(actions, placements, "T", kNow), 1, "a").rotationDeg, degrees, 1e-9)
            << to;
    }
}

TEST(StepCompiler, SameStepMovesAndAnchoredDestinations) {
    const std::vector<db::TacticPlacement> placements{placement("a", 0.1, 0.1), placement("b", 0.5, 0.5),
                                                      placement("c", 0.9, 0.9)};
    const std::vector<CanonicalAction> actions{
        // a runs to b, who also moves in this step: a goes to where b stood at the step's start.
        action("a1", 1, ActionType::run, "a", ParticipantAnchorDestination{"b"}),
        action("b1", 1, ActionType::runWithBall, "b", SpatialDestination{{0.5, 0.8}}),
        // Two moves of c in one step: the later decides.
        action("c1", 1, ActionType::run, "c", SpatialDestination{{0.9, 0.1}}),
        action("c2", 1, ActionType::run, "c", SpatialDestination{{0.8, 0.9}}),
        // An anchor to nobody ends at the path's end; a free vector moves no one.
        action("d1", 2, ActionType::run, "a", ParticipantAnchorDestination{"ghost"}, {{0.5, 0.5}, {0.4, 0.3}}),
        action("e1", 2, ActionType::run, std::string(CanonicalAction::kFreeVector), SpatialDestination{{0.0, 0.0}}),
    };
    const CompiledTacticGraph graph = StepCompiler::compile(actions, placements, "T", kNow);
    EXPECT_EQ(poseOf(graph, 1, "a").point, (Point2{0.5, 0.5}));
    EXPECT_EQ(poseOf(graph, 1, "b").point, (Point2{0.5, 0.8}));
    EXPECT_EQ(poseOf(graph, 1, "c").point, (Point2{0.8, 0.9}));
    EXPECT_EQ(poseOf(graph, 1, "c").rotationDeg, 270.0);
    EXPECT_EQ(poseOf(graph, 2, "a").point, (Point2{0.4, 0.3}));
    // Who does not move in step 2 keeps step 1's position and rotation, not the row's.
    EXPECT_EQ(poseOf(graph, 2, "c"), poseOf(graph, 1, "c"));
    EXPECT_EQ(graph.frames[2].durationMs, 900);
}

}  // namespace
}  // namespace corvane::tactics
