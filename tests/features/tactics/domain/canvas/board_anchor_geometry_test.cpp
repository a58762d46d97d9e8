/*
 * Checks how board positions become screen pixels for players, arrows and baskets. Most tests
 * build a geometry through geometryOf, whose default projection leaves the ground plane unchanged
 * and moves a point up by 0.01 of the view per metre. On the 1000 px pitch a canonical 0.5 is
 * therefore 500 px and one metre is 10 px, so expected values can be worked out by hand. Arrow
 * ends depend on the stands passed in: an end follows its player's hand or foot while its stored
 * point matches that stand, and otherwise stays where it was stored.
 */
#include "features/tactics/domain/canvas/board_anchor_geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"
#include "tests/support/flat_projection.h"
#include "tests/support/point_expect.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;

// The canonical square as the view, with every metre of height one hundredth of the view higher.
class RisingProjection final : public mapping::FieldProjection {
public:
    std::optional<Point2> toView(Point2 c) const override { return c; }
    std::optional<Point2> toCanonical(Point2 v) const override { return v; }
    std::optional<Point2> toViewElevated(Point2 c, double heightM) const override {
        // Screen y grows downward, so height is subtracted. At 3.05 m the point moves by 0.0305 of
        // the view, or 30.5 px on the test pitch.
        return Point2{c.x, c.y - 0.01 * heightM};
    }
    bool isVisible(Point2) const override { return true; }
    std::vector<Point2> coveragePolygon() const override { return {}; }
    std::optional<double> distanceToViewer(Point2, double) const override { return std::nullopt; }
};

// The origin at 0 and the 1000 px sides make a screen position simply the view position times
// 1000.
const ScreenBox kPitch{0, 0, 1000, 1000};

// Builds the geometry with each stand supplied twice, once keyed by id and once as the ordered
// list. The loop has to finish before stands is moved into the last argument, because it reads the
// ids from that vector. The list's order matters to tests where two players share a spot.
BoardAnchorGeometry geometryOf(
    std::string sport, std::vector<PlayerStand> stands, bool orbitView = true,
    std::shared_ptr<const mapping::FieldProjection> projection = std::make_shared<RisingProjection>()) {
    PlacementStands linked;
    for (const PlayerStand& stand : stands) {
        linked[stand.id] = stand.stand;
    }
    return {std::move(sport),  std::move(projection), kPitch, orbitView, 1.0,
            std::move(linked), std::move(stands)};
}

db::TacticAction arrowOf(Point2 start, Point2 end, std::optional<std::string> from,
                         std::optional<std::string> to, std::string kind = "pass") {
    return testing::linkedArrowRow(std::move(kind), std::move(from), std::move(to), start, end);
}

TEST(BoardAnchorGeometry, HandSportsOfferTwoHandSeatsAboveTheStandAndFeetSportsOnePlantSeat) {
    const Point2 stand{0.5, 0.5};
    struct Case {
        const char* sport;
        bool hands;
    };
    for (const Case& c : {Case{"football", false}, Case{"futsal", false}, Case{"basketball", true},
                          Case{"handball", true}, Case{"rugby", true}}) {
        SCOPED_TRACE(c.sport);
        const auto board = geometryOf(c.sport, {{"p1", stand}});
        // The seat offsets are fractions of this extent, so the expected positions are computed
        // from it instead of from fixed pixels. The check that it is above zero keeps both hands
        // from collapsing onto the stand and passing by accident.
        const double extent = board.jerseyExtentAt(stand);
        ASSERT_GT(extent, 0.0);
        const auto seats = board.actionSeats(stand);
        EXPECT_EQ(board.usesHands(), c.hands);
        if (!c.hands) {
            ASSERT_EQ(seats.size(), 1u);
            EXPECT_EQ(seats[0].foot, PlayerFoot::plant);
            corvane::testing::expectNear(seats[0].screen, {500, 500});
            EXPECT_EQ(board.destArm(PlayerFoot::plant), PlayerFoot::plant);
            continue;
        }
        ASSERT_EQ(seats.size(), 2u);
        EXPECT_EQ(seats[0].foot, PlayerFoot::left);
        EXPECT_EQ(seats[1].foot, PlayerFoot::right);
        corvane::testing::expectNear(seats[0].screen, {500 - 0.4 * extent, 500 - 0.62 * extent}, 1e-9);
        corvane::testing::expectNear(seats[1].screen, {500 + 0.4 * extent, 500 - 0.62 * extent}, 1e-9);
        // With hands in play a plain plant destination turns into the right hand; in the feet
        // sports above it stays a plant.
        EXPECT_EQ(board.destArm(PlayerFoot::plant), PlayerFoot::right);
    }
}

