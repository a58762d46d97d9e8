/*
 * Pins the rugby geometry on a field 70 m wide with goal lines at y 0 and 100 and a further 22 m
 * behind each, so y runs from -22 to 122. It covers the goals as centre segments, solid boxes and
 * padding, then the flag posts, the dashed lines and the grass stripes. Most checks pick elements
 * by index, so the order in which the builders append them is part of what is tested.
 */
#include "core/surfaces/rugby_pitch_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::surfaces {
namespace {


TEST(RugbyGoal, FrameMembersAndPadsOfEachEnd) {
    // Both posts run upwards from the ground and the crossbar comes last, so the segments do not
    // form one stroke.
    EXPECT_EQ(RugbyPitchPaths::goalFrame(1), (std::vector<PitchSegment>{{{32.2, 100, 0}, {32.2, 100, 9}},
                                                              {{37.8, 100, 0}, {37.8, 100, 9}},
                                                              {{32.2, 100, 3}, {37.8, 100, 3}}}));
    const std::vector<PitchBoxBounds> members = RugbyPitchPaths::detail::goalMembers(0);
    // Each box is 0.16 m thick and lies outside the opening: the left post grows from x 32.2 to
    // 32.04, the right from 37.8 to 37.96. The crossbar hangs below its 3 m top edge, down to
    // 2.84. The posts begin at z 1.2, where the padding ends.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].x0, 32.04);
    EXPECT_EQ(members[0].x1, 32.2);
    EXPECT_EQ(members[0].y0, -0.08);
    EXPECT_EQ(members[0].y1, 0.08);
    EXPECT_EQ(members[0].z0, 1.2);
    EXPECT_EQ(members[1].x1, 37.96);
    EXPECT_EQ(members[2].z0, 2.84);
    EXPECT_EQ(members[2].z1, 3.0);

    const std::vector<PitchPolyline> frame = RugbyPitchPaths::goalFrameFaces(0);
    ASSERT_EQ(frame.size(), 18u);
    EXPECT_EQ(frame[0], (PitchPolyline{
                            {32.04, -0.08, 1.2}, {32.2, -0.08, 1.2}, {32.2, 0.08, 1.2}, {32.04, 0.08, 1.2}}));

    const std::vector<PitchPolyline> pads = RugbyPitchPaths::goalPaddingFaces(0);
    ASSERT_EQ(pads.size(), 12u);
    // The left pad wraps the left post: x 31.94 to 32.30 around 32.04 to 32.2, up to the post's foot.
    double low = 100;
    // Both seeds lie beyond the pad's range on the opposite side, so the first point visited
    // replaces them.
    double high = -100;
    for (std::size_t i = 0; i < 6; ++i) {
        for (const PitchPoint& p : pads[i]) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
            EXPECT_LE(p.z, 1.2);
            // The padding adds 0.1 m around the post in y as well: 0.08 + 0.1 = 0.18.
            EXPECT_GE(p.y, -0.18);
            EXPECT_LE(p.y, 0.18);
        }
    }
    EXPECT_EQ(low, 31.94);
    EXPECT_EQ(high, 32.30);
    // Index 1 is the right pad, starting 0.1 m inside the post at 37.8. At end 1 the same 0.18 m
    // is added to y 100.
    EXPECT_EQ(RugbyPitchPaths::detail::paddingMembers(1)[1].x0, 37.70);
    EXPECT_EQ(RugbyPitchPaths::detail::paddingMembers(1)[1].y1, 100.18);
}

TEST(RugbyPitch, FlagPostsOnAndOutsideTheTouchlines) {
    const std::vector<PitchSegment> posts = RugbyPitchPaths::flagPosts();
    // Indices 0 to 3 go up the touch line x 0 from y -22 to 122 and 4 starts again on x 70. From 8
    // the posts stand 2 m outside the field.
    ASSERT_EQ(posts.size(), 14u);
    EXPECT_EQ(posts[0], (PitchSegment{{0, -22, 0}, {0, -22, 1.2}}));
    EXPECT_EQ(posts[3], (PitchSegment{{0, 122, 0}, {0, 122, 1.2}}));
    EXPECT_EQ(posts[4], (PitchSegment{{70, -22, 0}, {70, -22, 1.2}}));
    EXPECT_EQ(posts[8], (PitchSegment{{-2, 22, 0}, {-2, 22, 1.2}}));
    EXPECT_EQ(posts[13], (PitchSegment{{72, 78, 0}, {72, 78, 1.2}}));
}

