#pragma once

// `MatchBoardSwipes` of "Corvane.Matches.Workspace.Views": wraps the board and watches the raw
// pointer events on their way to it without taking part in their delivery, so the board's own taps
// and drags keep working; a quick flick reports a horizontal or a vertical step.
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <optional>

#include "features/matches/presentation/workspace/views/match_swipe_tracker.h"

class QPointerEvent;

namespace corvane::matches {

class MatchBoardSwipes : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MatchBoardSwipes(QQuickItem* parent = nullptr);

Q_SIGNALS:
    /// +1 for a flick to the left (next tactic), -1 for one to the right.
    void horizontal(int step);
    /// +1 for a flick upwards, -1 for one downwards.
    void vertical(int step);
    /// A press and release of one pointer that barely moved, whichever part of the board took it.
    void tapped();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    void observe(QEvent* event);

    MatchSwipeTracker _tracker;
    struct Press {
        int pointerId = 0;
        QPointF at;
    };
    std::optional<Press> _press;
};

}  // namespace corvane::matches