TEST(BoardAnchorGeometry, APhotoViewPutsTheFeetHalfAJerseyBelowTheProjectedStand) {
    const Point2 stand{0.3, 0.6};
    const auto photo = geometryOf("football", {{"p1", stand}}, false);
    const auto orbit = geometryOf("football", {{"p1", stand}}, true);
    corvane::testing::expectNear(*orbit.logicalScreen(stand), {300, 600});
    // Without the orbit view the projected stand is treated as the jersey's middle, so the feet
    // lie half an extent further down the screen. With the orbit view the projected stand is
    // already the feet.
    corvane::testing::expectNear(*photo.logicalScreen(stand), {300, 600 + photo.jerseyExtentAt(stand) / 2.0},
                                 1e-9);

    const auto hidden = geometryOf("football", {{"p1", stand}}, true,
                                   std::make_shared<corvane::testing::FlatProjection>(0.5));
    // A stand with no place on screen gives an empty result for both calls, not a seat at some
    // default position.
    EXPECT_EQ(hidden.logicalScreen(stand), std::nullopt);
    EXPECT_TRUE(hidden.actionSeats(stand).empty());
}

TEST(BoardAnchorGeometry, APointCountsAsAPlantOnlyWithinATenThousandth) {
    const auto board = geometryOf("football", {{"p1", {0.5, 0.5}}, {"p2", {0.5, 0.5}}});
    // The pointer is 0.00005 from both stands, inside the tolerance of 0.0001. The later probe at
    // 0.5002 is 0.0002 away and finds nothing.
    const auto near = board.plantAtCanonical({0.50005, 0.5});
    ASSERT_TRUE(near);
    EXPECT_EQ(near->placementId, "p1");  // the first stand that close
    EXPECT_EQ(near->foot, PlayerFoot::plant);
    EXPECT_EQ(board.plantAtCanonical({0.5002, 0.5}), std::nullopt);
}

TEST(BoardAnchorGeometry, AnArrowEndIsGluedOnlyWhileItsStoredPointLiesOnItsPlayersStand) {
    const auto board = geometryOf("football", {{"from", {0.2, 0.5}}, {"to", {0.6, 0.5}}});
    const auto glued = arrowOf({0.2, 0.5}, {0.6, 0.5}, "from", "to");
    ASSERT_TRUE(board.gluedPlant(glued, ArrowEnd::start));
    ASSERT_TRUE(board.gluedPlant(glued, ArrowEnd::end));

    // The end is 0.001 off the player's stand, ten times the tolerance, so naming the player in
    // the arrow is not enough to glue it.
    const auto loose = arrowOf({0.2, 0.5}, {0.601, 0.5}, "from", "to");
    EXPECT_EQ(board.gluedPlant(loose, ArrowEnd::end), std::nullopt);
    const std::vector<ElevatedPoint> flat{{{0.2, 0.5}, 0.0}, {{0.601, 0.5}, 0.0}};
    const ArrowScreens screens = board.arrowScreens(loose, flat);
    ASSERT_EQ(screens.lifted.size(), 2u);
    corvane::testing::expectNear(screens.lifted.back(), {601, 500}, 1e-9);  // its own point, not the player

    // The point still matches where a player stands, but the id names nobody on the board, and the
    // glue is looked up by id.
    const auto gone = arrowOf({0.2, 0.5}, {0.6, 0.5}, "from", "deleted");
    EXPECT_EQ(board.gluedPlant(gone, ArrowEnd::end), std::nullopt);
}

