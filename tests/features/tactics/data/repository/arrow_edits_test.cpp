/*
 * Draws, moves and restyles arrows through the repository, then reads the stored rows back to see
 * what became of each stroke. The fixture puts a passer, a mate and an opponent on t1, and the
 * strokes are written in the coordinates of those three. New arrows mostly go through draw, which
 * hands addArrow a start player, an optional end player and an optional frame, and yields nothing
 * when the stroke is refused. The edit methods report success at most, so arrow and the fixture's
 * readers fetch the result from the database. Where atomicity matters, the writes counter shows
 * that one edit was one write.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

namespace corvane::tactics::testing {
namespace {

class ArrowEditsTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        passer = addPlacement("passer", {0.3, 0.5});
        mate = addPlacement("mate", {0.6, 0.5});
        opponent = addPlacement("opponent", {0.45, 0.7}, "t1", std::nullopt, "opposition");
        // Tests compare this counter with exact numbers, so it starts from zero once the players
        // are in place.
        writes = 0;
    }
    // The hit carries the placement's own position, so an end bound through it lies exactly on the
    // player. The foot is fixed, which is why the first test expects the start anchor "plant".
    static FootHit at(const db::TacticPlacement& p) { return {p.id, PlayerFoot::plant, {p.canonicalX, p.canonicalY}}; }
    // The start is bound to the given player, or to the passer when from is null. The first point
    // is not compared with that player here, so a caller passing another player must also begin
    // the stroke at that player's coordinates.
    std::optional<db::TacticAction> draw(std::vector<Point2> points, std::optional<LineKind> kind,
                                         std::optional<FootHit> end = std::nullopt,
                                         std::optional<std::string> frameId = std::nullopt,
                                         const db::TacticPlacement* from = nullptr) {
        TacticRepository::NewArrow request;
        request.tacticId = "t1";
        request.stroke = StrokePath(std::move(points));
        request.startHit = at(from != nullptr ? *from : passer);
        request.endHit = std::move(end);
        request.frameId = std::move(frameId);
        request.kind = kind;
        return await(repository->addArrow(request));
    }
    // Reads the row as it is stored now; the action returned by draw is a copy that later edits
    // leave as it was.
    db::TacticAction arrow(const std::string& id) {
        return await(database->selectSingle(db::Query<db::TacticActionsTable>().where(db::TacticActionsTable::id.equals(id))));
    }

    // Copies taken during setup. After a test moves a player, these still hold the old
    // coordinates.
    db::TacticPlacement passer, mate, opponent;
};

TEST_F(ArrowEditsTest, APassToATeammateBindsBothPlayersAsAStraightLine) {
    // The middle point lies 0.05 off the line between the two players. The pass drops this bend
    // and stores no path points.
    const auto pass = draw({{0.3, 0.5}, {0.45, 0.45}, {0.6, 0.5}}, LineKind::pass, at(mate));
    ASSERT_TRUE(pass);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(pass->kind, "pass");
    EXPECT_EQ(pass->strokeStyle, "solid");
    EXPECT_EQ(pass->startPlacementId, std::optional<std::string>("passer"));
    EXPECT_EQ(pass->endPlacementId, std::optional<std::string>("mate"));
    EXPECT_EQ(pass->startAnchor, std::optional<std::string>("plant"));
    EXPECT_EQ(pass->pathPoints, std::nullopt);
    EXPECT_EQ(pass->displayOrder, 1);
    EXPECT_TRUE(tactic("t1").hasUnsavedDraft);
}

TEST_F(ArrowEditsTest, BallFlightsMustEndAtATargetAndRunsNeverEndAtAPlayer) {
    // No end hit is given and no player stands at (0.3, 0.2), so the pass has no target and is
    // refused. The same stroke is accepted as a run below.
    EXPECT_EQ(draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::pass), std::nullopt);
    EXPECT_EQ(writes, 0) << "a refused stroke writes nothing";
    const auto run = draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::run);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->kind, "run");
    EXPECT_EQ(run->endPlacementId, std::nullopt);

    // This run leaves from the mate, not towards it: the last argument names the start player, and
    // the stroke ends on open grass at (0.6, 0.3).
    const auto ontoMate = draw({{0.6, 0.5}, {0.6, 0.3}}, LineKind::run, std::nullopt, std::nullopt, &mate);
    ASSERT_TRUE(ontoMate);
    EXPECT_EQ(draw({{0.3, 0.5}, {0.6, 0.5}}, LineKind::run, at(mate), "f9"), std::nullopt);
}

// The run takes step 1. The passer's pass also takes 1, since no ball action comes before it and
// the run does not push it back. The return pass takes 2, although the mate owns no earlier arrow,
// because the first pass already used ball step 1.
TEST_F(ArrowEditsTest, StepsFollowTheOwnerAndTheBallActionsOfTheFrame) {
    const auto first = draw({{0.3, 0.5}, {0.3, 0.3}}, LineKind::run);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->displayOrder, 1);
    const auto pass = draw({{0.3, 0.5}, {0.6, 0.5}}, LineKind::pass, at(mate));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->displayOrder, 1);
    const auto second = draw({{0.6, 0.5}, {0.3, 0.5}}, LineKind::pass, at(passer), std::nullopt, &mate);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->displayOrder, 2);
}

TEST_F(ArrowEditsTest, AMovedPassToOpenGrassIsRefusedAndLiftsAreKeptWithinTheirKind) {
    const auto pass = *draw({{0.3, 0.5}, {0.6, 0.5}}, LineKind::pass, at(mate));
    writes = 0;
    // Without an end hit, the new end at (0.5, 0.2) is open grass. The move reports false and the
    // stored row keeps its old receiver.
    EXPECT_FALSE(await(repository->moveArrow(pass, StrokePath({{0.3, 0.5}, {0.5, 0.2}}))));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(arrow(pass.id).endPlacementId, std::optional<std::string>("mate"));

    // Again no end hit is passed, but the stroke ends at the mate's own position, so the move is
    // accepted. Of the requested 20.0 the pass keeps a middle height of 15.0, while the run below
    // gets 0.0 for both middle and end.
    EXPECT_TRUE(await(repository->moveArrow(pass, StrokePath({{0.3, 0.5}, {0.6, 0.5}}), ArrowLift{0.0, 20.0, 20.0})));
    EXPECT_EQ(arrow(pass.id).midHeight, 15.0);
    const auto run = *draw({{0.6, 0.5}, {0.6, 0.2}}, LineKind::run, std::nullopt, std::nullopt, &mate);
    EXPECT_TRUE(await(repository->moveArrow(run, StrokePath({{0.6, 0.5}, {0.7, 0.2}}), ArrowLift{0.0, 20.0, 20.0})));
    EXPECT_EQ(arrow(run.id).midHeight, 0.0);
    EXPECT_EQ(arrow(run.id).endHeight, 0.0);
}

TEST_F(ArrowEditsTest, RestylingOffersOnlyTheKindsTheArrowMayTake) {
    const auto dribble = *draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::dribble);
    ASSERT_EQ(dribble.kind, "dribble");
    // The dribble ends at no player, so it cannot become a pass. It does not stay a dribble
    // either: it is stored as a run with the stroke "dash", not the requested solid one. The
    // requested width of 5.0 is still applied.
    await(repository->updateArrowStyle(dribble, LineStyle{LineKind::pass, LineStroke::solid, 5.0, 0xFF00FF00}));
    EXPECT_EQ(arrow(dribble.id).kind, "run");
    EXPECT_EQ(arrow(dribble.id).strokeStyle, "dash");
    EXPECT_EQ(arrow(dribble.id).strokeWidth, 5.0);

    const auto pass = *draw({{0.6, 0.5}, {0.3, 0.5}}, LineKind::pass, at(passer), std::nullopt, &mate);
    await(repository->updateArrowStyle(pass, LineStyle{LineKind::shoot, LineStroke::solid, 3.0, 0xFFFFFFFF}));
    EXPECT_EQ(arrow(pass.id).kind, "pass");
}

TEST_F(ArrowEditsTest, StepPositionsAreClampedAndMatchOverridesWriteOnce) {
    const auto run = *draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::run);
    // The two ends of the range are asked for, and each lands on its limit: 0.0 becomes 0.08 and
    // 1.0 becomes 0.92.
    await(repository->updateArrowStepT(run, 0.0));
    EXPECT_EQ(arrow(run.id).stepT, 0.08);
    await(repository->updateArrowStepT(run, 1.0));
    EXPECT_EQ(arrow(run.id).stepT, 0.92);
    writes = 0;
    await(repository->updateArrowShowInMatches(run, false));
    const auto updated = tactic("t1").updatedAt;
    await(repository->updateArrowShowInMatches(run, false));
    EXPECT_EQ(tactic("t1").updatedAt, updated);
    // The override is found in the tactic's layer visibility text, under the id of the arrow.
    EXPECT_TRUE(tactic("t1").layerVisibility->find(run.id) != std::string::npos);
}

TEST_F(ArrowEditsTest, AMovedPlayerTakesItsArrowsAlongInTheSameWrite) {
    const auto run = *draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::run);
    const auto pass = *draw({{0.6, 0.5}, {0.3, 0.5}}, LineKind::pass, at(passer), std::nullopt, &mate);
    // Ends at (0.3, 0.55), only 0.05 from the passer but without being bound to them. Dragging by
    // nearness instead of by binding would move this end too.
    const auto toPasser = *draw({{0.45, 0.7}, {0.3, 0.55}}, LineKind::run, std::nullopt, std::nullopt, &opponent);
    writes = 0;
    // The passer goes from y 0.5 to 0.6. That shifts the start of their own run and the end of the
    // pass they receive, both of which are bound to them.
    await(repository->movePlacement(passer, {0.3, 0.6}));
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(arrow(run.id).startY, 0.6, 1e-9);
    EXPECT_NEAR(arrow(pass.id).endY, 0.6, 1e-9);
    EXPECT_NEAR(arrow(toPasser.id).endY, 0.55, 1e-9) << "a run is never dragged by the player it ends near";
}

TEST_F(ArrowEditsTest, AnArrowIsCarriedOntoTheNextFrameInTheSameWrite) {
    addFrame("f0", 0);
    addFrame("f1", 1);
    // On f1 the passer still stands where the run begins. Once the run is drawn on f0, this pose
    // has to follow to the run's end at y 0.2.
    addPose("passer-1", "f1", "passer", {0.3, 0.5});
    const auto run = draw({{0.3, 0.5}, {0.3, 0.2}}, LineKind::run, std::nullopt, "f0");
    ASSERT_TRUE(run);
    EXPECT_EQ(writes, 1);
    EXPECT_NEAR(poseOn("f1", "passer")->canonicalY, 0.2, 1e-9);
}

TEST_F(ArrowEditsTest, AStrokeFromOpenGrassBindsToTheNearestPlayerWithAFreeSlot) {
    // Leaves the passer and the mate as the only possible starters, so the last request can run
    // out of players.
    await(repository->removePlacement(opponent));
    TacticRepository::NewArrow request;
    request.tacticId = "t1";
    // No start hit is set. From (0.9, 0.5) the mate is 0.3 away and the passer 0.6, so the mate
    // gets the run and its start moves from x 0.9 to 0.6.
    request.stroke = StrokePath({{0.9, 0.5}, {0.9, 0.2}});
    request.kind = LineKind::run;
    const auto run = await(repository->addArrow(request));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->startPlacementId, std::optional<std::string>("mate"));
    EXPECT_NEAR(run->startX, 0.6, 1e-9);

    // Every player's slots taken: nobody is left to start it.
    ASSERT_TRUE(draw({{0.3, 0.5}, {0.3, 0.1}}, LineKind::run));
    // The mate already has the first run and the passer the one just drawn. With a pass from each
    // to the other, both own a run and a pass, and the request that worked at the top is now
    // refused.
    for (const auto* player : {&passer, &mate}) {
        const auto* other = player == &passer ? &mate : &passer;
        ASSERT_TRUE(draw({{player->canonicalX, player->canonicalY}, {other->canonicalX, other->canonicalY}},
                         LineKind::pass, at(*other), std::nullopt, player));
    }
    EXPECT_FALSE(await(repository->addArrow(request)));
}

TEST_F(ArrowEditsTest, AShotWhoseEndIsLockedOnAPlayerBecomesAPass) {
    await(database->update(db::TacticsCompanion{.playType = std::string("attack")}, db::TacticsTable::id.equals("t1")));
    auto shot = *draw({{0.3, 0.5}, {0.6, 0.5}}, LineKind::pass, at(mate));
    // Turns the stored pass into a shot with no end player by changing the row directly. The local
    // copy still describes the pass, so it is read again before the move.
    await(database->update(db::TacticActionsCompanion{.kind = std::string("shoot"),
                                                      .endPlacementId = std::optional<std::string>(),
                                                      .endAnchor = std::optional<std::string>()},
                           db::TacticActionsTable::id.equals(shot.id)));
    shot = arrow(shot.id);
    EXPECT_TRUE(await(repository->moveArrow(shot, StrokePath({{0.3, 0.5}, {0.6, 0.5}}), std::nullopt, std::nullopt,
                                            at(mate))));
    EXPECT_EQ(arrow(shot.id).kind, "pass");
    EXPECT_EQ(arrow(shot.id).endPlacementId, std::optional<std::string>("mate"));
}

TEST_F(ArrowEditsTest, APlayerMovedOnALaterFrameTakesTheBallPoseThereOnly) {
    addPlacement("ball", {0.1, 0.1}, "t1", "object:ball");
    addFrame("f0", 0);
    const auto two = addFrame("f2", 2);
    addPose("passer-2", "f2", "passer", {0.3, 0.5});
    // The ball lies 0.02 beside the passer on this frame. After the move it stands exactly on the
    // new position, at x 0.5 and not 0.52, so the offset is not carried along. Its base placement,
    // far away at (0.1, 0.1), must not change.
    addPose("ball-2", "f2", "ball", {0.32, 0.5});
    await(repository->moveOnFrame({0.5, 0.8}, two, passer));
    EXPECT_NEAR(poseOn("f2", "ball")->canonicalX, 0.5, 1e-12);
    EXPECT_NEAR(poseOn("f2", "ball")->canonicalY, 0.8, 1e-12);
    expectAt(placement("ball").canonicalX, placement("ball").canonicalY, {0.1, 0.1});
}

}  // namespace
}  // namespace corvane::tactics::testing
