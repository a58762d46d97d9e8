// The coach's road through the whole application, offscreen, over one database file and two
// starts: a tactic created in the library's dialog, players, an opponent and the ball dragged from
// the catalog, a run and a pass drawn, two frames added and a player moved on one, the playback run
// to its end, undo and redo, Back and Save; then a restart that opens the tactic's card and finds
// everything as it was left. On a phone, upright and on its side, a shorter road of the same kind.
#include "tests/app/coach_road/coach_road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "features/playsage/data/playsage_client.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::countOf;
using testing::kRoadWaitMs;
using testing::waitUntil;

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

TEST(CoachRoad, ATacticBuiltOnTheBoardIsSavedAndFoundAgainAfterARestart) {
    ::corvane::testing::TempDatabase file;
    const QSize desktop{1440, 900};
    std::string tacticId;
    std::vector<std::string> left;
    std::optional<std::string> leftCamera;
    {
        AppStart first(file.path(), desktop, {}, {}, testing::darkWhenShotsAre);
        CoachRoad road(first);
        // The first start asks for the sport; then a tactic made in the library's dialog.
        ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
        tacticId = road.createInLibrary(QStringLiteral("Coach's road"));
        ASSERT_FALSE(tacticId.empty());
        tactics::TacticEditorScreenModel& editor = road.editor();
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().title == "Coach's road"; }));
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
            ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == count; }));
        }
        ASSERT_TRUE(road.clickKey("objects-tool"));
        road.dropFromCatalog(QStringLiteral("toolbar-object-ball"), road.boardPoint(0.45, 0.7));
        ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == 4; }));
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
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 4; }));
        road.shot("tactics", "editor-players");

        // A run and a pass from the first player's handles in draw mode.
        ASSERT_TRUE(road.clickKey("mode-draw"));
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().tool == tactics::FieldTool::arrows; }));
        const auto drawFrom = [&](const std::string& handle, QPoint to) {
            // A tap on the empty pitch first: a drawn arrow stays selected and its start handle
            // sits on the runner.
            ASSERT_TRUE(road.tapBoard(road.boardPoint(0.85, 0.85), "the empty pitch"));
            road.nextFrame();
            ASSERT_TRUE(road.tapBoard(road.placementPressPoint(runner), "the runner"));
            ASSERT_TRUE(waitUntil([&] { return road.boardEntry(handle).has_value(); }))
                << handle;
            road.drag(*road.boardEntry(handle), to);
        };
        drawFrom("source-handle-movement", road.boardPoint(0.3, 0.4));
        ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "arrow") == 1; }));
        ASSERT_NO_FATAL_FAILURE(drawFrom("source-handle-action", road.placementPoint(receiver)));
        ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "arrow") == 2; }));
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
                waitUntil([&] { return countOf(road.rows(tacticId), "frame") == frames; }));
            ASSERT_TRUE(waitUntil([&] { return editor.timeline().frameCount == static_cast<int>(frames); }));
            history.push_back(road.rows(tacticId));
        }
        // Frame 1 as its marker chooses it: the two added frames change nothing yet, so their markers
        // share the end of the track and a tap there lands on the one drawn on top.
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().selectedFrame == 2; }));
        editor.chooseFrame(1);
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().selectedFrame == 1; }));
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().onPlacementMoved != nullptr; }));
        road.nextFrame();
        const QPoint from = road.placementPressPoint(opponent);
        road.drag(from, from + QPoint(60, 40));
        ASSERT_TRUE(waitUntil([&] { return road.rows(tacticId) != history.back(); }));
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
            waitUntil([&] { return editor.timeline().hasAnimation && editor.timeline().selectedFrame == 0; }));
        ASSERT_TRUE(road.clickKey("timeline-play"));
        ASSERT_TRUE(waitUntil([&] { return editor.timeline().playing; }));
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto t = editor.timeline();
                return !t.playing && t.totalMs > 0 && editor.timelineClock().elapsedMs == t.totalMs;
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
        road.shot("tactics", "editor-timeline");

        // The toolbar's settings button opens the board preferences over the board, and they close.
        ASSERT_TRUE(road.clickKey("board-settings"));
        ASSERT_TRUE(road.waitFor("board-preferences-close"));
        if (testing::shotsWanted()) {
            road.nextFrame();
            first.saveShot("editor-board-preferences");
        }
        ASSERT_TRUE(road.clickKey("board-preferences-close"));
        ASSERT_TRUE(waitUntil([&] { return road.find("board-preferences-close") == nullptr; }));

        // Back asks about the unsaved changes; Save keeps them as the tactic's revision.
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().hasUnsavedDraft; }));
        ASSERT_TRUE(road.clickKey("editor-back"));
        ASSERT_TRUE(road.clickKey("editor-unsaved-save"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/tactics"; }));
        ASSERT_TRUE(waitUntil(
            [&] {
                const db::Tactic row = road.tactic(tacticId);
                return row.status == "active" && !row.hasUnsavedDraft;
            }));
        EXPECT_EQ(road.rows(tacticId), left);
        road.shot("tactics", "library");
        leftCamera = road.tactic(tacticId).cameraConfig;
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path(), desktop, {}, {}, testing::darkWhenShotsAre);
        CoachRoad road(second);
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }));
        ASSERT_TRUE(road.clickKey("nav-tactics"));
        const QString card = QString::fromStdString("tactic-card-" + tacticId);
        ASSERT_TRUE(road.waitFor(card));
        ASSERT_TRUE(road.clickKey(card));
        ASSERT_TRUE(
            waitUntil([&] { return second.router().location() == "/tactics/" + tacticId; }));
        ASSERT_TRUE(road.waitFor("editor-canvas"));
        tactics::TacticEditorScreenModel& editor = road.editor();
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 4; }));
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().title == "Coach's road"; }));
        EXPECT_EQ(road.board().inputs().arrows.size(), 2U);
        EXPECT_EQ(editor.timeline().frameCount, 3);
        EXPECT_FALSE(editor.toolbar().hasUnsavedDraft);
        EXPECT_EQ(road.rows(tacticId), left);
        const db::Tactic row = road.tactic(tacticId);
        EXPECT_EQ(row.status, "active");
        EXPECT_FALSE(row.hasUnsavedDraft);
        EXPECT_EQ(row.cameraConfig, leftCamera);
        road.shot("tactics", "reopened");

        // Opened from its card, the editor lies above the library: the system's back returns there.
        road.pressKey(Qt::Key_Back);
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/tactics"; }))
            << second.router().location();
        EXPECT_TRUE(road.waitFor(card));
        EXPECT_TRUE(waitUntil([&] { return road.find("editor-canvas") == nullptr; }));
        EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
    }
}

