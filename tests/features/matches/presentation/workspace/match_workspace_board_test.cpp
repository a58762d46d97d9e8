// The board the workspace feeds: its slots carry their own ids while the source tactic's arrows
// name the library placements, and the board still glues those arrows to the slots, raises the
// passer and the receiver and seats the ball in the hand the pass leaves from.
#include <QQuickWindow>
#include <QTest>
#include <cmath>

#include "features/matches/presentation/workspace/match_workspace_state.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::matches::workspace_testing {
namespace {

std::ptrdiff_t sceneIndex(const tactics::FieldCanvas& canvas, std::string_view key) {
    const auto& scene = canvas.scene();
    const auto found = std::find_if(scene.begin(), scene.end(),
                                    [&](const tactics::CanvasSceneEntry& e) { return e.key == key; });
    return found == scene.end() ? -1 : found - scene.begin();
}

// A board canvas alone in a shown 1000 × 600 window.
struct ShownCanvas {
    ShownCanvas() {
        window.resize(1000, 600);
        canvas->setSize(QSizeF(1000, 600));
        window.show();
    }
    QQuickWindow window;
    tactics::FieldCanvas* canvas = new tactics::FieldCanvas(window.contentItem());
};

TEST_F(WorkspaceTest, ThePresentedBoardRaisesThePassersOverTheLinesThroughItsSlotIds) {
    // A winger on a third slot, and on the source tactic's first frame a pass from p-a to p-b and
    // the winger's run, which passes nearer the camera than either.
    addSourcePlacement("press", "p-c", 0.45, 0.1);
    addSlot("mt1-s3", "mt1", "p-c", "LW", 0.45, 0.1);
    db::TacticAction pass = tactics::testing::linkedArrowRow("pass", "p-a", "p-b", {0.3, 0.5}, {0.6, 0.5});
    pass.id = "pass";
    pass.tacticId = "press";
    pass.frameId = std::string("f0");
    db::TacticAction run = tactics::testing::linkedArrowRow("run", "p-c", std::nullopt, {0.45, 0.1}, {0.5, 0.3});
    run.id = "run";
    run.tacticId = "press";
    run.frameId = std::string("f0");
    await(database->insertRow(pass));
    await(database->insertRow(run));
    open();
    const tactics::FieldCanvasInputs& fed = state->build().canvas;
    ASSERT_TRUE(fed.presentation);
    ASSERT_TRUE(drawn("mt1-s1") && drawn("mt1-s2")) << "the markers carry the slots' ids";
    ASSERT_EQ(fed.arrows.size(), 2U);

    ShownCanvas shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    tactics::FieldCanvas* canvas = shown.canvas;
    const auto order = [&] {
        return std::vector<std::ptrdiff_t>{sceneIndex(*canvas, "mt1-s1"), sceneIndex(*canvas, "mt1-s2"),
                                           sceneIndex(*canvas, "mt1-s3"), sceneIndex(*canvas, "run")};
    };

    // Out of a presentation the board keeps the depth order: the run over the passers.
    tactics::FieldCanvasInputs editing = fed;
    editing.presentation = false;
    canvas->setInputs(editing);
    const auto byDepth = order();
    ASSERT_GE(byDepth[0], 0);
    ASSERT_GE(byDepth[3], 0);
    EXPECT_LT(byDepth[0], byDepth[3]);
    EXPECT_LT(byDepth[1], byDepth[3]);

    canvas->setInputs(fed);
    const auto presented = order();
    EXPECT_GT(presented[0], presented[3]) << "the passer over the run";
    EXPECT_GT(presented[1], presented[3]) << "the receiver over the run";
    EXPECT_EQ(presented[2] < presented[3], byDepth[2] < byDepth[3])
        << "the runner has no ball action and keeps his depth";
}

class HandballWorkspaceTest : public WorkspaceTest {
protected:
    HandballWorkspaceTest() { sportId = "handball"; }
};

TEST_F(HandballWorkspaceTest, TheMatchBoardGluesTheLibrarysPassToItsSlotsHands) {
    // The ball in p-a's hands and a pass from his left hand to p-b.
    await(database->upsertRow(
        db::TacticPlacement{"p-ball", "press", std::nullopt, "own", "object:ball", 0.3, 0.5, 0.0, 0, kSeeded,
                            kSeeded}));
    db::TacticAction pass = tactics::testing::linkedArrowRow("pass", "p-a", "p-b", {0.3, 0.5}, {0.6, 0.5});
    pass.id = "pass";
    pass.tacticId = "press";
    pass.frameId = std::string("f0");
    pass.startAnchor = std::string("left");
    await(database->insertRow(pass));
    open();
    const tactics::FieldCanvasInputs& fed = state->build().canvas;
    ASSERT_TRUE(drawn("mt1-s1") && drawn("mt1-s2") && drawn("p-ball"));
    ASSERT_EQ(fed.arrows.size(), 1U);

    // The same board as a tactic draws it: the players under the ids the arrow names.
    tactics::FieldCanvasInputs tactic = fed;
    for (db::TacticPlacement& placement : tactic.placements) {
        for (const auto& [named, slot] : fed.placementAliases) {
            if (placement.id == slot) {
                placement.id = named;
            }
        }
    }
    tactic.placementAliases.clear();

    ShownCanvas shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    tactics::FieldCanvas* canvas = shown.canvas;
    canvas->setInputs(tactic);
    const std::vector<QPointF> glued = canvas->arrowTrack("pass");
    const std::optional<QPointF> heldByTactic = canvas->placementScreen("p-ball");
    const std::optional<QPointF> feet = canvas->placementScreen("p-a");
    ASSERT_GE(glued.size(), 2U);
    ASSERT_TRUE(heldByTactic && feet);
    ASSERT_LT(glued.front().y(), feet->y() - 5) << "a tactic's pass leaves from the hands";
    ASSERT_LT(heldByTactic->x(), feet->x() - 2) << "a tactic's ball sits in the left hand";

    canvas->setInputs(fed);
    const std::vector<QPointF> track = canvas->arrowTrack("pass");
    ASSERT_EQ(track.size(), glued.size());
    const auto gap = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    EXPECT_LT(gap(track.front(), glued.front()), 0.5) << "the pass leaves from the slot's hand";
    EXPECT_LT(gap(track.back(), glued.back()), 0.5) << "and reaches the receiving slot's hands";
    EXPECT_LT(gap(*canvas->placementScreen("p-ball"), *heldByTactic), 0.5)
        << "the ball sits in the hand the pass leaves from";
}

}  // namespace
}  // namespace corvane::matches::workspace_testing
