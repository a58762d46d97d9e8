#pragma once

// The steps of the coach's road through the whole application, driven from its root view: a
// tactic made in the library's dialog, players dropped from the catalog, the coach asked and its
// plan reviewed, applied, undone and redone, the board's rows read back after each.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/database/app_database.h"
#include "core/layout/app_ui_adapter.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json_read.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screen_model.h"
#include "tests/app/app_start.h"
#include "tests/support/item_search.h"
#include "tests/support/settled_click.h"
#include "tests/support/swipe_gesture.h"

namespace corvane::testing {

/// Only catches a hang: a road step may take long on a busy machine, and each wait ends as soon as its
/// condition holds.
inline const int kRoadWaitMs = hangBoundMs();

/// The board's rows of one tactic as comparable lines, without the times of their writes.
inline std::vector<std::string> boardRowsOf(AppDatabase& database, const std::string& tacticId) {
    static const char* const queries[] = {
        "SELECT 'placement ' || id || ' ' || side || ' ' || ifnull(role_code, '-') || "
        "printf(' %.4f %.4f', canonical_x, canonical_y) AS line FROM tactic_placements WHERE tactic_id = ?",
        "SELECT 'frame ' || id || ' ' || frame_index || ' ' || duration_ms || ' ' AS line, "
        "camera_config AS json FROM tactic_frames WHERE tactic_id = ?",
        "SELECT 'pose ' || p.frame_id || ' ' || p.placement_id || printf(' %.4f %.4f', p.canonical_x, "
        "p.canonical_y) AS line FROM tactic_frame_poses p JOIN tactic_frames f ON f.id = p.frame_id "
        "WHERE f.tactic_id = ?",
        "SELECT 'arrow ' || id || ' ' || kind || ' ' || ifnull(frame_id, '-') || ' ' || "
        "ifnull(start_placement_id, '-') || ' ' || ifnull(end_placement_id, '-') || "
        "printf(' %.4f %.4f %.4f %.4f', start_x, start_y, end_x, end_y) AS line FROM tactic_actions "
        "WHERE tactic_id = ?",
    };
    std::vector<std::string> lines;
    for (const char* query : queries) {
        for (const auto& row : await(database.customSelect(query, {tacticId}))) {
            std::string line = row.text("line");
            // A JSON value by its value, its keys in one order whatever order its text holds.
            if (row.find("json") != nullptr) {
                const auto text = row.optionalText("json");
                const auto parsed = json::parse(text.value_or(""));
                line += parsed ? parsed->dump() : text.value_or("-");
            }
            lines.push_back(std::move(line));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// How many lines of a kind ("placement", "frame", "pose", "arrow") the rows hold.
inline std::size_t countOf(const std::vector<std::string>& lines, const std::string& kind) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(kind + " "); }));
}

/// The platform a road runs on at a size: a phone's when either side is under 600 logical pixels,
/// else this machine's. Made before the start and kept while it runs.
class RoadPlatform {
public:
    explicit RoadPlatform(QSize size) {
        if (std::min(size.width(), size.height()) < 600) {
            setTargetPlatformOverride(TargetPlatform::android);
        }
    }
    ~RoadPlatform() { setTargetPlatformOverride(std::nullopt); }
    RoadPlatform(const RoadPlatform&) = delete;
    RoadPlatform& operator=(const RoadPlatform&) = delete;
};

/// The seed of a start whose screenshots are asked for in the dark theme.
inline void darkWhenShotsAre(ProviderContainer& container) {
    if (shotsDark()) {
        container.read(sharedPreferencesProvider)->setString("theme_mode", "dark");
    }
}

/// The road's steps on one start of the application.
class CoachRoad {
public:
    explicit CoachRoad(AppStart& app) : _app(app) {}