TEST(BoardAnchorGeometry, PlantedEndsBlendAlongTheTrackSoTheCurveMeetsTheHands) {
    // In basketball a pass leaves the passer's right hand and reaches the receiver's right hand.
    const auto board = geometryOf("basketball", {{"from", {0.2, 0.5}}, {"to", {0.6, 0.5}}});
    const auto pass = arrowOf({0.2, 0.5}, {0.6, 0.5}, "from", "to");
    // Hands are used for the ball's flight, not for the player's own movement: a run between the
    // same two players in the same sport stays at the feet.
    EXPECT_TRUE(board.liftsHandsFor(&pass));
    const auto run = arrowOf({0.2, 0.5}, {0.6, 0.5}, "from", "to", "run");
    EXPECT_FALSE(board.liftsHandsFor(&run));

    // The middle point is 1 m up, which this projection draws 10 px higher, so the uncorrected
    // lifted track passes through (400, 490) while its ground track stays at (400, 500).
    const std::vector<ElevatedPoint> points{{{0.2, 0.5}, 0.0}, {{0.4, 0.5}, 1.0}, {{0.6, 0.5}, 0.0}};
    const ArrowScreens screens = board.arrowScreens(pass, points);
    ASSERT_EQ(screens.lifted.size(), 3u);
    const double extent = board.jerseyExtentAt({0.2, 0.5});
    // The right hand's offset from the stand, to the side and up. One extent serves for both ends
    // here because the two stands give the same size under this projection.
    const Point2 hand = Point2{0.4 * extent, -0.62 * extent};
    corvane::testing::expectNear(screens.lifted[0], Point2{200, 500} + hand, 1e-9);
    corvane::testing::expectNear(screens.lifted[2], Point2{600, 500} + hand, 1e-9);
    // Halfway, half of each correction: both are the same hand offset here.
    corvane::testing::expectNear(screens.lifted[1], Point2{400, 490} + hand, 1e-9);
    corvane::testing::expectNear(screens.ground[1], Point2{400, 500} + hand, 1e-9);
}

TEST(BoardAnchorGeometry, ScoreTargetsAreBasketballsAndDrawnAtLeastAtRimHeight) {
    // Sports without baskets yield empty lists, even rugby, which does use hands.
    EXPECT_TRUE(geometryOf("football", {}).scoreSeats().empty());
    EXPECT_TRUE(geometryOf("rugby", {}).scoreTargets().empty());

    const auto board = geometryOf("basketball", {});
    const auto seats = board.scoreSeats();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].id, "basket-a");
    EXPECT_EQ(seats[1].id, "basket-b");
    // The basket lies at 0.94375 × 1000 = 943.75 px on the ground, and the rim's 3.05 m raises it
    // by 30.5 px.
    corvane::testing::expectNear(seats[1].screen, {500, 943.75 - 30.5}, 1e-9);

    // A shot ending on the basket asks for 1 m at its end: it is still drawn at the rim.
    corvane::testing::expectNear(board.screenForArrowPoint({0.5, 0.94375}, true, 1.0), {500, 943.75 - 30.5},
                                 1e-9);
    // Away from a basket the requested height is used as it stands: 1 m lifts 700 px to 690 px.
    corvane::testing::expectNear(board.screenForArrowPoint({0.5, 0.7}, true, 1.0), {500, 690}, 1e-9);
}

TEST(BoardAnchorGeometry, TheScreenSnapTakesOnlyStrongHitsAndSkipsTheExcludedPlayer) {
    const auto board = geometryOf("football", {{"a", {0.2, 0.5}}, {"b", {0.6, 0.5}}});
    // Reporting no jersey box leaves the distance to the seat as the sole test of a strong hit.
    const auto noJersey = [](std::string_view) {
        return std::optional<ScreenBox>{};
    };
    // The pointer is 15 px from b's seat at (600, 500) and snaps. At 630 it is 30 px away, too far
    // for a strong hit, and this snap drops weaker ones instead of returning them. In the last
    // probe b is excluded and the other player is about 400 px off.
    const auto strong = board.screenAnchorHit({615, 500}, board.startStands(), std::nullopt, false, noJersey);
    ASSERT_TRUE(strong);
    EXPECT_EQ(strong->placementId, "b");
    corvane::testing::expectNear(strong->point, {0.6, 0.5});
    EXPECT_EQ(board.screenAnchorHit({630, 500}, board.startStands(), std::nullopt, false, noJersey),
              std::nullopt);
    EXPECT_EQ(board.screenAnchorHit({605, 500}, board.startStands(), "b", false, noJersey), std::nullopt);

    // Inside the jersey counts as strong however far from the seat.
    const auto boxed = [](std::string_view id) {
        // The box spans 560 to 640 across and 380 to 510 down, so it holds the pointer at (600,
        // 400) although b's seat is 100 px below.
        return id == "b" ? std::optional<ScreenBox>{ScreenBox{560, 380, 80, 130}} : std::nullopt;
    };
    const auto inside = board.screenAnchorHit({600, 400}, board.startStands(), std::nullopt, false, boxed);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->placementId, "b");
}

}  // namespace
}  // namespace corvane::tactics
