#pragma once

// How a player photo is framed in the crop square: where the photo is drawn for a zoom and an
// offset, the limits that keep part of it inside the square, and the drag-and-pinch gesture that
// keeps the photo point first touched under the fingers. Offsets are in units of the square's side,
// measured from the square's centre to the photo's centre.
#include <string>

namespace corvane::roster {

struct CropOffset {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const CropOffset&) const = default;
};

struct CropRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    bool operator==(const CropRect&) const = default;
};

struct CropFraming {
    double zoom = 1.0;
    CropOffset offset;
    bool operator==(const CropFraming&) const = default;
};

namespace PhotoCropFraming {

inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;
/// The factor of one press of the zoom buttons.
inline constexpr double kZoomStep = 1.2;
/// The strip of the photo, in units of the side, that stays inside the square.
inline constexpr double kKeptStrip = 0.1;

double clampedZoom(double zoom);
/// The rectangle the whole photo of `width` x `height` pixels is drawn into inside a square of
/// `side`: at zoom 1 and no offset its longer side spans the square, centred.
CropRect photoRect(int width, int height, CropOffset offset, double side, double zoom);
/// The zoom clamped and the offset clamped so that a strip of the photo stays inside the square
/// (or, for a photo thinner than that strip, its centre).
CropFraming clamped(int width, int height, CropOffset offset, double zoom);
/// The zoom in percent, rounded to a whole number, followed by "%".
std::string zoomLabel(double zoom);

/// One drag or pinch: begun at a focal point (in the square's own pixels) with the framing of that
/// moment, then updated with the focal point and the gesture's scale.
class CropGesture {
public:
    CropGesture(CropFraming start, double focalX, double focalY, double side);
    /// The framing that keeps the first-touched photo point under the focal point, clamped.
    CropFraming update(int width, int height, double focalX, double focalY, double side, double scale) const;

private:
    double _startZoom;
    CropOffset _anchor;  // the photo point under the focal point, in unzoomed square units
};

}  // namespace PhotoCropFraming

}  // namespace corvane::roster
