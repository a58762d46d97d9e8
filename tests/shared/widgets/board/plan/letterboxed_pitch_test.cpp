/*
 * Checks how a board's pitch is fitted into a box and how the camera is chosen for it. Fitted or
 * filled rects feed letterboxedPitchCamera, whose aspect follows the rect, and
 * cameraKeepingStandsInside then moves that view out until each stand and its reach fit. The
 * helper showsWhole repeats the fit check on its own by projecting the stands, so the search is
 * not judged by its own result.
 */
#include "shared/widgets/board/plan/letterboxed_pitch.h"

#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"

namespace corvane::board {
namespace {

TEST(LetterboxedPitch, ASquareBoxLetterboxesOrFills) {
    // At 16:9 a width of 320 gives a height of 320 × 9 / 16 = 180, and the 140 px left over are
    // split into 70 above and 70 below.
    const mapping::ViewRect contained = fittedPitchRect({320, 320});
    EXPECT_DOUBLE_EQ(contained.left, 0);
    EXPECT_DOUBLE_EQ(contained.top, 70);
    EXPECT_DOUBLE_EQ(contained.width, 320);
    EXPECT_DOUBLE_EQ(contained.height, 180);
    const mapping::ViewRect filled = boardPitchRect({320, 320}, true);
    EXPECT_DOUBLE_EQ(filled.height, 320);
    EXPECT_DOUBLE_EQ(letterboxedPitchCamera({}, filled, "football").aspect(), 1.0);
    EXPECT_DOUBLE_EQ(letterboxedPitchCamera({}, {0, 0, 300, 0}, "football").aspect(), 16.0 / 9.0)
        << "a box without height keeps the reference aspect";
    // A box without any size must give an area of 0 and not a NaN from dividing by its height.
    const mapping::ViewRect empty = fittedPitchRect({0, 0});
    EXPECT_DOUBLE_EQ(empty.width * empty.height, 0.0);
    // Cover fills the height and lets the width run past the box, which contain never does.
    const mapping::ViewRect cover = fittedPitchRect({320, 320}, mapping::ImageFit::cover);
    EXPECT_GT(cover.width, 320);
}

TEST(LetterboxedPitch, PreviewsFallBackToTheSportsFullView) {
    // A missing, an empty and a malformed config all take the same fallback, so a bad stored value
    // still gives a usable preview.
    for (const std::optional<std::string_view> config :
         {std::optional<std::string_view>{}, std::optional<std::string_view>{""},
          std::optional<std::string_view>{"{bad"}}) {
        EXPECT_EQ(fieldPreviewCamera(config, "rugby"), sports::BuiltInFieldViews::fullFor("rugby").camera);
    }
    // Writing a camera to JSON and reading it back must give an equal state, or a stored view
    // would drift.
    const geometry::OrbitCameraState stored{10, 30, 50, 1, 2, 40};
    EXPECT_EQ(fieldPreviewCamera(json::compact(stored.toJson()), "rugby"), stored);
    EXPECT_EQ(sportPitchFill("basketball"), 0xFF202529u);
}

/// Whether every stand shows in the rect under the camera with the reach around it.
bool showsWhole(const geometry::OrbitCameraState& camera, const mapping::ViewRect& rect,
                const std::vector<geometry::Point2>& stands, StandReach reach) {
    // The camera takes its aspect from the rect, so it must be built from the same rect that the
    // pixels below are measured in.
    const geometry::PitchCamera pitchCamera = letterboxedPitchCamera(camera, rect, "football");
    for (const geometry::Point2 stand : stands) {
        const std::optional<geometry::Point2> view = pitchCamera.projectCanonical(stand);
        // A stand that has no projection counts as not shown.
        if (!view) {
            return false;
        }
        const double x = rect.left + view->x * rect.width;
        const double y = rect.top + view->y * rect.height;
        // The comparisons are strict, so a reach that just touches an edge of the rect still fits.
        if (x - reach.left < rect.left || x + reach.right > rect.left + rect.width || y - reach.above < rect.top ||
            y + reach.below > rect.top + rect.height) {
            return false;
        }
    }
    return true;
}

TEST(CameraKeepingStandsInside, MovesOutOnlyAsFarAsTheBoardsShapeNeeds) {
    // A back four and a front two spread over the pitch's width, seen through the full-field view
    // that was set up for a 16:9 board; a jersey and its caption around each stand.
    const geometry::OrbitCameraState full = sports::BuiltInFieldViews::fullFor("football").camera;
    const std::vector<geometry::Point2> stands = {{0.06, 0.3}, {0.35, 0.25}, {0.65, 0.25}, {0.94, 0.3},
                                                  {0.3, 0.5},  {0.6, 0.5}};
    const StandReach reach{30, 30, 48, 28};
    struct Case {
        const char* name;
        mapping::ViewSize size;
        bool movesOut;
    };
    const Case cases[] = {
        {"desktop", {1440, 900}, false},
        {"tablet", {1024, 768}, false},
        {"phone", {390, 844}, true},
        // Wider than 16:9 but lower: the wide stands' captions reach past its bottom edge.
        {"phone landscape", {844, 390}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mapping::ViewRect rect = boardPitchRect(c.size, true);
        const geometry::OrbitCameraState kept = cameraKeepingStandsInside(full, rect, "football", stands, reach);
        EXPECT_TRUE(showsWhole(kept, rect, stands, reach));
        // The margin of 1e-9 keeps rounding from counting as a move, so the cases marked false
        // must keep the original distance.
        EXPECT_EQ(kept.distanceM > full.distanceM + 1e-9, c.movesOut) << kept.distanceM;
        // Nothing but the distance changes, and no nearer distance would do.
        EXPECT_EQ(kept.copyWith({.distanceM = full.distanceM}), full);
        // Going 1 % nearer must already cut something off, which bounds how far the result may
        // overshoot the smallest distance that fits.
        if (c.movesOut) {
            EXPECT_FALSE(showsWhole(kept.copyWith({.distanceM = kept.distanceM * 0.99}), rect, stands, reach));
        }
    }
}

TEST(CameraKeepingStandsInside, StandsItCannotShowLeaveTheCameraAtItsLargestDistance) {
    const geometry::OrbitCameraState full = sports::BuiltInFieldViews::fullFor("football").camera;
    const mapping::ViewRect rect = boardPitchRect({390, 844}, true);
    // The limit depends on the aspect, so it is asked for with the same 390 by 844 shape as the
    // rect. The reach below needs 200 + 200 = 400 px across, more than the 390 there are.
    const double largest = sports::SportCameraLimits::of("football", 390.0 / 844).maxDistanceM;
    // A reach wider than the board never fits; no stand at all always does.
    EXPECT_DOUBLE_EQ(cameraKeepingStandsInside(full, rect, "football", std::vector<geometry::Point2>{{0.5, 0.5}},
                                               {200, 200, 10, 10})
                         .distanceM,
                     largest);
    EXPECT_EQ(cameraKeepingStandsInside(full, rect, "football", {}, {}), full);
}

}  // namespace
}  // namespace corvane::board
