#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QString>

#include "core/geometry/camera_limits.h"
#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/plan/camera_gestures.h"

namespace corvane::board {

/// An invisible layer that turns touches, mouse drags, the wheel and a trackpad's native zoom,
/// rotate and pan gestures into camera changes (see `PitchCameraGestureTracker`). Touches are
/// taken as touches, so none arrives again as a synthesized mouse press.
class PitchCameraGesturesItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchCameraGestures)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY sportIdChanged)
    /// The size one half turn and the metres per pixel refer to (the pitch's shorter side).
    Q_PROPERTY(double spanPx READ spanPx WRITE setSpanPx NOTIFY spanPxChanged)

public:
    explicit PitchCameraGesturesItem(QQuickItem* parent = nullptr);

    CameraValue camera() const { return _camera; }
    void setCamera(const CameraValue& camera);
    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    double spanPx() const { return _spanPx; }
    void setSpanPx(double spanPx);

Q_SIGNALS:
    void cameraChanged();
    void sportIdChanged();
    void spanPxChanged();
    void changeRequested(corvane::board::CameraValue camera);
    void interactionStarted();
    void interactionEnded();

protected:
    bool event(QEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void deliver(const CameraGestureOutput& output);
    void releaseAll();

    CameraValue _camera = CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    geometry::CameraLimits _limits;
    double _spanPx = 1.0;
    PitchCameraGestureTracker _tracker;
    // The accumulated values of the running native gesture.
    geometry::Point2 _nativePan{};
    double _nativeScale = 1.0;
    double _nativeRotation = 0.0;
};

}  // namespace corvane::board
