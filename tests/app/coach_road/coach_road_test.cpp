// The coach's road through the whole application, offscreen, over one database file and two
// starts: a tactic created in the library's dialog, players, an opponent and the ball dragged from
// the catalog, a run and a pass drawn, two frames added and a player moved on one, the playback run
// to its end, undo and redo, Back and Save; then a restart that opens the tactic's card and finds
// everything as it was left.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/playsage/data/playsage_client.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/editor/screen/tactic_editor_screen_model.h"
#include "tests/app/app_start.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::waitUntil;

/// Long enough for a busy machine; each wait ends as soon as its condition holds.
constexpr int kRoadWaitMs = 15000;

/// The board's rows of one tactic as comparable lines, without the times of their writes.
std::vector<std::string> boardRowsOf(AppDatabase& database, const std::string& tacticId) {
    static const char* const queries[] = {
        "SELECT 'placement ' || id || ' ' || side || ' ' || ifnull(role_code, '-') || "
        "printf(' %.4f %.4f', canonical_x, canonical_y) AS line FROM tactic_placements WHERE tactic_id = ?",
        "SELECT 'frame ' || id || ' ' || frame_index || ' ' || duration_ms || ' ' || ifnull(camera_config, "
        "'-') "
        "AS line FROM tactic_frames WHERE tactic_id = ?",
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
            lines.push_back(row.text("line"));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// How many lines of a kind ("placement", "frame", "pose", "arrow") the rows hold.
std::size_t countOf(const std::vector<std::string>& lines, const std::string& kind) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(kind + " "); }));
}

/// What the coach's function answers in place of the backend: the request's board as it stands, the
/// first own player carrying the ball on and then passing to the second. Every request is kept.
struct BoardPlanCoach {
    std::vector<OrderedJson> requests;

    playsage::PlaysageClient client() {
        return playsage::PlaysageClient([this](OrderedJson body) {
            requests.push_back(body);
            OrderedJson players = OrderedJson::array();
            std::vector<OrderedJson> own;
            for (const OrderedJson& player : body["context"]["players"]) {
                OrderedJson entry = {
                    {"id", player["id"]}, {"side", player["side"]}, {"x", player["x"]}, {"y", player["y"]}};
                if (entry["side"] == "own") {
                    own.push_back(entry);
                }
                players.push_back(std::move(entry));
            }
            OrderedJson plan = {{"players", players}, {"actions", OrderedJson::array()}};
            if (own.size() >= 2) {
                plan["ballCarrierId"] = own[0]["id"];
                plan["actions"].push_back({{"kind", "dribble"},
                                           {"actorId", own[0]["id"]},
                                           {"x", own[0]["x"]},
                                           {"y", own[0]["y"].get<double>() + 0.1},
                                           {"step", 1},
                                           {"receiverId", nullptr}});
                plan["actions"].push_back({{"kind", "pass"},
                                           {"actorId", own[0]["id"]},
                                           {"x", own[1]["x"]},
                                           {"y", own[1]["y"]},
                                           {"step", 2},
                                           {"receiverId", own[1]["id"]}});
            }
            OrderedJson reply = {{"kind", "proposal"},
                                 {"message", "Carry it on and find the free player."},
                                 {"assumptions", OrderedJson::array()},
                                 {"recommendations", OrderedJson::array()},
                                 {"plan", plan}};
            return QtFuture::makeReadyFuture(OrderedJson{{"reply", reply}});
        });
    }
};

/// The road's steps on one start of the application.
class CoachRoad {
public:
    explicit CoachRoad(AppStart& app) : _app(app) {}

