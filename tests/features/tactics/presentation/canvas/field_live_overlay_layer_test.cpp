#include "features/tactics/presentation/canvas/field_live_overlay_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace corvane::tactics {
namespace {

FieldLiveCursorPlacement cursorAtPoint(const std::string& id, QPointF at, int slot = 1) {
    return {FieldLiveCursor{id, "Ann", slot, {0.5, 0.5}}, at};
}

QImage painted(const FieldLiveOverlayLayer& layer, std::int64_t nowMs,
               const AppTheme& theme = AppTheme::light()) {
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    layer.paint(p, theme, nowMs);
    p.end();
    return image;
}

TEST(FieldLiveOverlayLayer, ACursorAppearsAtOnceThenGlidesWithAnEaseOut) {
    FieldLiveOverlayLayer layer;
    layer.place({cursorAtPoint("u1", {10, 10})}, {}, 1000);
    EXPECT_EQ(layer.cursorAt("u1", 1000), QPointF(10, 10));
    EXPECT_FALSE(layer.gliding(1000));

    layer.place({cursorAtPoint("u1", {110, 10})}, {}, 2000);
    EXPECT_TRUE(layer.gliding(2000));
    EXPECT_EQ(layer.cursorAt("u1", 2000), QPointF(10, 10));
    const double half = layer.cursorAt("u1", 2060).x();
    EXPECT_GT(half, 60.0);  // an ease-out covers more than half the way in half the time
    EXPECT_LT(half, 110.0);
    // The same placement again does not restart the glide.
    layer.place({cursorAtPoint("u1", {110, 10})}, {}, 2060);
    EXPECT_DOUBLE_EQ(layer.cursorAt("u1", 2060).x(), half);
    EXPECT_EQ(layer.cursorAt("u1", 2120), QPointF(110, 10));
    EXPECT_FALSE(layer.gliding(2120));

    // A cursor that left and comes back is placed at once.
    layer.place({}, {}, 3000);
    EXPECT_TRUE(layer.empty());
    layer.place({cursorAtPoint("u1", {50, 50})}, {}, 3010);
    EXPECT_EQ(layer.cursorAt("u1", 3010), QPointF(50, 50));
}

TEST(FieldLiveOverlayLayer, RingsAreDrawnInThePeersColourAndCursorsAboveThem) {
    const AppTheme& theme = AppTheme::light();
    FieldLiveOverlayLayer layer;
    layer.place({cursorAtPoint("u1", {60, 60}, 3)}, {{{60, 60}, 30.0, FieldLiveRing{5, "Bo"}}}, 0);
    const QImage image = painted(layer, 0, theme);
    // On the ring's 2-wide circle: the ring's colour.
    EXPECT_EQ(image.pixelColor(60 + 29, 60).rgb(), QColor::fromRgba(theme.semantic.peerColor(5)).rgb());
    // At the dot's centre, over the ring's middle: the cursor's colour.
    EXPECT_EQ(image.pixelColor(60, 60).rgb(), QColor::fromRgba(theme.semantic.peerColor(3)).rgb());
    // The name chip sits right of the dot and below its top.
    EXPECT_EQ(image.pixelColor(60 + 12, 60 + 6).alpha(), 255);
    // Nothing far away.
    EXPECT_EQ(image.pixelColor(190, 5).alpha(), 0);
}

TEST(FieldLiveOverlayLayer, ARingIsDrawnWhereItsEntitysMarkerShowsNow) {
    const AppTheme& theme = AppTheme::light();
    FieldLiveOverlayLayer layer;
    layer.place({}, {{{60, 60}, 30.0, FieldLiveRing{5, "Bo"}, "p1"}}, 0);
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The marker glides and is drawn 40 left of its new place.
    layer.paint(p, theme, 0, [](const std::string& id) { return id == "p1" ? QPointF(-40, 0) : QPointF(); });
    p.end();
    const QRgb ring = QColor::fromRgba(theme.semantic.peerColor(5)).rgb();
    EXPECT_EQ(image.pixelColor(20 + 29, 60).rgb(), ring);
    EXPECT_EQ(image.pixelColor(60 + 29, 60).alpha(), 0) << "nothing left where the marker is going";
}

}  // namespace
}  // namespace corvane::tactics
