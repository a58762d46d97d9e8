#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/arrows/team_arrow_style.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::tactics {
namespace {

using testing::arrowRow;
using testing::placementRow;

TEST(LineKind, StoredTextsAreExactAndEverythingElseIsARun) {
    const struct {
        const char* text;
        LineKind kind;
        LineStroke stroke;
    } cases[] = {
        {"run", LineKind::run, LineStroke::dash},
        {"pass", LineKind::pass, LineStroke::solid},
        {"shoot", LineKind::shoot, LineStroke::solid},
        {"dribble", LineKind::dribble, LineStroke::wavy},
        {"runWithBall", LineKind::runWithBall, LineStroke::dash},
        {"Pass", LineKind::run, LineStroke::dash},
        {"", LineKind::run, LineStroke::dash},
        {"sprint", LineKind::run, LineStroke::dash},
        {"runwithball", LineKind::run, LineStroke::dash},
    };
    for (const auto& c : cases) {
        const LineStyle style = LineStyle::fromStored(c.text, 0xFF112233, 3.0);
        EXPECT_EQ(style.kind, c.kind) << c.text;
        EXPECT_EQ(style.stroke, c.stroke) << c.text;
        EXPECT_EQ(style.color, 0xFF112233u);
    }
    for (const LineKind kind :
         {LineKind::run, LineKind::pass, LineKind::shoot, LineKind::dribble, LineKind::runWithBall}) {
        EXPECT_EQ(lineKindFromStored(nameOf(kind)), kind);
    }
}

TEST(LineKind, SlotsBallAndLiftFollowTheKind) {
    EXPECT_TRUE(fillsMovement(LineKind::run) && fillsMovement(LineKind::dribble) &&
                fillsMovement(LineKind::runWithBall));
    EXPECT_FALSE(fillsMovement(LineKind::pass) || fillsMovement(LineKind::shoot));
    EXPECT_FALSE(fillsBall(LineKind::run));
    EXPECT_TRUE(fillsBall(LineKind::pass) && fillsBall(LineKind::shoot) && fillsBall(LineKind::dribble));
    EXPECT_TRUE(carriesBall(LineKind::dribble) && carriesBall(LineKind::runWithBall));
    EXPECT_FALSE(carriesBall(LineKind::pass) || carriesBall(LineKind::run));

    const ArrowLift high{1.0, 20.0, -2.0};
    EXPECT_EQ(permittedLift(LineKind::pass, high), (ArrowLift{1.0, 15.0, 0.0}));
    EXPECT_EQ(permittedLift(LineKind::shoot, high), (ArrowLift{1.0, 15.0, 0.0}));
    EXPECT_EQ(permittedLift(LineKind::dribble, high), ArrowLift{});
    EXPECT_EQ(permittedLift(LineKind::run, high), ArrowLift{});
}

TEST(LineStyle, StoredWidthsSnapToThreeSizes) {
    const std::pair<double, double> cases[] = {{0.0, 2.0},  {2.0, 2.0}, {2.5, 2.0}, {2.6, 3.0}, {3.0, 3.0},
                                               {4.49, 3.0}, {4.5, 5.0}, {9.0, 5.0}, {NAN, 3.0}, {-1.0, 2.0}};
    for (const auto& [stored, read] : cases) {
        EXPECT_EQ(LineStyle::fromStored("run", 0, stored).width, read) << stored;
    }
}

TEST(LineStyle, AsKindTakesTheKindsStrokeAndCopyWithReplacesOnlyWhatIsGiven) {
    const LineStyle run{LineKind::run, LineStroke::dash, 5.0, 0xFF00FF00};
    EXPECT_EQ(run.asKind(LineKind::shoot), (LineStyle{LineKind::shoot, LineStroke::solid, 5.0, 0xFF00FF00}));
    EXPECT_EQ(run.asKind(LineKind::dribble).stroke, LineStroke::wavy);

    EXPECT_EQ(run.copyWith({}), run);
    EXPECT_EQ(run.copyWith({.stroke = LineStroke::dotted, .width = 2.0}),
              (LineStyle{LineKind::run, LineStroke::dotted, 2.0, 0xFF00FF00}));
    EXPECT_EQ(LineStyle::base(), (LineStyle{LineKind::run, LineStroke::dash, 3.0, 0xFFF5F8FC}));

    std::unordered_set<LineStyle> styles{run, run.asKind(LineKind::pass), run};
    EXPECT_EQ(styles.size(), 2u);
}

TEST(TacticArrowLine, BallFlightKindFollowsTheEndAndOtherKindsKeepTheirs) {
    const struct {
        const char* kind;
        bool endsAtPlayer;
        LineKind read;
    } cases[] = {
        {"pass", false, LineKind::shoot},
        {"pass", true, LineKind::pass},
        {"shoot", true, LineKind::pass},
        {"shoot", false, LineKind::shoot},
        {"dribble", true, LineKind::dribble},
        {"run", true, LineKind::run},
        {"runWithBall", true, LineKind::runWithBall},
    };
    for (const auto& c : cases) {
        db::TacticAction arrow = arrowRow("a", c.kind);
        arrow.strokeStyle = "wavy";
        if (c.endsAtPlayer) {
            arrow.endPlacementId = "p2";
        }
        const LineStyle style = TacticArrowLine::lineStyle(arrow);
        EXPECT_EQ(style.kind, c.read) << c.kind << " " << c.endsAtPlayer;
        EXPECT_EQ(style.stroke, stroke(c.read)) << c.kind;
        EXPECT_EQ(style.width, 3.0);
    }
}

TEST(TacticArrowLine, LineIsTheStoredPathAndAFlightFliesStraight) {
    db::TacticAction run = arrowRow("a", "run");
    run.pathPoints = "[[0.5,0.5],[0.55,0.52],[0.58,0.57],[0.6,0.6]]";
    EXPECT_EQ(TacticArrowLine::line(run).size(), 4u);

    db::TacticAction pass = run;
    pass.kind = "pass";
    pass.endPlacementId = "p2";
    EXPECT_EQ(TacticArrowLine::line(pass), (StrokePath{{0.5, 0.5}, {0.6, 0.6}}));

    run.pathPoints = std::nullopt;
    EXPECT_EQ(TacticArrowLine::line(run), (StrokePath{{0.5, 0.5}, {0.6, 0.6}}));
}

TEST(TacticArrowLine, LiftIsReadOnlyForFlightsAndClamped) {
    db::TacticAction run = arrowRow("a", "run");
    run.midHeight = 4.0;
    run.endHeight = 1.0;
    EXPECT_EQ(TacticArrowLine::lift(run), ArrowLift{});

    db::TacticAction pass = arrowRow("b", "pass");
    pass.midHeight = 3.0;
    pass.endHeight = 20.0;
    EXPECT_EQ(TacticArrowLine::lift(pass), (ArrowLift{0.0, 3.0, 15.0}));
    pass.midHeight = -1.0;
    pass.endHeight = -4.0;
    EXPECT_EQ(TacticArrowLine::lift(pass), ArrowLift{});
}

TEST(TeamArrowStyle, OppositionArrowsTakeTheirKitColourAtWidthTwo) {
    const LineStyle base = LineStyle::base().asKind(LineKind::pass);
    const KitLook opposition{.primary = 0xFFCC0000};
    const KitLook keeper{.primary = 0xFF00CC00};
    const db::TacticPlacement own = placementRow("own", 0.5, 0.5, "own", "GK");
    const db::TacticPlacement outfield = placementRow("o1", 0.5, 0.5, "opposition", "CM");
    const db::TacticPlacement goalkeeper = placementRow("o2", 0.5, 0.5, "opposition", "GK");
    const LineStyle coloured = base.copyWith({.color = 0xFFCC0000u, .width = 2.0});

    EXPECT_EQ(resolveTeamArrowStyle(base, 0xFFCC0000), coloured);
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, nullptr, "football"), base);
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, &own, "football",
                                            {.oppositionGoalkeeperLook = keeper}),
              base);
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, &outfield, "football",
                                            {.oppositionGoalkeeperLook = keeper}),
              coloured);
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, &goalkeeper, "football",
                                            {.oppositionGoalkeeperLook = keeper}),
              base.copyWith({.color = 0xFF00CC00u, .width = 2.0}));
    // No keeper look known: the outfield kit.
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, &goalkeeper, "football"), coloured);
    // The player's position code decides before the placement's role.
    EXPECT_EQ(resolveTeamArrowStyleForOwner(base, opposition, &outfield, "football",
                                            {.positionCode = "gk", .oppositionGoalkeeperLook = keeper})
                  .color,
              0xFF00CC00u);
}

}  // namespace
}  // namespace corvane::tactics
