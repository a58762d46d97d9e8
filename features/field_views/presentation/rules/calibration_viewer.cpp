/*
 * Works out where the calibration photo, its markers and the zoom and pan transform sit in the
 * viewer, as functions that hold no state. A zoom result from scaledAbout can be passed to
 * keptInViewer, which pulls the translation back into range but leaves the scale alone. Photo and
 * marker rectangles do not include the transform, so a viewer position has to go back through
 * toContent before it is compared with them.
 */
#include "features/field_views/presentation/rules/calibration_viewer.h"

#include <algorithm>
#include <cmath>

namespace corvane::field_views {

ViewerTransform ViewerTransform::scaledAbout(double factor, geometry::Point2 anchor) const {
    const double next = std::clamp(scale * factor, kMinScale, kMaxScale);
    // The ratio is taken after the clamp, so the translation matches the scale really reached:
    // from scale 6 with factor 2, next is 8 and applied is 1.33. At 8, zooming in further gives 1
    // and moves nothing.
    const double applied = next / scale;
    // The content point under the anchor stays under it.
    return {next, anchor.x - (anchor.x - dx) * applied, anchor.y - (anchor.y - dy) * applied};
}

std::optional<geometry::Point2> ViewerTransform::toContent(geometry::Point2 viewer) const {
    const geometry::Point2 content{(viewer.x - dx) / scale, (viewer.y - dy) / scale};
    // Testing the quotient catches a zero scale as well as a position that is not finite.
    if (!std::isfinite(content.x) || !std::isfinite(content.y)) {
        return std::nullopt;
    }
    return content;
}

namespace {

// The viewer [0, length] stays inside the content box grown by the margin, both scaled: at scale 1
// that leaves 44 pixels of slack either way. Where the grown box is narrower than the viewer, the
// content is centred.
double keptShift(double shift, double scale, double length) {
    const double margin = kCalibrationViewerMargin * scale;
    const double lowest = length - length * scale - margin;
    // For length 400, scale 2 allows shifts from -488 to 88. Scale 0.5 gives lowest 178 above
    // margin 22, a reversed range std::clamp must not receive, so the shift becomes 100.
    if (lowest > margin) {
        return (length - length * scale) / 2.0;
    }
    return std::clamp(shift, lowest, margin);
}

}  // namespace

ViewerTransform keptInViewer(const ViewerTransform& transform, mapping::ViewSize viewer) {
    if (!std::isfinite(viewer.width) || !std::isfinite(viewer.height) || !(viewer.width > 0.0) ||
        !(viewer.height > 0.0)) {
        return transform;
    }
    return {transform.scale, keptShift(transform.dx, transform.scale, viewer.width),
            keptShift(transform.dy, transform.scale, viewer.height)};
}

mapping::ViewRect calibrationImageRect(mapping::ViewSize imageSize, mapping::ViewSize viewport) {
    if (!std::isfinite(viewport.width) || !std::isfinite(viewport.height) || !(viewport.width > 0.0) ||
        !(viewport.height > 0.0)) {
        return {};
    }
    return mapping::containedImageRect(imageSize, viewport);
}

double actualSizeScale(double photoPixelWidth, double imageRectWidth) {
    if (!(imageRectWidth > 0.0) || !std::isfinite(photoPixelWidth)) {
        return 1.0;
    }
    // A photo 4000 pixels wide in an 800 wide rectangle gives 5; one of 600 pixels would give 0.75
    // and is raised to 1.
    return std::clamp(photoPixelWidth / imageRectWidth, 1.0, ViewerTransform::kMaxScale);
}

// Starts from the identity, so any earlier pan or zoom is dropped. Scale 2 in a 400 by 300 viewer
// gives the translation (-200, -150).
ViewerTransform scaleAboutCentre(double scale, mapping::ViewSize viewer) {
    return ViewerTransform{}.scaledAbout(scale, {viewer.width / 2.0, viewer.height / 2.0});
}

// The image point is a fraction of the photo: x 0.5 in a rectangle at left 100 and 600 wide is
// centred at 400, so the marker's left is 378.
mapping::ViewRect calibrationMarkerRect(const mapping::ViewRect& imageRect, geometry::Point2 imagePoint) {
    const double half = kCalibrationMarkerSize / 2.0;
    return {imageRect.left + imagePoint.x * imageRect.width - half,
            imageRect.top + imagePoint.y * imageRect.height - half, kCalibrationMarkerSize,
            kCalibrationMarkerSize};
}

// Selection wins over a poor residual. A missing residual, or one of exactly 0.02, counts as good.
CalibrationMarkerRing calibrationMarkerRing(bool selected, std::optional<double> residual) {
    if (selected) {
        return CalibrationMarkerRing::selected;
    }
    return residual && *residual > kCalibrationMarkerErrorLimit ? CalibrationMarkerRing::poorFit
                                                                : CalibrationMarkerRing::good;
}

}  // namespace corvane::field_views
