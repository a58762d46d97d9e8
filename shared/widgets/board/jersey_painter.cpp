/*
 * Builds a shirt from one outline path and paints it in layers from back to front. The silhouette
 * serves three times: shifted as the drop shadow, as the clip for what lies on the cloth, and as
 * the stroked outline. Within the clip come the base colour, the pattern, the shading and last the
 * number, so the shading also darkens the pattern but leaves the digits untouched. Shadow, trim
 * and outline colours are mixed from the kit's primary, so a new kit needs no further colours. The
 * size helpers are static and keep no state, so a caller can ask for a measure without a painter.
 */
#include "shared/widgets/board/jersey_painter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>

#include "shared/widgets/board/board_text.h"
#include "shared/widgets/board/painting/image_blur.h"
#include "shared/widgets/board/painting/qt_paint.h"

namespace corvane::board {

namespace {

using teams::KitArgb;
using teams::KitStyle;
using teams::mixKitColors;

// Mixed into the primary for the drop shadow and the outline, which keeps both tinted by the
// shirt.
constexpr KitArgb kJerseyInk = 0xFF071526;

// fromRgba keeps the alpha byte, which QColor's constructor from a QRgb would replace with full
// opacity.
QColor kitColor(KitArgb color) {
    return QColor::fromRgba(color);
}

// A box alignment (−1..1 across, (0, 0) at the centre) as a point of the box.
QPointF aligned(QSizeF size, double ax, double ay) {
    // In a box 100 px wide, ax = -0.45 gives x = 100 * 0.55 / 2 = 27.5.
    return {size.width() * (ax + 1) / 2, size.height() * (ay + 1) / 2};
}

// The area that takes the kit's second colour, empty for a plain kit. The shapes run to the edges
// of the box, not of the shirt, so the result has to be filled under the shirt's clip.
QPainterPath patternPath(KitStyle style, QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    switch (style) {
        case KitStyle::plain:
            break;
        case KitStyle::stripes:
            // Seven columns with the odd ones filled, so both sides of the shirt keep the primary
            // colour. At 70 px wide the stripes cover 10 to 20, 30 to 40 and 50 to 60.
            for (int band : {1, 3, 5}) {
                path.addRect(QRectF(band * w / 7, 0, w / 7, h));
            }
            break;
        case KitStyle::hoops:
            // Six rows, an even count, so the top row stays primary and the bottom one is filled.
            for (int band : {1, 3, 5}) {
                path.addRect(QRectF(0, band * h / 6, w, h / 6));
            }
            break;
        case KitStyle::halves:
            path.addRect(QRectF(0.5 * w, 0, 0.5 * w, h));
            break;
        case KitStyle::sash:
            // A slanted band 0.3 of the width across, which moves 0.6 of the width to the right on
            // its way down.
            path.moveTo(0.08 * w, 0);
            path.lineTo(0.38 * w, 0);
            path.lineTo(0.98 * w, h);
            path.lineTo(0.68 * w, h);
            path.closeSubpath();
            break;
    }
    return path;
}

// Joins the fractions in the order given. The first point needs moveTo, because a path that begins
// with lineTo would start at (0, 0).
QPainterPath quad(QSizeF size, std::initializer_list<QPointF> fractions) {
    QPainterPath path;
    bool first = true;
    for (QPointF f : fractions) {
        const QPointF p(f.x() * size.width(), f.y() * size.height());
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

}  // namespace

// Runs from the point of the neck over the left shoulder, down the sleeve, along the hem and up
// the right side. Both sleeve branches must end at the right shoulder's outer corner, where the
// shared lines take over, and closeSubpath draws the last edge back to the neck. A left point at x
// has its twin at 1 - x, so a change on one side needs the same on the other.
QPainterPath JerseyPainter::silhouette(QSizeF size, bool longSleeves) {
    const double w = size.width();
    const double h = size.height();
    const auto at = [&](double x, double y) {
        return QPointF(x * w, y * h);
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.2));
    path.lineTo(at(0.4, 0.055));
    path.quadTo(at(0.32, 0.08), at(0.22, 0.12));
    if (longSleeves) {
        path.lineTo(at(0.04, 0.18));
        path.lineTo(at(0, 0.7));
        path.quadTo(at(0.02, 0.78), at(0.18, 0.78));
        path.lineTo(at(0.22, 0.42));
        path.lineTo(at(0.24, 0.86));
        path.quadTo(at(0.5, 0.94), at(0.76, 0.86));
        path.lineTo(at(0.78, 0.42));
        path.lineTo(at(0.82, 0.78));
        path.quadTo(at(0.98, 0.78), at(1, 0.7));
        path.lineTo(at(0.96, 0.18));
    } else {
        path.lineTo(at(0.02, 0.2));
        // The control point lies outside the box, but the curve does not: halfway along, x is 0.25
        // * 0.02 - 0.5 * 0.01 + 0.25 * 0.02 = 0.005.
        path.quadTo(at(-0.01, 0.28), at(0.02, 0.36));
        path.lineTo(at(0.2, 0.4));
        path.lineTo(at(0.24, 0.86));
        path.quadTo(at(0.5, 0.94), at(0.76, 0.86));
        path.lineTo(at(0.8, 0.4));
        path.lineTo(at(0.98, 0.36));
        path.quadTo(at(1.01, 0.28), at(0.98, 0.2));
    }
    path.lineTo(at(0.78, 0.12));
    path.quadTo(at(0.68, 0.08), at(0.6, 0.055));
    path.closeSubpath();
    return path;
}

std::optional<double> JerseyPainter::numberFontSize(double side, std::optional<double> numberSize) {
    // Written as a negation so that NaN is turned away too.
    if (!(side >= 1.0)) {
        return std::nullopt;
    }
    // At a side of 2 px, 0.48 of it is 0.96, so the cap is raised to 1 and the clamp below never
    // gets crossed bounds, which would be undefined. At 100 px the default is 38 and the cap 48.
    const double largest = std::clamp(0.48 * side, 1.0, side);
    return std::clamp(numberSize.value_or(0.38 * side), 1.0, largest);
}

// The limits take over below about 33 px and above about 83 px; a shorter side of 60 px gives
// 1.08.
double JerseyPainter::outlineWidth(QSizeF size) {
    return std::clamp(std::min(size.width(), size.height()) * 0.018, 0.6, 1.5);
}

// Compares all that paint reads from the painter; a new field that alters the picture has to join
// the list.
bool JerseyPainter::shouldRepaint(const JerseyPainter& old) const {
    return _kitLook != old._kitLook || _number != old._number || _numberSize != old._numberSize ||
           _longSleeves != old._longSleeves;
}

void JerseyPainter::paint(QPainter& canvas, QSizeF size) const {
    if (size.isEmpty()) {
        return;
    }
    const double w = size.width();
    const double h = size.height();
    const KitArgb primary = _kitLook.primary;
    const QPainterPath shirt = silhouette(size, _longSleeves);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    // Painted before the clip is set, since the clip would cut off the part that shows beside the
    // shirt.
    canvas.fillPath(shirt.translated(0.014 * w, 0.022 * h), kitColor(mixKitColors(primary, kJerseyInk, 0.6)));

    // A second save, so that the clip can be dropped before the outline while the render hint
    // stays.
    canvas.save();
    canvas.setClipPath(shirt, Qt::IntersectClip);
    canvas.fillPath(shirt, kitColor(primary));
    if (_kitLook.style != KitStyle::plain) {
        canvas.fillPath(patternPath(_kitLook.style, size), kitColor(_kitLook.pattern()));
    }
    // Depth: a light from the upper left, darker flanks and two folds.
    QLinearGradient fall(aligned(size, -0.45, -0.9), aligned(size, 0.35, 1.0));
    // White at about 21 % fades out by 0.42 of the way, then black grows to about 35 % at the
    // lower right.
    fall.setColorAt(0.0, QColor::fromRgba(0x36FFFFFF));
    fall.setColorAt(0.42, QColor::fromRgba(0x00FFFFFF));
    fall.setColorAt(1.0, QColor::fromRgba(0x59000000));
    canvas.fillPath(shirt, fall);
    QRadialGradient shine(aligned(size, -0.28, -0.55), 0.85 * std::min(w, h));
    shine.setColorAt(0.0, QColor::fromRgba(0x55FFFFFF));
    shine.setColorAt(1.0, QColor::fromRgba(0x00FFFFFF));
    canvas.fillPath(shirt, shine);
    QLinearGradient flanks(QPointF(0, h / 2), QPointF(w, h / 2));
    flanks.setColorAt(0.0, QColor::fromRgba(0x60000000));
    flanks.setColorAt(0.3, QColor::fromRgba(0x00FFFFFF));
    flanks.setColorAt(0.58, QColor::fromRgba(0x18FFFFFF));
    flanks.setColorAt(1.0, QColor::fromRgba(0x50000000));
    canvas.fillPath(shirt, flanks);
    const QPen foldPen(QColor::fromRgba(0x23000000), 0.024 * w, Qt::SolidLine, Qt::RoundCap);
    // Both folds use the same curve, shifted rather than mirrored.
    for (double x0 : {0.28, 0.72}) {
        QPainterPath fold(QPointF(x0 * w, 0.38 * h));
        fold.quadTo(QPointF((x0 + 0.025) * w, 0.59 * h), QPointF((x0 - 0.01) * w, 0.81 * h));
        canvas.strokePath(fold, foldPen);
    }
    QPainterPath collar(QPointF(0.42 * w, 0.07 * h));
    collar.lineTo(0.5 * w, 0.2 * h);
    collar.lineTo(0.58 * w, 0.07 * h);
    collar.quadTo(QPointF(0.5 * w, 0.11 * h), QPointF(0.42 * w, 0.07 * h));
    collar.closeSubpath();
    canvas.fillPath(collar, kitColor(mixKitColors(primary, 0xFF000000, 0.28)));
    const QColor cuff = kitColor(mixKitColors(primary, 0xFF000000, 0.22));
    if (_longSleeves) {
        canvas.fillPath(quad(size, {{0, 0.68}, {0.02, 0.78}, {0.18, 0.78}, {0.16, 0.68}}), cuff);
        canvas.fillPath(quad(size, {{1, 0.68}, {0.98, 0.78}, {0.82, 0.78}, {0.84, 0.68}}), cuff);
    } else {
        // The corner at (0, 0.36) sticks out past the sleeve, which ends at x = 0.02; the clip
        // trims it.
        canvas.fillPath(quad(size, {{0.02, 0.28}, {0, 0.36}, {0.2, 0.4}, {0.18, 0.32}}), cuff);
        canvas.fillPath(quad(size, {{0.98, 0.28}, {1, 0.36}, {0.8, 0.4}, {0.82, 0.32}}), cuff);
    }
    const std::optional<double> fontSize =
        _number ? numberFontSize(std::min(w, h), _numberSize) : std::nullopt;
    if (fontSize) {
        const KitArgb numberColor = _kitLook.numberColor();
        const BoardText text =
            BoardText::line(QString::number(*_number), *fontSize, 800, -0.4, 1.0, 0.56 * w);
        const QPointF topLeft((w - text.width()) / 2, 0.36 * h);
        // Light digits get a dark glow and dark digits a light one, both at 40 %, so the number
        // stands out from a pattern of similar colour.
        const QColor glow =
            QColor::fromRgba(teams::kitLuminance(numberColor) > 0.5 ? 0x66000000 : 0x66FFFFFF);
        // The glow goes under the sharp digits at the same position; painted after them it would
        // veil them.
        tactics::paintBlurred(canvas, QRectF(topLeft, QSizeF(text.width(), text.height())),
                              blurSigmaOfRadius(2),
                              [&](QPainter& layer) { text.fill(layer, topLeft, glow); });
        text.fill(canvas, topLeft, kitColor(numberColor));
    }
    // Ends the clip, because the stroke is centred on the shirt's edge and would lose its outer
    // half.
    canvas.restore();

    canvas.strokePath(shirt, QPen(kitColor(mixKitColors(primary, kJerseyInk, 0.65)), outlineWidth(size),
                                  Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.restore();
}

}  // namespace corvane::board
