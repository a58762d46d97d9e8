#include <gtest/gtest.h>

#include "core/mapping/canonical_placement.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::arrowRow;
using testing::placementRow;

db::TacticAction owned(std::string id, std::string kind, std::string owner, std::int64_t step = 1,
                       std::optional<std::string> end = std::nullopt) {
    db::TacticAction arrow = arrowRow(std::move(id), std::move(kind));
    arrow.startPlacementId = std::move(owner);
    arrow.endPlacementId = std::move(end);
    arrow.displayOrder = step;
    return arrow;
}

// Teammates p1 and p2 0.1 apart, an opponent, and the ball at p1's feet.
const std::vector<db::TacticPlacement> kPlacements{
    placementRow("p1", 0.5, 0.5), placementRow("p2", 0.6, 0.5), placementRow("o1", 0.55, 0.7, "opposition"),
    placementRow("ball", 0.51, 0.5, "own", "object:ball")};
const std::vector<PlayerStand> kTeam{{"p1", {0.5, 0.5}}, {"p2", {0.6, 0.5}}};

TEST(ArrowAction, OnlyPlayersAnchorArrows) {
    EXPECT_FALSE(ArrowAction::canAnchor(kPlacements[3]));
    EXPECT_TRUE(ArrowAction::canAnchor(kPlacements[0]));
    EXPECT_TRUE(ArrowAction::canAnchor(placementRow("x", 0.1, 0.1, "own", std::nullopt)));

    const std::vector<PlayerStand> all = ArrowAction::anchorStands(kPlacements);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].id, "o1");
    const std::vector<PlayerStand> opposition = ArrowAction::anchorStands(kPlacements, {.sameSideAs = "opposition"});
    ASSERT_EQ(opposition.size(), 1u);
    EXPECT_EQ(opposition[0].stand, (Point2{0.55, 0.7}));
    // A stand callback moves the players it knows; the others keep their stored point.
    const std::vector<PlayerStand> posed = ArrowAction::anchorStands(
        kPlacements, {.standOf = [](const db::TacticPlacement& p) -> std::optional<Point2> {
            return p.id == "p2" ? std::optional<Point2>(Point2{0.9, 0.9}) : std::nullopt;
        }});
    EXPECT_EQ(posed[0].stand, (Point2{0.5, 0.5}));
    EXPECT_EQ(posed[1].stand, (Point2{0.9, 0.9}));
}

TEST(ArrowAction, FootAtSearchesWithinTheLimitAndSkipsExcluded) {
    EXPECT_EQ(ArrowAction::footAt({0.59, 0.5}, kTeam)->placementId, "p2");
    EXPECT_EQ(ArrowAction::footAt({0.59, 0.5}, kTeam, {.exclude = {"p2"}}), std::nullopt);
    EXPECT_EQ(ArrowAction::footAt({0.54, 0.5}, kTeam, {.exclude = {"p2"}})->placementId, "p1");
    EXPECT_EQ(ArrowAction::footAt({0.5, 0.56}, kTeam), std::nullopt);
    // In metres on a 68 × 105 m pitch: 0.01 across is 0.68 m.
    const geometry::CanonicalMetric metric{68.0, 105.0};
    EXPECT_EQ(ArrowAction::footAt({0.59, 0.5}, kTeam, {.maxMetres = 0.7, .metric = metric})->placementId, "p2");
    EXPECT_EQ(ArrowAction::footAt({0.59, 0.5}, kTeam, {.maxMetres = 0.6, .metric = metric}), std::nullopt);
}

