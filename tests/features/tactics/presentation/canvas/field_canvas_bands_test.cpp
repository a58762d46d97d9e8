// The board painted in bands over several threads, its markers drawn from kept pictures, against the
// reference paint of the same board on one thread with every marker painted afresh: one picture, in
// every sport, at a HiDPI pixel ratio, under a clip and onto a pixmap.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <string>

#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "shared/widgets/board/painting/band_painter.h"
#include "tests/features/tactics/presentation/canvas/board_scenarios.h"
#include "tests/support/picture_match.h"

namespace corvane::tactics {
namespace {

constexpr QSize kBoard(960, 540);

FieldCanvasInputs boardOf(const std::string& sport) {
    FieldCanvasInputs in = testing::fullFootballBoard();
    in.sportId = in.fieldViewSportId = sport;
    in.orbitCamera = sports::thumbnailCameraFor(sport);
    return in;
}

enum class Device { image, clipped, pixmap };

// Two paints of the board, as a turning camera that stops gives them: the first draws the pitch
// straight onto the board, the second from its kept picture. Both are returned side by side.
std::pair<QImage, QImage> paintTwice(FieldCanvas& canvas, double ratio, Device device) {
    std::pair<QImage, QImage> shown;
    for (QImage* pass : {&shown.first, &shown.second}) {
        const QSize pixels = (QSizeF(kBoard) * ratio).toSize();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        if (device == Device::pixmap) {
            QPixmap pixmap(pixels);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            canvas.paintBoard(painter);
            painter.end();
            image = pixmap.toImage();
        } else {
            QPainter painter(&image);
            if (device == Device::clipped) {
                painter.setClipRect(QRectF(130.5, 70.25, 600, 320));
            }
            canvas.paintBoard(painter);
        }
        *pass = image;
    }
    return shown;
}

struct BandCase {
    std::string name;
    std::string sport;
    double ratio;
    Device device;
};

class FieldCanvasBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(FieldCanvasBands, PaintTheReferencePicture) {
    const BandCase& c = GetParam();
    if (board::bandCountFor(static_cast<int>(kBoard.height() * c.ratio)) < 2) {
        GTEST_SKIP() << "one core paints one band";
    }
    FieldCanvas banded;
    FieldCanvas reference;
    reference.setReferencePaint(true);
    for (FieldCanvas* canvas : {&banded, &reference}) {
        canvas->setPictureScale(c.ratio);
        canvas->setSize(QSizeF(kBoard));
        canvas->setInputs(boardOf(c.sport));
    }
    const auto [fastMoving, fastKept] = paintTwice(banded, c.ratio, c.device);
    const auto [slowMoving, slowKept] = paintTwice(reference, c.ratio, c.device);
    EXPECT_GT(banded.markerSprites().size(), 0u);
    EXPECT_EQ(reference.markerSprites().size(), 0u);
    const corvane::testing::PictureTolerance tolerance{.channel = 24, .share = 0.005};
    corvane::testing::expectSamePicture(c.name + "-moving", slowMoving, fastMoving, tolerance);
    corvane::testing::expectSamePicture(c.name + "-kept", slowKept, fastKept, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    EverySport, FieldCanvasBands,
    ::testing::Values(BandCase{"football", "football", 1.0, Device::image},
                      BandCase{"futsal", "futsal", 1.0, Device::image},
                      BandCase{"handball", "handball", 1.0, Device::image},
                      BandCase{"basketball", "basketball", 1.0, Device::image},
                      BandCase{"rugby", "rugby", 1.0, Device::image},
                      BandCase{"football_hidpi", "football", 2.0, Device::image},
                      BandCase{"basketball_fractional_ratio", "basketball", 1.5, Device::image},
                      BandCase{"football_clipped", "football", 1.0, Device::clipped},
                      BandCase{"football_pixmap_hidpi", "football", 2.0, Device::pixmap}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::tactics