    QQuickItem* find(const QString& name) {
        // Dialogs live in the window's overlay, outside the root view.
        return _app.shownInWindow(name);
    }
    bool waitFor(const QString& name) {
        return waitUntil([&] { return find(name) != nullptr; });
    }
    void nextFrame() { _app.nextFrame(); }
    bool clickKey(const QString& name) {
        if (!waitFor(name)) {
            return false;
        }
        // A coach clicks what a drawn frame shows: an item that has just come in is clicked once
        // it is shown, enabled and at rest, out of any popup's coming or going.
        _app.settle();
        if (!waitFor(name)) {
            return false;
        }
        const std::string what = name.toStdString();
        return clickSettled(_app.window(), find(name), SettledClick{std::nullopt, true, false, what.c_str()});
    }
    void drag(QPoint from, QPoint to) { _app.drag(from, to); }
    /// Clicks the shown field `name` and types `text` (Latin-1) over whatever it held.
    bool typeInto(const QString& name, const QString& text) {
        if (!clickKey(name)) {
            return false;
        }
        QTest::keyClick(&_app.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&_app.window(), Qt::Key_Backspace);
        _app.typeText(text);
        return find(name)->property("text").toString() == text;
    }
    void pressKey(Qt::Key key) { _app.pressKey(key); }
    /// Whether the shown item `name` lies wholly inside the window, where a pointer reaches it.
    bool insideWindow(const QString& name) {
        return shownWhole(find(name), _app.window().size());
    }
    /// Clicks the shown `name` after scrolling it into sight and checking that it lies inside the
    /// window, as a coach reaches it.
    void press(const QString& name) {
        ASSERT_TRUE(waitFor(name)) << name.toStdString();
        nextFrame();
        ASSERT_TRUE(scrollTo(name)) << name.toStdString() << " lies outside the window";
        ASSERT_TRUE(clickKey(name)) << name.toStdString();
    }
    /// Turns the mouse wheel over the scrolling ancestor of `name` until the item lies inside the
    /// window and its clips, as a coach scrolls to it; whether it does.
    bool scrollTo(const QString& name) {
        // A notch flicks a long list past a middle item; once it has passed, pixel steps close in.
        int lastDelta = 0;
        bool fine = false;
        for (int turn = 0; turn < 40 && !insideWindow(name); ++turn) {
            QQuickItem* item = find(name);
            if (item == nullptr) {
                return false;
            }
            QQuickItem* flickable = item->parentItem();
            while (flickable != nullptr && !flickable->inherits("QQuickFlickable")) {
                flickable = flickable->parentItem();
            }
            if (flickable == nullptr) {
                return false;
            }
            const QRectF area = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF window(QPointF(0, 0), QSizeF(_app.window().size()));
            const QPointF at = (area & window).center();
            // Down while the item lies below what shows, up while above.
            const int delta = box.bottom() > (area & window).bottom() ? -120 : 120;
            fine = fine || (lastDelta != 0 && delta != lastDelta);
            lastDelta = delta;
            const double before = flickable->property("contentY").toDouble();
            if (fine) {
                // A finger's slow drag of one item's height, held before it lets go: no flick.
                const QPoint from = at.toPoint();
                const int step = static_cast<int>(std::max(8.0, box.height() / 8)) * (delta < 0 ? -1 : 1);
                QTest::mousePress(&_app.window(), Qt::LeftButton, {}, from);
                for (int i = 1; i <= 8; ++i) {
                    QTest::mouseMove(&_app.window(), from + QPoint(0, step * i), 16);
                }
                QTest::mouseMove(&_app.window(), from + QPoint(0, step * 8), 120);
                QTest::mouseRelease(&_app.window(), Qt::LeftButton, {}, from + QPoint(0, step * 8));
                waitUntil([&] { return !flickable->property("moving").toBool(); });
                nextFrame();
                continue;
            }
            turnWheel(&_app.window(), at, delta);
            // A turn of the wheel flicks the list; the next one follows once it rests.
            waitUntil([&] { return !flickable->property("moving").toBool(); });
            if (flickable->property("contentY").toDouble() == before) {
                // Where the wheel does not move it (a popup's list), a finger's drag does.
                const QPoint from = at.toPoint();
                const int reach = static_cast<int>((area & window).height() / 3);
                drag(from, from + QPoint(0, delta < 0 ? -reach : reach));
                waitUntil([&] { return !flickable->property("moving").toBool(); });
            }
            nextFrame();
        }
        return insideWindow(name);
    }
    /// A screenshot of this step when they are asked for, named `<road>-<step>-<size>-<theme>`.
    void shot(const std::string& road, const std::string& step) {
        if (!shotsWanted()) {
            return;
        }
        nextFrame();
        QDir(qEnvironmentVariable("CORVANE_SHOTS_DIR")).mkpath(QString::fromStdString(road));
        const QSize size = _app.window().size();
        _app.saveShot(road + "/" + road + "-" + step + "-" + std::to_string(size.width()) + "x" +
                      std::to_string(size.height()) + (shotsDark() ? "-dark" : "-light"));
    }
    /// A catalog row dragged sideways out of its panel and dropped at `to`.
    void dropFromCatalog(const QString& row, QPoint to) {
        ASSERT_TRUE(waitFor(row)) << row.toStdString();
        const QPoint from = _app.centreOf(find(row));
        QTest::mousePress(&_app.window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&_app.window(), from + QPoint(40, 0));
        QTest::mouseMove(&_app.window(), (from + to) / 2);
        QTest::mouseMove(&_app.window(), to);
        QTest::mouseRelease(&_app.window(), Qt::LeftButton, {}, to);
    }

