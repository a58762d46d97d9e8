#pragma once

// The upload step's two drawings: the dashed frame of the upload area and the small illustration of
// a tactic sheet above its heading.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <vector>

namespace corvane::tactics {

/// A rounded rectangle (radius 12, inset 1) stroked 1.3 wide as 7-pixel dashes every 13 pixels from
/// the path's start, the last dash cut at its end.
class PhotoUploadBorderItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoUploadBorder)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr double kDash = 7.0;
    static constexpr double kPeriod = 13.0;

    explicit PhotoUploadBorderItem(QQuickItem* parent = nullptr);

    /// The dashes along `path`, each a sub-path of it.
    static std::vector<QPainterPath> dashes(const QPainterPath& path);

    QColor color() const { return _color; }
    void setColor(const QColor& color);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor _color;
};

/// The tactic sheet illustration, drawn in a 280 × 190 design space scaled to the item.
class PhotoTacticSketchItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoTacticSketch)

public:
    explicit PhotoTacticSketchItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace corvane::tactics
