/*
 * Checks the player marker from its measurements to its pixels. A look and a set of colours make a
 * painter; its preferred size goes into layout, which gives the token, the scales and the rect of
 * each part shown, and paint draws with that same size. The early tests read the layout and labels
 * only, while the later ones paint into an image and look at pixels. The last one compares the two
 * ways of painting, directly and through a kept sprite, which must cover the same area.
 */
#include "shared/widgets/board/player_marker_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shared/models/player_labels.h"

namespace corvane::board {
namespace {

using models::MarkerAppearance;
using models::NumberPlacement;
// Keys of the parts in a layout. A part that is not shown has no entry, so the tests ask with
// contains before they rely on a rect.
const QString kNumberKey = QStringLiteral("player-shirt-number");
const QString kNameKey = QStringLiteral("player-name-tag");
const QString kHeightKey = QStringLiteral("player-height-tag");

PlayerMarkerPainter marker(PlayerMarkerLook look) {
    return PlayerMarkerPainter(std::move(look), MarkerColors{});
}

// Lays the marker out at the size it asks for itself, as a caller that gives it all the room it
// wants would.
PlayerMarkerLayout layoutOf(const PlayerMarkerPainter& painter) {
    return painter.layout(painter.preferredSize());
}

TEST(PlayerMarker, SizesAndBadgeScales) {
    struct Case {
        std::optional<double> size;
        bool lifted;
        double marker;
        double badge;
    };
    // Lifting enlarges the marker by 8 %, 40 × 1.08 = 43.2, and the badge with it. The badge
    // follows the size only within limits: 20 / 40 would be 0.5 but stays at 0.7, and 80 / 40
    // would be 2 but stays at 1.6.
    const Case cases[] = {
        {std::nullopt, false, 40.0, 1.0},
        {std::nullopt, true, 43.2, 1.08},
        {20.0, false, 20.0, 0.7},
        {80.0, false, 80.0, 1.6},
    };
    for (const Case& c : cases) {
        const PlayerMarkerLayout layout =
            layoutOf(marker({.name = "Ada Kane", .lifted = c.lifted, .size = c.size}));
        EXPECT_DOUBLE_EQ(layout.markerSize, c.marker);
        EXPECT_DOUBLE_EQ(layout.badgeScale, c.badge);
    }
}

TEST(PlayerMarker, WhereTheNumberShows) {
    const MarkerAppearance inside{};
    const MarkerAppearance outside = inside.copyWith({.numberPlacement = NumberPlacement::outside});
    struct Case {
        const char* name;
        PlayerMarkerShape shape;
        bool showName;
        MarkerAppearance appearance;
        bool part;
        bool outlined;
    };
    // A number can be its own part without being outlined, as the circle's badge is, but where it
    // is outlined it is always a part. For the jersey only the placement differs between the two
    // rows.
    const Case cases[] = {
        {"circle without name: badge", PlayerMarkerShape::circle, false, inside, true, false},
        {"circle with name: neither", PlayerMarkerShape::circle, true, inside, false, false},
        {"jersey inside: on the shirt", PlayerMarkerShape::jersey, true, inside, false, false},
        {"jersey outside: outlined", PlayerMarkerShape::jersey, true, outside, true, true},
        {"portrait: always outlined", PlayerMarkerShape::portrait, true, inside, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerMarkerLayout layout = layoutOf(marker({.name = "Ada Kane",
                                                           .shirtNumber = 9,
                                                           .showName = c.showName,
                                                           .shape = c.shape,
                                                           .appearance = c.appearance}));
        EXPECT_EQ(layout.parts.contains(kNumberKey), c.part);
        EXPECT_EQ(layout.outsideNumberColor.has_value(), c.outlined);
    }
}

TEST(PlayerMarker, CaptionsStackBelowTheToken) {
    const MarkerAppearance appearance{};
    const PlayerMarkerLayout layout =
        layoutOf(marker({.name = "Ada Kane",
                         .shirtNumber = 9,
                         .heightLabel = QStringLiteral("185 cm"),
                         .size = 50.0,
                         .appearance = appearance.copyWith({.numberPlacement = NumberPlacement::outside})}));
    // The first caption overlaps the lowest fifth of the token and then leaves 1 px: 50 - 10 + 1 =
    // 41. Each further caption starts one tag height and 1 px below the one before, in the order
    // name, height, number.
    const double nameTop = 50 - 0.2 * 50 + 1;
    EXPECT_DOUBLE_EQ(layout.parts.at(kNameKey).top(), nameTop);
    EXPECT_DOUBLE_EQ(layout.parts.at(kHeightKey).top(), nameTop + appearance.nameTagHeight() + 1);
    EXPECT_DOUBLE_EQ(layout.parts.at(kNumberKey).top(), nameTop + 2 * (appearance.nameTagHeight() + 1));
    // A height label of blanks shows no caption and adds nothing to the label.
    const PlayerMarkerPainter blank = marker({.name = "Ada Kane", .heightLabel = QStringLiteral("   ")});
    EXPECT_FALSE(layoutOf(blank).parts.contains(kHeightKey));
    EXPECT_EQ(blank.accessibleLabel(), QStringLiteral("Ada Kane"));
}

TEST(PlayerMarker, ArchivedPlayersWearTheNeutralColour) {
    const MarkerColors colors;
    const PlayerMarkerPainter archived({.name = "Ada Kane",
                                        .shirtNumber = 4,
                                        .kitLook = teams::KitLook::plainOf(0xFFFF0000),
                                        .archived = true},
                                       colors);
    // Being archived wins over the red kit, both for the base colour and for the kit that is
    // drawn, so the two must change together.
    EXPECT_EQ(archived.baseColor(), colors.surfaceContainer);
    EXPECT_EQ(archived.kitWorn(), teams::KitLook::plainOf(colors.surfaceContainer.rgba()));
    EXPECT_TRUE(archived.accessibleLabel().endsWith(QStringLiteral("archived")));
    EXPECT_EQ(archived.accessibleLabel(), QStringLiteral("Ada Kane, number 4, archived"));
    EXPECT_EQ(marker({.name = "X"}).baseColor(), colors.primary) << "no kit: the theme's primary";
}

TEST(PlayerMarker, SelectedCaptionsAreTwoPixelsWider) {
    const MarkerAppearance appearance{};
    const double plain = captionWidth(appearance, QStringLiteral("Ada Kane"), QStringLiteral("185 cm"));
    // The last argument is the selected state. The extra 2 px must be part of the measured width,
    // or the layout would be too narrow for a selected caption.
    EXPECT_DOUBLE_EQ(captionWidth(appearance, QStringLiteral("Ada Kane"), QStringLiteral("185 cm"), true),
                     plain + 2);
    EXPECT_GT(plain, 8);
}

TEST(PlayerMarker, InitialsCountUserPerceivedCharacters) {
    struct Case {
        QString name;
        QString initials;
    };
    // Initials come from the first and the last word, so "ada b c kane" gives AK and a single word
    // gives one letter. The expected literal with the flag is split in two because a hex escape
    // takes in all hex digits after it, and the E that follows is one.
    const Case cases[] = {
        {QStringLiteral("   "), QStringLiteral("?")},
        {QStringLiteral("ada"), QStringLiteral("A")},
        {QStringLiteral("ada b c kane"), QStringLiteral("AK")},
        // A flag is two code points; an accent may be a combining mark.
        {QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 e\xCC\x81lise"),
         QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
                           "E\xCC\x81")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerInitials(c.name), c.initials) << c.name.toStdString();
    }
}

TEST(PlayerLabels, LastNamesAndHeights) {
    EXPECT_EQ(models::playerLastName("  Ada   Kane "), "Kane");
    // A last word that is a number is no last name, so the full name is kept.
    EXPECT_EQ(models::playerLastName("Ada Kane 2"), "Ada Kane 2");
    EXPECT_EQ(models::playerLastName("Ada"), "Ada");
    EXPECT_EQ(models::playerLastName("   "), "");
    // A height of 0 counts as unknown, the same as no height, and gives no label instead of "0
    // cm".
    EXPECT_EQ(models::playerHeightLabel(0), std::nullopt);
    EXPECT_EQ(models::playerHeightLabel(std::nullopt), std::nullopt);
    EXPECT_EQ(models::playerHeightLabel(183), "183 cm");
}

TEST(PlayerMarker, PaintsTheShirtTheCaptionAndTheSelectionRim) {
    const PlayerMarkerPainter painter({.name = "Ada Kane",
                                       .shirtNumber = 9,
                                       .kitLook = teams::KitLook::plainOf(0xFF2563EB),
                                       .selected = true,
                                       .size = 60.0},
                                      MarkerColors{});
    const QSizeF size = painter.preferredSize();
    // The image is 20 px larger each way and the canvas is moved by 10, which leaves room for the
    // rim outside the token. Every pixel read below therefore adds 10 to its layout position.
    QImage image(size.toSize() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn or read.
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.translate(10, 10);
    painter.paint(canvas, size);
    canvas.end();
    const PlayerMarkerLayout layout = painter.layout(size);
    // The shirt's middle is the kit's blue (shaded); the rim beside a shoulder is the accent.
    const QColor body = image.pixelColor(10 + static_cast<int>(layout.token.left() + 0.3 * 60), 10 + 45);
    EXPECT_GT(body.blue(), body.red());
    // 2 px to the left of the token, where only something drawn outside the shirt can give colour.
    const QColor rim = image.pixelColor(10 + static_cast<int>(layout.token.left()) - 2, 10 + 15);
    EXPECT_GT(rim.alpha(), 200);
    EXPECT_GT(rim.red(), rim.blue()) << "the amber accent";
    // The caption box is filled with the label colour at its left edge.
    const QRectF tag = layout.parts.at(kNameKey);
    // Read 2 px in from the left edge at half height, ahead of where the text begins.
    const QColor fill =
        image.pixelColor(10 + static_cast<int>(tag.left()) + 2, 10 + static_cast<int>(tag.center().y()));
    EXPECT_LT(fill.red(), 40);
}

// The bounding box of every pixel with some coverage.
QRect paintedBox(const QImage& image) {
    // Starts as a null rect, which united replaces with the other rect, so the first pixel found
    // sets the box. An image without such a pixel gives the null rect back.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha of 8 or less is ignored, so the faintest edge of a soft shadow does not widen
            // the box.
            if (qAlpha(image.pixel(x, y)) > 8) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

TEST(PlayerMarker, TheKeptSpriteHoldsEverythingADirectPaintDraws) {
    for (const double markerSize : {20.0, 60.0}) {
        SCOPED_TRACE(markerSize);
        // Selection, focus, shadow and both captions are all on, since each can reach past the
        // token and would be cut off by a sprite that is too small.
        const PlayerMarkerPainter painter({.name = "Ada Kane",
                                           .shirtNumber = 9,
                                           .kitLook = teams::KitLook::plainOf(0xFF2563EB),
                                           .selected = true,
                                           .focused = true,
                                           .showShadow = true,
                                           .heightLabel = QStringLiteral("185 cm"),
                                           .size = markerSize,
                                           .appearance = MarkerAppearance{}.copyWith({.showHeights = true})},
                                          MarkerColors{});
        const QSizeF size = painter.preferredSize();
        // The margin of 60 px on each side keeps the image itself from cutting anything off, so a
        // smaller box can only come from the painter.
        const auto render = [&](const QTransform& transform) {
            QImage image(size.toSize() + QSize(120, 120), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter canvas(&image);
            canvas.setTransform(transform);
            painter.paint(canvas, size);
            return image;
        };
        // A turned canvas is painted afresh; a moved one from the sprite, twice from the same one.
        const QImage direct = render(QTransform().translate(60, 60).rotate(0.001));
        const QImage sprite = render(QTransform::fromTranslate(60, 60));
        const QImage again = render(QTransform::fromTranslate(60, 60));
        const QRect expected = paintedBox(direct);
        const QRect drawn = paintedBox(sprite);
        // One pixel of difference is allowed on each side for antialiasing at the edges.
        EXPECT_LE(std::abs(drawn.left() - expected.left()), 1);
        EXPECT_LE(std::abs(drawn.top() - expected.top()), 1);
        EXPECT_LE(std::abs(drawn.right() - expected.right()), 1);
        EXPECT_LE(std::abs(drawn.bottom() - expected.bottom()), 1);
        // Two draws at the same place must match exactly, pixel by pixel, whether the sprite was
        // just made or reused.
        EXPECT_EQ(sprite, again);
    }
}

}  // namespace
}  // namespace corvane::board
