/*
 * Keeps a thumbnail's camera in step with its stored config text and its sport. A change of either
 * one recomputes the camera through `applyCamera`, while the radius only affects the clip set
 * before the base class paints.
 */
#include "shared/widgets/board/field_preview_item.h"

#include <QPainter>
#include <QPainterPath>

#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::board {

FieldPreviewItem::FieldPreviewItem(QQuickItem* parent) : LetterboxedPitchBoardItem(parent) {
    connect(this, &PitchBoardItem::sportIdChanged, this, &FieldPreviewItem::applyCamera);
    // No signal has fired yet, so the first camera is set by hand.
    applyCamera();
}

void FieldPreviewItem::setCameraConfig(const QString& cameraConfig) {
    if (cameraConfig == _cameraConfig) {
        return;
    }
    _cameraConfig = cameraConfig;
    applyCamera();
    Q_EMIT cameraConfigChanged();
}

void FieldPreviewItem::setRadius(double radius) {
    if (radius == _radius) {
        return;
    }
    _radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void FieldPreviewItem::applyCamera() {
    // The view passed below points into this string, so it must live until the call returns. Empty
    // text is passed as no config at all.
    const std::string config = _cameraConfig.toStdString();
    setCamera(CameraValue::of(
        fieldPreviewCamera(_cameraConfig.isEmpty() ? std::nullopt : std::optional<std::string_view>(config),
                           sportId().toStdString())));
}

void FieldPreviewItem::paint(QPainter* painter) {
    if (_radius > 0.0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, width(), height()), _radius, _radius);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip);
    }
    LetterboxedPitchBoardItem::paint(painter);
}

}  // namespace corvane::board

#include "moc_field_preview_item.cpp"
