/*
 * Paints the scan effect in three layers: a dark cover over the whole item, a gradient band, and a
 * bright line at the band's lower edge. Only t moves the band, and each new value causes a
 * repaint.
 */
#include "features/tactics/presentation/photo_import/widgets/photo_scan_overlay_item.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace corvane::tactics {

PhotoScanOverlayItem::PhotoScanOverlayItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

double PhotoScanOverlayItem::bandTop(double height, double t) {
    // With a height of 265 and t = 0.5 the top is (265 − 65) × 0.5 = 100. A box lower than 65
    // pixels keeps the band at 0.
    return std::max(height - (kBandHeight + 1.0), 0.0) * t;
}

void PhotoScanOverlayItem::setT(double t) {
    if (t == _t) {
        return;
    }
    _t = t;
    update();
    Q_EMIT tChanged();
}

void PhotoScanOverlayItem::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    painter->fillRect(QRectF(0, 0, w, h), QColor(0x08, 0x10, 0x18, 0x55));
    const double top = bandTop(h, _t);
    // The gradient is anchored to the band's current top, so it travels along with it.
    QLinearGradient gradient(0, top, 0, top + kBandHeight);
    gradient.setColorAt(0, QColor(0x00, 0xD7, 0xCB, 0x00));
    gradient.setColorAt(1, QColor(0x00, 0xD7, 0xCB, 0x55));
    painter->fillRect(QRectF(0, top, w, kBandHeight), gradient);
    painter->fillRect(QRectF(0, top + kBandHeight - 2.0, w, 2.0), QColor(0x65, 0xFF, 0xF0));
}

}  // namespace corvane::tactics

#include "moc_photo_scan_overlay_item.cpp"
