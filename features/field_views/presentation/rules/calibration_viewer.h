#pragma once

// The calibration photo viewer's geometry: the zoom and pan transform (scale and translation from
// content to viewer coordinates), the two zoom presets, and the markers drawn over the photo.
#include <optional>

#include "core/geometry/point2.h"
#include "core/mapping/pointer_mapping.h"

namespace corvane::field_views {

enum class CalibrationViewerZoom { fit, actual };

/// Content to viewer: viewer = content × scale + (dx, dy).
struct ViewerTransform {
    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 8.0;

    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    /// A scale by `factor` about the viewer point `anchor`, kept within 0.5..8.
    ViewerTransform scaledAbout(double factor, geometry::Point2 anchor) const;
    ViewerTransform translated(double byX, double byY) const { return {scale, dx + byX, dy + byY}; }
    geometry::Point2 toViewer(geometry::Point2 content) const {
        return {content.x * scale + dx, content.y * scale + dy};
    }
    /// Nothing when the result is not finite.
    std::optional<geometry::Point2> toContent(geometry::Point2 viewer) const;

    friend bool operator==(const ViewerTransform&, const ViewerTransform&) = default;
};

/// The photo's rectangle in a viewport: contained with 44 pixels on every side, centred; empty for
/// a viewport that is not finite or has a side that is not positive.
mapping::ViewRect calibrationImageRect(mapping::ViewSize imageSize, mapping::ViewSize viewport);

/// The `actual` preset's scale: one photo pixel per logical pixel, never below the fitted size nor
/// above eight times it (the photo's pixel width over the rectangle's, clamped to 1..8).
double actualSizeScale(double photoPixelWidth, double imageRectWidth);
/// The scale `s` about the viewer's centre.
ViewerTransform scaleAboutCentre(double scale, mapping::ViewSize viewer);

/// The viewer's boundary margin around its content, which is a box of the viewer's size.
inline constexpr double kCalibrationViewerMargin = 44.0;
/// The transform moved so the viewer stays inside the scaled content box grown by the margin; on
/// an axis where that grown box is smaller than the viewer, the content is centred instead.
ViewerTransform keptInViewer(const ViewerTransform& transform, mapping::ViewSize viewer);

/// Panning: always with `allowPan` (phones), otherwise only away from the `fit` preset.
inline bool calibrationViewerPans(bool allowPan, CalibrationViewerZoom zoom) {
    return allowPan || zoom != CalibrationViewerZoom::fit;
}

/// A marker: a 44-pixel circle centred on its image point, in content coordinates.
inline constexpr double kCalibrationMarkerSize = 44.0;
mapping::ViewRect calibrationMarkerRect(const mapping::ViewRect& imageRect, geometry::Point2 imagePoint);

enum class CalibrationMarkerRing { selected, poorFit, good };
/// Residuals above this share of the photo draw the error ring.
inline constexpr double kCalibrationMarkerErrorLimit = 0.02;
CalibrationMarkerRing calibrationMarkerRing(bool selected, std::optional<double> residual);
/// 3 pixels for the selected marker, else 2.
inline double calibrationMarkerRingWidth(CalibrationMarkerRing ring) {
    return ring == CalibrationMarkerRing::selected ? 3.0 : 2.0;
}

}  // namespace corvane::field_views
