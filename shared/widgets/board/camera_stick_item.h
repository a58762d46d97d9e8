#pragma once

#include <QColor>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace corvane::board {

/// A stick's pad: a disc of the stick's travel in the base colour and the knob at its offset.
class CameraStickItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraStickPad)
    Q_PROPERTY(QPointF knob READ knob WRITE setKnob NOTIFY knobChanged)
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor knobColor READ knobColor WRITE setKnobColor NOTIFY colorsChanged)

public:
    explicit CameraStickItem(QQuickItem* parent = nullptr);

    QPointF knob() const { return _knob; }
    void setKnob(QPointF knob);
    QColor baseColor() const { return _baseColor; }
    void setBaseColor(const QColor& color);
    QColor knobColor() const { return _knobColor; }
    void setKnobColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void knobChanged();
    void colorsChanged();

private:
    QPointF _knob;
    QColor _baseColor = QColor::fromRgba(0x9907111E);
    QColor _knobColor = QColor::fromRgba(0xFFF5F8FC);
};

}  // namespace corvane::board
