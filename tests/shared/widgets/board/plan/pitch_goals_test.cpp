/*
 * Checks the goals and other equipment drawn on a pitch: the mesh size of nets, the frames of each
 * sport and the pieces they are cut into. Goal faces and net lines end up as pieces in a list that
 * pitchEquipment keeps per sport; passing net motions gives a separate list, so the kept one must
 * stay unchanged. A last check decides from the camera on which side of a backboard the eye is.
 */
#include "shared/widgets/board/plan/pitch_goals.h"

#include <gtest/gtest.h>

#include "core/geometry/pitch_camera.h"
#include "core/sports/sport_camera.h"
#include "shared/widgets/board/plan/pitch_equipment.h"

namespace corvane::board {
namespace {

using geometry::Point2;

TEST(PitchNetCell, FollowsTheGoalsSpanOnScreen) {
    struct Case {
        const char* name;
        std::vector<Point2> pixels;
        double minimum;
        // No value means that no mesh is drawn at all.
        std::optional<double> cell;
    };
    // The cell is 7 px turned into metres. The widest pair, (60, 0) and (0, 100), is 116.6 px
    // apart, which is 15.9 px per metre and a cell of 0.44 m. At 1000 px the result would be 0.05
    // m, so the floor of 0.22 m applies. A lone pixel has no span but is not held to the minimum.
    const Case cases[] = {
        {"no pixel, no mesh", {}, 16, std::nullopt},
        {"one pixel, the finest mesh", {{5, 5}}, 16, 0.22},
        {"a span under the minimum", {{0, 0}, {15.9, 0}}, 16, std::nullopt},
        {"handball's smaller minimum", {{0, 0}, {10, 0}}, 8, 7.0 / (10.0 / 7.32)},
        // 7 px per cell over 7.32 m spanning 100 px: 0.5124 m.
        {"the largest distance of all pairs counts",
         {{0, 0}, {60, 0}, {0, 100}, {10, 10}},
         16,
         7.0 / (std::hypot(60.0, 100.0) / 7.32)},
        {"never finer than 22 cm", {{0, 0}, {1000, 0}}, 16, 0.22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cell = pitchNetCellMeters(c.pixels, c.minimum, 7.32);
        // Stops the test on a mismatch, since the expected value is dereferenced once a cell is
        // there.
        ASSERT_EQ(cell.has_value(), c.cell.has_value());
        if (cell) {
            EXPECT_DOUBLE_EQ(*cell, *c.cell);
        }
    }
}

TEST(PitchGoals, NetDepthSamplesAreTheNetFramesEndPoints) {
    const auto football = goalNetDepthSamples("football", 0);
    // Two end points for each of the 8 net-frame lines at one end.
    ASSERT_EQ(football.size(), 16u);
    double maxZ = 0.0;
    double minY = 0.0;
    for (const auto& p : football) {
        maxZ = std::max(maxZ, p.z);
        minY = std::min(minY, p.y);
    }
    EXPECT_NEAR(maxZ, 2.44, 1e-9);
    // End 0 lies at y = 0 and its net runs back to negative y, so the smallest y is the net's
    // depth of 2 m.
    EXPECT_NEAR(minY, -2.0, 1e-9);
    EXPECT_EQ(goalNetDepthSamples("handball", 1), goalNetDepthSamples("futsal", 1));
    EXPECT_FALSE(goalNetDepthSamples("futsal", 1).empty());
    // An unknown sport has no samples here, although goalKindOf gives it football's goal.
    for (const char* sport : {"rugby", "basketball", "hockey", ""}) {
        EXPECT_TRUE(goalNetDepthSamples(sport, 0).empty()) << sport;
    }
}

TEST(PitchGoals, UnknownSportsDrawFootballsGoals) {
    EXPECT_EQ(goalKindOf("hockey"), GoalKind::football);
    // These 18 quads become the 36 triangles per end that PiecesOfEachSport counts.
    EXPECT_EQ(goalFrameFaces(goalKindOf("hockey"), 0).size(), 18u);
    EXPECT_FALSE(netCellGoalOf(GoalKind::rugby));
    EXPECT_EQ(netCellGoalOf(GoalKind::handball)->minimumGoalPixels, 8.0);
}

TEST(PitchEquipment, IsBuiltOncePerSportAndMotionsCopyOnlyWhenAsked) {
    const PitchEquipmentList first = pitchEquipment("basketball");
    EXPECT_EQ(pitchEquipment("basketball").get(), first.get()) << "the cached list itself";

    // A motion that has ended (exactly 1400 ms after the crossing) leaves the net as it is.
    surfaces::BasketballNetMotion ended{{0, 1000.0, 1.0, 0.0}, 2400.0};
    const PitchEquipmentList still = pitchEquipment("basketball", {{0, ended}});
    EXPECT_NE(still.get(), first.get());
    ASSERT_EQ(still->size(), first->size());
    for (std::size_t i = 0; i < first->size(); ++i) {
        EXPECT_EQ((*still)[i].points, (*first)[i].points);
    }
    EXPECT_FALSE(netMotionRunning({{0, 1000.0, 1.0, 0.0}, 1000.0})) << "at the crossing itself";

    // 300 ms after the crossing, well inside the 1400 ms a motion lasts.
    surfaces::BasketballNetMotion running{{0, 1000.0, 2.0, 1.0}, 1300.0};
    const PitchEquipmentList moving = pitchEquipment("basketball", {{0, running}});
    int moved = 0;
    for (std::size_t i = 0; i < first->size(); ++i) {
        if ((*moving)[i].points != (*first)[i].points) {
            ++moved;
            EXPECT_EQ((*first)[i].netEnd, std::optional<int>(0)) << "only end 0's net strands move";
        }
    }
    // Without this the loop would also pass if nothing had moved.
    EXPECT_GT(moved, 0);
}

TEST(PitchEquipment, PiecesOfEachSport) {
    const PitchEquipmentList basketball = pitchEquipment("basketball");
    int backboards = 0;
    for (const PitchEquipmentPiece& piece : *basketball) {
        // A backboard is one piece that carries its own faces and markings, and there is one for
        // each end.
        if (piece.backboardEnd) {
            ++backboards;
            EXPECT_FALSE(piece.faces.empty());
            EXPECT_FALSE(piece.markings.empty());
            for (const PitchEquipmentPiece& band : piece.markings) {
                EXPECT_EQ(band.points.size(), 4u);
                EXPECT_EQ(band.color, 0xFF111111u);
            }
        }
        if (piece.behindBackboardEnd) {
            EXPECT_EQ(piece.points.size(), 3u) << "faces are cut into triangles";
        }
    }
    EXPECT_EQ(backboards, 2);
    // Football: both ends' frames as triangles (18 quads = 36 each) and 8 net-frame lines each.
    const PitchEquipmentList football = pitchEquipment("football");
    // Both ends together make 2 × (36 + 8) = 88 pieces.
    EXPECT_EQ(football->size(), 2u * (36u + 8u));
    EXPECT_EQ(pitchEquipment("hockey")->size(), football->size());
    // Rugby's paddings take the pad colour; its flag posts come last, after both ends.
    const PitchEquipmentList rugby = pitchEquipment("rugby");
    EXPECT_TRUE(rugby->back().isLine);
}

TEST(PitchEquipment, TheEyeIsOnTheCourtSideOfABackboardFacingIt) {
    const auto looking = [](double azimuth) {
        return sports::cameraForSport({azimuth, 30, 30, 7.5, 14, 40}, "basketball");
    };
    // Azimuth 270 puts the eye beyond end A (y < 0), behind end 0's board.
    EXPECT_FALSE(eyeOnCourtSide(looking(270), 0));
    EXPECT_TRUE(eyeOnCourtSide(looking(270), 1));
    // From azimuth 0 the eye is between the two boards along the court, so it is on the court side
    // of both.
    EXPECT_TRUE(eyeOnCourtSide(looking(0), 0));
    EXPECT_TRUE(eyeOnCourtSide(looking(0), 1));
}

}  // namespace
}  // namespace corvane::board
