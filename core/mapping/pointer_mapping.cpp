/*
 * Converts between pointer positions and fractions of an image, and places that image in its
 * viewport. The rectangle from fittedImageRect can serve as the imageRect of the normalizing
 * functions, which return nothing for its zero rectangle.
 */
#include "core/mapping/pointer_mapping.h"

#include <algorithm>

#include "core/mapping/canonical_placement.h"

namespace corvane::mapping {

using geometry::Point2;

std::optional<Point2> normalizedPointFromLocal(const ViewRect& imageRect, Point2 localPosition, bool clampToImage) {
    if (!(imageRect.width > 0) || !(imageRect.height > 0)) {
        return std::nullopt;
    }
    // With left 100 and width 400, a local x of 300 becomes 0.5. Unclamped, a position beside the
    // image stays below 0 or above 1.
    const Point2 p{(localPosition.x - imageRect.left) / imageRect.width,
                   (localPosition.y - imageRect.top) / imageRect.height};
    return clampToImage ? clampCanonicalToPitch(p) : p;
}

std::optional<Point2> normalizedPointFromGlobal(const std::function<Point2(Point2)>& globalToLocal,
                                                Point2 globalPosition, const ViewRect& imageRect) {
    return normalizedPointFromLocal(imageRect, globalToLocal(globalPosition), true);
}

Point2 imagePointFromPointer(Point2 grabOffset, Point2 pointerImagePoint) {
    return clampCanonicalToPitch(pointerImagePoint - grabOffset);
}

ViewRect fittedImageRect(ViewSize imageSize, ViewSize viewportSize, ImageFit fit, const ViewInsets& inset) {
    const double availableWidth = viewportSize.width - inset.left - inset.right;
    const double availableHeight = viewportSize.height - inset.top - inset.bottom;
    if (!(availableWidth > 0) || !(availableHeight > 0) || !(imageSize.width > 0) || !(imageSize.height > 0)) {
        return {};
    }
    const double widthRatio = availableWidth / imageSize.width;
    const double heightRatio = availableHeight / imageSize.height;
    // A 4000 × 3000 image in 1000 × 600 has ratios 0.25 and 0.2. Contain gives 800 × 600 with left
    // 100; cover gives 1000 × 750 with top -75, so the origin can be negative.
    const double scale = fit == ImageFit::cover ? std::max(widthRatio, heightRatio) : std::min(widthRatio, heightRatio);
    const double width = imageSize.width * scale;
    const double height = imageSize.height * scale;
    return {inset.left + (availableWidth - width) / 2, inset.top + (availableHeight - height) / 2, width, height};
}

ViewRect containedImageRect(ViewSize imageSize, ViewSize viewportSize) {
    // The margins take 88 pixels per axis, so a viewport no larger than that in either direction
    // gives the zero rectangle.
    return fittedImageRect(imageSize, viewportSize, ImageFit::contain, {44, 44, 44, 44});
}

}  // namespace corvane::mapping
