/*
 * Lays text out as digit cells and runs of other characters, then paints those pieces as one line.
 * A change of text or font rebuilds the pieces and the implicit size in `relayout`; colour and
 * alignment need only a repaint. `paint` uses the stored positions, so pieces, line width and font
 * must stay in step.
 */
#include "shared/widgets/tabular_figures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace corvane::widgets {

namespace {

// ASCII digits only, the same ten that `widestDigit` measures; digits of other scripts are laid
// out as ordinary text.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

double widestDigit(const QFontMetricsF& metrics) {
    double widest = 0;
    for (char d = '0'; d <= '9'; ++d) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(d)));
    }
    return widest;
}

// With a cell of 10 and a colon 4 wide, "12:05" gets x = 0, 10, 20, 24 and 34 and ends at 44. Any
// other digits in the same places give the same line. Empty text gives no pieces.
std::vector<TabularRun> tabularRuns(const QString& text, const QFontMetricsF& metrics) {
    std::vector<TabularRun> runs;
    const double cell = widestDigit(metrics);
    double x = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            runs.push_back({text.mid(i, 1), true, x, cell});
            x += cell;
            ++i;
            continue;
        }
        // Characters between digits are measured and drawn as one string, which keeps the kerning
        // within the run.
        qsizetype end = i;
        while (end < text.size() && !isDigit(text[end])) {
            ++end;
        }
        const QString piece = text.mid(i, end - i);
        const double width = metrics.horizontalAdvance(piece);
        runs.push_back({piece, false, x, width});
        x += width;
        i = end;
    }
    return runs;
}

TabularFigures::TabularFigures(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Gives an item without text the implicit height of one line from the start.
    relayout();
}

void TabularFigures::setText(const QString& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
    Q_EMIT textChanged();
}

void TabularFigures::setFont(const QFont& font) {
    if (font == _font) {
        return;
    }
    _font = font;
    relayout();
    Q_EMIT fontChanged();
}

void TabularFigures::setColor(const QColor& color) {
    if (color == _color) {
        return;
    }
    _color = color;
    update();
    Q_EMIT colorChanged();
}

void TabularFigures::setHorizontalAlignment(int alignment) {
    if (alignment == _alignment) {
        return;
    }
    _alignment = alignment;
    update();
    Q_EMIT horizontalAlignmentChanged();
}

void TabularFigures::relayout() {
    const QFontMetricsF metrics(_font);
    _runs = tabularRuns(_text, metrics);
    _lineWidth = _runs.empty() ? 0.0 : _runs.back().x + _runs.back().width;
    setImplicitSize(std::ceil(_lineWidth), std::ceil(metrics.height()));
    // Asked for explicitly, because new digits often leave the implicit size unchanged and the old
    // picture would otherwise remain.
    update();
}

void TabularFigures::paint(QPainter* painter) {
    if (_runs.empty()) {
        return;
    }
    const QFontMetricsF metrics(_font);
    // Alignment values without the centre or right flag leave the line at the left edge. A 44 wide
    // line in a 100 wide item starts at 28 when centred and 56 at the right; a line wider than the
    // item gets a negative start.
    double left = 0;
    if ((_alignment & Qt::AlignHCenter) != 0) {
        left = (width() - _lineWidth) / 2;
    } else if ((_alignment & Qt::AlignRight) != 0) {
        left = width() - _lineWidth;
    }
    // `drawText` takes the baseline, not the top: height 30, font height 20 and ascent 16 give 5 +
    // 16 = 21.
    const double baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(_font);
    painter->setPen(_color);
    for (const TabularRun& run : _runs) {
        // Centres the digit in its cell: a 6 wide "1" in a cell of 10 moves 2 to the right.
        const double offset = run.digit ? (run.width - metrics.horizontalAdvance(run.text)) / 2 : 0.0;
        painter->drawText(QPointF(left + run.x + offset, baseline), run.text);
    }
}

}  // namespace corvane::widgets

#include "moc_tabular_figures.cpp"
