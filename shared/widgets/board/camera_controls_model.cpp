/*
 * Turns stick, slider and button input into camera requests. Holding a stick runs its timer, and
 * each timeout computes a camera from the stored one and the current knob, then emits it. The
 * stored camera moves on only when the owner writes it back through `setCamera`; until then, ticks
 * with an unmoved knob start again from the same camera. The sport's limits feed both the requests
 * and the slider position.
 */
#include "shared/widgets/board/camera_controls_model.h"

#include "core/sports/sport_camera.h"
#include "shared/widgets/board/plan/camera_sticks.h"

namespace corvane::board {

namespace sticks = CameraSticks;

PitchCameraControlsModel::PitchCameraControlsModel(QObject* parent)
    : QObject(parent), _limits(sports::SportCameraLimits::of("football")) {
    for (QTimer* timer : {&_orbitTimer, &_panTimer}) {
        timer->setInterval(sticks::kTickMs);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&_orbitTimer, &QTimer::timeout, this, &PitchCameraControlsModel::nudgeOrbit);
    connect(&_panTimer, &QTimer::timeout, this, &PitchCameraControlsModel::nudgePan);
}

void PitchCameraControlsModel::setCamera(const CameraValue& camera) {
    if (camera == _camera) {
        return;
    }
    // Read before the camera is replaced, because the slider position is derived from it; a change
    // that leaves the position alone then emits no slider signal.
    const double slider = sliderValue();
    _camera = camera;
    Q_EMIT cameraChanged();
    if (slider != sliderValue()) {
        Q_EMIT sliderValueChanged();
    }
}

void PitchCameraControlsModel::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    // The slider position depends on the limits too, so they must be stored before either signal
    // makes a reader ask again.
    _limits = sports::SportCameraLimits::of(sportId.toStdString());
    Q_EMIT limitsChanged();
    Q_EMIT sliderValueChanged();
}

void PitchCameraControlsModel::setDimmed(bool dimmed) {
    if (dimmed == _dimmed) {
        return;
    }
    _dimmed = dimmed;
    Q_EMIT dimmedChanged();
}

void PitchCameraControlsModel::setCanReset(bool can) {
    if (can != _canReset) {
        _canReset = can;
        Q_EMIT actionsChanged();
    }
}

void PitchCameraControlsModel::setCanFitView(bool can) {
    if (can != _canFitView) {
        _canFitView = can;
        Q_EMIT actionsChanged();
    }
}

void PitchCameraControlsModel::setCanSavePreset(bool can) {
    if (can != _canSavePreset) {
        _canSavePreset = can;
        Q_EMIT actionsChanged();
    }
}

double PitchCameraControlsModel::sliderValue() const {
    return sticks::sliderValue(_camera.state(), _limits);
}

void PitchCameraControlsModel::pressStick(const QString& stick) {
    // A name other than "orbit" selects the pan stick, here as in the other stick methods. The
    // first nudge comes one interval after the press, not at once.
    QTimer& timer = stick == QLatin1String("orbit") ? _orbitTimer : _panTimer;
    timer.start();
}

void PitchCameraControlsModel::dragStick(const QString& stick, double dx, double dy) {
    const bool orbit = stick == QLatin1String("orbit");
    QPointF& knob = orbit ? _orbitKnob : _panKnob;
    // The movement is added to the clamped knob, so pointer travel past the edge is not remembered
    // and dragging back moves the knob inwards straight away.
    const geometry::Point2 moved = sticks::clampedStick({knob.x() + dx, knob.y() + dy});
    const QPointF next(moved.x, moved.y);
    if (next == knob) {
        return;
    }
    knob = next;
    Q_EMIT(orbit ? orbitKnobChanged() : panKnobChanged());
}

void PitchCameraControlsModel::releaseStick(const QString& stick) {
    const bool orbit = stick == QLatin1String("orbit");
    (orbit ? _orbitTimer : _panTimer).stop();
    QPointF& knob = orbit ? _orbitKnob : _panKnob;
    // A knob that was never dragged is already centred, so its release emits nothing.
    if (!knob.isNull()) {
        knob = QPointF();
        Q_EMIT(orbit ? orbitKnobChanged() : panKnobChanged());
    }
}

void PitchCameraControlsModel::nudgeOrbit() {
    Q_EMIT changeRequested(
        CameraValue::of(sticks::nudgeOrbit(_camera.state(), _limits, {_orbitKnob.x(), _orbitKnob.y()})));
}

void PitchCameraControlsModel::nudgePan() {
    Q_EMIT changeRequested(
        CameraValue::of(sticks::nudgePan(_camera.state(), _limits, {_panKnob.x(), _panKnob.y()})));
}

void PitchCameraControlsModel::zoomTo(double distance) {
    Q_EMIT changeRequested(CameraValue::of(sticks::zoomed(_camera.state(), _limits, distance)));
}

void PitchCameraControlsModel::fitView() {
    if (_canFitView) {
        Q_EMIT fitViewRequested();
    }
}

void PitchCameraControlsModel::resetView() {
    if (_canReset) {
        Q_EMIT resetRequested();
    }
}

void PitchCameraControlsModel::savePreset(const QString& name) {
    const QString trimmed = name.trimmed();
    // Trimming comes first, so "  Corner " is handed out as "Corner" and a name of spaces counts
    // as empty.
    if (_canSavePreset && !trimmed.isEmpty()) {
        Q_EMIT savePresetRequested(trimmed);
    }
}

}  // namespace corvane::board

#include "moc_camera_controls_model.cpp"
