/*
 * Turns mouse events on a catalog item into Qt drag events sent straight to the target item. A
 * press only records where it began; later moves decide by distance and direction whether a drag
 * starts, and `moveTo` then reports the pointer to the target. A release or a lost grab ends the
 * drag in `finish`, as a drop or a leave. `_inside` records that the target has had an enter
 * without its end, and both methods use it to keep the events in order.
 */
#include "features/tactics/presentation/editor/screen/catalog_drag_source.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <cmath>

namespace corvane::tactics {

CatalogDragSource::CatalogDragSource(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::OpenHandCursor);
}

void CatalogDragSource::setPayload(const QString& payload) {
    if (payload == _payload) {
        return;
    }
    _payload = payload;
    Q_EMIT payloadChanged();
}

void CatalogDragSource::setTarget(QQuickItem* target) {
    if (target == _target) {
        return;
    }
    _target = target;
    Q_EMIT targetChanged();
}

void CatalogDragSource::setVertical(bool vertical) {
    if (vertical == _vertical) {
        return;
    }
    _vertical = vertical;
    Q_EMIT verticalChanged();
}

void CatalogDragSource::setDragging(bool dragging) {
    if (dragging == _dragging) {
        return;
    }
    _dragging = dragging;
    Q_EMIT draggingChanged();
}

void CatalogDragSource::mousePressEvent(QMouseEvent* event) {
    _pressed = true;
    _pressScene = event->scenePosition();
    event->accept();
}

void CatalogDragSource::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) {
        event->ignore();
        return;
    }
    const QPointF scene = event->scenePosition();
    if (!_dragging) {
        const QPointF moved = scene - _pressScene;
        const double along = std::abs(_vertical ? moved.y() : moved.x());
        const double across = std::abs(_vertical ? moved.x() : moved.y());
        // Below the threshold the source keeps waiting and does not hold the grab, so a
        // surrounding list can still take it. For a vertical source, a move of 3 across and 9
        // along starts a drag, while 10 across and 8 along gives up.
        if (along < kStartDistance) {
            return;
        }
        // Motion across the axis belongs to the list or menu around the source.
        if (across > along) {
            _pressed = false;
            setKeepMouseGrab(false);
            ungrabMouse();
            return;
        }
        // From here on, parent items such as a list can no longer take the mouse over in mid-drag.
        setKeepMouseGrab(true);
        setDragging(true);
    }
    moveTo(scene);
    event->accept();
}

void CatalogDragSource::mouseReleaseEvent(QMouseEvent* event) {
    finish(_dragging, event->scenePosition());
    event->accept();
}

// Losing the grab during a drag cancels it, so the target gets a leave and no drop. After a normal
// release `_dragging` is already false and nothing more is sent.
void CatalogDragSource::mouseUngrabEvent() {
    if (_dragging) {
        finish(false, {});
    }
    _pressed = false;
}

// Writes `local` only when it returns true. A target that is unset, destroyed or hidden counts as
// not under the pointer.
bool CatalogDragSource::overTarget(QPointF scene, QPointF* local) const {
    if (!_target || !_target->isVisible()) {
        return false;
    }
    const QPointF point = _target->mapFromScene(scene);
    if (!_target->contains(point)) {
        return false;
    }
    *local = point;
    return true;
}

void CatalogDragSource::moveTo(QPointF scene) {
    QPointF local;
    // The data lives only for this call. `sendEvent` delivers before it returns, so the target may
    // read the data in its handler but must not keep the pointer.
    QMimeData data;
    data.setText(_payload);
    if (overTarget(scene, &local)) {
        if (!_inside) {
            QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(_target, &enter);
            _inside = true;
        } else {
            QDragMoveEvent move(local.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(_target, &move);
        }
    } else if (_inside) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(_target, &leave);
        _inside = false;
    }
}

void CatalogDragSource::finish(bool drop, QPointF scene) {
    _pressed = false;
    setKeepMouseGrab(false);
    if (_dragging && _target && _inside) {
        QPointF local;
        QMimeData data;
        data.setText(_payload);
        // The release point is tested again, since it can differ from the last move: a release
        // outside sends a leave instead.
        if (drop && overTarget(scene, &local)) {
            QDropEvent dropEvent(local, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(_target, &dropEvent);
            Q_EMIT dropped();
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(_target, &leave);
        }
    }
    // Reset on each path, so the next drag begins with an enter. `dragging` turns false last,
    // after `dropped` has been emitted.
    _inside = false;
    setDragging(false);
}

}  // namespace corvane::tactics

#include "moc_catalog_drag_source.cpp"
