/*
 * Shows a formation preview as a Quick item by joining a painter, built on demand for one preview
 * value and one size, with a cached picture of the pitch. A new value or size drops the painter,
 * and the next paint or marker query builds it again. Drawing and marker lookups read the same
 * plan, so reported squares match the drawn tokens.
 */
#include "team_library_preview_item.h"

#include <QPainter>
#include <QQuickWindow>

namespace corvane::teams {

namespace {

QString previewMarkerKey(int index) {
    return QStringLiteral("team-preview-marker-%1").arg(index);
}

}  // namespace

TeamLibraryPreviewItem::TeamLibraryPreviewItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The preview is a picture: taps go to the card below it.
    setAcceptedMouseButtons(Qt::NoButton);
}

void TeamLibraryPreviewItem::setPreview(const TeamPreviewValue& preview) {
    if (preview == _preview) {
        return;
    }
    _preview = preview;
    // The old painter goes before the signal, since a handler that reads `markerKeys` would
    // otherwise get the old plan.
    _painter.reset();
    Q_EMIT previewChanged();
    update();
}

const TeamLibraryPreviewPainter& TeamLibraryPreviewItem::painter() const {
    if (!_painter) {
        _painter = std::make_unique<TeamLibraryPreviewPainter>(_preview.sport(), _preview.slots(),
                                                               QSizeF(width(), height()));
    }
    return *_painter;
}

QStringList TeamLibraryPreviewItem::markerKeys() const {
    QStringList keys;
    for (const TeamPreviewToken& token : painter().plan().tokens) {
        keys.push_back(previewMarkerKey(token.markerIndex));
    }
    return keys;
}

QRectF TeamLibraryPreviewItem::markerRect(const QString& key) const {
    for (const TeamPreviewToken& token : painter().plan().tokens) {
        if (previewMarkerKey(token.markerIndex) == key) {
            return painter().tokenRect(token);
        }
    }
    // An unknown key yields a null rectangle.
    return {};
}

void TeamLibraryPreviewItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A plain move keeps the painter, because the plan depends on the size alone.
    if (newGeometry.size() != oldGeometry.size()) {
        _painter.reset();
        Q_EMIT previewChanged();
    }
}

void TeamLibraryPreviewItem::paint(QPainter* canvas) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    const TeamLibraryPreviewPainter& preview = painter();
    // An item outside a window has no device ratio to ask for, so 1.0 stands in.
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    preview.paint(*canvas, [this, &preview, ratio](QPainter& target, const QRectF& rect) {
        target.save();
        // The picture is drawn from the origin, so the canvas is moved to the pitch's corner
        // first.
        target.translate(rect.topLeft());
        _pitch.draw(target, QRectF(QPointF(0, 0), rect.size()), preview.pitchPainter(), ratio);
        target.restore();
    });
}

}  // namespace corvane::teams

#include "moc_team_library_preview_item.cpp"
