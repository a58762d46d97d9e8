#pragma once

// A horizontal drag across the middle of an item, in ten steps, as a finger swipes a list row.
#include <QQuickItem>
#include <QTest>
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

}  // namespace corvane::testing
