#include "shared/widgets/board/board_text.h"

#include <QFontMetricsF>
#include <QTransform>

namespace corvane::board {

namespace {

// Glyphs are laid out at this pixel size and the outline scaled, so fractional sizes stay exact and
// nothing depends on the paint device's resolution.
constexpr double kLayoutPixels = 100.0;

}  // namespace

QFont boardFont(const QString& family, double pixelSize, int weight, double letterSpacing) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(kLayoutPixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          pixelSize > 0 ? letterSpacing * kLayoutPixels / pixelSize : 0.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

BoardText BoardText::line(const QString& text, double fontSize, int weight, double letterSpacing,
                          double lineHeight, double maxWidth, const QString& family) {
    BoardText result;
    result._text = text;
    result._size = fontSize;
    result._font = boardFont(family, fontSize, weight, letterSpacing);
    const QFontMetricsF metrics(result._font);
    const double scale = fontSize / kLayoutPixels;
    double width = metrics.horizontalAdvance(text) * scale;
    if (width > maxWidth && width > 0) {
        // Letter spacing shrinks with the glyphs, so the whole line scales by the same factor.
        result._size = fontSize * maxWidth / width;
        width = maxWidth;
    }
    result._width = width;
    result._height = result._size * lineHeight;
    // The line box shares its height between ascent and descent as the font does.
    const double glyphs = metrics.ascent() + metrics.descent();
    result._baseline = glyphs > 0 ? metrics.ascent() / glyphs * result._height : result._height;
    return result;
}

QPainterPath BoardText::path(QPointF topLeft) const {
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), _font, _text);
    const double scale = _size / kLayoutPixels;
    return QTransform::fromTranslate(topLeft.x(), topLeft.y() + _baseline).scale(scale, scale).map(glyphs);
}

void BoardText::fill(QPainter& canvas, QPointF topLeft, const QColor& color) const {
    canvas.fillPath(path(topLeft), color);
}

void BoardText::stroke(QPainter& canvas, QPointF topLeft, const QColor& color, double width) const {
    canvas.strokePath(path(topLeft), QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace corvane::board
