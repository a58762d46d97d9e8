#pragma once

// Clicks that wait until their item would take a coach's click, in any Qt Quick window: the screen
// harness's own, a dialog's window of its own or an app's view.
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <atomic>
#include <memory>
#include <optional>

#include "tests/support/item_search.h"
#include "tests/support/qt_wait.h"

namespace corvane::testing {

/// Waits for a drawn frame of `window`, so the positioners have placed what the last change showed.
inline void nextFrameOf(QQuickWindow& window) {
    // A threaded render loop (xcb) swaps on its own thread, possibly once more after the wait: the
    // flag is atomic and lives as long as the connection's slot.
    const auto swapped = std::make_shared<std::atomic<bool>>(false);
    const QMetaObject::Connection connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [swapped] { *swapped = true; });
    window.update();
    waitUntil([&] { return swapped->load(); });
    QObject::disconnect(connection);
}

/// Waits for a drawn frame of `window`, then runs the events it queued: what a change showed is laid
/// out.
inline void settleWindow(QQuickWindow& window) {
    nextFrameOf(window);
    drainEvents();
}

/// Waits until `target` would take a click where it shows in `window`: shown, enabled as `enabled`
/// says, no popup of the window opening or closing, and at one place over two drawn frames (a frame
/// polishes the layouts before it draws). Whether it got there; false when the item went.
inline bool settleOnItem(QQuickWindow& window, const QQuickItem* target, bool enabled = true,
                         WaitPlace where = WaitPlace::here()) {
    const QPointer<const QQuickItem> watched(target);
    std::optional<QRectF> last;
    const bool ready = waitUntil(
        [&] {
            settleWindow(window);
            if (watched.isNull()) {
                return true;
            }
            const QRectF place = watched->mapRectToScene(QRectF(0, 0, watched->width(), watched->height()));
            const bool still = last == place;
            last = place;
            return still && watched->isVisible() && watched->isEnabled() == enabled && popupsSettled(window);
        },
        where);
    return ready && !watched.isNull();
}

/// How `clickSettled` clicks: at `local` in the item's own coordinates (its centre without), on an
/// item enabled as `enabled` says, moving the mouse onto it first with `hover`, naming it `what` in
/// a failure.
struct SettledClick {
    std::optional<QPointF> local = std::nullopt;
    bool enabled = true;
    bool hover = false;
    const char* what = "the item";
};

/// Clicks `target` in `window` once it would take a click (`settleOnItem`); whether it clicked, with
/// a failure when there is no item or it never gets there.
inline bool clickSettled(QQuickWindow& window, const QQuickItem* target, const SettledClick& how,
                         WaitPlace where = WaitPlace::here()) {
    if (target == nullptr) {
        ADD_FAILURE() << "no " << how.what << " to click at " << placeOf(where);
        return false;
    }
    const QPointer<const QQuickItem> watched(target);
    if (!settleOnItem(window, target, how.enabled, where)) {
        ADD_FAILURE() << how.what
                      << (watched.isNull() ? " went"
                          : how.enabled    ? " never came to rest shown and enabled"
                                           : " never came to rest shown and disabled")
                      << " before its click at " << placeOf(where);
        return false;
    }
    if (how.hover) {
        QTest::mouseMove(&window, target->mapToScene(QPointF(1, 1)).toPoint());
    }
    const QPointF at = how.local.value_or(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, target->mapToScene(at).toPoint());
    return true;
}

/// Clicks the centre of `target` in `window` once it takes a coach's click.
inline bool clickSettled(QQuickWindow& window, const QQuickItem* target, const char* what = "the item",
                         WaitPlace where = WaitPlace::here()) {
    return clickSettled(window, target, SettledClick{std::nullopt, true, false, what}, where);
}

/// Clicks the centre of a disabled `target` in `window` once it is shown and in place, for a click
/// that must do nothing, then runs what the click queued; a failure when it is enabled.
inline void clickDisabledSettled(QQuickWindow& window, const QQuickItem* target, const char* what = "the item",
                                 WaitPlace where = WaitPlace::here()) {
    clickSettled(window, target, SettledClick{std::nullopt, false, false, what}, where);
    drainEvents();
}

}  // namespace corvane::testing
