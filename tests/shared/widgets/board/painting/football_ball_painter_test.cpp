/*
 * Paints the ball onto a transparent square with each palette and checks chosen pixels. The
 * expected colours come from a paint plan computed separately for the same ball, palette and size,
 * so no reference picture is stored. The plan's polygons say where to look and its fills say what
 * must be there.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "core/painting/football_ball_paint_plan.h"
#include "shared/widgets/board/painting/football_ball_painter.h"
#include "shared/widgets/board/painting/qt_paint.h"

namespace corvane::tactics {
namespace {

QImage paintBall(const FootballBallPainter& painter, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size, size));
    canvas.end();
    return image;
}

// The largest gap in any one colour channel, with alpha ignored: (10, 20, 30) against (12, 20, 25)
// gives 5.
int channelDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

TEST(FootballBallPainter, FillsPanelsInsideTheCircleAndLeavesTheCornersClear) {
    for (const BallMeshPalette& palette : {BallMeshPalette::football(), BallMeshPalette::handball()}) {
        const FootballBallPainter painter(billboardFootballBall(40), palette);
        const QImage image = paintBall(painter, 80);
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
        EXPECT_EQ(qAlpha(image.pixel(78, 78)), 0);

        // The size must match the painted image, or the plan's points would not fall on the
        // painted panels.
        const FootballBallPaintPlan plan = FootballBallPaintPlan::of(painter.ball(), palette, 80, 80);
        ASSERT_FALSE(plan.panels.empty());
        // The middle of each large panel shows its fill, away from the seams.
        int probed = 0;
        for (const FootballBallPaintPlan::Panel& panel : plan.panels) {
            if (polygonArea(panel.points) < 120) {
                continue;
            }
            geometry::Point2 middle{};
            for (geometry::Point2 p : panel.points) {
                middle = middle + p * (1.0 / static_cast<double>(panel.points.size()));
            }
            const QColor seen = image.pixelColor(static_cast<int>(middle.x), static_cast<int>(middle.y));
            EXPECT_LE(channelDistance(seen, toQColor(panel.fill)), 3) << middle;
            EXPECT_EQ(seen.alpha(), 255);
            ++probed;
        }
        // Without this count, a plan of nothing but small panels would pass with no pixel looked
        // at.
        EXPECT_GE(probed, 3);
        // The outline runs just inside the rim.
        const QColor rim = image.pixelColor(40, 0);
        EXPECT_GT(rim.alpha(), 100);
        EXPECT_LE(channelDistance(rim, toQColor(palette.outlineColor)), 40);
    }
}

}  // namespace
}  // namespace corvane::tactics
