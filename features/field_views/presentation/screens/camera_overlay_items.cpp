/*
 * Lets the phone screens show and change a camera through painted items and a rules object. The
 * painted items' setters drop equal values, otherwise store, schedule a repaint and notify, so a
 * binding that feeds a value back settles. On the minimap a press picks a handle and each drag
 * position becomes a proposed camera sent out by signal; the stored camera changes only when the
 * host sets it. The look-at mark uses one projection both for painting and for the position QML
 * reads. The rules object unpacks a camera value, applies one rule and packs the result, without
 * keeping the camera.
 */
#include "camera_overlay_items.h"

#include <QMouseEvent>
#include <QPainter>

#include "features/field_views/domain/orbit_camera_placement.h"
#include "features/field_views/presentation/widgets/field_view_painters.h"

namespace corvane::field_views {

PhoneCameraMinimapItem::PhoneCameraMinimapItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void PhoneCameraMinimapItem::setCamera(const board::CameraValue& camera) {
    if (camera == _camera) {
        return;
    }
    _camera = camera;
    update();
    Q_EMIT cameraChanged();
}

void PhoneCameraMinimapItem::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    update();
    Q_EMIT sportIdChanged();
}

void PhoneCameraMinimapItem::setAccent(const QColor& accent) {
    if (accent != _accent) {
        _accent = accent;
        update();
        Q_EMIT colorsChanged();
    }
}

void PhoneCameraMinimapItem::setTargetColor(const QColor& target) {
    if (target != _target) {
        _target = target;
        update();
        Q_EMIT colorsChanged();
    }
}

QString PhoneCameraMinimapItem::activeHandle() const {
    if (!_active) {
        return {};
    }
    return *_active == CameraMinimapHandle::camera ? QStringLiteral("camera") : QStringLiteral("target");
}

// Built anew on each call from the current size and sport, so painting, hit testing and dragging
// share one mapping and no cached mapper has to be refreshed after a resize.
MinimapMapper PhoneCameraMinimapItem::mapper() const {
    return MinimapMapper::forSport({width(), height()}, _sportId.toStdString());
}

void PhoneCameraMinimapItem::paint(QPainter* painter) {
    paintMinimap(*painter, minimapPlan(mapper(), _camera.state()),
                 MinimapColors::forSport(_sportId.toStdString(), _accent, _target));
}

// Each step starts from the stored _camera, which is left as it is here. A host that ignores the
// request therefore leaves the handle where it was. Without a grabbed handle nothing is sent.
void PhoneCameraMinimapItem::dragTo(QPointF position) {
    if (_active) {
        Q_EMIT changeRequested(board::CameraValue::of(
            minimapDrag(mapper(), _camera.state(), *_active, {position.x(), position.y()})));
    }
}

void PhoneCameraMinimapItem::mousePressEvent(QMouseEvent* event) {
    _active = minimapHandleAt(mapper(), _camera.state(), {event->position().x(), event->position().y()});
    // A press beside both handles is left to the panel's scroll area.
    if (!_active) {
        event->ignore();
        return;
    }
    // Announced before the first request, so a listener already knows which handle the coming
    // camera change belongs to.
    Q_EMIT activeHandleChanged();
    // The press itself counts as a drag step, so a change is requested at the pressed position
    // before the pointer has moved.
    dragTo(event->position());
    event->accept();
}

void PhoneCameraMinimapItem::mouseMoveEvent(QMouseEvent* event) {
    dragTo(event->position());
}

// A release and a lost grab end the drag in the same way. If both arrive for one drag, the second
// finds _active empty and emits nothing.
void PhoneCameraMinimapItem::mouseReleaseEvent(QMouseEvent*) {
    mouseUngrabEvent();
}

void PhoneCameraMinimapItem::mouseUngrabEvent() {
    if (_active) {
        _active.reset();
        Q_EMIT activeHandleChanged();
    }
}

CameraLookAtMarkerItem::CameraLookAtMarkerItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void CameraLookAtMarkerItem::setCamera(const board::CameraValue& camera) {
    if (camera == _camera) {
        return;
    }
    _camera = camera;
    update();
    Q_EMIT cameraChanged();
    // The centre is computed from the camera, so QML has to be told to read it again whenever the
    // camera changes.
    Q_EMIT centreChanged();
}

