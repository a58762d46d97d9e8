/*
 * Turns an arrow's look into a bottom-first list of strokes and fills, where wider dark strokes
 * lie under coloured ones, so the push order decides what stays visible.
 */
#include "features/tactics/domain/painting/illustration_stroke.h"

#include <algorithm>

namespace corvane::tactics {

std::vector<IllustrationLayer> illustrationStrokeLayers(const IllustrationStroke& stroke, const StrokeRender& render) {
    using Shape = IllustrationLayer::Shape;
    const double s = stroke.scale;
    const double w = stroke.strokeWidth * s;
    const Argb dark = darkenedLineColor(stroke.lineColor);
    std::vector<IllustrationLayer> layers;
    if (stroke.hasShadow) {
        layers.push_back({Shape::shadowPath, 0x59000000, 4.0 * s + w, StrokeCap::round, 2.2});
    }
    if (!stroke.paintLine) {
        return layers;
    }
    if (stroke.selected) {
        layers.push_back({Shape::path, withOpacity(stroke.highlightColor, 0.38), 8.0 * s + w, stroke.cap});
    }
    // The outline shows 0.7 s on each side of the line: at scale 2 and width 3 the strokes are 8.8
    // and 6 wide, leaving 1.4 per side.
    layers.push_back({Shape::styledPath, dark, 1.4 * s + w, stroke.cap});
    layers.push_back({Shape::styledPath, stroke.lineColor, w, stroke.cap});
    if (stroke.showOrigin) {
        layers.push_back({Shape::originDot, dark, 1.4 * s, stroke.cap, 0.0, true, stroke.lineColor,
                          std::max(3.2 * s, 1.15 * w)});
    }
    // A stroke without a usable direction has an empty head, so no layer is added.
    if (stroke.showHead && render.head.size() == 3) {
        layers.push_back({Shape::head, dark, 1.4 * s, stroke.cap, 0.0, true, stroke.lineColor});
    }
    return layers;
}

}  // namespace corvane::tactics
