#pragma once

#include <functional>
#include <optional>

#include "core/geometry/point2.h"

namespace corvane::mapping {

/// A rectangle on screen, logical pixels.
struct ViewRect {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    friend constexpr bool operator==(const ViewRect&, const ViewRect&) = default;
};

/// A size, pixels.
struct ViewSize {
    double width = 0.0;
    double height = 0.0;
};

/// Margins on the four sides, pixels.
struct ViewInsets {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

/// `contain` shows the whole image; `cover` fills the box and may overflow it.
enum class ImageFit { contain, cover };

/// The local position as fractions of the image rectangle, clamped to the unit square when
/// `clampToImage`; nothing for a rectangle without width or height.
std::optional<geometry::Point2> normalizedPointFromLocal(const ViewRect& imageRect, geometry::Point2 localPosition,
                                                         bool clampToImage = true);

/// As `normalizedPointFromLocal` (clamped) after `globalToLocal`, the view box's own mapping from
/// global to local coordinates.
std::optional<geometry::Point2> normalizedPointFromGlobal(
    const std::function<geometry::Point2(geometry::Point2)>& globalToLocal, geometry::Point2 globalPosition,
    const ViewRect& imageRect);

/// The new image position of a reference point grabbed `grabOffset` off its centre: the pointer's
/// image point minus the offset, clamped to the unit square.
geometry::Point2 imagePointFromPointer(geometry::Point2 grabOffset, geometry::Point2 pointerImagePoint);

/// The rectangle an image takes when scaled by `fit` into the viewport less `inset`, centred there;
/// the zero rectangle when the inset leaves no room or the image is empty.
ViewRect fittedImageRect(ViewSize imageSize, ViewSize viewportSize, ImageFit fit = ImageFit::contain,
                         const ViewInsets& inset = {});

/// The calibration editor's photo: `fittedImageRect` with contain and 44 pixels on every side.
ViewRect containedImageRect(ViewSize imageSize, ViewSize viewportSize);

}  // namespace corvane::mapping