void CameraLookAtMarkerItem::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    update();
    Q_EMIT sportIdChanged();
    Q_EMIT centreChanged();
}

void CameraLookAtMarkerItem::setColor(const QColor& color) {
    if (color != _color) {
        _color = color;
        update();
        Q_EMIT colorChanged();
    }
}

// The projection gives no value when there is no point to mark, and QML gets (-1, -1) instead.
// paint() tests the optional itself and does not rely on that pair.
QPointF CameraLookAtMarkerItem::centre() const {
    const auto centre = lookAtMarkerCenter(_camera.state(), _sportId.toStdString(), {width(), height()});
    return centre ? QPointF(centre->x, centre->y) : QPointF(-1.0, -1.0);
}

void CameraLookAtMarkerItem::paint(QPainter* painter) {
    if (const auto centre =
            lookAtMarkerCenter(_camera.state(), _sportId.toStdString(), {width(), height()})) {
        paintLookAtMark(*painter, *centre, _color);
    }
}

void CameraLookAtMarkerItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The mark is placed in item coordinates, so a pure move changes nothing: going from x 0 to x
    // 10 at 300 by 200 emits no signal, while growing to 320 by 200 does.
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        Q_EMIT centreChanged();
    }
}

void CameraControlsRules::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    // Replaced before the signal, because the distance limits notify through sportIdChanged too
    // and are read from _rules.
    _rules = CameraControlRules(sportId.toStdString());
    Q_EMIT sportIdChanged();
}

board::CameraValue CameraControlsRules::withElevation(const board::CameraValue& camera, double value) const {
    return board::CameraValue::of(_rules.withElevation(camera.state(), value));
}
board::CameraValue CameraControlsRules::nudgeElevation(const board::CameraValue& camera, int steps) const {
    return board::CameraValue::of(_rules.nudgeElevation(camera.state(), steps));
}
board::CameraValue CameraControlsRules::withBand(const board::CameraValue& camera,
                                                 const QString& band) const {
    // Two names are matched and everything else falls to high, so "high", an empty string and a
    // misspelt name give the same band.
    const CameraElevationBand value =
        band == QStringLiteral("low") ? CameraElevationBand::low
                                      : (band == QStringLiteral("standard") ? CameraElevationBand::standard
                                                                            : CameraElevationBand::high);
    return board::CameraValue::of(_rules.withBand(camera.state(), value));
}
QString CameraControlsRules::band(const board::CameraValue& camera) const {
    // Only a bare pointer is passed, which fromLatin1 reads up to a terminating zero, so name()
    // has to return zero-terminated text.
    return QString::fromLatin1(name(elevationBandOf(camera.elevation)).data());
}
board::CameraValue CameraControlsRules::withAzimuth(const board::CameraValue& camera, double value) const {
    return board::CameraValue::of(_rules.withAzimuth(camera.state(), value));
}
board::CameraValue CameraControlsRules::nudgeAzimuth(const board::CameraValue& camera, int steps) const {
    return board::CameraValue::of(_rules.nudgeAzimuth(camera.state(), steps));
}
double CameraControlsRules::azimuthValue(const board::CameraValue& camera) const {
    return _rules.azimuthSliderValue(camera.state());
}
board::CameraValue CameraControlsRules::withDistance(const board::CameraValue& camera, double value) const {
    return board::CameraValue::of(_rules.withDistance(camera.state(), value));
}
board::CameraValue CameraControlsRules::nudgeDistance(const board::CameraValue& camera, int steps) const {
    return board::CameraValue::of(_rules.nudgeDistance(camera.state(), steps));
}
board::CameraValue CameraControlsRules::reversed(const board::CameraValue& camera) const {
    // The one camera change here that does not go through _rules, so the chosen sport has no part
    // in it.
    return board::CameraValue::of(OrbitCameraPlacement::reversed(camera.state()));
}
QString CameraControlsRules::degreesText(double degrees) const {
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return QString::fromStdString(field_views::degreesText(degrees));
}
QString CameraControlsRules::metresText(double metres) const {
    return QString::fromStdString(field_views::metresText(metres));
}

}  // namespace corvane::field_views

#include "moc_camera_overlay_items.cpp"
