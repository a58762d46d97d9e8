/*
 * Turns a change of the preview value into one repaint, which the item's own painter carries out
 * at the item's current size.
 */
#include "features/playsage/presentation/playsage_plan_preview_item.h"

namespace corvane::playsage {

PlaysagePlanPreviewItem::PlaysagePlanPreviewItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void PlaysagePlanPreviewItem::setValue(const PlaysagePreviewValue& value) {
    // Also stops a binding that writes the same value back from signalling again.
    if (value == _value) {
        return;
    }
    _value = value;
    Q_EMIT valueChanged();
    update();
}

void PlaysagePlanPreviewItem::paint(QPainter* painter) {
    _painter.paint(*painter, size(), _value);
}

}  // namespace corvane::playsage

#include "moc_playsage_plan_preview_item.cpp"
