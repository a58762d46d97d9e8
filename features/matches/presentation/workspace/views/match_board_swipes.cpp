/*
 * Watches pointer events, feeds them to a swipe tracker and emits the steps it reports, while
 * judging taps itself. Events come in by two routes, the filter for those bound for children and
 * the item's own handlers for the rest. Both end in observe(), which keeps the tracker and the
 * single press that a tap is measured from.
 */
#include "features/matches/presentation/workspace/views/match_board_swipes.h"

#include <QGuiApplication>
#include <QLineF>
#include <QPointerEvent>
#include <QStyleHints>

namespace corvane::matches {

MatchBoardSwipes::MatchBoardSwipes(QQuickItem* parent) : QQuickItem(parent) {
    // Without this Qt would not call childMouseEventFilter().
    setFiltersChildMouseEvents(true);
    // Presses that no part of the board takes still reach the tracker.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

bool MatchBoardSwipes::childMouseEventFilter(QQuickItem*, QEvent* event) {
    observe(event);
    // Returning false lets the child receive the event as usual.
    return false;
}

void MatchBoardSwipes::mousePressEvent(QMouseEvent* event) {
    observe(event);
    // Accepting the press makes this item the grabber, so the matching release is delivered here
    // too.
    event->accept();
}

void MatchBoardSwipes::mouseReleaseEvent(QMouseEvent* event) {
    observe(event);
}

void MatchBoardSwipes::touchEvent(QTouchEvent* event) {
    observe(event);
    event->accept();
}

void MatchBoardSwipes::observe(QEvent* event) {
    if (!event->isPointerEvent()) {
        return;
    }
    auto* pointer = static_cast<QPointerEvent*>(event);
    // A mouse event made from a touch repeats a point the touch event already gave.
    if (pointer->isSinglePointEvent() && pointer->device() != nullptr &&
        pointer->device()->type() == QInputDevice::DeviceType::TouchScreen) {
        return;
    }
    const std::uint64_t at = pointer->timestamp();
    for (const QEventPoint& point : pointer->points()) {
        // Events bound for different children carry different local coordinates; global ones keep
        // a press and its release comparable.
        const QPointF position = point.globalPosition();
        if (event->type() == QEvent::TouchCancel) {
            _tracker.cancel(point.id());
            // A cancelled touch must not end as a tap.
            _press.reset();
            continue;
        }
        switch (point.state()) {
            case QEventPoint::Pressed:
                _tracker.down(point.id(), position.x(), position.y(), at);
                // The first pointer down is the tap candidate; further fingers do not replace it
                // while it is held.
                if (!_press) {
                    _press = Press{point.id(), position};
                }
                break;
            case QEventPoint::Released:
                if (_press && _press->pointerId == point.id()) {
                    // The limit is exclusive: with a drag distance of 10, moving 9 is a tap and
                    // moving 10 is not.
                    const bool still = QLineF(_press->at, position).length() <
                                       QGuiApplication::styleHints()->startDragDistance();
                    _press.reset();
                    if (still) {
                        Q_EMIT tapped();
                    }
                }
                if (const auto step = _tracker.up(point.id(), position.x(), position.y(), at)) {
                    if (step->horizontal) {
                        Q_EMIT horizontal(step->step);
                    } else {
                        Q_EMIT vertical(step->step);
                    }
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace corvane::matches

#include "moc_match_board_swipes.cpp"
