#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <optional>

#include "core/painting/kit_look.h"

namespace corvane::board {

/// The sigma of a Gaussian blur that a shadow of this blur radius stands for, pixels.
inline double blurSigmaOfRadius(double radius) {
    return radius > 0 ? radius * 0.57735 + 0.5 : 0.0;
}

/// A football shirt in a kit's look, painted into any box: silhouette, pattern, depth shading,
/// collar, cuffs, an optional number and an outline over a small drop shadow. Shapes are fractions
/// of the box, so a wide box gives a wide shirt.
class JerseyPainter {
public:
    JerseyPainter(teams::KitLook kitLook, std::optional<int> number = std::nullopt,
                  std::optional<double> numberSize = std::nullopt, bool longSleeves = false)
        : _kitLook(kitLook), _number(number), _numberSize(numberSize), _longSleeves(longSleeves) {}

    void paint(QPainter& canvas, QSizeF size) const;
    bool shouldRepaint(const JerseyPainter& old) const;

    /// The shirt's outline in a box.
    static QPainterPath silhouette(QSizeF size, bool longSleeves);
    /// The number's font size in a box whose shorter side is `side`: the given size (or 0.38 of
    /// the side) kept within 1 px and 0.48 of the side; nothing for a box under 1 px, whose bounds
    /// would cross.
    static std::optional<double> numberFontSize(double side, std::optional<double> numberSize);
    /// The outline's width: 1.8 % of the shorter side, 0.6 to 1.5 px.
    static double outlineWidth(QSizeF size);

private:
    teams::KitLook _kitLook;
    std::optional<int> _number;
    std::optional<double> _numberSize;
    bool _longSleeves;
};

}  // namespace corvane::board
