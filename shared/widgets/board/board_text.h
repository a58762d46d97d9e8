#pragma once

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <limits>

namespace corvane::board {

/// One line of board text (numbers, captions) as a path, so that the same glyphs can be filled and
/// stroked: laid out at a font size, weight and letter spacing, in a line box of `lineHeight` × the
/// font size.
class BoardText {
public:
    /// A line no wider than `maxWidth`: a wider text is set at the smaller font size that fits.
    static BoardText line(const QString& text, double fontSize, int weight, double letterSpacing,
                          double lineHeight, double maxWidth = std::numeric_limits<double>::infinity(),
                          const QString& family = QStringLiteral("Inter"));

    double width() const { return _width; }
    double height() const { return _height; }
    /// The size the line is set at, pixels (smaller than asked when it had to fit).
    double fontSize() const { return _size; }

    /// The glyphs' outline with the line box's top left at `topLeft`.
    QPainterPath path(QPointF topLeft) const;
    void fill(QPainter& canvas, QPointF topLeft, const QColor& color) const;
    void stroke(QPainter& canvas, QPointF topLeft, const QColor& color, double width) const;

private:
    QString _text;
    QFont _font;
    double _size = 0.0;
    double _width = 0.0;
    double _height = 0.0;
    double _baseline = 0.0;
};

/// The font board texts are laid out in (at a fixed layout size, with the letter spacing scaled to
/// it), for a text of `pixelSize`.
QFont boardFont(const QString& family, double pixelSize, int weight, double letterSpacing = 0.0);

}  // namespace corvane::board