TEST(RugbyPitch, DashedLinesLeaveFiveMetreGaps) {
    const std::vector<PitchPolyline> tenMetre = RugbyPitchPaths::detail::dashedAcross(40);
    // Seven dashes and six gaps of 5 m take 65 of the 70 m, so the pattern starts 2.5 m in and
    // ends 2.5 m short of the far side.
    ASSERT_EQ(tenMetre.size(), 7u);
    EXPECT_EQ(tenMetre[0], (PitchPolyline{{2.5, 40, 0}, {7.5, 40, 0}}));
    EXPECT_EQ(tenMetre[1], (PitchPolyline{{12.5, 40, 0}, {17.5, 40, 0}}));
    EXPECT_EQ(tenMetre[6], (PitchPolyline{{62.5, 40, 0}, {67.5, 40, 0}}));

    const std::vector<PitchPolyline> along = RugbyPitchPaths::detail::dashedAlong(5);
    // The 10 m step of dashedAcross does not apply here: starting at y 5 it would put the seventh
    // dash at 65, not at 90.
    ASSERT_EQ(along.size(), 7u);
    EXPECT_EQ(along[0], (PitchPolyline{{5, 5, 0}, {5, 10, 0}}));
    EXPECT_EQ(along[6], (PitchPolyline{{5, 90, 0}, {5, 95, 0}}));

    const std::vector<PitchPolyline> touch = RugbyPitchPaths::fiveMetreFromTouch();
    ASSERT_EQ(touch.size(), 14u);
    // The first seven dashes belong to the line near x 0; index 7 opens its mirror image at 70 - 5
    // = 65.
    EXPECT_EQ(touch[7][0].x, 65.0);
    const std::vector<PitchPolyline> fifteen = RugbyPitchPaths::fifteenMetreFromTouch();
    ASSERT_EQ(fifteen.size(), 14u);
    EXPECT_EQ(fifteen[0][0].x, 15.0);
    EXPECT_EQ(fifteen[13][1], (PitchPoint{55, 95, 0}));

    const std::vector<PitchPolyline> fromTry = RugbyPitchPaths::fiveMetreFromTry(1);
    // One dash fewer than dashedAcross and a spacing of its own: index 2 starts at 27.5, where an
    // even 10 m step would give 22.5.
    ASSERT_EQ(fromTry.size(), 6u);
    EXPECT_EQ(fromTry[0], (PitchPolyline{{2.5, 95, 0}, {7.5, 95, 0}}));
    EXPECT_EQ(fromTry[2], (PitchPolyline{{27.5, 95, 0}, {32.5, 95, 0}}));
    EXPECT_EQ(RugbyPitchPaths::fiveMetreFromTry(0)[5], (PitchPolyline{{62.5, 5, 0}, {67.5, 5, 0}}));
}

TEST(RugbyPitch, DeadBallLinesAndStripes) {
    EXPECT_EQ(RugbyPitchPaths::detail::deadY(0), -22.0);
    EXPECT_EQ(RugbyPitchPaths::detail::deadY(1), 122.0);
    // Any end other than 0 counts as the far end, so 5 gives the same line as 1.
    EXPECT_EQ(RugbyPitchPaths::detail::deadY(5), 122.0);
    const std::vector<PitchPolyline> stripes = RugbyPitchPaths::grassStripes();
    // 144 m from dead-ball line to dead-ball line in twelve bands of 12 m: the first covers -22 to
    // -10 and the last ends at 122.
    ASSERT_EQ(stripes.size(), 12u);
    EXPECT_EQ(stripes[0], (PitchPolyline{{0, -22, 0}, {70, -22, 0}, {70, -10, 0}, {0, -10, 0}}));
    EXPECT_EQ(stripes[11][2], (PitchPoint{70, 122, 0}));
}

}  // namespace
}  // namespace corvane::surfaces
