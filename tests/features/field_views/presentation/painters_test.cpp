/*
 * Paints a minimap and calibration markers into small off-screen images and reads single pixels
 * back to judge what was drawn. For the minimap, a mapper and a camera give a plan, and the
 * painter turns plan and colours into pixels. Most sample positions are computed from that same
 * plan, so they follow the layout. The rule that picks a marker's ring is checked apart from its
 * painting.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "features/field_views/presentation/widgets/field_view_painters.h"

namespace corvane::field_views {
namespace {

// A new QImage holds uninitialised pixels, so the fill is needed: without it the alpha check on
// the unpainted corner would read garbage.
QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Compares channel by channel, alpha included, with the tolerance itself still passing. A
// half-transparent white is therefore not near an opaque one.
bool near(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

TEST(FieldViewPainters, TheMinimapDrawsThePitchThenTheWedgeThenTheEyeAndTheTarget) {
    const MinimapMapper mapper = MinimapMapper::forSport({268.0, 96.0}, "football");
    const geometry::OrbitCameraState camera{270.0, 28.0, 85.0, 34.0, 30.0, 40.0};
    const MinimapPlan plan = minimapPlan(mapper, camera);
    const MinimapColors colors = MinimapColors::forSport("football", QColor(255, 0, 255), QColor(0, 0, 255));
    QImage image = blank({268, 96});
    QPainter painter(&image);
    paintMinimap(painter, plan, colors);
    painter.end();

    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // outside the rounded box
    EXPECT_TRUE(near(image.pixelColor(2, 48), colors.surround));
    EXPECT_TRUE(
        near(image.pixelColor(static_cast<int>(plan.eye.x), static_cast<int>(plan.eye.y)), Qt::white));
    // The eye's outer ring: the accent at 35 % over the surround.
    const QColor ring = image.pixelColor(static_cast<int>(plan.eye.x + 9.5), static_cast<int>(plan.eye.y));
    // Blending a red of 255 at 35 % over the surround raises red for any surround below 255, so
    // the exact mix need not be known.
    EXPECT_GT(ring.red(), colors.surround.red());
    // The target's cross is drawn last, over the wedge and the pitch.
    const QColor cross =
        image.pixelColor(static_cast<int>(plan.target.x + 9.0), static_cast<int>(plan.target.y));
    // High blue with low red tells the target's blue from the eye's magenta, which is just as
    // blue.
    EXPECT_GT(cross.blue(), 200);
    EXPECT_LT(cross.red(), 60);
    // Inside the field, off the lines and the wedge: the surface.
    const QColor grass = image.pixelColor(static_cast<int>(plan.field.left + plan.field.width * 0.9),
                                          static_cast<int>(plan.field.top + plan.field.height * 0.15));
    EXPECT_TRUE(near(grass, colors.surface));
}

TEST(FieldViewPainters, MarkersRingBySelectionAndFit) {
    const CalibrationMarkerColors colors{QColor(20, 20, 20), QColor(255, 200, 0), QColor(220, 0, 0),
                                         QColor(0, 200, 0), Qt::white};
    const struct {
        CalibrationMarkerRing ring;
        QColor expected;
    } cases[] = {{CalibrationMarkerRing::selected, colors.selected},
                 {CalibrationMarkerRing::poorFit, colors.poorFit},
                 {CalibrationMarkerRing::good, colors.good}};
    for (const auto& c : cases) {
        QImage image = blank({44, 44});
        QPainter painter(&image);
        paintCalibrationMarker(painter, {0.0, 0.0, 44.0, 44.0}, c.ring, 7, colors);
        painter.end();
        EXPECT_TRUE(near(image.pixelColor(22, 1), c.expected, 40));
        // Left of centre, this pixel is inside the ring and clear of the middle of the marker.
        EXPECT_TRUE(near(image.pixelColor(6, 22), colors.fill, 10));
    }
    // The limit itself still counts as good, so 0.02 passes and 0.021 does not. A missing error is
    // good too, and selection wins over a poor fit such as 0.5.
    EXPECT_EQ(calibrationMarkerRing(false, 0.021), CalibrationMarkerRing::poorFit);
    EXPECT_EQ(calibrationMarkerRing(false, 0.02), CalibrationMarkerRing::good);
    EXPECT_EQ(calibrationMarkerRing(false, std::nullopt), CalibrationMarkerRing::good);
    EXPECT_EQ(calibrationMarkerRing(true, 0.5), CalibrationMarkerRing::selected);
}

}  // namespace
}  // namespace corvane::field_views