    QQuickItem* find(const QString& name) {
        // Dialogs live in the window's overlay, outside the root view.
        return testing::findItem(_app.window().contentItem(), name, true);
    }
    bool waitFor(const QString& name) {
        return waitUntil([&] { return find(name) != nullptr; }, kRoadWaitMs);
    }
    QPoint centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    /// Waits for a drawn frame, so positioners have placed what the last change showed.
    void nextFrame() {
        bool swapped = false;
        auto connection =
            QObject::connect(&_app.window(), &QQuickWindow::frameSwapped, [&] { swapped = true; });
        _app.window().update();
        waitUntil([&] { return swapped; });
        QObject::disconnect(connection);
    }
    bool clickKey(const QString& name) {
        nextFrame();
        if (!waitFor(name)) {
            return false;
        }
        QQuickItem* item = find(name);
        QTest::mouseClick(&_app.window(), Qt::LeftButton, {}, centreOf(item));
        return true;
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&_app.window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&_app.window(), from + (to - from) * step / 10);
        }
        QTest::mouseRelease(&_app.window(), Qt::LeftButton, {}, to);
    }
    /// A catalog row dragged sideways out of its panel and dropped at `to`.
    void dropFromCatalog(const QString& row, QPoint to) {
        ASSERT_TRUE(waitFor(row)) << row.toStdString();
        const QPoint from = centreOf(find(row));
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
        ASSERT_TRUE(waitUntil([&] {
            return proceed->isEnabled() && proceed->width() == proceed->property("naturalWidth").toDouble();
        }));
        _app.click(proceed);
        ASSERT_TRUE(waitUntil([&] { return _app.router().location() == "/matches"; }, kRoadWaitMs));
    }
    /// A tactic made in the library's dialog; its editor is open after it. Empty when it failed.
    std::string createInLibrary(const QString& name) {
        if (!clickKey("nav-tactics") ||
            !waitUntil([&] { return _app.router().location() == "/tactics"; }, kRoadWaitMs) ||
            !clickKey("tactics-new") || !waitFor("tactic-create-name")) {
            return {};
        }
        find("tactic-create-name")->setProperty("text", name);
        if (!clickKey("tactic-create-confirm") ||
            !waitUntil([&] { return _app.router().location().starts_with("/tactics/"); }, kRoadWaitMs) ||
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
    QPoint boardPoint(double x, double y) {
        return board().mapToScene(*board().canonicalScreen({x, y})).toPoint();
    }
    QPoint placementPoint(const std::string& id) {
        const std::optional<QPointF> at = board().placementScreen(id);
        return at ? board().mapToScene(*at).toPoint() : QPoint(-1, -1);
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
            },
            kRoadWaitMs);
    }

private:
    AppStart& _app;
};