    /// The first start's sport question answered with football, on to the matches page.
    void chooseFootball() {
        ASSERT_TRUE(waitFor("sport-card-football"));
        _app.click(find("sport-card-football"));
        QQuickItem* proceed = find("first-run-continue");
        ASSERT_NE(proceed, nullptr);
        // Pressed once its width has grown to its label (or to the footer of a narrow screen).
        ASSERT_TRUE(waitUntil([&] {
            // Its own width, or the most a narrow footer gives it.
            const double natural = proceed->property("naturalWidth").toDouble();
            const double most = proceed->parentItem() != nullptr ? proceed->parentItem()->width() * 0.6 : natural;
            return proceed->isEnabled() && proceed->width() >= std::min(natural, most) - 0.5;
        }));
        _app.click(proceed);
        ASSERT_TRUE(waitUntil([&] { return _app.router().location() == "/matches"; }));
    }
    /// A tactic made in the library's dialog; its editor is open after it. Empty when it failed.
    std::string createInLibrary(const QString& name) {
        if (!clickKey("nav-tactics") ||
            !waitUntil([&] { return _app.router().location() == "/tactics"; }) ||
            !clickKey("tactics-new") || !waitFor("tactic-create-name")) {
            return {};
        }
        find("tactic-create-name")->setProperty("text", name);
        if (!clickKey("tactic-create-confirm") ||
            !waitUntil([&] { return _app.router().location().starts_with("/tactics/"); }) ||
            !waitFor("editor-canvas")) {
            return {};
        }
        return _app.router().location().substr(std::string("/tactics/").size());
    }

    tactics::TacticEditorScreenModel& editor() {
        return *qobject_cast<tactics::TacticEditorScreenModel*>(
            find("tactic-editor-screen")->property("model").value<QObject*>());
    }
    tactics::FieldCanvas& board() { return *qobject_cast<tactics::FieldCanvas*>(find("editor-canvas")); }
    /// Taps the board at `at` (window coordinates) once the board takes a coach's tap; whether it did.
    bool tapBoard(QPoint at, const char* what) {
        tactics::FieldCanvas& canvas = board();
        return clickSettled(_app.window(), &canvas,
                            SettledClick{canvas.mapFromScene(QPointF(at)), true, false, what});
    }
    QPoint boardPoint(double x, double y) {
        return board().mapToScene(*board().canonicalScreen({x, y})).toPoint();
    }
    /// Where the placement stands (its feet), in window coordinates.
    QPoint placementPoint(const std::string& id) {
        const std::optional<QPointF> at = board().placementScreen(id);
        return at ? board().mapToScene(*at).toPoint() : QPoint(-1, -1);
    }
    /// Where a coach presses to pick the placement up: the middle of its marker. Its feet lie on the
    /// marker's lower edge, which a pixel's rounding can take outside.
    QPoint placementPressPoint(const std::string& id) {
        const std::optional<QRectF> box = board().placementHitBox(id);
        return box ? board().mapToScene(box->center()).toPoint() : QPoint(-1, -1);
    }
    /// The centre of a scene entry of the board (a handle), in window coordinates.
    std::optional<QPoint> boardEntry(const std::string& key) {
        const tactics::CanvasSceneEntry* entry = board().sceneEntry(key);
        if (entry == nullptr) {
            return std::nullopt;
        }
        return board().mapToScene(entry->box.center()).toPoint();
    }

    std::shared_ptr<AppDatabase> database() { return _app.container().read(appDatabaseProvider); }
    std::vector<std::string> rows(const std::string& tacticId) { return boardRowsOf(*database(), tacticId); }
    db::Tactic tactic(const std::string& tacticId) {
        return await(database()->selectSingle(
            db::Query<db::TacticsTable>().where(db::TacticsTable::id.equals(tacticId))));
    }
    std::vector<db::TacticPlacement> placements(const std::string& tacticId) {
        std::vector<db::TacticPlacement> found;
        for (auto& row : await(database()->select(db::Query<db::TacticPlacementsTable>()))) {
            if (row.tacticId == tacticId) {
                found.push_back(std::move(row));
            }
        }
        return found;
    }
    /// Waits until the tactic's rows are `expected`; false (and the rows left in `seen`) otherwise.
    bool rowsBecome(const std::string& tacticId, const std::vector<std::string>& expected,
                    std::vector<std::string>& seen) {
        return waitUntil(
            [&] {
                seen = rows(tacticId);
                return seen == expected;
            });
    }

