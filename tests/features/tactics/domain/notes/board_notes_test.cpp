/*
 * Covers board notes from stored text to zone geometry. Rows become BoardNoteStyle values, with
 * kinds resolved and widths clamped by kind; a style and a position then give outlines, hit tests
 * and drag handles. Blocked zones are triangles, taken from stored vertices, from the extents or
 * from a source and a target, while space zones are rotatable ellipses. Unknown or malformed text
 * is expected to yield a default instead of an error.
 */
#include <gtest/gtest.h>

#include "core/painting/board_note_style.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/notes/board_note_zone.h"

namespace corvane::tactics {
namespace {

// Extents, height and zone vertices are null, so a style read from this row has to resolve its
// sizes from the defaults of its kind.
db::TacticNote row(std::string kind, double width = 0.2) {
    const Timestamp t = time::fromEpochMilliseconds(0);
    return {.id = "n", .tacticId = "t", .body = "", .font = "sans", .fontSize = "md", .inkColor = 0xFF1A1A1A,
            .paperColor = 0xFFFFF3B0, .canonicalX = 0.5, .canonicalY = 0.5, .width = width, .orientation = "upright",
            .kind = std::move(kind), .sourcePlacementId = std::nullopt, .targetPlacementId = std::nullopt,
            .frameId = std::nullopt, .zoneVertices = std::nullopt, .extentX = std::nullopt, .extentY = std::nullopt,
            .height = std::nullopt, .rotationDegrees = 0.0, .showOnFirstFrame = false, .displayOrder = 0,
            .createdAt = t, .updatedAt = t};
}

void expectNear(Point2 actual, Point2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(BoardNoteKinds, ReadStoredNamesAndRoles) {
    EXPECT_EQ(noteKindFromStored("logo"), BoardNoteKind::crest);
    EXPECT_EQ(noteKindFromStored("blocked"), BoardNoteKind::blocked);
    // Matching is case-sensitive: "Space" is unknown and, like empty or absent text, falls back to
    // sticky.
    for (const auto text : {std::optional<std::string_view>("Space"), std::optional<std::string_view>(""),
                            std::optional<std::string_view>()}) {
        EXPECT_EQ(noteKindFromStored(text), BoardNoteKind::sticky);
    }
    EXPECT_TRUE(BoardNotes::isNoteRole("note:focus"));
    EXPECT_EQ(BoardNotes::kindOf("note:focus"), BoardNoteKind::focus);
    EXPECT_FALSE(BoardNotes::isNoteRole("object:ball"));
    EXPECT_EQ(BoardNotes::kindOf("object:ball"), BoardNoteKind::sticky);
    EXPECT_TRUE(ClubLogoNote::isOpposition("opposition"));
    EXPECT_FALSE(ClubLogoNote::isOpposition("Opposition"));
}

TEST(BoardNoteStyle, ClampsWidthsByKindWhenRead) {
    // The bounds depend on the kind: a crest is held to 0.05–0.32, whereas a sticky note stops at
    // 0.08 from below and a headline at 0.92 from above.
    EXPECT_EQ(BoardNoteStyle::fromStored(row("headline", 1.5)).width, 0.92);
    EXPECT_EQ(BoardNoteStyle::fromStored(row("sticky", 0.01)).width, 0.08);
    EXPECT_EQ(BoardNoteStyle::fromStored(row("crest", 0.4)).width, 0.32);
    EXPECT_EQ(BoardNoteStyle::fromStored(row("crest", 0.01)).width, 0.05);
}

TEST(BoardNoteSize, ReadsNamesAndNumbersAndStoresTheShortestText) {
    struct Case {
        const char* text;
        double factor;
    };
    // Names map to fixed factors, and text that is neither name nor number gives 1.0. Numbers are
    // limited to 0.5–3.0 and rounded: 0.52 becomes 0.5 and 1.2345 becomes 1.25, the nearest
    // multiples of 0.05.
    for (const Case c : {Case{"lg", 1.25}, Case{"sm", 0.8}, Case{"1.3", 1.3}, Case{"7", 3.0}, Case{"0.52", 0.5},
                         Case{"abc", 1.0}, Case{"1.2345", 1.25}}) {
        EXPECT_EQ(BoardNoteSize::fromStored(c.text).factor, c.factor) << c.text;
    }
    EXPECT_EQ(BoardNoteSize::fromStored("lg").fontSize(), 20.0);
    EXPECT_EQ(BoardNoteSize{1.5}.stored(), "1.5");
    EXPECT_EQ(BoardNoteSize{2.0}.stored(), "2.0");
    EXPECT_EQ(BoardNoteSize{1.0}.stored(), "md");
    EXPECT_EQ(BoardNoteSize::fromStored(BoardNoteSize{1.5}.stored()).factor, 1.5);
}

TEST(BoardNoteStyle, ResolvesSizesAndCopiesWithClears) {
    const auto focus = BoardNoteStyle::presetFor(BoardNoteKind::focus);
    EXPECT_EQ(focus.resolvedExtentX(), 0.05);
    const auto space = BoardNoteStyle::fromStored(row("space"));
    EXPECT_EQ(space.resolvedExtentX(), 0.16);
    // Extents are full widths and radii are halves: 0.16 / 2 = 0.08, and 0.65 of that is 0.052.
    EXPECT_DOUBLE_EQ(space.resolvedRadiusY(), 0.052);
    EXPECT_EQ(BoardNoteStyle::presetFor(BoardNoteKind::blocked).body, "Blocked");
    EXPECT_EQ(BoardNoteStyle::fillSwatchesFor(BoardNoteKind::callout).size(), 12u);
    EXPECT_EQ(BoardNoteStyle::fillSwatchesFor(BoardNoteKind::sticky).size(), 11u);

    BoardNoteStyle zone = BoardNoteStyle::presetFor(BoardNoteKind::blocked);
    zone.rotationDegrees = 30;
    zone.zoneVertices = "[[0,0],[1,1],[0,1]]";
    // When a target and clearTarget are both given, the clear wins. A separate flag is needed
    // because an empty optional in the copy arguments cannot be told from one left out.
    const auto copy = zone.copyWith({.targetPlacementId = "p", .frameId = "f", .clearTarget = true});
    EXPECT_FALSE(copy.targetPlacementId);
    EXPECT_EQ(copy.frameId, "f");
    EXPECT_EQ(copy.kind, zone.kind);
    EXPECT_EQ(copy.rotationDegrees, 30);
    EXPECT_EQ(copy.zoneVertices, zone.zoneVertices);
    EXPECT_EQ(BoardNoteStyle::fromStored(zone.writtenTo(row("sticky"))), zone);
}

TEST(BlockedLane, BuildsAWedgePastTheTargetAndTestsPoints) {
    // Cover is the half-width at the target. The wedge runs on to 1.2 times the distance, so 0.2
    // becomes 0.24 (y = 0.74) and the half-width 0.05 becomes 0.06.
    const auto wedge = BlockedLane::wedge({0.5, 0.5}, {0.5, 0.7}, 0.05);
    expectNear(wedge[0], {0.5, 0.5});
    expectNear(wedge[1], {0.44, 0.74});
    expectNear(wedge[2], {0.56, 0.74});
    const std::vector<Point2> polygon(wedge.begin(), wedge.end());
    EXPECT_TRUE(BlockedLane::contains(polygon, {0.5, 0.6}));
    EXPECT_FALSE(BlockedLane::contains(polygon, {0.6, 0.6}));
    EXPECT_NEAR(BlockedLane::coverFromHandle({0.5, 0.5}, {0.5, 0.7}, BlockedLane::coverHandle(polygon)), 0.05, 1e-12);

    // Source and target coincide, so there is no direction to normalise. The wedge then points
    // along +y with its base 0.02 away and the cover unscaled.
    const auto point = BlockedLane::wedge({0.3, 0.3}, {0.3, 0.3}, 0.05);
    expectNear(point[1], {0.35, 0.32});
    expectNear(point[2], {0.25, 0.32});
    EXPECT_NEAR(BlockedLane::coverFromHandle({0.3, 0.3}, {0.3, 0.3}, {0.3, 0.4}), 0.1, 1e-12);
    // The handle is about 0.85 away, and the cover stops at 0.16.
    EXPECT_EQ(BlockedLane::coverFromHandle({0.3, 0.3}, {0.3, 0.3}, {0.9, 0.9}), 0.16);
}

TEST(BoardNoteZone, UsesAValidStoredTriangleElseTheExtentsTriangle) {
    BoardNoteStyle style = BoardNoteStyle::presetFor(BoardNoteKind::blocked);
    style.extentX = 0.2;
    style.extentY = 0.1;
    // Vertices are fractions of the extents around the note's position: (0, -0.5) gives 0.5 - 0.5
    // × 0.1 = 0.45 for y.
    style.zoneVertices = "[[0,-0.5],[0.5,0.5],[-0.5,0.5]]";
    const auto stored = BoardNoteZone::outline(style, {0.5, 0.5}, std::nullopt, std::nullopt);
    ASSERT_EQ(stored.size(), 3u);
    expectNear(stored[0], {0.5, 0.45});
    expectNear(stored[1], {0.6, 0.55});
    expectNear(stored[2], {0.4, 0.55});

    // In turn: a coordinate of 101, four vertices, a string in place of a number, and cut-off
    // JSON. The fallback triangle equals the valid one above, so only the triangleVertices check
    // shows that the text was rejected.
    for (const char* broken : {"[[0,-0.5],[101,0.5],[-0.5,0.5]]", "[[0,0],[1,1],[0,1],[1,0]]",
                               R"([[0,0],["1",1],[0,1]])", "[[0,0]"}) {
        style.zoneVertices = broken;
        EXPECT_FALSE(BoardNoteZone::triangleVertices(style)) << broken;
        const auto fallback = BoardNoteZone::outline(style, {0.5, 0.5}, std::nullopt, std::nullopt);
        expectNear(fallback[0], {0.5, 0.45});  // apex of the 0.2 × 0.1 extents
        expectNear(fallback[1], {0.6, 0.55});
    }
    const auto wedge = BoardNoteZone::outline(style, {0.5, 0.5}, Point2{0.5, 0.5}, Point2{0.5, 0.7});
    EXPECT_EQ(wedge.size(), 3u);
}

TEST(SpaceZone, HitTestsTheEllipseAndDragsItsHandle) {
    BoardNoteStyle space = BoardNoteStyle::presetFor(BoardNoteKind::space);
    EXPECT_EQ(BoardNoteZone::outline(space, {0.5, 0.5}, std::nullopt, std::nullopt).size(), 32u);
    // The radii are 0.08 and 0.052, so 0.07 is inside along x but outside along y. The quarter
    // turn below swaps this.
    EXPECT_TRUE(BoardNoteZone::contains(space, {0.5, 0.5}, {0.57, 0.5}, std::nullopt, std::nullopt));
    EXPECT_FALSE(BoardNoteZone::contains(space, {0.5, 0.5}, {0.5, 0.57}, std::nullopt, std::nullopt));
    space.rotationDegrees = 90;
    EXPECT_TRUE(BoardNoteZone::contains(space, {0.5, 0.5}, {0.5, 0.57}, std::nullopt, std::nullopt));
    expectNear(SpaceZone::handle(space, {0.5, 0.5}), {0.5, 0.58});

    // The handle is 0.5 away, but the long radius stops at 0.28; the short one follows as 0.28 ×
    // 0.65 = 0.182.
    const auto shape = SpaceZone::fromHandle({0.5, 0.5}, {0.5, 1.0}, 0.65);
    EXPECT_EQ(shape.radiusX, 0.28);
    EXPECT_NEAR(shape.radiusY, 0.182, 1e-12);
    EXPECT_NEAR(shape.rotationDegrees, 90.0, 1e-12);

    // 0.05 / 0.2 = 0.25 is raised to the lower bound 0.35.
    space.extentX = 0.2;
    space.extentY = 0.05;
    EXPECT_EQ(SpaceZone::aspectOf(space), 0.35);
    space.extentX = 0.1;
    space.extentY = 0.1005;
    EXPECT_EQ(SpaceZone::aspectOf(space), 0.65);
}

}  // namespace
}  // namespace corvane::tactics
