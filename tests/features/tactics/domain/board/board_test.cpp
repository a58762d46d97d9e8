/*
 * Checks the small pure pieces of the board domain: blending poses, laying poses over placements,
 * captions, role codes, frame renumbering, clipboard offsets and group moves. The tests share no
 * state; rows that need a position come from placement(), and each test calls the function under
 * test directly and compares the returned value. Positions are fractions of the pitch, so 0 and 1
 * are the edges that paste offsets and group moves are held against.
 */
#include <gtest/gtest.h>

#include "core/time/timestamp.h"
#include "features/tactics/domain/board/board_pose.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/board/player_clipboard.h"

namespace corvane::tactics {
namespace {

// Both timestamps are the same fixed instant, so whole rows can be compared with ==. The
// coordinates are stored as given, which lets a test put a player off the pitch. The role code
// decides whether the clipboard keeps the row: the default counts as a player, "object:ball" does
// not.
db::TacticPlacement placement(std::string id, double x, double y, std::optional<std::string> role = "CM") {
    const Timestamp t = time::fromEpochMilliseconds(0);
    return {.id = std::move(id), .tacticId = "t", .playerId = std::nullopt, .side = "own", .roleCode = std::move(role),
            .canonicalX = x, .canonicalY = y, .rotationDegrees = 0.0, .displayOrder = 0, .createdAt = t,
            .updatedAt = t};
}

TEST(BoardPoseLerp, ClampsTAndTurnsTheShorterWay) {
    const BoardPose a{"p", {0.0, 0.0}, 350.0, 0.0};
    const BoardPose b{"q", {1.0, 0.5}, 10.0, 2.0};
    // A t outside 0 to 1 gives the same pose as the nearer end, so -0.5 acts as 0 and 1.7 as 1.
    EXPECT_EQ(BoardPose::lerp(a, b, -0.5), BoardPose::lerp(a, b, 0.0));
    EXPECT_EQ(BoardPose::lerp(a, b, 1.7), BoardPose::lerp(a, b, 1.0));
    const BoardPose half = BoardPose::lerp(a, b, 0.5);
    EXPECT_EQ(half.placementId, "p");
    // From 350 to 10 degrees the shorter way is +20, so halfway is 350 + 10 = 360. The result is
    // not wrapped back to 0, and code that compares angles has to allow for that.
    EXPECT_DOUBLE_EQ(half.rotationDeg, 360.0);
    EXPECT_DOUBLE_EQ(half.heightM, 1.0);
    EXPECT_EQ(half.point, (geometry::Point2{0.5, 0.25}));
    // A half turn is equally long both ways and goes in the negative direction: 0 to 180 is taken
    // as -180, which gives -90 halfway, and 180 to 0 passes through 90.
    EXPECT_DOUBLE_EQ(BoardPose::lerp({"p", {}, 0.0, 0.0}, {"p", {}, 180.0, 0.0}, 0.5).rotationDeg, -90.0);
    EXPECT_DOUBLE_EQ(BoardPose::lerp({"p", {}, 180.0, 0.0}, {"p", {}, 0.0, 0.0}, 0.5).rotationDeg, 90.0);
    EXPECT_EQ(a.copyWith({.heightM = 3.0}), (BoardPose{"p", {0.0, 0.0}, 350.0, 3.0}));
}

TEST(PosedPlacements, AppliesPosesByKeyAndFallsBackToTheId) {
    const std::vector<db::TacticPlacement> placements{placement("a", 0.1, 0.1), placement("b", 0.2, 0.2)};
    EXPECT_EQ(posedPlacements(placements, {}), placements);
    // The three keys cover three cases: "a" is a placement id, "src-b" is reached only through a
    // key function, and "ghost" belongs to no placement and must add no row.
    const std::unordered_map<std::string, BoardPose> poses{{"a", {"a", {0.9, 0.8}, 45.0, 5.0}},
                                                           {"src-b", {"src-b", {0.3, 0.4}, 10.0, 0.0}},
                                                           {"ghost", {"ghost", {0.0, 0.0}, 0.0, 0.0}}};
    const auto byId = posedPlacements(placements, poses);
    EXPECT_EQ(byId[0].canonicalX, 0.9);
    EXPECT_EQ(byId[0].rotationDegrees, 45.0);
    // Without a key function the id is the key. No pose is stored under "b", so that row comes
    // back unchanged.
    EXPECT_EQ(byId[1], placements[1]);
    // The key function answers for "b" alone. For "a" it returns nullopt, and the lookup then
    // falls back to the id, so both rows are posed in the same call.
    const auto byKey = posedPlacements(placements, poses, [](const db::TacticPlacement& p) -> std::optional<std::string> {
        return p.id == "b" ? std::optional<std::string>("src-b") : std::nullopt;
    });
    EXPECT_EQ(byKey[0].canonicalY, 0.8);
    EXPECT_EQ(byKey[1].canonicalY, 0.4);
}

TEST(PlacementLabel, CaptionsLinkedAndOpenSlots) {
    db::Player player{};
    player.displayName = "Ada";
    player.shirtNumber = 9;
    player.heightCm = 185;
    EXPECT_EQ(PlacementLabel::displayName(true, nullptr), "Opposition");
    EXPECT_EQ(PlacementLabel::displayName(false, nullptr), "Empty slot");
    EXPECT_EQ(PlacementLabel::displayName(true, &player), "Ada");
    // With the first argument true the shirt number is withheld even though the player has one,
    // while the name and the height are still shown.
    EXPECT_EQ(PlacementLabel::shirtNumber(true, &player), std::nullopt);
    EXPECT_EQ(PlacementLabel::shirtNumber(false, &player), 9);
    EXPECT_EQ(PlacementLabel::heightLabel(&player), "185 cm");
    EXPECT_TRUE(PlacementLabel::showHeight(true, &player));
    EXPECT_FALSE(PlacementLabel::showName(true, nullptr));
    // A stored height of 0 counts as unknown, just like a missing one, so no "0 cm" caption can
    // appear.
    for (const std::optional<std::int64_t> height : {std::optional<std::int64_t>(0), std::optional<std::int64_t>()}) {
        player.heightCm = height;
        EXPECT_EQ(PlacementLabel::heightLabel(&player), std::nullopt);
        EXPECT_FALSE(PlacementLabel::showHeight(true, &player));
    }
}

TEST(FieldObjects, KnowsOnlyTheBallByItsExactRoleCode) {
    const auto ball = FieldObjects::parse("object:ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->label, "Ball");
    EXPECT_EQ(ball->iconAsset, "assets/IMAGES/football-ball.svg");
    EXPECT_EQ(ball->scale, 0.62);
    // The match is case-sensitive and needs the whole code: another case, the bare prefix, the
    // name without its prefix, another prefix and no role at all are each rejected.
    for (const std::optional<std::string_view> role : {std::optional<std::string_view>("object:BALL"),
                                                      std::optional<std::string_view>("object:"),
                                                      std::optional<std::string_view>("ball"),
                                                      std::optional<std::string_view>("note:focus"),
                                                      std::optional<std::string_view>()}) {
        EXPECT_FALSE(FieldObjects::isObjectRole(role)) << role.value_or("none");
    }
}

TEST(FrameIndexes, ShiftUpReturnsTheFramesToRaiseHighestFirst) {
    const std::vector<int> frames{0, 1, 2, 3};
    const std::function<std::int64_t(const int&)> indexOf = [](const int& i) { return i; };
    // Frames at or above the given index are returned from the top down. Raising 3 to 4 before 2
    // to 3 means that no two frames hold the same index along the way. An index past the end, such
    // as 9, selects nothing.
    EXPECT_EQ(FrameIndexes::shiftUp(frames, indexOf, 2), (std::vector<int>{3, 2}));
    EXPECT_TRUE(FrameIndexes::shiftUp(frames, indexOf, 9).empty());
}

TEST(PlayerClipboard, CopiesPlayersOnlyAndFansPastesOutInsideThePitch) {
    EXPECT_TRUE(PlayerClipboard({placement("ball", 0.5, 0.5, "object:ball")}).empty());
    // An empty clipboard has no group to measure, so its offset is zero instead of the requested
    // step.
    EXPECT_EQ(PlayerClipboard({placement("ball", 0.5, 0.5, "object:ball")}).offset(0.05), (geometry::Point2{0, 0}));
    EXPECT_EQ(PlayerClipboard({placement("ball", 0.5, 0.5, "object:ball"), placement("a", 0.2, 0.5),
                               placement("b", 0.6, 0.5)})
                  .placements()
                  .size(),
              2u);

    struct Case {
        double x1;
        double x2;
        double expected;
    };
    // Each row is tried with a step of 0.05. The first fits to the right. In the second 0.97 +
    // 0.05 passes 1, so the step turns to the left. In the third neither side has room, since 0.99
    // + 0.05 and 0.02 - 0.05 both leave the pitch, and the group moves the 0.02 left before the
    // edge. In the fourth a player already stands outside at 1.1, and the full step back towards
    // the pitch is taken.
    for (const Case c : {Case{0.2, 0.6, 0.05}, Case{0.2, 0.97, -0.05}, Case{0.02, 0.99, -0.02}, Case{0.3, 1.1, -0.05}}) {
        const PlayerClipboard clipboard({placement("a", c.x1, 0.5), placement("b", c.x2, 0.5)});
        EXPECT_NEAR(clipboard.offset(0.05).x, c.expected, 1e-12) << c.x1 << ", " << c.x2;
        EXPECT_NEAR(clipboard.offset(0.05).y, 0.05, 1e-12);
    }
    // Repeated pastes fan out up to 0.30 at count 5 and start again from 0.05 at count 6, so the
    // offset does not grow without end.
    EXPECT_NEAR(PlayerClipboard::pasteStep(5), 0.30, 1e-12);
    EXPECT_NEAR(PlayerClipboard::pasteStep(6), 0.05, 1e-12);
}

TEST(PlayerGroupDelta, ClampsEachAxisToKeepTheGroupOnThePitch) {
    const std::vector<db::TacticPlacement> group{placement("a", 0.5, 0.1), placement("b", 0.5, 0.9)};
    const auto down = playerGroupDelta(group, {0.0, 0.2});
    // The player at 0.9 has 0.1 left before the edge, so the whole group gets 0.1 of the requested
    // 0.2. Upwards the player at 0.1 sets the limit in the same way.
    EXPECT_NEAR(down.y, 0.1, 1e-12);
    const auto up = playerGroupDelta(group, {0.0, -0.3});
    EXPECT_NEAR(up.y, -0.1, 1e-12);
    // An empty group has nothing to keep on the pitch, so the delta passes through unclamped.
    EXPECT_EQ(playerGroupDelta({}, {0.7, -2.0}), (geometry::Point2{0.7, -2.0}));
}

}  // namespace
}  // namespace corvane::tactics