    /// Two own players from the catalog: the board the coach is asked about. Its rows in `before`.
    void placeTwoOwnPlayers(const std::string& tacticId, std::vector<std::string>& before) {
        ASSERT_TRUE(clickKey("players-tool"));
        std::size_t count = 0;
        for (const QPoint to : {boardPoint(0.35, 0.6), boardPoint(0.6, 0.45)}) {
            dropFromCatalog(QStringLiteral("toolbar-player-own"), to);
            ++count;
            ASSERT_TRUE(waitUntil([&] { return placements(tacticId).size() == count; }));
        }
        ASSERT_TRUE(waitUntil([&] { return board().inputs().placements.size() == 2; }));
        before = rows(tacticId);
        ASSERT_EQ(countOf(before, "arrow"), 0U);
    }
    /// The coach's panel opened from the mode row.
    void openCoach() {
        ASSERT_TRUE(clickKey("mode-playsage"));
        ASSERT_TRUE(waitFor("playsage-prompt"));
    }
    /// `prompt` sent from the open panel's field.
    void sendToCoach(const QString& prompt) {
        find("playsage-prompt")->setProperty("text", prompt);
        ASSERT_TRUE(clickKey("playsage-send"));
    }
    /// The coach's panel from the mode row and `prompt` sent from its field, until a plan can be applied.
    void askCoach(const QString& prompt) {
        ASSERT_NO_FATAL_FAILURE(openCoach());
        ASSERT_NO_FATAL_FAILURE(sendToCoach(prompt));
        ASSERT_TRUE(waitUntil([&] { return find("playsage-apply") != nullptr; }));
    }
    /// The plan of a carry and a pass reviewed, applied once, then undone and redone in one step each
    /// with the panel closed; its rows once applied in `applied`. Screenshots are named after `shots`.
    void reviewApplyUndoRedo(const std::string& tacticId, const std::vector<std::string>& before,
                             const QString& shots, std::vector<std::string>& applied) {
        // The review shows the plan over the board before anything is written.
        ASSERT_TRUE(waitFor("playsage-review"));
        EXPECT_TRUE(find("playsage-preview")->isVisible());
        EXPECT_EQ(rows(tacticId), before) << "a proposal alone writes nothing";
        QQuickItem* stage = find("playsage-preview-stage");
        ASSERT_NE(stage, nullptr);
        const QString firstStage = stage->property("text").toString();
        // The step buttons wake once the preview has its stages.
        QQuickItem* next = find("playsage-preview-next");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(waitUntil([&] { return next->isEnabled(); }));
        // The conversation scrolls to the reply's end first, which can carry the step buttons out of
        // its view: once it rests, the coach scrolls back to them.
        QQuickItem* conversation = find("playsage-conversation");
        ASSERT_NE(conversation, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            const double end = std::max(0.0, conversation->property("contentHeight").toDouble() -
                                                 conversation->height());
            return std::abs(conversation->property("contentY").toDouble() - end) < 0.5;
        }));
        ASSERT_NO_FATAL_FAILURE(press("playsage-preview-next"));
        ASSERT_TRUE(waitUntil([&] { return stage->property("text").toString() != firstStage; }))
            << "the next stage of the plan: " << firstStage.toStdString();
        nextFrame();
        _app.saveShot((shots + "-review").toStdString());

        // Applied once: the carry and the pass are on the board, with the ball at the carrier's feet.
        QQuickItem* apply = find("playsage-apply");
        ASSERT_TRUE(waitUntil([&] { return apply->isEnabled(); }));
        // Pressed as a signal: the conversation may still be scrolling to the reply, moving the button.
        QMetaObject::invokeMethod(apply, "clicked");
        ASSERT_TRUE(waitUntil([&] { return countOf(rows(tacticId), "arrow") == 2; }))
            << ::testing::PrintToString(rows(tacticId));
        applied = rows(tacticId);
        EXPECT_EQ(std::count_if(applied.begin(), applied.end(),
                                [](const std::string& line) {
                                    return line.starts_with("placement ") &&
                                           line.find("object:ball") != std::string::npos;
                                }),
                  1);
        ASSERT_TRUE(waitUntil([&] { return !apply->isEnabled(); })) << "a proposal is applied once";
        ASSERT_TRUE(waitUntil([&] { return board().inputs().arrows.size() == 2; }));
        if (shotsWanted()) {
            nextFrame();
            _app.saveShot((shots + "-applied").toStdString());
        }

        // The panel closed, one undo takes the whole plan back and a redo brings it again.
        ASSERT_TRUE(clickKey("playsage-close"));
        ASSERT_TRUE(waitUntil([&] { return find("playsage-panel") == nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return editor().toolbar().canUndo; }));
        std::vector<std::string> seen;
        ASSERT_TRUE(clickKey("editor-undo"));
        ASSERT_TRUE(rowsBecome(tacticId, before, seen)) << ::testing::PrintToString(seen);
        ASSERT_TRUE(waitUntil([&] { return board().inputs().arrows.empty(); }));
        ASSERT_TRUE(waitUntil([&] { return editor().toolbar().canRedo; }));
        ASSERT_TRUE(clickKey("editor-redo"));
        ASSERT_TRUE(rowsBecome(tacticId, applied, seen)) << ::testing::PrintToString(seen);
    }

private:
    AppStart& _app;
};

}  // namespace corvane::testing
