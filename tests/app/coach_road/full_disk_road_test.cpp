// The coach's board on a full disk, through the whole application: a dragged player that cannot be
// stored goes back to where it stands with a toast that says why, and Save says it too and stays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QSignalSpy>

#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/failing_sqlite_vfs.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::waitUntil;

class FullDiskRoad : public ::testing::TestWithParam<QSize> {};

TEST_P(FullDiskRoad, ADragThatCannotBeStoredPutsThePlayerBackAndSaysWhy) {
    // The file layer that can refuse writes must be in place before the database is opened.
    testing::installFailingSqliteVfs();
    ::corvane::testing::TempDatabase file;
    const testing::RoadPlatform platform(GetParam());
    AppStart app(file.path(), GetParam(), {}, {}, testing::darkWhenShotsAre);
    CoachRoad road(app);
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    ASSERT_NO_FATAL_FAILURE(road.press("nav-tactics"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/tactics"; }));
    ASSERT_NO_FATAL_FAILURE(road.press("tactics-new"));
    ASSERT_TRUE(road.typeInto("tactic-create-name", QStringLiteral("Full disk")));
    ASSERT_NO_FATAL_FAILURE(road.press("tactic-create-confirm"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location().starts_with("/tactics/"); }));
    ASSERT_TRUE(road.waitFor("editor-canvas"));
    const std::string tacticId = app.router().location().substr(std::string("/tactics/").size());
    // A player on the board and an edit not yet saved, as a coach's earlier work leaves them.
    const Timestamp now = SystemClock::shared()->now();
    const std::string player = "p-full-disk";
    await(road.database()->insertRow(
        db::TacticPlacement{player, tacticId, std::nullopt, "own", std::nullopt, 0.4, 0.5, 0.0, 0, now, now}));
    await(road.database()->customStatement("UPDATE tactics SET has_unsaved_draft = 1 WHERE id = ?", {tacticId},
                                           {"tactics"}));
    ASSERT_TRUE(waitUntil([&] { return road.board().inputs().placements.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return road.board().inputs().onPlacementMoved != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return road.editor().toolbar().hasUnsavedDraft; }));
    const std::vector<std::string> before = road.rows(tacticId);
    road.nextFrame();
    const QPoint stood = road.placementPoint(player);
    QSignalSpy toasts(&road.editor(), &tactics::TacticEditorScreenModel::toast);
    const QString full = QStringLiteral("Not saved: the device's storage is full.");
    {
        const testing::FailingSqliteWrites diskFull(SQLITE_FULL);
        const QPoint from = road.placementPressPoint(player);
        road.drag(from, from + QPoint(120, 60));
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* toast = road.find("toast-message");
            return toast != nullptr && toast->property("text").toString() == full;
        }));
        ASSERT_TRUE(waitUntil([&] { return !road.board().commitPending(); }));
        road.nextFrame();
        // The marker stands where it stood, as stored.
        EXPECT_LE((road.placementPoint(player) - stood).manhattanLength(), 1);
        EXPECT_EQ(road.rows(tacticId), before);
        road.shot("full-disk", "drag-refused");

        // Save tells the same and stays offered.
        const qsizetype shown = toasts.size();
        ASSERT_NO_FATAL_FAILURE(road.press("editor-save"));
        ASSERT_TRUE(waitUntil([&] { return toasts.size() > shown; }));
        EXPECT_EQ(toasts.back().at(0).toString(), full);
        EXPECT_EQ(toasts.back().at(1).toString(), QStringLiteral("error"));
        road.nextFrame();
        EXPECT_TRUE(road.editor().toolbar().hasUnsavedDraft);
        EXPECT_TRUE(road.find("editor-save")->isEnabled());
    }
    // Room again: the same drag is stored.
    const QPoint from = road.placementPressPoint(player);
    road.drag(from, from + QPoint(120, 60));
    ASSERT_TRUE(waitUntil([&] { return road.rows(tacticId) != before; }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDiskRoad,
                         ::testing::Values(QSize(1440, 900), QSize(390, 844), QSize(844, 390)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace corvane
