/*
 * Checks the timing and pixel steps of a video export: how many frames a still is held, at which
 * times motion is sampled, and how an image is fitted to the frame size. The timing values
 * correspond to 15 frames per second. Cropping is tested through a vector form for tightly packed
 * rows and a pointer form that also takes a stride and a pixel order.
 */
#include "features/matches/domain/match_video_export.h"

#include <gtest/gtest.h>

namespace corvane::matches {
namespace {

TEST(MatchVideoExport, HoldFramesRoundHalvesUpAndNeverDropToZero) {
    // 500 ms is 7.5 frames and rounds to 8; 33 ms is 0.495 and would round to 0, but one frame is
    // the minimum. Negative durations get that minimum too.
    const std::pair<std::int64_t, int> cases[] = {{500, 8}, {2000, 30}, {0, 1}, {33, 1}, {100, 2}, {-400, 1}};
    for (const auto& [ms, frames] : cases) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(MatchVideoExport::holdFrames(ms), frames);
    }
}

TEST(MatchVideoExport, MotionIsSampledFromStartToEndInclusive) {
    EXPECT_TRUE(MatchVideoExport::motionTimestampsMs(0).empty());
    EXPECT_TRUE(MatchVideoExport::motionTimestampsMs(-5).empty());
    // Even 1 ms yields both ends, so a motion's final state is sampled.
    EXPECT_EQ(MatchVideoExport::motionTimestampsMs(1), (std::vector<std::int64_t>{0, 1}));
    const std::vector<std::int64_t> second = MatchVideoExport::motionTimestampsMs(1000);
    // 15 intervals need 16 samples. Each time is rounded from the exact fraction, so 14 * 1000 /
    // 15 gives 933 and rounding errors do not add up.
    ASSERT_EQ(second.size(), 16U);
    EXPECT_EQ(std::vector<std::int64_t>(second.begin(), second.begin() + 4),
              (std::vector<std::int64_t>{0, 67, 133, 200}));
    EXPECT_EQ(second[14], 933);
    EXPECT_EQ(second.back(), 1000);
    const std::vector<std::int64_t> two = MatchVideoExport::motionTimestampsMs(2000);
    ASSERT_EQ(two.size(), 31U);
    EXPECT_EQ(two.back(), 2000);
}

TEST(MatchVideoExport, CropKeepsTheTopLeftAndPadsWithTransparentBlack) {
    std::vector<std::uint8_t> fiveByThree(5 * 3 * 4);
    for (std::size_t i = 0; i < fiveByThree.size(); ++i) {
        // Each byte holds its own offset, so a copy from the wrong place shows up.
        fiveByThree[i] = static_cast<std::uint8_t>(i);
    }
    const std::vector<std::uint8_t> cropped = MatchVideoExport::cropRgba(fiveByThree, 5, 3, 4, 2);
    ASSERT_EQ(cropped.size(), 4U * 2 * 4);
    EXPECT_EQ(std::vector<std::uint8_t>(cropped.begin(), cropped.begin() + 16),
              std::vector<std::uint8_t>(fiveByThree.begin(), fiveByThree.begin() + 16));
    // Source rows are 20 bytes long, so the second output row starts at byte 20, not 16.
    EXPECT_EQ(std::vector<std::uint8_t>(cropped.begin() + 16, cropped.end()),
              std::vector<std::uint8_t>(fiveByThree.begin() + 20, fiveByThree.begin() + 36));

    const std::vector<std::uint8_t> pixel{1, 2, 3, 4};
    EXPECT_EQ(MatchVideoExport::cropRgba(pixel, 1, 1, 2, 2),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MatchVideoExport::cropRgba(fiveByThree, 5, 3, 5, 3), fiveByThree);
    // A source shorter than its stated size gives what it has.
    EXPECT_EQ(MatchVideoExport::cropRgba(pixel, 2, 2, 2, 1),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));

    // Rows of a padded image (a stride wider than its pixels) cut to a narrower, taller target.
    const std::vector<std::uint8_t> strided{1, 1, 1, 1, 2, 2, 2, 2, 9, 9, 9, 9, 3, 3, 3, 3, 4, 4, 4, 4, 9, 9, 9, 9};
    // The fill of 7 shows that padding is written as zeros rather than left untouched.
    std::vector<std::uint8_t> target(1 * 3 * 4, 7);
    MatchVideoExport::cropRgba(strided.data(), strided.size(), 12, 2, 2, target.data(), 1, 3);
    EXPECT_EQ(target, (std::vector<std::uint8_t>{1, 1, 1, 1, 3, 3, 3, 3, 0, 0, 0, 0}));

    // BGRA rows (a 32-bit ARGB image) come out RGBA, cut and padded alike.
    const std::vector<std::uint8_t> bgra{30, 20, 10, 255, 31, 21, 11, 128, 9, 9, 9, 9, 32, 22, 12, 64};
    std::vector<std::uint8_t> swapped(2 * 2 * 4, 7);
    // The stated height is 1, so the bytes of a second row are ignored and that output row is
    // padding. Only red and blue trade places; alpha stays fourth.
    MatchVideoExport::cropRgba(bgra.data(), bgra.size(), 12, 2, 1, swapped.data(), 2, 2,
                               MatchVideoExport::PixelOrder::bgra);
    EXPECT_EQ(swapped, (std::vector<std::uint8_t>{10, 20, 30, 255, 11, 21, 31, 128, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace corvane::matches
