/*
 * Tests the small team line-up preview at two levels. The painter is drawn into an image whose
 * pixels are compared with the token positions from its own plan, and the item is asked for the
 * keys and rectangles of its drawn markers. Both start from the slots of a football 4-3-3.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/sports/sport_registry.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/widgets/team_library_preview_item.h"
#include "features/teams/presentation/widgets/team_library_preview_painter.h"

namespace corvane::teams {
namespace {

// Paints on a transparent image of the same size as the preview, so plan coordinates can be used
// directly as pixel coordinates. The painter is ended before the image is returned, because an
// image should not be handed on while a QPainter is still active on it.
QImage paintedPreview(const std::vector<TeamPreviewSlot>& slots, QSize size = QSize(236, 136)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    TeamLibraryPreviewPainter("football", slots, QSizeF(size)).paint(canvas);
    canvas.end();
    return image;
}

TEST(TeamLibraryPreviewPainter, TokensShowTheirLineAndWhetherAPlayerIsPlaced) {
    std::vector<TeamPreviewSlot> slots =
        teamPreviewSlotsOf(TeamLibrary::markersFor("4-3-3", 11, {}, "football"));
    slots[0].placed = true;  // the goalkeeper's slot
    const QImage image = paintedPreview(slots);
    // Optional aid for looking at the result: with the variable set to a file path, the preview is
    // saved there at four times its size (236 x 136 becomes 944 x 544).
    if (qEnvironmentVariableIsSet("CORVANE_PREVIEW_DUMP")) {
        image.scaled(944, 544).save(qEnvironmentVariable("CORVANE_PREVIEW_DUMP"));
    }
    // A second painter with the same input gives access to the plan, which tells where the tokens
    // were drawn.
    const TeamLibraryPreviewPainter painter("football", slots, QSizeF(236, 136));
    ASSERT_GE(painter.plan().tokens.size(), 2U);

    // A placed token: the line's colour fills its centre.
    const TeamPreviewToken& keeper = painter.plan().tokens[0];
    // The pixel is read as ARGB, so the leading FF also requires the centre to be fully opaque.
    EXPECT_EQ(image.pixel(static_cast<int>(keeper.centreX), static_cast<int>(keeper.centreY)), 0xFFF5B942u);

    // An empty token: a faint white disc inside a ring of the line's colour.
    const TeamPreviewToken& empty = painter.plan().tokens[1];
    const QColor centre = image.pixelColor(static_cast<int>(empty.centreX), static_cast<int>(empty.centreY));
    const QColor backdrop =
        QColor::fromRgba(sports::SportRegistry::require("football").pitch().palette.surround);
    EXPECT_GT(centre.lightness(), backdrop.lightness());
    // Samples one pixel inside the token's right edge, where the ring runs. The tolerance of 60
    // leaves room for antialiasing to blend the ring with its surroundings.
    const QColor ring = image.pixelColor(static_cast<int>(empty.centreX + empty.side / 2 - 1),
                                         static_cast<int>(empty.centreY));
    const QColor line = QColor::fromRgba(teamPreviewLineColor(empty.line));
    EXPECT_NEAR(ring.red(), line.red(), 60);
    EXPECT_NEAR(ring.green(), line.green(), 60);

    // The rounded corners are clipped: the very corner stays clear.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The middle of the top edge (118 is half of 236) lies clear of the corners and must be fully
    // opaque.
    EXPECT_EQ(qAlpha(image.pixel(118, 2)), 255);
}

TEST(TeamLibraryPreviewItem, MarkerKeysNameTheDrawnTokensByMarkerIndex) {
    std::vector<TeamPreviewSlot> slots =
        teamPreviewSlotsOf(TeamLibrary::markersFor("4-3-3", 11, {}, "football"));
    // Puts a slot with the out-of-range position (-5, 9) at index 3. It is not drawn, so 12 slots
    // give 11 keys, and the later markers keep their slot index: keys[3] names marker 4, not 3.
    slots.insert(slots.begin() + 3, TeamPreviewSlot{{-5.0, 9.0}, sports::FootballLine::attack, false});
    TeamLibraryPreviewItem item;
    item.setSize(QSizeF(236, 136));
    item.setPreview(TeamPreviewValue("football", slots));
    const QStringList keys = item.markerKeys();
    ASSERT_EQ(keys.size(), 11);
    EXPECT_EQ(keys[2], QStringLiteral("team-preview-marker-2"));
    EXPECT_EQ(keys[3], QStringLiteral("team-preview-marker-4"));
    EXPECT_FALSE(keys.contains(QStringLiteral("team-preview-marker-3")));
    // A key without a drawn token gives an empty rectangle.
    EXPECT_TRUE(item.markerRect(QStringLiteral("team-preview-marker-3")).isEmpty());
    EXPECT_GE(item.markerRect(QStringLiteral("team-preview-marker-4")).width(), 14.0);
}

}  // namespace
}  // namespace corvane::teams
