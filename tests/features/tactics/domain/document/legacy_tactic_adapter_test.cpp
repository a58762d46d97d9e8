/*
 * Checks how stored arrows, frames, placements and poses become a TacticDocument, by giving small
 * hand-built boards to LegacyTacticAdapter::fromRows. Without frames there is one phase; with
 * several, a phase covers the step from one frame to the next, starting at the positions of the
 * first and ending at the poses of the second. Drawn arrows turn into movements and ball actions,
 * and a player or ball that changes place without an arrow gets a pose move. Coordinates are
 * fractions of the pitch, so distances in metres depend on the sport passed in. The last tests
 * cover input out of range and repeatable output.
 */
#include "features/tactics/domain/document/legacy_tactic_adapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/json.h"
#include "tests/features/tactics/domain/motion/board_rows.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrow;
using testing::ball;
using testing::frame;
using testing::player;
using testing::pose;

// The reference cast throws std::bad_cast when the intent is of another kind, and at() throws past
// the end, so intents in an unexpected order fail the test at once. The result points into the
// phase, which has to outlive it.
const MovementIntent& movement(const Phase& phase, std::size_t index) {
    return dynamic_cast<const MovementIntent&>(*phase.intents.at(index));
}

// Since the cast throws on a movement, a call that returns also proves that the intent at this
// index is a ball action.
const BallActionIntent& ballAction(const Phase& phase, std::size_t index) {
    return dynamic_cast<const BallActionIntent&>(*phase.intents.at(index));
}

TEST(LegacyTacticAdapter, WritesATacticWithoutFramesAsOnePhaseOfItsFramelessArrows) {
    const std::vector placements{player("p", {0.25, 0.5}), ball({0.5, 0.5})};
    // "framed" names a frame that is not among the rows, so the text expected below holds "r"
    // alone.
    const std::vector arrows{arrow("r", "run", {0.25, 0.5}, {0.25, 0.75}, {.from = "p"}),
                             arrow("framed", "run", {0.25, 0.5}, {0.5, 0.75}, {.from = "p", .frameId = "f9"})};
    const TacticDocument document = LegacyTacticAdapter::fromRows(arrows, {}, placements, "football", "t1");
    // The whole text is compared, so key order and number format count too: 68.0 keeps its
    // decimal, a missing end actor is written as null, and only the ball has the "ball" key.
    EXPECT_EQ(document.toJson().dump(),
              R"({"schemaVersion":2,"id":"t1","sportId":"football","engineProfile":"football-physics-1.1",)"
              R"("widthM":68.0,"lengthM":105.0,"actors":[{"id":"p","teamId":"own","role":"CM","x":0.25,"y":0.5},)"
              R"({"id":"ball","teamId":"object","role":"object:ball","x":0.5,"y":0.5,"ball":true}],)"
              R"("phases":[{"id":"t1-phase-0","index":0,"durationMs":0,"name":"Phase 0","intents":[)"
              R"({"type":"movement","id":"r","actorId":"p","style":"run","endActorId":null,)"
              R"("path":[{"x":0.25,"y":0.5},{"x":0.25,"y":0.75}]}]}]})");

    // Even without any arrow the single phase is there.
    const TacticDocument empty = LegacyTacticAdapter::fromRows({}, {}, placements, "football", "t1");
    ASSERT_EQ(empty.phases.size(), 1u);
    EXPECT_TRUE(empty.phases[0].intents.empty());
}

TEST(LegacyTacticAdapter, OneFrameIsOnePhaseAtItsPoses) {
    const std::vector placements{player("p", {0.25, 0.5}), ball({0.5, 0.5})};
    const std::vector frames{frame("f0", 0)};
    // On f0 this pose puts p at x 0.75 in place of its placement's 0.25, and the run below has to
    // start there.
    const std::vector poses{pose("f0", "p", {0.75, 0.5})};
    const std::vector arrows{arrow("r", "run", {0.75, 0.5}, {0.75, 0.25}, {.from = "p", .frameId = "f0"})};
    const TacticDocument document = LegacyTacticAdapter::fromRows(arrows, frames, placements, "football", "t1", poses);
    ASSERT_EQ(document.phases.size(), 1u);
    // A single frame gets its phase id from the tactic id, as a board without frames does, and not
    // from the frame's own "f0".
    EXPECT_EQ(document.phases[0].id, "t1-phase-0");
    EXPECT_EQ(movement(document.phases[0], 0).path(), (std::vector<Point2>{{0.75, 0.5}, {0.75, 0.25}}));
    // Actors keep the placements' own positions.
    EXPECT_EQ(document.actors[0].position, (Point2{0.25, 0.5}));
}