TEST(CoachRoad, ATacticBuiltOnTheBoardIsSavedAndFoundAgainAfterARestart) {
    ::corvane::testing::TempDatabase file;
    const QSize desktop{1440, 900};
    std::string tacticId;
    std::vector<std::string> left;
    std::optional<std::string> leftCamera;
    {
        AppStart first(file.path(), desktop);
        CoachRoad road(first);
        // The first start asks for the sport; then a tactic made in the library's dialog.
        ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
        tacticId = road.createInLibrary(QStringLiteral("Coach's road"));
        ASSERT_FALSE(tacticId.empty());
        tactics::TacticEditorScreenModel& editor = road.editor();
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().title == "Coach's road"; }, kRoadWaitMs));
        ASSERT_TRUE(road.board().inputs().placements.empty());

        // Two own players, an opponent and the ball from the catalog.
        ASSERT_TRUE(road.clickKey("players-tool"));
        const struct {
            const char* row;
            double x;
            double y;
        } drops[] = {{"toolbar-player-own", 0.35, 0.6},
                     {"toolbar-player-own", 0.6, 0.45},
                     {"toolbar-player-opposition", 0.5, 0.3}};
        std::size_t count = 0;
        for (const auto& drop : drops) {
            SCOPED_TRACE(drop.row);
            road.dropFromCatalog(QString::fromLatin1(drop.row), road.boardPoint(drop.x, drop.y));
            ++count;
            ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == count; }, kRoadWaitMs));
        }
        ASSERT_TRUE(road.clickKey("objects-tool"));
        road.dropFromCatalog(QStringLiteral("toolbar-object-ball"), road.boardPoint(0.45, 0.7));
        ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == 4; }, kRoadWaitMs));
        // Each drop landed where it was let go, as its catalog row's kind.
        const std::vector<db::TacticPlacement> placed = road.placements(tacticId);
        const auto placedAt = [&](const char* side, double x, double y) -> std::string {
            for (const db::TacticPlacement& row : placed) {
                if (row.side == side && std::abs(row.canonicalX - x) < 0.02 &&
                    std::abs(row.canonicalY - y) < 0.02) {
                    return row.id;
                }
            }
            return {};
        };
        const std::string runner = placedAt("own", 0.35, 0.6);
        const std::string receiver = placedAt("own", 0.6, 0.45);
        const std::string opponent = placedAt("opposition", 0.5, 0.3);
        ASSERT_FALSE(runner.empty());
        ASSERT_FALSE(receiver.empty());
        ASSERT_FALSE(opponent.empty()) << ::testing::PrintToString(road.rows(tacticId));
        EXPECT_EQ(std::count_if(placed.begin(), placed.end(),
                                [](const auto& row) {
                                    return row.roleCode == std::optional<std::string>("object:ball");
                                }),
                  1);
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 4; }, kRoadWaitMs));

        // A run and a pass from the first player's handles in draw mode.
        ASSERT_TRUE(road.clickKey("mode-draw"));
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().tool == tactics::FieldTool::arrows; }));
        const auto drawFrom = [&](const std::string& handle, QPoint to) {
            // A tap on the empty pitch first: a drawn arrow stays selected and its start handle
            // sits on the runner.
            QTest::mouseClick(&first.window(), Qt::LeftButton, {}, road.boardPoint(0.85, 0.85));
            road.nextFrame();
            QTest::mouseClick(&first.window(), Qt::LeftButton, {}, road.placementPoint(runner));
            ASSERT_TRUE(waitUntil([&] { return road.boardEntry(handle).has_value(); }, kRoadWaitMs))
                << handle;
            road.drag(*road.boardEntry(handle), to);
        };
        drawFrom("source-handle-movement", road.boardPoint(0.3, 0.4));
        ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "arrow") == 1; }, kRoadWaitMs));
        ASSERT_NO_FATAL_FAILURE(drawFrom("source-handle-action", road.placementPoint(receiver)));
        ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "arrow") == 2; }, kRoadWaitMs));
        const std::vector<std::string> drawn = road.rows(tacticId);
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                [&](const std::string& line) {
                                    return line.starts_with("arrow ") &&
                                           line.find(" run ") != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                                [&](const std::string& line) {
                                    return line.starts_with("arrow ") &&
                                           line.find(" pass ") != std::string::npos &&
                                           line.find(receiver) != std::string::npos;
                                }),
                  1);

        // Two frames, then the opponent moved on frame 1. Each edit's rows are kept for the undo.
        std::vector<std::vector<std::string>> history{road.rows(tacticId)};
        ASSERT_TRUE(road.clickKey("mode-animate"));
        for (std::size_t frames = 2; frames <= 3; ++frames) {
            ASSERT_TRUE(road.clickKey("timeline-add-frame"));
            ASSERT_TRUE(
                waitUntil([&] { return countOf(road.rows(tacticId), "frame") == frames; }, kRoadWaitMs));
            ASSERT_TRUE(waitUntil([&] { return editor.timeline().frameCount == static_cast<int>(frames); }));
            history.push_back(road.rows(tacticId));
        }
        // Frame 1 as its marker chooses it: the two added frames change nothing yet, so their markers
        // share the end of the track and a tap there lands on the one drawn on top.
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().selectedFrame == 2; }, kRoadWaitMs));
        editor.chooseFrame(1);
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().selectedFrame == 1; }, kRoadWaitMs));
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().onPlacementMoved != nullptr; }));
        road.nextFrame();
        const QPoint from = road.placementPoint(opponent);
        road.drag(from, from + QPoint(60, 40));
        ASSERT_TRUE(waitUntil([&] { return road.rows(tacticId) != history.back(); }, kRoadWaitMs));
        ASSERT_TRUE(waitUntil([&] { return !road.board().commitPending(); }));
        history.push_back(road.rows(tacticId));
        // Only frame 1's pose of the opponent moved; its place on frame 0 stays.
        for (const db::TacticPlacement& row : road.placements(tacticId)) {
            if (row.id == opponent) {
                EXPECT_NEAR(row.canonicalX, 0.5, 0.02);
                EXPECT_NEAR(row.canonicalY, 0.3, 0.02);
            }
        }

        // Played from the first frame to the end.
        ASSERT_TRUE(road.clickKey("timeline-frame-0"));
        ASSERT_TRUE(
            waitUntil([&] { return editor.timeline().hasAnimation && editor.timeline().selectedFrame == 0; },
                      kRoadWaitMs));
        ASSERT_TRUE(road.clickKey("timeline-play"));
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().playing; }, kRoadWaitMs));
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto t = editor.timeline();
                return !t.playing && t.totalMs > 0 && t.elapsedMs == t.totalMs;
            },
            kRoadWaitMs * 2));
        EXPECT_EQ(road.rows(tacticId), history.back()) << "playing writes nothing";

        // Undo twice and redo once, the rows checked after each.
        std::vector<std::string> seen;
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().canUndo; }));
        ASSERT_TRUE(road.clickKey("editor-undo"));
        ASSERT_TRUE(road.rowsBecome(tacticId, history[history.size() - 2], seen))
            << "the first undo takes the move back";
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().canUndo; }));
        ASSERT_TRUE(road.clickKey("editor-undo"));
        ASSERT_TRUE(road.rowsBecome(tacticId, history[history.size() - 3], seen))
            << "the second undo takes the last frame back";
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().canRedo; }));
        ASSERT_TRUE(road.clickKey("editor-redo"));
        ASSERT_TRUE(road.rowsBecome(tacticId, history[history.size() - 2], seen))
            << "the redo brings it again";
        left = road.rows(tacticId);

        // The toolbar's settings button opens the board preferences over the board, and they close.
        ASSERT_TRUE(road.clickKey("board-settings"));
        ASSERT_TRUE(road.waitFor("board-preferences-close"));
        if (const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR"); !folder.isEmpty()) {
            road.nextFrame();
            first.window().grabWindow().save(folder + "/editor-board-preferences.png");
        }
        ASSERT_TRUE(road.clickKey("board-preferences-close"));
        ASSERT_TRUE(waitUntil([&] { return road.find("board-preferences-close") == nullptr; }));

        // Back asks about the unsaved changes; Save keeps them as the tactic's revision.
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().hasUnsavedDraft; }, kRoadWaitMs));
        ASSERT_TRUE(road.clickKey("editor-back"));
        ASSERT_TRUE(road.clickKey("editor-unsaved-save"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/tactics"; }, kRoadWaitMs));
        ASSERT_TRUE(waitUntil(
            [&] {
                const db::Tactic row = road.tactic(tacticId);
                return row.status == "active" && !row.hasUnsavedDraft;
            },
            kRoadWaitMs));
        EXPECT_EQ(road.rows(tacticId), left);
        leftCamera = road.tactic(tacticId).cameraConfig;
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path(), desktop);
        CoachRoad road(second);
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }, kRoadWaitMs));
        ASSERT_TRUE(road.clickKey("nav-tactics"));
        const QString card = QString::fromStdString("tactic-card-" + tacticId);
        ASSERT_TRUE(road.waitFor(card));
        ASSERT_TRUE(road.clickKey(card));
        ASSERT_TRUE(
            waitUntil([&] { return second.router().location() == "/tactics/" + tacticId; }, kRoadWaitMs));
        ASSERT_TRUE(road.waitFor("editor-canvas"));
        tactics::TacticEditorScreenModel& editor = road.editor();
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 4; }, kRoadWaitMs));
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().title == "Coach's road"; }));
        EXPECT_EQ(road.board().inputs().arrows.size(), 2U);
        EXPECT_EQ(editor.timeline().frameCount, 3);
        EXPECT_FALSE(editor.toolbar().hasUnsavedDraft);
        EXPECT_EQ(road.rows(tacticId), left);
        const db::Tactic row = road.tactic(tacticId);
        EXPECT_EQ(row.status, "active");
        EXPECT_FALSE(row.hasUnsavedDraft);
        EXPECT_EQ(row.cameraConfig, leftCamera);
        EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
    }
}

