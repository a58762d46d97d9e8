#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

#include "core/geometry/camera_limits.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane::board {

/// The on-board camera panel's state: two sticks that nudge the camera every tick while held, the
/// zoom slider and up to three actions. It never changes the camera itself: every change is computed
/// from `camera`, clamped to the sport's limits and handed out by `changeRequested`; the owner sets
/// `camera` back.
class PitchCameraControlsModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchCameraControlsModel)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY limitsChanged)
    Q_PROPERTY(bool dimmed READ dimmed WRITE setDimmed NOTIFY dimmedChanged)
    Q_PROPERTY(QPointF orbitKnob READ orbitKnob NOTIFY orbitKnobChanged)
    Q_PROPERTY(QPointF panKnob READ panKnob NOTIFY panKnobChanged)
    /// The actions the owner offers; a button shows only for an offered action.
    Q_PROPERTY(bool canReset READ canReset WRITE setCanReset NOTIFY actionsChanged)
    Q_PROPERTY(bool canFitView READ canFitView WRITE setCanFitView NOTIFY actionsChanged)
    Q_PROPERTY(bool canSavePreset READ canSavePreset WRITE setCanSavePreset NOTIFY actionsChanged)
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY actionsChanged)
    Q_PROPERTY(double minDistance READ minDistance NOTIFY limitsChanged)
    Q_PROPERTY(double maxDistance READ maxDistance NOTIFY limitsChanged)
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY sliderValueChanged)

public:
    explicit PitchCameraControlsModel(QObject* parent = nullptr);

    CameraValue camera() const { return _camera; }
    void setCamera(const CameraValue& camera);
    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    const geometry::CameraLimits& limits() const { return _limits; }
    bool dimmed() const { return _dimmed; }
    void setDimmed(bool dimmed);
    QPointF orbitKnob() const { return _orbitKnob; }
    QPointF panKnob() const { return _panKnob; }
    bool canReset() const { return _canReset; }
    void setCanReset(bool can);
    bool canFitView() const { return _canFitView; }
    void setCanFitView(bool can);
    bool canSavePreset() const { return _canSavePreset; }
    void setCanSavePreset(bool can);
    bool showsActions() const { return _canReset || _canFitView || _canSavePreset; }
    double minDistance() const { return _limits.minDistanceM; }
    double maxDistance() const { return _limits.maxDistanceM; }
    double sliderValue() const;

    /// "orbit" or "pan": a held stick nudges every tick, also with its knob at rest.
    Q_INVOKABLE void pressStick(const QString& stick);
    /// Moves the knob by the pointer's movement, within the stick's travel.
    Q_INVOKABLE void dragStick(const QString& stick, double dx, double dy);
    /// Stops the stick's ticks and centres its knob.
    Q_INVOKABLE void releaseStick(const QString& stick);
    Q_INVOKABLE void zoomTo(double distance);
    Q_INVOKABLE void fitView();
    Q_INVOKABLE void resetView();
    /// Hands out the trimmed name; a blank name (or no save action) saves nothing.
    Q_INVOKABLE void savePreset(const QString& name);

Q_SIGNALS:
    void cameraChanged();
    void limitsChanged();
    void dimmedChanged();
    void orbitKnobChanged();
    void panKnobChanged();
    void actionsChanged();
    void sliderValueChanged();
    void changeRequested(corvane::board::CameraValue camera);
    void resetRequested();
    void fitViewRequested();
    void savePresetRequested(const QString& name);

private:
    void nudgeOrbit();
    void nudgePan();

    CameraValue _camera = CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    geometry::CameraLimits _limits;
    bool _dimmed = false;
    QPointF _orbitKnob;
    QPointF _panKnob;
    bool _canReset = false;
    bool _canFitView = false;
    bool _canSavePreset = false;
    QTimer _orbitTimer;
    QTimer _panTimer;
};

}  // namespace corvane::board