TEST(LegacyTacticAdapter, TheLastFrameMakesAPhaseOnlyWithArrowsOfItsOwn) {
    const std::vector placements{player("p", {0.25, 0.5}), player("q", {0.5, 0.5})};
    // f1 is listed before f0, yet the phases follow the frame index, so f0 becomes phase 0.
    const std::vector frames{frame("f1", 1), frame("f0", 0)};
    const std::vector runOnFirst{arrow("r", "run", {0.25, 0.5}, {0.25, 0.75}, {.from = "p", .frameId = "f0"})};
    const TacticDocument two = LegacyTacticAdapter::fromRows(runOnFirst, frames, placements, "football", "t1");
    // Two frames make one step, from f0 to f1. f1 has no arrow, so it adds no phase of its own.
    ASSERT_EQ(two.phases.size(), 1u);
    EXPECT_EQ(two.phases[0].id, "f0");
    EXPECT_EQ(two.phases[0].index, 0);

    std::vector withPass = runOnFirst;
    // With an arrow on f1 the last frame has something to play, so a second phase appears under
    // that frame's id.
    withPass.push_back(arrow("pass", "pass", {0.25, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q", .frameId = "f1"}));
    const TacticDocument three = LegacyTacticAdapter::fromRows(withPass, frames, placements, "football", "t1");
    ASSERT_EQ(three.phases.size(), 2u);
    EXPECT_EQ(three.phases[1].id, "f1");
    EXPECT_EQ(three.phases[1].index, 1);
    EXPECT_EQ(three.phases[1].name, "Phase 1");
}

TEST(LegacyTacticAdapter, RunsNeedAKnownPlayerWhileFlightsMayStartAnywhere) {
    const std::vector placements{player("p", {0.25, 0.5})};
    // "ghost" names a player without a placement and "loose" names none; both are runs and are
    // dropped. "free" names nobody either but is a pass, so two of the four arrows remain.
    const std::vector arrows{
        arrow("ghost", "run", {0.25, 0.5}, {0.25, 0.75}, {.from = "gone"}),
        arrow("loose", "run", {0.25, 0.5}, {0.25, 0.75}),
        arrow("curve", "dribble", {0.25, 0.5}, {0.25, 0.75},
              {.from = "p", .pathPoints = "[[0.25,0.5],[0.3,0.6],[0.25,0.75]]", .displayOrder = 2}),
        arrow("free", "pass", {0.5, 0.5}, {0.5, 0.25}),
    };
    const Phase phase = LegacyTacticAdapter::fromRows(arrows, {}, placements, "football", "t1").phases.at(0);
    ASSERT_EQ(phase.intents.size(), 2u);
    const MovementIntent& curve = movement(phase, 0);
    EXPECT_EQ(curve.id(), "curve");
    // The three stored points come out as a curve of 25, while an arrow without path points keeps
    // just its two ends.
    EXPECT_EQ(curve.path().size(), 25u);
    // The step comes from the arrow's displayOrder.
    EXPECT_EQ(curve.step(), 2);
    // A dribble carries the ball, but the second flag tells it apart from a run with the ball.
    EXPECT_TRUE(curve.carriesBall());
    EXPECT_FALSE(curve.runWithBall());
    // With no player to name, the action uses the arrow's own id as its actor id.
    EXPECT_EQ(ballAction(phase, 1).actorId(), "free");
    // The stored kind decides the family here: a pass to nobody stays a pass.
    EXPECT_EQ(ballAction(phase, 1).family(), BallActionFamily::pass);
    EXPECT_EQ(ballAction(phase, 1).receiverId(), std::nullopt);
}

TEST(LegacyTacticAdapter, MovesWithoutAnArrowBecomePoseMovesByTheirLength) {
    // Rugby's pitch is 100 m long, so 0.03 along it is 3 m.
    const std::vector placements{player("still", {0.1, 0.5}), player("jog", {0.3, 0.5}), player("run", {0.5, 0.5}),
                                 ball({0.7, 0.5})};
    const std::vector frames{frame("f0", 0), frame("f1", 1)};
    // "jog" covers 0.02 of the length, 2 m, and "run" covers 0.03, 3 m, so the change of style
    // lies between those two distances.
    const std::vector poses{pose("f1", "still", {0.1, 0.5004}), pose("f1", "jog", {0.3, 0.52}),
                            pose("f1", "run", {0.5, 0.53}), pose("f1", "ball", {0.7, 0.5004})};
    const Phase phase = LegacyTacticAdapter::fromRows({}, frames, placements, "rugby", "t1", poses).phases.at(0);
    // "still" and the ball moved 4 cm (0.0004 of 100 m): below 5 cm, no move.
    ASSERT_EQ(phase.intents.size(), 2u);
    // The id joins the frame the move starts from, the actor and "pose", so the same rows lead to
    // the same id.
    EXPECT_EQ(movement(phase, 0).id(), "f0-jog-pose");
    EXPECT_EQ(movement(phase, 0).style(), MovementStyle::jog);
    EXPECT_EQ(movement(phase, 0).path(), (std::vector<Point2>{{0.3, 0.5}, {0.3, 0.52}}));
    EXPECT_EQ(movement(phase, 0).step(), 0);
    EXPECT_EQ(movement(phase, 0).endActorId(), std::nullopt);
    EXPECT_EQ(movement(phase, 1).actorId(), "run");
    EXPECT_EQ(movement(phase, 1).style(), MovementStyle::run);
}

TEST(LegacyTacticAdapter, TheBallGetsAPoseMoveOnlyWhenNothingElseMovesIt) {
    const std::vector placements{player("p", {0.5, 0.5}), player("q", {0.5, 0.75}), ball({0.5, 0.5})};
    const std::vector frames{frame("f0", 0), frame("f1", 1)};
    // The ball goes 0.25 of football's 105 m, 26.25 m, far above the 5 cm limit. p and q have no
    // pose on f1 and stay at their placements, which leaves one intent.
    const std::vector poses{pose("f1", "ball", {0.5, 0.75})};
    const Phase loose = LegacyTacticAdapter::fromRows({}, frames, placements, "football", "t1", poses).phases.at(0);
    ASSERT_EQ(loose.intents.size(), 1u);
    EXPECT_EQ(movement(loose, 0).id(), "f0-ball-pose");
    EXPECT_EQ(movement(loose, 0).style(), MovementStyle::run);

    // Each of these kinds already moves the ball during f0, so a pose move beside it would move
    // the ball twice in one phase.
    for (const char* kind : {"pass", "shoot", "dribble", "runWithBall"}) {
        const std::vector arrows{arrow("a", kind, {0.5, 0.5}, {0.5, 0.75}, {.from = "p", .frameId = "f0"})};
        const Phase phase = LegacyTacticAdapter::fromRows(arrows, frames, placements, "football", "t1", poses).phases.at(0);
        for (const auto& intent : phase.intents) {
            EXPECT_NE(intent->actorId(), "ball") << kind;
        }
    }
    // A plain run does not move the ball.
    const std::vector run{arrow("a", "run", {0.5, 0.5}, {0.5, 0.75}, {.from = "p", .frameId = "f0"})};
    const Phase withRun = LegacyTacticAdapter::fromRows(run, frames, placements, "football", "t1", poses).phases.at(0);
    // The pose move stands behind the drawn run, hence back().
    EXPECT_EQ(withRun.intents.back()->id(), "f0-ball-pose");
}

TEST(LegacyTacticAdapter, BallActionsTakeTheirFamilyAndTrajectoryFromTheHeights) {
    struct Case {
        const char* kind;
        Point2 origin;
        double midM;
        double endM;
        BallActionFamily family;
        TrajectoryPreset trajectory;
    };
    using F = BallActionFamily;
    using T = TrajectoryPreset;
    // From the corner at (0.01, 0.99) a pass with a middle height of 2 m is curling, and with 1 m
    // it is driven. From the centre 4 m makes it a cross, while at 2.5 m the end height decides: 2
    // m gives chipped, 1 m gives lofted. A shot from a corner is lofted, not curling, so the
    // corner rule does not reach shots.
    const Case cases[] = {
        {"pass", {0.01, 0.99}, 2.0, 0.0, F::pass, T::curling},
        {"pass", {0.01, 0.99}, 1.0, 0.0, F::pass, T::driven},
        {"pass", {0.5, 0.5}, 4.0, 0.0, F::cross, T::curling},
        {"pass", {0.5, 0.5}, 0.1, 0.1, F::pass, T::ground},
        {"pass", {0.5, 0.5}, 1.0, 0.0, F::pass, T::driven},
        {"pass", {0.5, 0.5}, 2.5, 2.0, F::pass, T::chipped},
        {"pass", {0.5, 0.5}, 2.5, 1.0, F::pass, T::lofted},
        {"shoot", {0.99, 0.01}, 2.0, 0.0, F::shot, T::lofted},
        {"shoot", {0.5, 0.5}, 0.0, 0.0, F::shot, T::ground},
    };
    for (const Case& c : cases) {
        // No placements are needed, because a flight may start without a known player. The end
        // point is the same for each case, which leaves kind, origin and heights to decide the
        // result.
        const std::vector arrows{arrow("b", c.kind, c.origin, {0.5, 0.9}, {.midHeight = c.midM, .endHeight = c.endM})};
        const TacticDocument document = LegacyTacticAdapter::fromRows(arrows, {}, {}, "football", "t");
        const BallActionIntent& action = ballAction(document.phases.at(0), 0);
        EXPECT_EQ(action.family(), c.family) << c.kind << " " << c.midM;
        EXPECT_EQ(action.trajectory(), c.trajectory) << c.kind << " " << c.midM;
        // Heights within the bounds pass through unchanged, so exact comparison holds; the apex is
        // the arrow's midHeight as stored.
        EXPECT_EQ(action.apexM(), c.midM);
        EXPECT_EQ(action.startHeightM(), 0.0);
    }
}

TEST(LegacyTacticAdapter, APassIsPlayedToWhereItsReceiverEndsUp) {
    const std::vector placements{player("p", {0.25, 0.5}), player("q", {0.5, 0.5}), player("r", {0.75, 0.5})};
    const std::vector frames{frame("f0", 0), frame("f1", 1)};
    // r's run is drawn to y 0.625 but its pose on f1 is at 0.75. The pose wins, both for the end
    // of the run and for the pass to r.
    const std::vector poses{pose("f1", "q", {0.5, 0.25}), pose("f1", "r", {0.75, 0.75})};
    const std::vector arrows{
        arrow("toStill", "pass", {0.25, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q", .frameId = "f0"}),
        arrow("run", "run", {0.75, 0.5}, {0.75, 0.625}, {.from = "r", .frameId = "f0"}),
        arrow("toRunner", "pass", {0.25, 0.5}, {0.75, 0.5}, {.from = "p", .to = "r", .frameId = "f0"}),
        arrow("last", "pass", {0.25, 0.5}, {0.5, 0.5}, {.from = "p", .to = "q", .frameId = "f1"}),
    };
    const TacticDocument document = LegacyTacticAdapter::fromRows(arrows, frames, placements, "football", "t", poses);
    ASSERT_EQ(document.phases.size(), 2u);
    const Phase& transition = document.phases[0];
    // Movements first, then the ball actions, each in arrow order.
    EXPECT_EQ(transition.intents[0]->id(), "run");
    // The pass is drawn to (0.5, 0.5), where q stands on f0, but is aimed at q's pose on f1. q
    // moves without an arrow here, and a pose move made for it can only stand behind the passes,
    // since they hold indexes 1 and 2.
    EXPECT_EQ(ballAction(transition, 1).target(), (Point2{0.5, 0.25}));
    EXPECT_EQ(ballAction(transition, 2).target(), (Point2{0.75, 0.75}));
    EXPECT_EQ(movement(transition, 0).path().back(), (Point2{0.75, 0.75}));
    // In the last phase nobody runs on: the pass goes to its drawn end, on q's stand at frame 1.
    EXPECT_EQ(ballAction(document.phases[1], 0).target(), (Point2{0.5, 0.25}));
    // p has no pose on f1, so the pass starts from its placement.
    EXPECT_EQ(ballAction(document.phases[1], 0).origin(), (Point2{0.25, 0.5}));
}

TEST(LegacyTacticAdapter, KeepsAnUnknownSportIdWithFootballsPitch) {
    const TacticDocument document = LegacyTacticAdapter::fromRows({}, {}, {}, "curling", "t");
    EXPECT_EQ(document.sportId, "curling");
    // The profile is built from the given id even when the sport is unknown; only the pitch size
    // falls back.
    EXPECT_EQ(document.engineProfile, "curling-physics-1.1");
    EXPECT_EQ(document.widthM, 68.0);
    EXPECT_EQ(document.lengthM, 105.0);
    // A known sport brings its own size, so the 68 by 105 above is a fallback and not a constant.
    EXPECT_EQ(LegacyTacticAdapter::fromRows({}, {}, {}, "handball", "t").widthM, 20.0);
}

TEST(LegacyTacticAdapter, BoundsHeightsAndCoordinatesFromSyncedRows) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector placements{player("p", {inf, -1e300}), player("q", {0.5, 0.5})};
    const std::vector frames{frame("f0", 0), frame("f1", 1)};
    const std::vector poses{pose("f1", "q", {-inf, 7.0})};
    const std::vector arrows{
        arrow("lob", "pass", {0.5, 0.5}, {0.5, 0.75}, {.from = "q", .frameId = "f0", .midHeight = 1e12, .endHeight = -4}),
        arrow("wild", "run", {0.5, 0.5}, {0.5, 0.75},
              {.from = "p", .frameId = "f0", .pathPoints = "[[0.5,0.5],[1e300,0.6],[0.5,0.75]]"}),
        arrow("far", "run", {0.5, 0.5}, {0.5, 0.75}, {.from = "q", .frameId = "f0", .pathPoints = "[[0.5,0.5],[0.5,9e99]]"}),
    };
    const TacticDocument document = LegacyTacticAdapter::fromRows(arrows, frames, placements, "football", "t", poses);
    // Actor positions have wider bounds than paths: infinity ends at 2.0 and -1e300 at -1.0, while
    // the same stand gives (1.0, 0.0) as the start of a path below.
    EXPECT_EQ(document.actors[0].position, (Point2{2.0, -1.0}));
    const Phase& phase = document.phases.at(0);
    // The runs stay on the pitch: p's from its bounded stand, q's to its bounded pose on frame 1.
    const MovementIntent& wild = movement(phase, 0);
    EXPECT_EQ(wild.path().size(), 25u);
    EXPECT_EQ(wild.path().front(), (Point2{1.0, 0.0}));
    // The pose (-inf, 7.0) is cut to (0.0, 1.0) and takes the place of the drawn end at 9e99.
    EXPECT_EQ(movement(phase, 1).path().back(), (Point2{0.0, 1.0}));
    const BallActionIntent& lob = ballAction(phase, 2);
    // 1e12 is cut to 15 and the end height of -4 is raised to 0. The bounded apex is still high
    // enough to make this pass from the centre a cross.
    EXPECT_EQ(lob.apexM(), 15.0);
    EXPECT_EQ(lob.endHeightM(), 0.0);
    EXPECT_EQ(lob.family(), BallActionFamily::cross);
    // Every number is finite, so the bake reads the text back.
    EXPECT_TRUE(TacticDocument::fromJson(OrderedJson::parse(document.toJson().dump())));
}

TEST(LegacyTacticAdapter, TheSameRowsGiveTheSameText) {
    const std::vector placements{player("p", {0.25, 0.5}), player("q", {0.5, 0.5}), ball({0.25, 0.5})};
    const std::vector frames{frame("f0", 0), frame("f1", 1), frame("f2", 2)};
    // p moves along a drawn dribble, while q changes place between f1 and f2 with no arrow, so
    // curves, ball actions and pose moves all take part in the comparison.
    const std::vector poses{pose("f1", "p", {0.3, 0.6}), pose("f2", "q", {0.6, 0.4})};
    const std::vector arrows{
        arrow("d", "dribble", {0.25, 0.5}, {0.3, 0.6}, {.from = "p", .frameId = "f0", .pathPoints = "[[0.25,0.5],[0.2,0.55],[0.3,0.6]]"}),
        arrow("p", "pass", {0.3, 0.6}, {0.5, 0.5}, {.from = "p", .to = "q", .frameId = "f1", .midHeight = 2.5}),
    };
    const std::string first = LegacyTacticAdapter::fromRows(arrows, frames, placements, "futsal", "t", poses).toJson().dump();
    // The second conversion starts from the same rows, so a clock reading or a random id in the
    // document would show up as a difference.
    EXPECT_EQ(first, LegacyTacticAdapter::fromRows(arrows, frames, placements, "futsal", "t", poses).toJson().dump());
}

}  // namespace
}  // namespace corvane::tactics