TEST(ArrowAction, DestinationRules) {
    const auto basketball = ScoreTargets::of("basketball");
    const std::vector<ScoreTarget> baskets(basketball.begin(), basketball.end());
    const struct {
        const char* what;
        bool goalNet;
        Point2 point;
        bool ballAction;
        DestinationRules rules;
        ArrowDestination expected;
    } cases[] = {
        {"on the owner, though a teammate is within the snap radius", false, {0.51, 0.5}, true, {.snapRadius = 0.2},
         ArrowDestination::invalid(Point2{0.51, 0.5})},
        {"a teammate's foot", false, {0.58, 0.5}, true, {}, ArrowDestination::player({"p2", PlayerFoot::plant, {0.6, 0.5}})},
        {"run-only never ends at a player", false, {0.58, 0.5}, false, {.runOnly = true},
         ArrowDestination::free({0.58, 0.5})},
        {"run-only just past the line", false, {1.0000000005, 0.3}, false, {.runOnly = true},
         ArrowDestination::free({1.0000000005, 0.3})},
        {"run-only off the pitch", false, {1.01, 0.3}, false, {.runOnly = true},
         ArrowDestination::invalid(Point2{1.01, 0.3})},
        {"a run on open grass", false, {0.3, 0.3}, false, {}, ArrowDestination::free({0.3, 0.3})},
        {"a pass on open grass", false, {0.3, 0.3}, true, {}, ArrowDestination::invalid(Point2{0.3, 0.3})},
        {"a shot into the net", true, {0.5, 1.03}, true, {}, ArrowDestination::free(mapping::clampCanonicalToPitchOrGoalNet({0.5, 1.03}))},
        {"the net not allowed", false, {0.5, 1.01}, true, {}, ArrowDestination::invalid(Point2{0.5, 1.01})},
        {"snapped to a basket", false, {0.5, 0.09}, true, {.scoreTargets = baskets},
         ArrowDestination::free({0.5, 0.05625})},
        {"run-only ignores baskets", false, {0.5, 0.09}, true, {.runOnly = true, .scoreTargets = baskets},
         ArrowDestination::free({0.5, 0.09})},
        {"exactly on a basket of any board", false, {0.5, 0.94375}, true, {},
         ArrowDestination::free({0.5, 0.94375})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowAction::destination(c.goalNet, "p1", kTeam, c.point, c.ballAction, c.rules), c.expected)
            << c.what;
    }
    // Without an owner nothing is refused as the owner's own.
    EXPECT_EQ(ArrowAction::destination(false, std::nullopt, kTeam, {0.51, 0.5}, true, {}).kind, ArrowDestKind::player);
    // In metres: 1 m beside p2 snaps with a 1.5 m radius, not with the canonical default.
    const geometry::CanonicalMetric metric{68.0, 105.0};
    const Point2 beside{0.6, 0.5 + 1.0 / 105.0};
    EXPECT_EQ(ArrowAction::destination(false, "p1", kTeam, beside, false,
                                       {.metric = metric, .ownerInvalidMetres = 1.36, .snapMetres = 1.5})
                  .kind,
              ArrowDestKind::player);
    EXPECT_EQ(ArrowAction::destination(false, "p1", kTeam, beside, false,
                                       {.metric = metric, .ownerInvalidMetres = 1.36, .snapMetres = 0.5})
                  .kind,
              ArrowDestKind::free);
}

TEST(ArrowAction, TargetedBallEnds) {
    EXPECT_FALSE(ArrowAction::isTargetedBallEnd(ArrowDestination::invalid(Point2{0.5, 1.01})));
    EXPECT_TRUE(ArrowAction::isTargetedBallEnd(ArrowDestination::player({"p2", PlayerFoot::plant, {0.6, 0.5}})));
    EXPECT_TRUE(ArrowAction::isTargetedBallEnd(ArrowDestination::free({0.5, 1.01})));
    EXPECT_TRUE(ArrowAction::isTargetedBallEnd(ArrowDestination::free({0.5, 0.05625})));
    EXPECT_FALSE(ArrowAction::isTargetedBallEnd(ArrowDestination::free({0.3, 0.3})));
    EXPECT_FALSE(ArrowAction::isTargetedBallEnd({ArrowDestKind::free, std::nullopt, std::nullopt}));
}

TEST(ArrowAction, KindForAnEndThatMoved) {
    const struct {
        LineKind kind;
        bool atPlayer;
        bool runOnly;
        std::optional<ArrowSlot> slot;
        LineKind expected;
    } cases[] = {
        {LineKind::pass, true, true, {}, LineKind::run},
        {LineKind::dribble, false, false, {}, LineKind::dribble},
        {LineKind::runWithBall, true, false, {}, LineKind::runWithBall},
        {LineKind::pass, true, false, ArrowSlot::movement, LineKind::run},
        {LineKind::run, true, false, ArrowSlot::ballAction, LineKind::pass},
        {LineKind::pass, false, false, {}, LineKind::shoot},
        {LineKind::shoot, true, false, {}, LineKind::pass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowAction::kindFor(c.kind, c.atPlayer, c.runOnly, c.slot), c.expected)
            << nameOf(c.kind) << c.atPlayer << c.runOnly;
    }
}