class PhoneCoachRoad : public ::testing::TestWithParam<QSize> {};

// The same road on a phone held either way, every control pressed where it shows inside the window:
// a tactic made in the library's dialog, a player dragged from the phone's catalog, a frame added on
// the timeline and the tactic saved; after a restart its card opens it as it was left.
TEST_P(PhoneCoachRoad, ATacticMadeOnAPhoneIsSavedAndFoundAgainAfterARestart) {
    const QSize size = GetParam();
    const bool portrait = size.height() > size.width();
    ::corvane::testing::TempDatabase file;
    const testing::RoadPlatform platform(size);
    std::string tacticId;
    std::vector<std::string> left;
    {
        AppStart first(file.path(), size, {}, {}, testing::darkWhenShotsAre);
        CoachRoad road(first);
        ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
        ASSERT_NO_FATAL_FAILURE(road.press("nav-tactics"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/tactics"; }));
        road.shot("tactics", "library-empty");
        ASSERT_NO_FATAL_FAILURE(road.press("tactics-new"));
        ASSERT_TRUE(road.typeInto("tactic-create-name", QStringLiteral("Phone road")));
        road.shot("tactics", "create");
        ASSERT_NO_FATAL_FAILURE(road.press("tactic-create-confirm"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location().starts_with("/tactics/"); }));
        ASSERT_TRUE(road.waitFor("editor-canvas"));
        tacticId = first.router().location().substr(std::string("/tactics/").size());
        tactics::TacticEditorScreenModel& editor = road.editor();
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().title == "Phone road"; }));

        // The players' catalog: the overflow menu's entry upright, the dock's button on its side.
        if (portrait) {
            ASSERT_NO_FATAL_FAILURE(road.press("editor-overflow"));
            ASSERT_NO_FATAL_FAILURE(road.press("overflow-players"));
        } else {
            ASSERT_NO_FATAL_FAILURE(road.press("players-tool"));
        }
        ASSERT_TRUE(road.waitFor("players-catalog-menu"));
        ASSERT_TRUE(road.insideWindow("toolbar-player-own"));
        road.shot("tactics", "editor-players");
        // A tile leaves the menu upwards or downwards, towards the middle of the board.
        const QPoint from = first.centreOf(road.find("toolbar-player-own"));
        const QPoint to = road.boardPoint(0.5, 0.5);
        QTest::mousePress(&first.window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&first.window(), from + QPoint(0, to.y() < from.y() ? -40 : 40));
        QTest::mouseMove(&first.window(), (from + to) / 2);
        QTest::mouseMove(&first.window(), to);
        QTest::mouseRelease(&first.window(), Qt::LeftButton, {}, to);
        ASSERT_TRUE(waitUntil([&] { return road.placements(tacticId).size() == 1; }));
        // A menu still open closes on a tap outside it, inside the window and away from the placed player.
        if (QQuickItem* menu = road.find("players-catalog-menu")) {
            // Measured and tapped beside once it has opened.
            ASSERT_TRUE(testing::settleOnItem(first.window(), menu));
            const QRectF box = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
            const int w = first.window().width();
            const int h = first.window().height();
            QPoint outside(w / 2, h * 3 / 4);
            for (const QPoint at : {QPoint(w / 4, h / 2), QPoint(w * 3 / 4, h / 2)}) {
                if (box.contains(outside)) {
                    outside = at;
                }
            }
            ASSERT_FALSE(box.contains(outside));
            QTest::mouseClick(&first.window(), Qt::LeftButton, {}, outside);
            ASSERT_TRUE(waitUntil([&] { return road.find("players-catalog-menu") == nullptr; }));
        }

        // A second frame from the timeline.
        ASSERT_NO_FATAL_FAILURE(road.press("timeline-tool"));
        ASSERT_NO_FATAL_FAILURE(road.press("timeline-add-frame"));
        ASSERT_TRUE(waitUntil([&] { return countOf(road.rows(tacticId), "frame") == 2; }));
        road.shot("tactics", "editor-timeline");

        // Saved from the top bar, then back to the library.
        ASSERT_TRUE(waitUntil([&] { return editor.toolbar().hasUnsavedDraft; }));
        ASSERT_NO_FATAL_FAILURE(road.press("editor-save"));
        ASSERT_TRUE(waitUntil(
            [&] {
                const db::Tactic row = road.tactic(tacticId);
                return row.status == "active" && !row.hasUnsavedDraft;
            }));
        left = road.rows(tacticId);
        ASSERT_NO_FATAL_FAILURE(road.press("editor-back"));
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/tactics"; }));
        road.shot("tactics", "library");
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path(), size, {}, {}, testing::darkWhenShotsAre);
        CoachRoad road(second);
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }));
        ASSERT_NO_FATAL_FAILURE(road.press("nav-tactics"));
        const QString card = QString::fromStdString("tactic-card-" + tacticId);
        ASSERT_NO_FATAL_FAILURE(road.press(card));
        ASSERT_TRUE(
            waitUntil([&] { return second.router().location() == "/tactics/" + tacticId; }));
        ASSERT_TRUE(road.waitFor("editor-canvas"));
        ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 1; }));
        EXPECT_EQ(road.editor().timeline().frameCount, 2);
        EXPECT_EQ(road.rows(tacticId), left);
        road.shot("tactics", "reopened");

        // Opened from its card, the editor lies above the library: the system's back returns there.
        road.pressKey(Qt::Key_Back);
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/tactics"; }))
            << second.router().location();
        EXPECT_TRUE(road.waitFor(card));
        EXPECT_TRUE(waitUntil([&] { return road.find("editor-canvas") == nullptr; }));
        EXPECT_TRUE(second.warnings.empty()) << second.warnings.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhoneCoachRoad, ::testing::Values(QSize(390, 844), QSize(844, 390)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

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

    std::vector<std::string> before;
    ASSERT_NO_FATAL_FAILURE(road.placeTwoOwnPlayers(tacticId, before));
    ASSERT_NO_FATAL_FAILURE(road.askCoach(QStringLiteral("Move the ball up the left")));
    ASSERT_EQ(coach.requests.size(), 1U);
    const OrderedJson& sent = coach.requests.front();
    EXPECT_EQ(sent["prompt"], "Move the ball up the left");
    EXPECT_EQ(sent["context"]["players"].size(), 2U) << "the board as it stands";
    std::vector<std::string> applied;
    ASSERT_NO_FATAL_FAILURE(
        road.reviewApplyUndoRedo(tacticId, before, QStringLiteral("coach-road"), applied));
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

}  // namespace
}  // namespace corvane
