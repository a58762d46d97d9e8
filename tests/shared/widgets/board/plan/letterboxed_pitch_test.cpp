#include "shared/widgets/board/plan/letterboxed_pitch.h"

#include <gtest/gtest.h>

#include "core/json/json.h"
#include "core/json/json_read.h"
#include "core/sports/built_in_field_views.h"

namespace corvane::board {
namespace {

TEST(LetterboxedPitch, ASquareBoxLetterboxesOrFills) {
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
    const mapping::ViewRect empty = fittedPitchRect({0, 0});
    EXPECT_DOUBLE_EQ(empty.width * empty.height, 0.0);
    const mapping::ViewRect cover = fittedPitchRect({320, 320}, mapping::ImageFit::cover);
    EXPECT_GT(cover.width, 320);
}

TEST(LetterboxedPitch, PreviewsFallBackToTheSportsFullView) {
    for (const std::optional<std::string_view> config :
         {std::optional<std::string_view>{}, std::optional<std::string_view>{""},
          std::optional<std::string_view>{"{bad"}}) {
        EXPECT_EQ(fieldPreviewCamera(config, "rugby"), sports::BuiltInFieldViews::fullFor("rugby").camera);
    }
    const geometry::OrbitCameraState stored{10, 30, 50, 1, 2, 40};
    EXPECT_EQ(fieldPreviewCamera(json::compact(stored.toJson()), "rugby"), stored);
    EXPECT_EQ(sportPitchFill("basketball"), 0xFF202529u);
}

}  // namespace
}  // namespace corvane::board