TEST(ArrowAction, DefaultKindOfANewArrow) {
    const std::vector<db::TacticAction> withRun{owned("r", "run", "p1")};
    const struct {
        const char* what;
        bool atPlayer;
        bool runOnly;
        KindContext context;
        LineKind expected;
    } cases[] = {
        {"to a teammate", true, false, {}, LineKind::pass},
        {"after a run, to no target", false, false, {.ownerArrows = withRun}, LineKind::shoot},
        {"a first arrow", false, false, {}, LineKind::run},
        {"run-only keeps no carry", false, true, {.current = LineKind::dribble}, LineKind::run},
        {"a movement keeps a carry", true, false, {.current = LineKind::dribble, .slot = ArrowSlot::movement},
         LineKind::dribble},
        {"a movement", true, false, {.current = LineKind::pass, .slot = ArrowSlot::movement}, LineKind::run},
        {"a ball action to no one", false, false, {.slot = ArrowSlot::ballAction}, LineKind::shoot},
        {"a ball action to a teammate", true, false, {.slot = ArrowSlot::ballAction}, LineKind::pass},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowAction::defaultKind(c.atPlayer, c.runOnly, c.context), c.expected) << c.what;
    }
}

TEST(ArrowAction, GoalNetOnlyForBallActions) {
    const std::vector<db::TacticAction> withRun{owned("r", "run", "p1")};
    EXPECT_FALSE(ArrowAction::allowsGoalNet(LineKind::shoot, {}, true));
    EXPECT_FALSE(ArrowAction::allowsGoalNet(LineKind::shoot, {}, false, ArrowSlot::movement));
    EXPECT_TRUE(ArrowAction::allowsGoalNet(LineKind::run, {}, false, ArrowSlot::ballAction));
    EXPECT_TRUE(ArrowAction::allowsGoalNet(LineKind::pass, {}, false));
    EXPECT_FALSE(ArrowAction::allowsGoalNet(LineKind::dribble, withRun, false));
    EXPECT_TRUE(ArrowAction::allowsGoalNet(std::nullopt, withRun, false));
    EXPECT_FALSE(ArrowAction::allowsGoalNet(std::nullopt, {}, false));
}

TEST(ArrowAction, AllowedKindsBySportSlotAndOwner) {
    using Kinds = std::vector<LineKind>;
    db::TacticAction run = owned("r", "run", "p1");
    run.frameId = "f1";
    db::TacticAction pass = owned("p", "pass", "p1", 1, "p2");
    const std::vector<db::TacticAction> arrows{run, pass};
    const Kinds footballMoves{LineKind::run, LineKind::dribble, LineKind::runWithBall};
    EXPECT_EQ(ArrowAction::allowedKinds(false, "r", "f1", "p1", false, arrows, "handball"),
              (Kinds{LineKind::run, LineKind::dribble}));
    EXPECT_EQ(ArrowAction::allowedKinds(false, "r", "f1", "p1", false, arrows, "football"), footballMoves);
    EXPECT_EQ(ArrowAction::allowedKinds(false, "r", "f1", "p1", false, arrows, "futsal"), footballMoves);
    EXPECT_EQ(ArrowAction::allowedKinds(false, "r", "f1", "p1", false, arrows, "Football").size(), 2u);
    EXPECT_EQ(ArrowAction::allowedKinds(false, "r", "f1", "p1", true, arrows, "football"), Kinds{LineKind::run});
    EXPECT_EQ(ArrowAction::allowedKinds(true, "p", "f1", "p1", false, arrows, "football"), Kinds{LineKind::pass});
    EXPECT_EQ(ArrowAction::allowedKinds(false, "p", "f1", "p1", false, arrows, "football"), Kinds{LineKind::shoot});
    // A new arrow: after the owner's run on that frame a shot, on another frame a movement.
    EXPECT_EQ(ArrowAction::allowedKinds(false, "new", "f1", "p1", false, arrows, "football"), Kinds{LineKind::shoot});
    EXPECT_EQ(ArrowAction::allowedKinds(false, "new", "f2", "p1", false, arrows, "football"), footballMoves);
    EXPECT_EQ(ArrowAction::allowedKinds(false, "new", "f1", "p2", false, arrows, "football"), footballMoves);
    EXPECT_EQ(ArrowAction::allowedKinds(true, "new", "f1", "p2", false, arrows, "football"), Kinds{LineKind::pass});
}

