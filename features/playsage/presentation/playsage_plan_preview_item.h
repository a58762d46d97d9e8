#pragma once

#include <QQmlEngine>
#include <QQuickPaintedItem>

#include "playsage_pitch_painter.h"
#include "playsage_plan_preview_model.h"

namespace corvane::playsage {

/// The plan preview's drawing: one stage painted in C++, repainted only when its value changes.
class PlaysagePlanPreviewItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysagePitch)
    Q_PROPERTY(corvane::playsage::PlaysagePreviewValue value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit PlaysagePlanPreviewItem(QQuickItem* parent = nullptr);

    PlaysagePreviewValue value() const { return _value; }
    void setValue(const PlaysagePreviewValue& value);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void valueChanged();

private:
    PlaysagePreviewValue _value;
    PlaysagePitchPainter _painter;
};

}  // namespace corvane::playsage
