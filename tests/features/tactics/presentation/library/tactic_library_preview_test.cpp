/*
 * Checks how a card's small board picture is worked out and painted. The sport and the camera are
 * chosen first, then plan() turns the placements into a pitch rectangle and a list of markers for
 * a box of a given size, and render() paints the same board into an image. Most checks read the
 * plan, as its positions can be compared exactly; the image checks cover only sizes, one jersey's
 * colour and the match between two pixel densities.
 */
#include "features/tactics/presentation/library/tactic_library_preview.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/json/json.h"
#include "core/mapping/field_projection.h"
#include "core/sports/built_in_field_views.h"
#include "shared/models/marker_appearance.h"
#include "tests/support/picture_match.h"

namespace corvane::tactics {
namespace {

// Four different colours, so a marker dressed in another side's or role's kit fails its
// comparison. The own kit has blue 0xAA and no green, which the pixel check on the rendered image
// relies on.
const teams::KitLook kOwn = teams::KitLook::plainOf(0xFF0000AA);
const teams::KitLook kOwnKeeper = teams::KitLook::plainOf(0xFF00AA00);
const teams::KitLook kOpponent = teams::KitLook::plainOf(0xFFAA0000);
const teams::KitLook kOpponentKeeper = teams::KitLook::plainOf(0xFFAAAA00);

// Without a role and a side this makes an ordinary player of the own team. The coordinates are
// shares of the pitch, so 0.5, 0.5 is its middle and values far outside 0 to 1 lie off it.
db::TacticPlacement previewPlacement(const std::string& id, double x, double y,
                                     std::optional<std::string> role = std::nullopt,
                                     std::string side = "own") {
    db::TacticPlacement row{};
    row.id = id;
    row.tacticId = "t1";
    row.side = std::move(side);
    row.roleCode = std::move(role);
    row.canonicalX = x;
    row.canonicalY = y;
    return row;
}

/// A card's item and the board its picture draws.
struct Previewed {
    TacticLibraryItem item;
    TacticLibraryBoard board;
};

Previewed previewItem(std::vector<db::TacticPlacement> placements) {
    Previewed previewed;
    previewed.item.tactic.id = "t1";
    previewed.item.tactic.name = "Press";
    previewed.item.sportId = "football";
    previewed.board.placements = std::move(placements);
    return previewed;
}

// Gives null when no marker has the id, which is how a test sees that a placement was left out.
// The pointer leads into the plan's own list, so it holds only while that plan lives and its
// markers don't change.
const TacticPreviewMarker* markerOf(const TacticPreviewPlan& plan, const std::string& id) {
    const auto found = std::find_if(plan.markers.begin(), plan.markers.end(),
                                    [&](const TacticPreviewMarker& m) { return m.placementId == id; });
    return found == plan.markers.end() ? nullptr : &*found;
}

TEST(TacticLibraryPreviewTest, WithoutAReadableCameraTheSportsFullViewIsUsed) {
    const auto full = sports::BuiltInFieldViews::fullFor("football").camera;
    // No stored camera and text that isn't valid JSON must end the same way, so a damaged value
    // still gives a picture.
    for (const std::optional<std::string>& stored :
         {std::optional<std::string>{}, std::optional<std::string>("{oops")}) {
        SCOPED_TRACE(stored.value_or("(none)"));
        Previewed item = previewItem({});
        item.board.cameraConfig = stored;
        EXPECT_EQ(TacticLibraryPreview::cameraOf(item.item, item.board, "football"), full);
    }
}

TEST(TacticLibraryPreviewTest, TheTacticsCameraWinsOverItsFieldViewsAndTheViewGivesTheSport) {
    geometry::OrbitCameraState own = sports::BuiltInFieldViews::fullFor("football").camera;
    own.azimuthDeg += 10.0;
    // The three cameras must differ for the order of choice to show: the tactic's is turned 10
    // degrees one way from the full view, and the field view's, 20 degrees back from that, 10
    // degrees the other way.
    geometry::OrbitCameraState viewCamera = own;
    viewCamera.azimuthDeg -= 20.0;
    auto view = std::make_shared<db::FieldView>();
    view->sportId = "basketball";
    view->cameraConfig = viewCamera.toJson().dump();
    Previewed item = previewItem({});
    item.item.previewView = view;
    EXPECT_EQ(TacticLibraryPreview::sportOf(item.item), "basketball");
    EXPECT_EQ(TacticLibraryPreview::cameraOf(item.item, item.board, "basketball"), viewCamera);
    // The field view is still attached, so this shows that the board's own camera comes first.
    item.board.cameraConfig = own.toJson().dump();
    EXPECT_EQ(TacticLibraryPreview::cameraOf(item.item, item.board, "basketball"), own);
    item.item.previewView.reset();
    // With neither a field view nor a sport on the item, football is what remains.
    item.item.sportId.clear();
    EXPECT_EQ(TacticLibraryPreview::sportOf(item.item), "football");
}

TEST(TacticLibraryPreviewTest, OnlyVisiblePlayersGetMarkersInTheirSidesKits) {
    // Each placement stands for one rule: a goalkeeper role is known in either case, "GK" or "gk",
    // an "object:" role is no player, and a point far off the pitch gets no marker.
    const Previewed item = previewItem({
        previewPlacement("own", 0.5, 0.5),
        previewPlacement("ownKeeper", 0.5, 0.9, "GK"),
        previewPlacement("opp", 0.4, 0.3, std::nullopt, "opposition"),
        previewPlacement("oppKeeper", 0.5, 0.1, "gk", "opposition"),
        previewPlacement("ball", 0.5, 0.5, "object:ball"),
        previewPlacement("far outside", 5.0, -4.0),
    });
    struct Case {
        const char* label;
        std::optional<teams::KitLook> opponentKeeper;
        teams::KitLook oppKeeperWears;
    };
    // The opposing goalkeeper's kit is optional; without one the goalkeeper wears the opponent's
    // ordinary kit and is still marked as opposition.
    for (const Case& c : {Case{"no opposition keeper kit", std::nullopt, kOpponent},
                          Case{"opposition keeper kit", kOpponentKeeper, kOpponentKeeper}}) {
        SCOPED_TRACE(c.label);
        const TacticPreviewPlan plan =
            TacticLibraryPreview::plan(item.item, item.board, {kOwn, kOwnKeeper, kOpponent, c.opponentKeeper}, {320, 180});
        // Six placements less the ball and the one far outside leave four. Stopping here on
        // another count avoids most reads through a null marker below.
        ASSERT_EQ(plan.markers.size(), 4u);
        EXPECT_EQ(markerOf(plan, "ball"), nullptr);
        EXPECT_EQ(markerOf(plan, "far outside"), nullptr);
        EXPECT_EQ(markerOf(plan, "own")->kit, kOwn);
        EXPECT_EQ(markerOf(plan, "ownKeeper")->kit, kOwnKeeper);
        EXPECT_TRUE(markerOf(plan, "ownKeeper")->specialist);
        EXPECT_EQ(markerOf(plan, "opp")->kit, kOpponent);
        EXPECT_TRUE(markerOf(plan, "oppKeeper")->opposition);
        EXPECT_EQ(markerOf(plan, "oppKeeper")->kit, c.oppKeeperWears);
        EXPECT_EQ(TacticLibraryPreview::markerKey(*markerOf(plan, "opp")), "tactic-preview-marker-opp");
    }
}

TEST(TacticLibraryPreviewTest, MarkersArePaintedFarToNearWithTheirBottomCentreOnThePoint) {
    const Previewed item = previewItem({
        previewPlacement("a", 0.8, 0.5),
        previewPlacement("b", 0.2, 0.5),
        previewPlacement("c", 0.5, 0.5),
        previewPlacement("d", 0.35, 0.3),
    });
    const TacticPreviewPlan plan = TacticLibraryPreview::plan(item.item, item.board, {}, {320, 180});
    ASSERT_EQ(plan.markers.size(), 4u);
    // The expected order is worked out from the plan's own camera instead of being written down,
    // so it holds whatever the full view's angle is.
    const mapping::CameraProjection depths(*plan.pitchCamera, TacticLibraryPreview::kVisibilityMargin);
    std::vector<std::pair<double, std::string>> expected;
    for (const db::TacticPlacement& row : item.board.placements) {
        expected.emplace_back(*depths.distanceToViewer({row.canonicalX, row.canonicalY}), row.id);
    }
    // Largest distance first, so that nearer jerseys are painted over farther ones. At equal
    // distances the pair falls back to comparing ids, the greater first.
    std::sort(expected.begin(), expected.end(), std::greater<>());
    // If all four distances were equal, the order below would say nothing about depth.
    ASSERT_GT(expected.front().first, expected.back().first);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(plan.markers[i].placementId, expected[i].second) << i;
    }
    const mapping::CameraProjection projection(*plan.pitchCamera, TacticLibraryPreview::kVisibilityMargin);
    for (const TacticPreviewMarker& marker : plan.markers) {
        SCOPED_TRACE(marker.placementId);
        const db::TacticPlacement& row =
            *std::find_if(item.board.placements.begin(), item.board.placements.end(),
                          [&](const auto& p) { return p.id == marker.placementId; });
        const auto view = projection.toView({row.canonicalX, row.canonicalY});
        ASSERT_TRUE(view.has_value());
        // The foot of a marker is the middle of its bottom edge. A marker of size 20 with left 150
        // and top 70 stands on the point 160, 90.
        EXPECT_NEAR(marker.left + marker.size / 2.0, plan.pitchRect.left + view->x * plan.pitchRect.width,
                    1e-9);
        EXPECT_NEAR(marker.top + marker.size, plan.pitchRect.top + view->y * plan.pitchRect.height, 1e-9);
    }
}

TEST(TacticLibraryPreviewTest, OtherShapesCropThePitchAndKeepPositionsOnIt) {
    const Previewed item = previewItem({previewPlacement("p", 0.55, 0.45)});
    const TacticPreviewPlan wide = TacticLibraryPreview::plan(item.item, item.board, {}, {320, 180});
    // The pitch keeps 16:9 and covers the box. In 188x80 the width decides and gives 188x105.75;
    // in 88x72 a width of 88 would be only 49.5 high, so the height decides and gives 128x72.
    for (const mapping::ViewSize box :
         {mapping::ViewSize{188, 80}, mapping::ViewSize{88, 72}, mapping::ViewSize{168, 148}}) {
        SCOPED_TRACE(std::to_string(box.width) + "x" + std::to_string(box.height));
        const TacticPreviewPlan plan = TacticLibraryPreview::plan(item.item, item.board, {}, box);
        const mapping::ViewRect& r = plan.pitchRect;
        EXPECT_NEAR(r.width / r.height, 16.0 / 9.0, 1e-9);
        // These four checks say that the rectangle reaches every edge of the box or beyond it, so
        // no strip stays empty. The one after them says that it is no larger than that needs, as
        // one side fits exactly.
        EXPECT_LE(r.left, 1e-9);
        EXPECT_LE(r.top, 1e-9);
        EXPECT_GE(r.left + r.width, box.width - 1e-9);
        EXPECT_GE(r.top + r.height, box.height - 1e-9);
        EXPECT_TRUE(std::abs(r.width - box.width) < 1e-9 || std::abs(r.height - box.height) < 1e-9);
        ASSERT_EQ(plan.markers.size(), 1u);
        // The same place on the pitch, as a fraction of the pitch rectangle.
        const TacticPreviewMarker& m = plan.markers[0];
        // The wide box is 16:9 itself, so its rectangle starts at 0, 0 and no offset is taken off
        // on that side of the comparison.
        const TacticPreviewMarker& w = wide.markers.at(0);
        EXPECT_NEAR((m.left + m.size / 2 - r.left) / r.width, (w.left + w.size / 2) / wide.pitchRect.width,
                    1e-9);
        EXPECT_NEAR((m.top + m.size - r.top) / r.height, (w.top + w.size) / wide.pitchRect.height, 1e-9);
    }
}

TEST(TacticLibraryPreviewTest, JerseysFollowTheTacticsJerseyScale) {
    Previewed item = previewItem({previewPlacement("p", 0.5, 0.5)});
    // Taken before an appearance is stored, this is the size at scale 1, and the stored scale of
    // 1.5 must multiply it.
    const double plain = TacticLibraryPreview::plan(item.item, item.board, {}, {320, 180}).markers.at(0).size;
    models::MarkerAppearance larger;
    larger.jerseyScale = 1.5;
    item.board.markerAppearance = larger.encode();
    EXPECT_NEAR(TacticLibraryPreview::plan(item.item, item.board, {}, {320, 180}).markers.at(0).size, plain * 1.5, 1e-9);
}

TEST(TacticLibraryPreviewTest, AnEmptyBoxPlansNothingAndRendersTheBox) {
    const Previewed item = previewItem({previewPlacement("p", 0.5, 0.5)});
    const TacticPreviewPlan plan = TacticLibraryPreview::plan(item.item, item.board, {}, {0, 0});
    // The camera is optional for this case: a box without area gets none, so it may be
    // dereferenced only after a plan for a real box.
    EXPECT_FALSE(plan.pitchCamera.has_value());
    EXPECT_TRUE(plan.markers.empty());
    const QImage image = TacticLibraryPreview::render(item.item, item.board, {}, QSize(160, 90));
    EXPECT_EQ(image.size(), QSize(160, 90));
    // A jersey covers the point where the player stands (just above its foot).
    const TacticPreviewPlan drawn = TacticLibraryPreview::plan(item.item, item.board, {kOwn}, {160, 90});
    const TacticPreviewMarker& m = drawn.markers.at(0);
    const QImage withKit = TacticLibraryPreview::render(item.item, item.board, {kOwn}, QSize(160, 90));
    // Half the size above the foot lies within the jersey. The own kit's blue must outweigh green
    // there, which it wouldn't if the pitch showed through.
    const QColor centre = withKit.pixelColor(int(m.left + m.size / 2), int(m.top + m.size * 0.5));
    EXPECT_GT(centre.blue(), centre.green());
}

// A card on a screen of two device pixels a point draws the board it draws on one, in every sport: the
// pitch's markings at their places and widths, the jerseys on their points.
TEST(TacticLibraryPreviewTest, ACardAtTwiceThePixelsShowsTheSameBoard) {
    for (const char* sport : {"football", "futsal", "handball", "basketball", "rugby"}) {
        Previewed item = previewItem({previewPlacement("a", 0.3, 0.4), previewPlacement("b", 0.6, 0.55),
                                              previewPlacement("c", 0.5, 0.7, std::nullopt, "opposition")});
        item.item.sportId = sport;
        const QImage single = TacticLibraryPreview::render(item.item, item.board, {}, QSize(480, 270));
        // The size stays in points and the last argument gives the pixels per point, so 480x270 at
        // 2.0 becomes an image of 960x540.
        const QImage twice = TacticLibraryPreview::render(item.item, item.board, {}, QSize(480, 270), 2.0);
        EXPECT_EQ(twice.size(), QSize(960, 540)) << sport;
        ::corvane::testing::expectSamePicture(std::string("library-card-") + sport, single, twice);
    }
}

}  // namespace
}  // namespace corvane::tactics
