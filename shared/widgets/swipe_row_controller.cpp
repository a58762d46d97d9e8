/*
 * Decides whether a released swipe becomes a request and tracks it until its answer. The two
 * setters feed the offered directions, which `release` checks along with the distance; an accepted
 * swipe goes through `ask`, and `respond` closes it. State is stored before its signal goes out,
 * so slots read the new values.
 */
#include "shared/widgets/swipe_row_controller.h"

#include "shared/widgets/kit_metrics.h"

namespace corvane::widgets {

SwipeRowController::SwipeRowController(QObject* parent) : QObject(parent) {
    updateDirections();
}

void SwipeRowController::setDeletable(bool deletable) {
    if (deletable == _deletable) {
        return;
    }
    _deletable = deletable;
    Q_EMIT deletableChanged();
    updateDirections();
}

void SwipeRowController::setHasSecondary(bool hasSecondary) {
    if (hasSecondary == _hasSecondary) {
        return;
    }
    _hasSecondary = hasSecondary;
    Q_EMIT hasSecondaryChanged();
    updateDirections();
}

// Each direction is compared on its own, so a setter that leaves one as it was sends no signal for
// it.
void SwipeRowController::updateDirections() {
    const SwipeDirections directions = swipeDirectionsFor(_deletable, _hasSecondary);
    if (directions.towardsStart != _towardsStart) {
        _towardsStart = directions.towardsStart;
        Q_EMIT towardsStartChanged();
    }
    if (directions.towardsEnd != _towardsEnd) {
        _towardsEnd = directions.towardsEnd;
        Q_EMIT towardsEndChanged();
    }
}

bool SwipeRowController::release(qreal offset, qreal width) {
    // On a row 300 wide the threshold is 120: an offset of -120 already asks for "start", while
    // 119 slides back.
    const qreal threshold = width * 0.4;
    if (offset <= -threshold && _towardsStart) {
        ask(QStringLiteral("start"));
        return true;
    }
    if (offset >= threshold && _towardsEnd) {
        ask(QStringLiteral("end"));
        return true;
    }
    return false;
}

void SwipeRowController::ask(const QString& direction) {
    if (!_waiting) {
        _waiting = true;
        Q_EMIT waitingChanged();
    }
    if (direction != _asked) {
        _asked = direction;
        Q_EMIT askedChanged();
    }
    // The request goes out last: a handler that calls `respond` from within the signal already
    // finds the wait and its direction set.
    if (direction == QLatin1String("start")) {
        Q_EMIT deleteRequested();
    } else {
        Q_EMIT secondaryRequested();
    }
}

void SwipeRowController::respond(bool yes) {
    if (!_waiting) {
        return;
    }
    // The wait ends before `answered` is sent, so a second `respond` from one of its slots is
    // ignored. `_asked` stays, as the signal still carries it.
    _waiting = false;
    Q_EMIT waitingChanged();
    Q_EMIT answered(_asked, yes);
}

RowShapeValue SwipeRowController::childShape(qreal borderWidth, bool flat, qreal radius) const {
    return RowShapeValue::of(swipeChildShape(borderWidth, flat, radius));
}

}  // namespace corvane::widgets

#include "moc_swipe_row_controller.cpp"