TEST(ArrowAction, SlotsAndStartsPerStep) {
    const std::vector<db::TacticAction> arrows{owned("run1", "run", "p1", 1), owned("pass2", "pass", "p1", 2, "p2"),
                                               owned("run2", "dribble", "p1", 2), owned("other", "run", "p2", 1)};
    EXPECT_FALSE(ArrowAction::canStart("p1", arrows, LineKind::run));
    EXPECT_FALSE(ArrowAction::canStart("p1", arrows, LineKind::shoot));
    EXPECT_FALSE(ArrowAction::canStart("p1", arrows, std::nullopt));
    EXPECT_TRUE(ArrowAction::canStart("p1", arrows, LineKind::pass, {.step = 1}));
    EXPECT_FALSE(ArrowAction::canStart("p1", arrows, LineKind::run, {.step = 1}));
    EXPECT_TRUE(ArrowAction::canStart("p1", arrows, std::nullopt, {.step = 1}));
    EXPECT_TRUE(ArrowAction::canStart("p1", arrows, LineKind::run, {.step = 3}));
    EXPECT_TRUE(ArrowAction::canStart("p1", arrows, LineKind::run, {.exceptArrowId = "run2", .step = 2}));
    EXPECT_TRUE(ArrowAction::canStart("p2", arrows, LineKind::pass));

    EXPECT_EQ(ArrowAction::occupiedOwners(arrows), (std::set<std::string>{"p1"}));
    EXPECT_EQ(ArrowAction::occupiedOwners(arrows, 1, std::nullopt, LineKind::run),
              (std::set<std::string>{"p1", "p2"}));
    EXPECT_EQ(ArrowAction::occupiedOwners(arrows, 1, "other", LineKind::run), (std::set<std::string>{"p1"}));
    EXPECT_TRUE(ArrowAction::occupiedOwners(arrows, 1, std::nullopt, LineKind::pass).empty());

    const PlayerArrowSlots slots = PlayerArrowSlots::ofPlayer("p1", arrows);
    EXPECT_EQ(slots.of(ArrowSlot::movement)->id, "run1");
    EXPECT_EQ(slots.of(ArrowSlot::ballAction)->id, "pass2");
    EXPECT_FALSE(PlayerArrowSlots::ofPlayer("p2", arrows).ballAction.has_value());
    EXPECT_EQ(PlayerArrowSlots::slotOfKind(LineKind::runWithBall), ArrowSlot::movement);
    EXPECT_EQ(PlayerArrowSlots::slotOfKind(LineKind::shoot), ArrowSlot::ballAction);
}

TEST(ArrowAction, CreateRefusals) {
    const FootHit start{"p1", PlayerFoot::plant, {0.5, 0.5}};
    const ArrowDestination toTeammate = ArrowDestination::player({"p2", PlayerFoot::plant, {0.6, 0.5}});
    const std::vector<db::TacticAction> passed{owned("pass", "pass", "p1", 1, "p2")};
    const std::vector<db::TacticAction> ran{owned("run", "run", "p1", 1)};
    const struct {
        const char* what;
        std::vector<db::TacticAction> arrows;
        ArrowDestination destination;
        bool runOnly;
        std::optional<ArrowSlot> slot;
        std::optional<std::int64_t> step;
        bool valid;
    } cases[] = {
        {"a pass to a teammate", {}, toTeammate, false, {}, 1, true},
        {"an invalid end", {}, ArrowDestination::invalid(Point2{0.3, 0.3}), false, {}, {}, false},
        {"run-only to a player", {}, toTeammate, true, {}, {}, false},
        {"a movement to a player", {}, toTeammate, false, ArrowSlot::movement, {}, false},
        {"to the start player", {}, ArrowDestination::player(start), false, {}, {}, false},
        {"a shot into open play", ran, ArrowDestination::free({0.3, 0.3}), false, {}, {}, false},
        {"a shot into the net", ran, ArrowDestination::free({0.5, 1.01}), false, {}, {}, true},
        {"a first run into open play", {}, ArrowDestination::free({0.3, 0.3}), false, {}, {}, true},
        {"a second pass to the same teammate at the same step", passed, toTeammate, false, {}, 1, false},
        {"the same pass at another step", passed, toTeammate, false, {}, 2, true},
        {"a second run", ran, ArrowDestination::free({0.3, 0.3}), false, ArrowSlot::movement, {}, false},
        {"a second run at a later step", ran, ArrowDestination::free({0.3, 0.3}), false, ArrowSlot::movement, 2, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowAction::isValidCreate(c.arrows, c.destination, c.runOnly, c.slot, start, c.step), c.valid)
            << c.what;
    }
    EXPECT_TRUE(ArrowAction::isDuplicate(passed, "p2", "p1"));
    EXPECT_FALSE(ArrowAction::isDuplicate(passed, std::nullopt, "p1"));
    EXPECT_FALSE(ArrowAction::isDuplicate(passed, "p2", "p1", 3));
}

