/*
 * Places a photo in a square crop area and turns gestures into a new framing. Offsets and anchors
 * are fractions of the side, so a framing holds for any square size; only `photoRect` and the
 * focal points use the square's own pixels. A gesture ends in `clamped`, which measures the photo
 * with `photoRect` on a square of side 1.
 */
#include "features/roster/domain/photo_crop_framing.h"

#include <algorithm>
#include <cmath>

namespace corvane::roster {

double PhotoCropFraming::clampedZoom(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

CropRect PhotoCropFraming::photoRect(int width, int height, CropOffset offset, double side, double zoom) {
    // At least 1, so a photo of size 0 x 0 causes no division by zero.
    const double longer = std::max(std::max(width, height), 1);
    const double scale = side / longer * zoom;
    const double w = width * scale;
    const double h = height * scale;
    const double centreX = side / 2.0 + offset.x * side;
    const double centreY = side / 2.0 + offset.y * side;
    return {centreX - w / 2.0, centreY - h / 2.0, w, h};
}

CropFraming PhotoCropFraming::clamped(int width, int height, CropOffset offset, double zoom) {
    const double z = clampedZoom(zoom);
    const CropRect unit = photoRect(width, height, {}, 1.0, z);
    const double halfX = unit.width / 2.0;
    const double halfY = unit.height / 2.0;
    // For 1000 x 500 at zoom 1, `halfX` is 0.5 and the limit 0.9: the photo's left edge then
    // stands at 0.9 of the side, leaving a strip of 0.1.
    const double limitX = halfX + 0.5 - std::min(halfX, kKeptStrip);
    const double limitY = halfY + 0.5 - std::min(halfY, kKeptStrip);
    return {z, {std::clamp(offset.x, -limitX, limitX), std::clamp(offset.y, -limitY, limitY)}};
}

std::string PhotoCropFraming::zoomLabel(double zoom) {
    return std::to_string(static_cast<long long>(std::round(zoom * 100.0))) + "%";
}

PhotoCropFraming::CropGesture::CropGesture(CropFraming start, double focalX, double focalY, double side)
    : _startZoom(start.zoom)
    , _anchor{(focalX / side - 0.5 - start.offset.x) / start.zoom,
              (focalY / side - 0.5 - start.offset.y) / start.zoom} {}

// `scale` counts from the gesture's start, not from the last update. The offset uses the clamped
// zoom, so the anchor stays under the fingers when the zoom hits its limit.
CropFraming PhotoCropFraming::CropGesture::update(int width, int height, double focalX, double focalY,
                                                  double side, double scale) const {
    const double z = clampedZoom(_startZoom * scale);
    const CropOffset offset{focalX / side - 0.5 - _anchor.x * z, focalY / side - 0.5 - _anchor.y * z};
    return clamped(width, height, offset, z);
}

}  // namespace corvane::roster
