#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "core/painting/argb.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/stroke_path.h"

namespace corvane::tactics {

/// A step position (a fraction along the arrow) kept within 0.08..0.92, so a badge never sits on
/// the arrow's ends.
double clampStepT(double t);

/// The fractions along the path that a badge keeps away from: its middle, then each inner vertex
/// (where a bent or freehand arrow turns). Only the middle for a straight or vanishing path.
std::vector<double> stepBadgeAnchorTs(const StrokePath& path);

/// The step position of a new arrow: 0.32 or 0.68, whichever lies farther from the anchors (0.32
/// on a tie).
double defaultStepT(const StrokePath& path);

/// The point at the fraction `clampStepT(t)` of the screen polyline's length; the zero offset for
/// an empty polyline.
geometry::Point2 pointAlongPolyline(std::span<const geometry::Point2> points, double t);

/// The badge centre: 14 px beside the polyline at t, on its upper side (left of a stretch drawn
/// downwards, right of one drawn upwards), whatever the board's scale.
geometry::Point2 offsetBesidePolyline(std::span<const geometry::Point2> points, double t);

/// The clamped step position of the polyline point nearest to `point` (0.5 for a polyline of fewer
/// than two points or no length).
double projectOntoPolyline(std::span<const geometry::Point2> points, geometry::Point2 point);

/// The number a badge shows for an arrow's display order: 1 for an order below 1.
std::int64_t stepNumberOf(std::int64_t displayOrder);

/// The glyph of a kind: "➔" pass, "⚡" shoot, "⇢" run and run with the ball, "∿" dribble.
std::string_view stepBadgeGlyph(LineKind kind);

/// The badge text: the step number, one space and the kind's glyph ("12 ➔").
std::string stepBadgeLabel(LineKind kind, std::int64_t step);

/// The look of a badge around a label of the measured size, in board pixels: a capsule with a
/// soft shadow, a dark fill and a green border, the label centred in white.
struct StepBadgeLayout {
    /// Capsule: centred on the badge centre, label + 12 s wide and label + 6 s high, corners of half
    /// its height.
    geometry::Point2 topLeft;
    double width = 0.0;
    double height = 0.0;
    double cornerRadius = 0.0;
    /// The capsule moved down by 1.5 s, filled in `shadowColor` under a blur of `shadowBlurSigma`.
    double shadowOffsetY = 0.0;
    /// Border stroke width, 1.2 s, drawn at `borderOpacity`.
    double borderWidth = 0.0;
    /// Label font size (10 s) and where its top left goes so that it is centred.
    double fontSize = 0.0;
    geometry::Point2 labelTopLeft;

    static constexpr Argb shadowColor = 0x66000000;
    static constexpr double shadowBlurSigma = 2.0;
    static constexpr Argb fillColor = 0xFF1A3A3A;
    static constexpr Argb borderColor = 0xFF4ADE80;
    static constexpr double borderOpacity = 0.8;
    static constexpr Argb labelColor = 0xFFFFFFFF;
    static constexpr int fontWeight = 700;

    /// The label font size at the scale.
    static constexpr double fontSizeAt(double scale) { return 10.0 * scale; }
    /// The badge's size around a label of that size: label + 12 s by label + 6 s.
    static constexpr geometry::Point2 extentAround(double labelWidth, double labelHeight, double scale) {
        return {labelWidth + 12.0 * scale, labelHeight + 6.0 * scale};
    }
    static StepBadgeLayout of(geometry::Point2 center, double labelWidth, double labelHeight, double scale);
};

}  // namespace corvane::tactics