TEST(ArrowAction, EndDropRefusals) {
    const Point2 start{0.5, 0.5};
    const struct {
        const char* what;
        ArrowDestination destination;
        bool runOnly;
        std::optional<LineKind> current;
        std::optional<ArrowSlot> slot;
        bool valid;
    } cases[] = {
        {"invalid", ArrowDestination::invalid(), false, {}, {}, false},
        {"run-only onto a player", ArrowDestination::player({"p2", PlayerFoot::plant, {0.6, 0.5}}), true, {}, {}, false},
        {"onto a teammate", ArrowDestination::player({"p2", PlayerFoot::plant, {0.6, 0.5}}), false, LineKind::pass, {},
         true},
        {"onto the start player", ArrowDestination::player({"p1", PlayerFoot::left, {0.5, 0.5}}), false, {}, {}, false},
        {"within 0.02 of the start", ArrowDestination::free({0.515, 0.5}), false, LineKind::run, {}, false},
        {"just beyond", ArrowDestination::free({0.5205, 0.5}), false, LineKind::run, {}, true},
        {"a pass into open play", ArrowDestination::free({0.3, 0.3}), false, LineKind::pass, {}, false},
        {"a ball action into the net", ArrowDestination::free({0.5, 1.01}), false, {}, ArrowSlot::ballAction, true},
        {"a run-only pass into open play", ArrowDestination::free({0.3, 0.3}), true, LineKind::pass, {}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArrowAction::isValidEndDrop(c.destination, start, "p1", c.runOnly, c.current, c.slot), c.valid)
            << c.what;
    }
}

TEST(ArrowAction, StartDropRefusals) {
    const std::vector<db::TacticAction> arrows{owned("pass", "pass", "p1", 1, "p2"), owned("p2pass", "pass", "p3", 1),
                                               owned("p3run", "run", "p3", 1)};
    const FootHit onP2{"p2", PlayerFoot::plant, {0.6, 0.5}};
    const FootHit onP3{"p3", PlayerFoot::plant, {0.7, 0.5}};
    EXPECT_FALSE(ArrowAction::isValidStartDrop("pass", arrows, "p2", std::nullopt));
    EXPECT_FALSE(ArrowAction::isValidStartDrop("pass", arrows, "p2", onP2));
    // p3 already passes: a second ball action is refused, a run would not be.
    EXPECT_FALSE(ArrowAction::isValidStartDrop("pass", arrows, "p2", onP3));
    EXPECT_TRUE(ArrowAction::isValidStartDrop("p2pass", arrows, std::nullopt, onP3));
    // An unknown arrow asks for any free slot; p3 has both taken.
    EXPECT_FALSE(ArrowAction::isValidStartDrop("gone", arrows, std::nullopt, onP3));
    EXPECT_TRUE(ArrowAction::isValidStartDrop("gone", arrows, std::nullopt, onP2));
}

TEST(ArrowAction, StepNumbering) {
    const std::vector<db::TacticAction> arrows{owned("a", "run", "p1", 5), owned("b", "pass", "p1", 2, "p2"),
                                               owned("c", "shoot", "p2", 0)};
    EXPECT_EQ(ArrowAction::nextStepForPlayer("p1", arrows), 6);
    EXPECT_EQ(ArrowAction::sharedStep("p1", arrows), 2);
    EXPECT_EQ(ArrowAction::actionsOf("p1", arrows).front().id, "b");
    EXPECT_EQ(ArrowAction::nextStepForPlayer("p9", arrows), 1);
    EXPECT_EQ(ArrowAction::sharedStep("p9", arrows), std::nullopt);

    const std::vector<db::TacticAction> flights{owned("f0", "pass", "p1", 0, "p2"), owned("f3", "shoot", "p2", 3),
                                                owned("r9", "run", "p1", 9)};
    EXPECT_EQ(ArrowAction::nextBallActionStep(flights), 4);
    EXPECT_EQ(ArrowAction::nextBallActionStep(std::vector{owned("f0", "pass", "p1", 0)}), 2);
    EXPECT_EQ(ArrowAction::nextBallActionStep(std::vector{owned("r", "run", "p1", 3)}), std::nullopt);

    EXPECT_EQ(ArrowAction::newArrowStep(7, LineKind::pass, "p1", flights), 7);
    EXPECT_EQ(ArrowAction::newArrowStep(std::nullopt, LineKind::pass, "p1", flights), 4);
    EXPECT_EQ(ArrowAction::newArrowStep(std::nullopt, LineKind::run, "p2", flights), 3);
    EXPECT_EQ(ArrowAction::newArrowStep(std::nullopt, LineKind::run, "p5", flights), 1);
    EXPECT_EQ(ArrowAction::newArrowStep(std::nullopt, LineKind::shoot, "p5", {}), 1);
}

}  // namespace
}  // namespace corvane::tactics
