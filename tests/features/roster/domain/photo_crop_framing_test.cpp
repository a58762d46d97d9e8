#include "features/roster/domain/photo_crop_framing.h"

#include <gtest/gtest.h>

namespace corvane::roster {
namespace {

using namespace PhotoCropFraming;

void expectRect(const CropRect& actual, const CropRect& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

TEST(PhotoCropFramingTest, ThePhotosLongerSideSpansTheSquareAtZoomOne) {
    // A portrait photo opens whole: its height spans the square, with empty strips left and right.
    expectRect(photoRect(3000, 4000, {}, 340, 1.0), {42.5, 0, 255, 340});
    expectRect(photoRect(4000, 3000, {}, 100, 1.0), {0, 12.5, 100, 75});
    // Zoom scales about the offset centre; the offset is in units of the side.
    expectRect(photoRect(1000, 1000, {0.25, -0.1}, 200, 2.0), {-50, -120, 400, 400});
}

TEST(PhotoCropFramingTest, ZoomAndOffsetStayWithinTheirLimits) {
    struct Case {
        const char* name;
        int width;
        int height;
        CropOffset offset;
        double zoom;
        CropFraming expected;
    };
    const std::vector<Case> cases{
        {"zoom below the range", 100, 100, {}, 0.1, {kMinZoom, {}}},
        {"zoom above the range", 100, 100, {}, kMaxZoom * kZoomStep, {kMaxZoom, {}}},
        // half extent 0.5: limit 0.5 + 0.5 - 0.1
        {"square photo pushed far", 100, 100, {2.0, -2.0}, 1.0, {1.0, {0.9, -0.9}}},
        // half width 0.025 at zoom 1: only its centre stays inside
        {"very narrow photo", 50, 1000, {-3.0, 0.2}, 1.0, {1.0, {-0.5, 0.2}}},
        {"inside the limits", 100, 100, {0.3, 0.4}, 2.0, {2.0, {0.3, 0.4}}},
        // zoomed out to a quarter: half extent 0.125, limit 0.125 + 0.5 - 0.1
        {"zoomed out", 100, 100, {1.0, 1.0}, 0.25, {0.25, {0.525, 0.525}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CropFraming framing = clamped(c.width, c.height, c.offset, c.zoom);
        EXPECT_DOUBLE_EQ(framing.zoom, c.expected.zoom);
        EXPECT_NEAR(framing.offset.x, c.expected.offset.x, 1e-12);
        EXPECT_NEAR(framing.offset.y, c.expected.offset.y, 1e-12);
    }
    EXPECT_EQ(zoomLabel(1.0), "100%");
    EXPECT_EQ(zoomLabel(1.2 * 1.2), "144%");
    EXPECT_EQ(zoomLabel(0.255), "26%");
}

TEST(PhotoCropFramingTest, TheFirstTouchedPointStaysUnderTheFingers) {
    const double side = 200;
    const int w = 1000, h = 1000;
    const CropFraming start{1.5, {0.1, -0.05}};
    const CropGesture gesture(start, 140, 60, side);
    // The photo point under the focal point, in the square's pixels, for a framing.
    const auto pointUnder = [&](const CropFraming& f, double fx, double fy) {
        const CropRect r = photoRect(w, h, f.offset, side, f.zoom);
        return std::pair{(fx - r.left) / r.width, (fy - r.top) / r.height};
    };
    const auto touched = pointUnder(start, 140, 60);

    // A drag, then a pinch to twice the size about a moved focal point.
    for (const auto& [fx, fy, scale] :
         std::vector<std::tuple<double, double, double>>{{150, 80, 1.0}, {90, 110, 2.0}}) {
        SCOPED_TRACE(scale);
        const CropFraming moved = gesture.update(w, h, fx, fy, side, scale);
        EXPECT_DOUBLE_EQ(moved.zoom, 1.5 * scale);
        const auto under = pointUnder(moved, fx, fy);
        EXPECT_NEAR(under.first, touched.first, 1e-12);
        EXPECT_NEAR(under.second, touched.second, 1e-12);
    }
    // A pinch past the range stops at the largest zoom; a drag past the edge stops at the limit.
    EXPECT_DOUBLE_EQ(gesture.update(w, h, 140, 60, side, 100).zoom, kMaxZoom);
    EXPECT_NEAR(gesture.update(w, h, 2000, 60, side, 1.0).offset.x, 0.75 + 0.5 - 0.1, 1e-12);
}

}  // namespace
}  // namespace corvane::roster
