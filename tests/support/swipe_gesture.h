#pragma once

// Pointer gestures as a hand makes them: a horizontal drag across a list row, a turn of the wheel.
#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace corvane::testing {

inline void swipeAcross(QWindow* window, QQuickItem* row, qreal dx) {
    const QPointF start(row->width() / 2, row->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, row->mapToScene(start).toPoint());
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, row->mapToScene(start + QPointF(dx * step / 10, 0)).toPoint(), 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, row->mapToScene(start + QPointF(dx, 0)).toPoint(), 10);
}

/// One notch of the mouse wheel at `at` (window coordinates); a negative `delta` scrolls down. The
/// event is stamped on the clock of QTest's mouse events, 100 ms after the last: a list that took
/// a click reads the wheel's speed against that click's time, and a wheel event left unstamped
/// would seem to come before it and be dropped.
inline void turnWheel(QWindow* window, QPointF at, int delta) {
    QTest::lastMouseTimestamp += 100;
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(static_cast<quint64>(QTest::lastMouseTimestamp));
    QCoreApplication::sendEvent(window, &wheel);
}

}  // namespace corvane::testing
