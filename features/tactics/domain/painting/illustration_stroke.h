#pragma once

#include <vector>

#include "core/painting/argb.h"
#include "features/tactics/domain/painting/stroke_render.h"

namespace corvane::tactics {

enum class StrokeCap { butt, round, square };

/// How one board arrow is painted in the illustration look.
struct IllustrationStroke {
    StrokeCap cap = StrokeCap::round;
    Argb lineColor = 0xFFF5F8FC;
    /// A ground shadow is painted under the line (its path is the caller's).
    bool hasShadow = false;
    bool showHead = true;
    bool showOrigin = true;
    /// The board's zoom for the sizes that follow it.
    double scale = 1.0;
    /// The style's width before scaling.
    double strokeWidth = 3.0;
    /// False paints the shadow alone (the board paints arrow shadows apart from their lines).
    bool paintLine = true;
    bool selected = false;
    Argb highlightColor = 0xFFFFFFFF;
};

/// One paint operation of an arrow, bottom first.
struct IllustrationLayer {
    enum class Shape {
        /// The caller's shadow path.
        shadowPath,
        /// `StrokeRender::path`.
        path,
        /// `StrokeRender::styledPath`.
        styledPath,
        /// A circle of `radius` around `StrokeRender::origin`.
        originDot,
        /// The closed triangle `StrokeRender::head`.
        head,
    };

    Shape shape = Shape::path;
    /// Stroke colour with any opacity folded into its alpha.
    Argb strokeColor = 0;
    double strokeWidth = 0.0;
    StrokeCap cap = StrokeCap::round;
    /// A normal (Gaussian) blur of the stroke, pixels; 0 for none.
    double blurSigma = 0.0;
    /// The shape is filled in this colour after its outline is stroked (dot and head only).
    bool filled = false;
    Argb fillColor = 0;
    double radius = 0.0;
};

/// The line colour darkened by 0x99000000 laid over it: the outline of lines, dots and heads.
constexpr Argb darkenedLineColor(Argb lineColor) { return overlayArgb(lineColor, 0x99000000); }

/// The colour with its alpha multiplied by `opacity` (0..1).
constexpr Argb withOpacity(Argb color, double opacity) {
    const double alpha = static_cast<double>(color >> 24) * (opacity < 0 ? 0 : (opacity > 1 ? 1 : opacity));
    return (static_cast<Argb>(static_cast<int>(alpha + 0.5)) << 24) | (color & 0x00FFFFFFu);
}

/// The layers of an arrow, in paint order: the blurred shadow, the selection glow, the dark outline
/// and the coloured line, then the origin dot and the head. Every stroke uses round joins.
std::vector<IllustrationLayer> illustrationStrokeLayers(const IllustrationStroke& stroke, const StrokeRender& render);

}  // namespace corvane::tactics
