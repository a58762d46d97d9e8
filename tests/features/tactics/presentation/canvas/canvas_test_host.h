/*
 * Shows a real FieldCanvas in a window, sends it synthetic mouse events and logs what its
 * callbacks report. A test takes the inputs from `board()`, changes what it needs, hands them to
 * the canvas with `setInputs`, then presses, moves and releases and reads `calls`. Callbacks that
 * answer through `nextWrite` leave the canvas with a pending future until the test ends it with
 * `settle` or `fail`. The free functions at the end build arrow and note rows to put on that
 * board.
 */
#pragma once

// A small host of the board canvas: a window of 1000 × 600 with a photo view whose mapping is the
// identity, so the letterboxed pitch spans (0, 18.75) to (1000, 581.25) and a canonical point (x, y)
// shows at (1000 x, 18.75 + 562.5 y). It records every callback and answers the awaited ones with
// promises the test settles.
#include <QPromise>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"
#include "tests/support/qt_wait.h"

namespace corvane::tactics::testing {

// Each list keeps arrival order within its own kind of event; the order between two different
// lists is not recorded.
struct CanvasCalls {
    // An empty string stands for a callback that came with no placement, so a cleared selection
    // still leaves an entry.
    std::vector<std::string> selected;
    int beforeEdit = 0;
    std::vector<std::pair<std::string, geometry::Point2>> moved;
    std::vector<std::vector<std::string>> marquees;
    std::vector<std::string> selectedArrows;
    std::vector<std::string> menus;
    int tapsEmpty = 0;
    int eraseStarts = 0;
    // Arrows and notes share this list, so give them distinct ids when a test erases both.
    std::vector<std::string> erased;
    std::vector<std::pair<std::string, geometry::Point2>> drops;
    std::vector<LineKind> created;
    std::vector<std::string> movedArrows;
};

// The inputs from `board()` hold lambdas that capture this host, so they must not be called after
// it is gone.
class CanvasHost {
public:
    CanvasHost() {
        // `at()` repeats these dimensions in its arithmetic, so change the window, the canvas size
        // and `at()` together.
        window.resize(1000, 600);
        canvas = new FieldCanvas(window.contentItem());
        canvas->setSize(QSizeF(1000, 600));
        window.show();
        // Waits for the window to be exposed, but a timeout does not fail the test here:
        // construction goes on either way.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    }

    /// The board: own p1 and p2, opposition o1 and the ball, wired to the recorder.
    FieldCanvasInputs board() {
        FieldCanvasInputs in;
        // Tests also reach these rows by index, p1 at 0 and p2 at 1, so add new ones at the end.
        in.placements = {placementRow("p1", 0.3, 0.5), placementRow("p2", 0.6, 0.5),
                         placementRow("o1", 0.8, 0.3, "opposition"),
                         placementRow("ball", 0.5, 0.8, "own", "object:ball")};
        in.onSelectPlacement = [this](const std::optional<db::TacticPlacement>& p) {
            calls.selected.push_back(p ? p->id : "");
        };
        in.onPlacementMoved = [this](const db::TacticPlacement& p, geometry::Point2 point) {
            calls.moved.emplace_back(p.id, point);
            return nextWrite();
        };
        in.onCatalogDrop = [this](const std::string& role, geometry::Point2 point) {
            calls.drops.emplace_back(role, point);
        };
        in.onBeforeEdit = [this] {
            ++calls.beforeEdit;
        };
        in.onMarqueeSelect = [this](const std::vector<std::string>& ids) {
            calls.marquees.push_back(ids);
        };
        in.onSelectArrow = [this](const db::TacticAction& a) {
            calls.selectedArrows.push_back(a.id);
        };
        in.onArrowMenu = [this](const db::TacticAction& a, geometry::Point2) {
            calls.menus.push_back(a.id);
        };
        in.onTapEmpty = [this] {
            ++calls.tapsEmpty;
        };
        in.onEraseStart = [this] {
            ++calls.eraseStarts;
        };
        in.onEraseArrow = [this](const db::TacticAction& a) {
            calls.erased.push_back(a.id);
            return nextWrite();
        };
        in.onEraseNote = [this](const db::TacticNote& n) {
            calls.erased.push_back(n.id);
            return nextWrite();
        };
        in.onCreateArrow = [this](const StrokePath&, const FootHit&, const std::optional<FootHit>&,
                                  LineKind kind, const std::optional<ArrowLift>&) {
            calls.created.push_back(kind);
        };
        in.onMoveArrow = [this](const db::TacticAction& a, const StrokePath&, const ArrowLift&,
                                const std::optional<FootHit>&, const std::optional<FootHit>&) {
            calls.movedArrows.push_back(a.id);
            // Answered at once with true, so an arrow move adds nothing to `writes` and needs no
            // `settle`.
            return QtFuture::makeReadyFuture(true);
        };
        return in;
    }

    /// The same board on the pitch of another sport.
    FieldCanvasInputs board(const std::string& sportId) {
        FieldCanvasInputs in = board();
        in.sportId = sportId;
        in.fieldViewSportId = sportId;
        return in;
    }

    /// A host write the test settles: `settle(i)` or `fail(i)`.
    QFuture<void> nextWrite() {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        // The stored pointer keeps the promise alive: a QPromise destroyed before it finishes
        // cancels its future, and the canvas would see a cancelled write instead of a pending one.
        writes.push_back(promise);
        return promise->future();
    }
    void settle(std::size_t i) {
        // `i` counts moves and erasures together, in the order they were asked for; `at` throws if
        // no such write was made.
        writes.at(i)->finish();
        corvane::testing::drainEvents();
    }
    void fail(std::size_t i) {
        // The exception has to be set before `finish()`, since a finished future no longer accepts
        // one.
        writes.at(i)->setException(std::make_exception_ptr(std::runtime_error("disk full")));
        writes.at(i)->finish();
        corvane::testing::drainEvents();
    }

    /// Where a canonical point shows.
    static QPoint at(double x, double y) { return QPoint(qRound(1000 * x), qRound(18.75 + 562.5 * y)); }

    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(&window, button, mods, p);
    }
    void move(QPoint p) { QTest::mouseMove(&window, p); }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(&window, button, {}, p);
    }
    // Presses at the first point, moves through the rest and releases at the last: {a, b, c} gives
    // press a, move b, move c, release c. The list must not be empty; a single point makes a plain
    // click.
    void dragThrough(std::initializer_list<QPoint> points) {
        const QPoint* first = points.begin();
        press(*first);
        for (const QPoint& p : points) {
            // Compares addresses, not coordinates, so a later point equal to the first still sends
            // its move.
            if (&p != first) {
                move(p);
            }
        }
        release(*(points.end() - 1));
    }

