#pragma once

// Text with tabular figures for clocks and counters: every digit takes the width of the font's
// widest digit, so a running clock keeps its width instead of jittering. This Qt cannot ask a font
// for its tabular digits (font features arrived in 6.6), so each digit is centred in a cell of
// that width and the text between digits keeps its own spacing.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QQuickPaintedItem>
#include <QString>
#include <vector>

namespace corvane::widgets {

/// One piece of the line: a single digit in its cell, or the run of other characters between
/// digits at its own advance.
struct TabularRun {
    QString text;
    bool digit = false;
    double x = 0;
    double width = 0;
};

/// The pieces of `text` laid out left to right with `metrics`; the last piece's end is the line's
/// width.
std::vector<TabularRun> tabularRuns(const QString& text, const QFontMetricsF& metrics);
/// The advance of the widest of the ten digits.
double widestDigit(const QFontMetricsF& metrics);

class TabularFigures : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight within the item's width.
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY
                   horizontalAlignmentChanged)

public:
    explicit TabularFigures(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString& text);
    QFont font() const { return _font; }
    void setFont(const QFont& font);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    int horizontalAlignment() const { return _alignment; }
    void setHorizontalAlignment(int alignment);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void horizontalAlignmentChanged();

private:
    void relayout();

    QString _text;
    QFont _font;
    QColor _color = Qt::black;
    int _alignment = Qt::AlignLeft;
    std::vector<TabularRun> _runs;
    double _lineWidth = 0;
};

}  // namespace corvane::widgets
