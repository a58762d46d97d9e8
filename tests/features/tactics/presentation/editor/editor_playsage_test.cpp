/*
 * Plays the AI coach against a real editor: a scripted coach side is put in through a provider
 * override, so a test fixes what a capture or an apply answers and when the panel closes. The
 * tests call the editor's playsage methods and then read the camera, the undo stack, the player
 * references or the view context the coach would get. The scripted object is shared between test
 * and editor, so changing its fields between two calls changes what the editor sees next. A panel
 * has to be opened before its callbacks are used or it is closed.
 */
#include <QPromise>

#include "core/sports/sport_camera.h"
#include "features/playsage/domain/playsage_view_context.h"
#include "tests/features/tactics/presentation/editor/editor_fixture.h"

namespace corvane::tactics::testing {
namespace {

/// The AI coach's side as a test plays it: a panel that stays open until closed, and captures and
/// applies that answer from fixed values.
class ScriptedPlaysage final : public EditorPlaysage {
public:
    // Keeps what the editor hands over and returns a future that stays unfinished until close().
    // Each call adds to the sessions but replaces the callbacks and the promise, so close() ends
    // the latest panel only.
    QFuture<void> openPanel(const std::string&, std::shared_ptr<EditorPlaysageSession> given,
                            ViewContext context, ApplyPlay play, ApplyPlay camera) override {
        sessions.push_back(std::move(given));
        viewContext = std::move(context);
        applyPlay = std::move(play);
        applyCamera = std::move(camera);
        panel = std::make_shared<QPromise<void>>();
        panel->start();
        return panel->future();
    }
    QFuture<EditorPlaysageContext> capture(const std::string&, const std::string&, const OrderedJson&,
                                           const std::optional<std::string>&) override {
        // Answers with the field as it is at the time of the call. A test makes the board look
        // changed by altering it after taking its own copy of the context.
        return QtFuture::makeReadyFuture(captured);
    }
    QFuture<std::optional<BoardEdit>> apply(const EditorPlaysageContext&, const OrderedJson&,
                                            const EditorPlaysageProposal&) override {
        // Empty unless the test sets it, which means an apply that brings no edit.
        return QtFuture::makeReadyFuture(edit);
    }
    // Needs an earlier openPanel(), because the promise is null until then. It can finish a given
    // promise once, so every opened panel gets its own close().
    void close() { panel->finish(); }

    // Shares ownership of each session, so a session cannot expire while it is still listed here.
    std::vector<std::shared_ptr<EditorPlaysageSession>> sessions;
    ViewContext viewContext;
    ApplyPlay applyPlay;
    ApplyPlay applyCamera;
    std::shared_ptr<QPromise<void>> panel;
    EditorPlaysageContext captured{.fingerprint = "same"};
    std::optional<BoardEdit> edit;
};

class EditorPlaysageTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        addPlacement("p1", {0.2, 0.2});
        // Set before the test calls open(). The pointer is shared, not copied from, so later
        // changes to the fake reach the editor.
        extraOverrides = {
            editorPlaysageProvider.overrideWithValue(std::shared_ptr<EditorPlaysage>(playsage))};
    }
    // Turns an outcome into a string to compare: the code of an AppException, an empty string if
    // it carries none, and "none" if nothing was thrown. Any other exception passes through and
    // fails the test.
    static std::string code(QFuture<void> future) {
        try {
            await(std::move(future));
        } catch (const AppException& error) {
            return error.code().value_or("");
        }
        return "none";
    }
    // The rotation is added to the azimuth, the zoom multiplies the distance, and the focus is a
    // fraction of the pitch from 0 to 1 on each axis.
    static EditorPlaysageProposal cameraMove(double rotateDeg, double zoom, double focusX, double focusY) {
        return {"camera", EditorPlaysageCameraMove{rotateDeg, zoom, focusX, focusY}};
    }

    std::shared_ptr<ScriptedPlaysage> playsage = std::make_shared<ScriptedPlaysage>();
};