TEST(CoachRoad, TheCoachsPlanIsReviewedAppliedAndUndoneInOneStep) {
    ::corvane::testing::TempDatabase file;
    BoardPlanCoach coach;
    AppStart app(file.path(), {1440, 900},
                 {playsage::playsageClientProvider.overrideWithValue(
                     std::make_shared<const playsage::PlaysageClient>(coach.client()))});
    CoachRoad road(app);
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const std::string tacticId = road.createInLibrary(QStringLiteral("Coach's plan"));
    ASSERT_FALSE(tacticId.empty());

    // Two own players from the catalog: the board the coach is asked about.
    ASSERT_TRUE(road.clickKey("players-tool"));
    std::size_t count = 0;
    for (const QPoint to : {road.boardPoint(0.35, 0.6), road.boardPoint(0.6, 0.45)}) {
        road.dropFromCatalog(QStringLiteral("toolbar-player-own"), to);
        ++count;
        ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == count; }, kRoadWaitMs));
    }
    ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 2; }, kRoadWaitMs));
    const std::vector<std::string> before = road.rows(tacticId);
    ASSERT_EQ(countOf(before, "arrow"), 0U);

    // The coach's panel from the mode row, and a prompt sent from its field.
    ASSERT_TRUE(road.clickKey("mode-playsage"));
    ASSERT_TRUE(road.waitFor("playsage-prompt"));
    road.find("playsage-prompt")->setProperty("text", QStringLiteral("Move the ball up the left"));
    ASSERT_TRUE(road.clickKey("playsage-send"));
    ASSERT_TRUE(waitUntil([&] { return road.find("playsage-apply") != nullptr; }, kRoadWaitMs));
    ASSERT_EQ(coach.requests.size(), 1U);
    const OrderedJson& sent = coach.requests.front();
    EXPECT_EQ(sent["prompt"], "Move the ball up the left");
    EXPECT_EQ(sent["context"]["players"].size(), 2U) << "the board as it stands";

    // The review shows the plan over the board before anything is written.
    ASSERT_TRUE(road.waitFor("playsage-review"));
    EXPECT_TRUE(road.find("playsage-preview")->isVisible());
    EXPECT_EQ(road.rows(tacticId), before) << "a proposal alone writes nothing";
    ASSERT_TRUE(road.clickKey("playsage-preview-next"));
    road.nextFrame();
    if (const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR"); !folder.isEmpty()) {
        app.window().grabWindow().save(folder + "/coach-road-review.png");
    }

    // Applied once: the carry and the pass are on the board, with the ball at the carrier's feet.
    QQuickItem* apply = road.find("playsage-apply");
    ASSERT_TRUE(waitUntil([&] { return apply->isEnabled(); }, kRoadWaitMs));
    // Pressed as a signal: the conversation may still be scrolling to the reply, moving the button.
    QMetaObject::invokeMethod(apply, "clicked");
    ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "arrow") == 2; }, kRoadWaitMs))
        << ::testing::PrintToString(road.rows(tacticId));
    const std::vector<std::string> applied = road.rows(tacticId);
    EXPECT_EQ(std::count_if(applied.begin(), applied.end(),
                            [](const std::string& line) {
                                return line.starts_with("placement ") &&
                                       line.find("object:ball") != std::string::npos;
                            }),
              1);
    ASSERT_TRUE(waitUntil([&] { return !apply->isEnabled(); })) << "a proposal is applied once";
    ASSERT_TRUE(waitUntil([&] { return road.board().inputs().arrows.size() == 2; }, kRoadWaitMs));
    if (const QString folder = qEnvironmentVariable("CORVANE_SHOTS_DIR"); !folder.isEmpty()) {
        road.nextFrame();
        app.window().grabWindow().save(folder + "/coach-road-applied.png");
    }

    // The panel closed, one undo takes the whole plan back and a redo brings it again.
    ASSERT_TRUE(road.clickKey("playsage-close"));
    ASSERT_TRUE(waitUntil([&] { return road.find("playsage-panel") == nullptr; }, kRoadWaitMs));
    tactics::TacticEditorScreenModel& editor = road.editor();
    ASSERT_TRUE(waitUntil([&] { return editor.toolbar().canUndo; }, kRoadWaitMs));
    std::vector<std::string> seen;
    ASSERT_TRUE(road.clickKey("editor-undo"));
    ASSERT_TRUE(road.rowsBecome(tacticId, before, seen)) << ::testing::PrintToString(seen);
    ASSERT_TRUE(waitUntil([&] { return road.board().inputs().arrows.empty(); }, kRoadWaitMs));
    ASSERT_TRUE(waitUntil([&] { return editor.toolbar().canRedo; }, kRoadWaitMs));
    ASSERT_TRUE(road.clickKey("editor-redo"));
    ASSERT_TRUE(road.rowsBecome(tacticId, applied, seen)) << ::testing::PrintToString(seen);
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

}  // namespace
}  // namespace corvane
