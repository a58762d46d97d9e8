#include "team_library_preview_item.h"

#include <QPainter>
#include <QQuickWindow>

#include "team_library_preview_painter.h"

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
    Q_EMIT previewChanged();
    update();
}

QStringList TeamLibraryPreviewItem::markerKeys() const {
    const TeamLibraryPreviewPainter painter(_preview.sport(), _preview.slots(), QSizeF(width(), height()));
    QStringList keys;
    for (const TeamPreviewToken& token : painter.plan().tokens) {
        keys.push_back(previewMarkerKey(token.markerIndex));
    }
    return keys;
}

QRectF TeamLibraryPreviewItem::markerRect(const QString& key) const {
    const TeamLibraryPreviewPainter painter(_preview.sport(), _preview.slots(), QSizeF(width(), height()));
    for (const TeamPreviewToken& token : painter.plan().tokens) {
        if (previewMarkerKey(token.markerIndex) == key) {
            return painter.tokenRect(token);
        }
    }
    return {};
}

void TeamLibraryPreviewItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT previewChanged();
    }
}

void TeamLibraryPreviewItem::paint(QPainter* canvas) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    const TeamLibraryPreviewPainter painter(_preview.sport(), _preview.slots(), QSizeF(width(), height()));
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    painter.paint(*canvas, [this, &painter, ratio](QPainter& target, const QRectF& rect) {
        target.save();
        target.translate(rect.topLeft());
        _pitch.draw(target, QRectF(QPointF(0, 0), rect.size()), painter.pitchPainter(), ratio);
        target.restore();
    });
}

}  // namespace corvane::teams