    QQuickWindow window;
    FieldCanvas* canvas = nullptr;
    CanvasCalls calls;
    std::vector<std::shared_ptr<QPromise<void>>> writes;
};

// Neither end is linked to a placement, so the arrow's ends are given by `from` and `to` alone.
inline db::TacticAction runBetween(std::string id, geometry::Point2 from, geometry::Point2 to) {
    db::TacticAction arrow = linkedArrowRow("run", std::nullopt, std::nullopt, from, to);
    arrow.id = std::move(id);
    return arrow;
}

inline db::TacticNote stickyAt(std::string id, double x, double y) {
    return {.id = std::move(id),
            .tacticId = "t1",
            .body = "Press",
            .font = "sans",
            .fontSize = "md",
            .inkColor = 0xFF1A1A1A,
            .paperColor = 0xFFFFF3B0,
            .canonicalX = x,
            .canonicalY = y,
            .width = 0.2,
            .orientation = "upright",
            .kind = "sticky",
            .sourcePlacementId = std::nullopt,
            .targetPlacementId = std::nullopt,
            .frameId = std::nullopt,
            .zoneVertices = std::nullopt,
            .extentX = std::nullopt,
            .extentY = std::nullopt,
            .height = std::nullopt,
            .rotationDegrees = 0.0,
            .showOnFirstFrame = false,
            .displayOrder = 0,
            .createdAt = at(1'000),
            .updatedAt = at(2'000)};
}

}  // namespace corvane::tactics::testing
