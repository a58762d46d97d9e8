#pragma once

// A field view's thumbnail: the sport's pitch drawn at the view's stored camera, or at the sport's
// built-in full view when the stored camera is missing or damaged, optionally with rounded corners.
#include <QtQml/qqmlregistration.h>

#include "shared/widgets/board/pitch_board_item.h"

namespace corvane::board {

class FieldPreviewItem : public corvane::board::LetterboxedPitchBoardItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(FieldPreview)
    /// The view's stored `camera_config` text; empty for none.
    Q_PROPERTY(QString cameraConfig READ cameraConfig WRITE setCameraConfig NOTIFY cameraConfigChanged)
    /// Corner radius of the clip, pixels.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    explicit FieldPreviewItem(QQuickItem* parent = nullptr);

    QString cameraConfig() const { return _cameraConfig; }
    void setCameraConfig(const QString& cameraConfig);
    double radius() const { return _radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraConfigChanged();
    void radiusChanged();

private:
    void applyCamera();

    QString _cameraConfig;
    double _radius = 0.0;
};

}  // namespace corvane::board