TEST_F(EditorPlaysageTest, ACameraProposalTurnsZoomsAndAimsTheSessionCameraAndStoresIt) {
    open();
    // Starts from round numbers so the results can be worked out: 10 + 90 = 100 degrees, 80 m *
    // 0.5 = 40 m, and a focus of 0.5 on a 68 by 105 m pitch is 34 and 52.5.
    const auto before = editor->camera()->copyWith({.azimuthDeg = 10, .distanceM = 80});
    editor->applySessionCamera(before);
    EXPECT_EQ(code(editor->applyPlaysageCamera(playsage->captured, cameraMove(90, 0.5, 0.5, 0.5))), "none");
    const auto camera = *editor->camera();
    EXPECT_NEAR(camera.azimuthDeg, 100, 1e-9);
    EXPECT_NEAR(camera.distanceM, 40, 1e-9);
    EXPECT_NEAR(camera.lookAtX, 34, 1e-9);
    EXPECT_NEAR(camera.lookAtY, 52.5, 1e-9);
    // The move has no value for the elevation, so it must come through exactly as it was.
    EXPECT_EQ(camera.elevationDeg, before.elevationDeg);
    // Stored at once, not after the quiet period.
    EXPECT_TRUE(tacticRow().cameraConfig.has_value());
    // A camera move is not a board edit, so it leaves no undo entry.
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(EditorPlaysageTest, ACameraProposalFailsWithTheReasonThePanelShows) {
    const struct {
        const char* name;
        std::function<void(ScriptedPlaysage&, EditorPlaysageProposal&)> arrange;
        const char* code;
    } cases[] = {
        {"board changed",
         [](ScriptedPlaysage& p, EditorPlaysageProposal&) { p.captured.fingerprint = "other"; },
         "stale_proposal"},
        {"photo view", [](ScriptedPlaysage& p, EditorPlaysageProposal&) { p.captured.viewKind = "photo"; },
         "invalid_proposal"},
        {"no camera map",
         [](ScriptedPlaysage&, EditorPlaysageProposal& proposal) { proposal.camera.reset(); },
         "invalid_proposal"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters the shared fake, so it is set back first or the previous case would
        // leak into this one.
        playsage->captured = EditorPlaysageContext{.fingerprint = "same"};
        EditorPlaysageProposal proposal = cameraMove(90, 0.5, 0.5, 0.5);
        // Copied before arrange() runs. In the first case the asked context keeps "same" while a
        // new capture says "other", and that difference makes the proposal stale. In the other two
        // the fingerprints agree, so the refusal has another reason.
        const EditorPlaysageContext asked = playsage->captured;
        c.arrange(*playsage, proposal);
        EXPECT_EQ(code(editor->applyPlaysageCamera(asked, proposal)), c.code);
    }
}

TEST_F(EditorPlaysageTest, TheCoachSeesTheCameraAtTheBoardsAspect) {
    open();
    ASSERT_TRUE(editor->camera().has_value());
    const auto& view = *editor->build().view;
    // Computes the context from the editor's own camera with the aspect as the only variable, so a
    // mismatch below can only come from the aspect the editor used.
    const auto expected = [&](double aspect) {
        return playsage::playsageViewContext(sports::cameraForSport(*editor->camera(), "football", aspect),
                                             view.id, std::nullopt, view.name, view.orientation);
    };
    const struct {
        const char* name;
        // Width divided by height. Zero stands for a board that has not been laid out, and the
        // editor then falls back to 16:9.
        double boardAspect;
        double seenAspect;
    } cases[] = {
        {"no size yet", 0, 16.0 / 9.0},
        {"square board", 1.0, 1.0},
        {"phone portrait", 390.0 / 844.0, 390.0 / 844.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setBoardAspect(c.boardAspect);
        const OrderedJson context = editor->playsageViewContext();
        const OrderedJson seen = expected(c.seenAspect);
        // Compares the three parts that are worked out through the camera.
        EXPECT_EQ(context["landmarks"], seen["landmarks"]);
        EXPECT_EQ(context["visiblePolygon"], seen["visiblePolygon"]);
        EXPECT_EQ(context["goalReferences"], seen["goalReferences"]);
    }
    // The aspect moves the landmarks on the screen: a narrow board shows them elsewhere.
    EXPECT_NE(expected(1.0)["landmarks"], expected(16.0 / 9.0)["landmarks"]);
}

TEST_F(EditorPlaysageTest, AViewerIsDeniedBothApplies) {
    open(WorkspaceRole::viewer);
    // The scripted coach never throws, so the code read here comes from the editor's role check.
    EXPECT_EQ(code(editor->applyPlaysageCamera(playsage->captured, cameraMove(90, 1, 0.5, 0.5))),
              "workspace_denied");
    EXPECT_EQ(code(editor->applyPlaysage(playsage->captured, {"play"})), "workspace_denied");
}

TEST_F(EditorPlaysageTest, OpeningDuringPlaybackPausesAndTheConversationPanelClosesBack) {
    addFrame("f0", 0);
    addFrame("f1", 1);
    open();
    editor->togglePlay();
    ASSERT_TRUE(editor->playback().isPlaying());
    // Not awaited here: the future ends only when the panel closes, so waiting now would never
    // return. The pause and the open flag are checked before settle() because they must hold as
    // soon as the call returns.
    auto opened = editor->openPlaysage();
    EXPECT_FALSE(editor->playback().isPlaying());
    EXPECT_TRUE(editor->playsageOpen());
    settle();
    EXPECT_EQ(editor->build().mode, EditorMode::playsage);
    EXPECT_EQ(editor->build().playerReferences.at("p1"), "P1");
    // Calls back into the editor, as the coach would, so it shows the state at this moment and not
    // at the opening.
    const OrderedJson context = playsage->viewContext();
    EXPECT_EQ(context["kind"], "procedural");
    EXPECT_EQ(context["playerReferences"]["p1"], "P1");
    EXPECT_EQ(context["frameIndex"], 0);
    EXPECT_TRUE(context.contains("camera"));
    // What the coach sees through the camera: where the goals lie and the visible part.
    EXPECT_EQ(context["goalReferences"]["basis"], "source_view_left_to_right");
    EXPECT_EQ(context["landmarks"].size(), 6u);
    EXPECT_TRUE(context["visiblePolygon"].is_array());
    ASSERT_EQ(context["displayedPlacements"].size(), 1u);
    EXPECT_EQ(context["displayedPlacements"][0]["id"], "p1");
    EXPECT_EQ(context["displayedPlacements"][0]["x"], 0.2);
    playsage->close();
    await(opened);
    EXPECT_FALSE(editor->playsageOpen());
    // The references leave the build with the next rebuild, which has to run before they are
    // checked.
    settle();
    EXPECT_TRUE(editor->build().playerReferences.empty());
}

TEST_F(EditorPlaysageTest, AnAppliedPlayIsItsOwnUndoEntryAfterTheOpenDrag) {
    open();
    // Opens an edit for the drag and leaves it open. Applying the play must close it first;
    // otherwise drag and play would merge into one entry instead of the two expected below.
    editor->onBeforeEdit();
    await(editor->onPlacementMoved(drawn("p1"), {0.5, 0.5}));
    ASSERT_TRUE(waitForRows([](const auto& rows) { return rows.placements[0].canonicalX == 0.5; }));
    BoardEdit proposal;
    db::TacticPlacement added = drawn("p1");
    added.id = "p-new";
    proposal.forward.placements = {added};
    // The inverse removes exactly the row the forward part adds, so the edit can be undone as a
    // pair.
    proposal.inverse.removedPlacementIds.insert("p-new");
    playsage->edit = proposal;
    EXPECT_EQ(code(editor->applyPlaysage(playsage->captured, {"play"})), "none");
    ASSERT_EQ(editor->undoStack().size(), 2u);
    EXPECT_EQ(editor->undoStack().back(), proposal);
    // Undo takes the play off the top and moves it unchanged to the redo stack; the drag's entry
    // stays behind.
    await(editor->applyHistory(true));
    ASSERT_EQ(editor->redoStack().size(), 1u);
    EXPECT_EQ(editor->redoStack()[0], proposal);
    EXPECT_EQ(editor->undoStack().size(), 1u);
}

TEST_F(EditorPlaysageTest, ReferencesKeepTheirNumbersOverRemovalsReAddsAndSideChanges) {
    open();
    auto opened = editor->openPlaysage();
    settle();
    const auto removePlacement = [&](const std::string& id) {
        await(database->run([id](db::DatabaseSession& session) {
            session.customStatement("DELETE FROM tactic_placements WHERE id = ?", {id}, {"tactic_placements"});
        }));
    };
    // Writes the same id back with another side, so the editor sees a known player change sides
    // and not a new one.
    const auto moveSide = [&](const std::string& id, const std::string& side) {
        db::TacticPlacement row = drawn(id);
        row.side = side;
        await(database->upsertRow(row));
    };
    const struct {
        const char* name;
        std::function<void()> change;
        // The whole map after the step. The steps build on each other, so their order matters.
        std::map<std::string, std::string> shown;
    } steps[] = {
        {"numbered by id, per side",
         [&] {
             // One write, so one build sees them all.
             await(database->run([](db::DatabaseSession& session) {
                 const auto row = [](const char* id, const char* side, std::optional<std::string> role) {
                     return db::TacticPlacement{id, "t1", std::nullopt, side, role, 0.5, 0.5, 0.0, 0, kStart, kStart};
                 };
                 // Inserted out of order on purpose: p3 goes in before p2, yet p2 gets P2 and p3
                 // gets P3. The ball has a side too, but its object role keeps it out of the
                 // numbering.
                 session.insertRow(row("p3", "own", std::nullopt));
                 session.insertRow(row("p2", "own", std::nullopt));
                 session.insertRow(row("o1", "opposition", std::nullopt));
                 session.insertRow(row("ball", "own", "object:ball"));
             }));
         },
         {{"o1", "A1"}, {"p1", "P1"}, {"p2", "P2"}, {"p3", "P3"}}},
        {"a removed player's number is not handed on",
         [&] {
             // P3 was the highest number given, so p4 becomes P4 although P3 is free again.
             removePlacement("p3");
             addPlacement("p4", {0.7, 0.3});
         },
         {{"o1", "A1"}, {"p1", "P1"}, {"p2", "P2"}, {"p4", "P4"}}},
        {"a gap below the highest stays a gap",
         [&] {
             // p0 sorts before the other ids but still gets P5, the number after the highest
             // given, and not the P1 that p1 left.
             removePlacement("p1");
             addPlacement("p0", {0.1, 0.1});
         },
         {{"o1", "A1"}, {"p0", "P5"}, {"p2", "P2"}, {"p4", "P4"}}},
        {"a player that changes sides takes the next number of the other side",
         [&] { moveSide("p2", "opposition"); },
         {{"o1", "A1"}, {"p0", "P5"}, {"p2", "A2"}, {"p4", "P4"}}},
        {"a placement back on the board keeps its number", [&] { addPlacement("p1", {0.2, 0.2}); },
         {{"o1", "A1"}, {"p0", "P5"}, {"p1", "P1"}, {"p2", "A2"}, {"p4", "P4"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The write reaches the build by way of the database, so the test polls and flushes a
        // pending rebuild each time until the expected map appears.
        EXPECT_TRUE(waitUntil([&] {
            editor->flushRebuild();
            return editor->build().playerReferences == step.shown;
        })) << ::testing::PrintToString(editor->build().playerReferences);
    }
    // The coach gets every number given, so it cannot hand one out again either.
    const OrderedJson given = playsage->viewContext()["playerReferences"];
    // p3 is off the board and missing from the build's map, but the coach's map still lists it.
    EXPECT_EQ(given["p3"], "P3");
    EXPECT_EQ(given["p0"], "P5");
    playsage->close();
    await(opened);
}

TEST_F(EditorPlaysageTest, ReopeningThePanelContinuesTheSessionAndANewEditorStartsAfresh) {
    open();
    for (int i = 0; i < 2; ++i) {
        auto opened = editor->openPlaysage();
        settle();
        playsage->close();
        await(opened);
    }
    ASSERT_EQ(playsage->sessions.size(), 2u);
    EXPECT_EQ(playsage->sessions[0], playsage->sessions[1]);
    // Watches the session without keeping it alive. The fake's own pointers are dropped next, so
    // after the editor and the container are gone nothing in the test holds it.
    const std::weak_ptr<EditorPlaysageSession> first = playsage->sessions[0];
    playsage->sessions.clear();
    editor.reset();
    container.reset();
    EXPECT_TRUE(first.expired()) << "the conversation ends with the editor";
    open();
    auto opened = editor->openPlaysage();
    settle();
    ASSERT_EQ(playsage->sessions.size(), 1u);
    // The earlier session has already expired, so one that exists here has to be new.
    EXPECT_NE(playsage->sessions[0].get(), nullptr);
    playsage->close();
    await(opened);
}

}  // namespace
}  // namespace corvane::tactics::testing
