/*
 * Paints the two parts of the marker overlay from plain properties: a chip with shadow, border and
 * label, and a zone outline. Neither item knows the model. A setter that receives a new value
 * stores it, schedules a repaint and notifies QML; an equal value does nothing, which keeps
 * repeated bindings from causing repaints.
 */
#include "features/tactics/presentation/photo_import/widgets/photo_marker_items.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace corvane::tactics {

PhotoMarkerChipItem::PhotoMarkerChipItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// The four chip properties share one signal, so a change to one makes bindings on the others read
// again too.
void PhotoMarkerChipItem::setColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        update();
        Q_EMIT appearanceChanged();
    }
}

void PhotoMarkerChipItem::setLabel(const QString& label) {
    if (label != _label) {
        _label = label;
        update();
        Q_EMIT appearanceChanged();
    }
}

void PhotoMarkerChipItem::setSelected(bool selected) {
    if (selected != _selected) {
        _selected = selected;
        update();
        Q_EMIT appearanceChanged();
    }
}

void PhotoMarkerChipItem::setRound(bool round) {
    if (round != _round) {
        _round = round;
        update();
        Q_EMIT appearanceChanged();
    }
}

void PhotoMarkerChipItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const double size = _selected ? kSelectedSize : kSize;
    // The chip is centred whatever the item's size, but the shadow reaches 3 pixels further on
    // each side, so a selected chip needs an item of at least 36 + 6 = 42 pixels to show whole.
    const QRectF box(width() / 2 - size / 2, height() / 2 - size / 2, size, size);
    const double radius = _round ? size / 2 : 6.0;
    // A soft shadow: black at 45 %, spread over about three pixels.
    painter->setPen(Qt::NoPen);
    // Three translucent layers overlap: the outermost pixel ring gets one, the ring next to the
    // chip all three. Each has alpha 0.45 × 255 / 3, cut to 38.
    for (int i = 3; i >= 1; --i) {
        painter->setBrush(QColor(0, 0, 0, static_cast<int>(0.45 * 255 / 3)));
        painter->drawRoundedRect(box.adjusted(-i, -i, i, i), radius + i, radius + i);
    }
    const double border = _selected ? 3.0 : 1.5;
    painter->setBrush(_color);
    painter->setPen(
        QPen(_selected ? QColor(Qt::white) : QColor(0, 0, 0, static_cast<int>(0.87 * 255)), border));
    // A stroke is centred on its outline, so the box shrinks by half the border. With a border of
    // 1.5, a 30-pixel box is drawn as 28.5 and its outer edge still measures 30.
    painter->drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
    QFont font = painter->font();
    font.setPixelSize(11);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(box, Qt::AlignCenter, _label);
}

PhotoBlockOutlineItem::PhotoBlockOutlineItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
}

void PhotoBlockOutlineItem::setVertices(const QList<double>& vertices) {
    if (vertices != _vertices) {
        _vertices = vertices;
        update();
        Q_EMIT verticesChanged();
    }
}

void PhotoBlockOutlineItem::paint(QPainter* painter) {
    // Six numbers are three points, the fewest that enclose an area.
    if (_vertices.size() < 6) {
        return;
    }
    QPainterPath path;
    // The bound i + 1 drops an unpaired last number: seven values still give three points.
    for (qsizetype i = 0; i + 1 < _vertices.size(); i += 2) {
        const QPointF point(_vertices[i] * width(), _vertices[i + 1] * height());
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, QColor(0x4A, 0xDE, 0x80, 0x33));
    painter->strokePath(path, QPen(QColor(0x69, 0xF0, 0xAE), 2.0));
}

}  // namespace corvane::tactics

#include "moc_photo_marker_items.cpp"
