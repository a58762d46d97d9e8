/*
 * Drives the match workspace's state on a seeded match and checks what it offers a view: the build
 * it composes, the flags of its panels, and the notices, dialogs and locations recorded by the
 * fixture's ui. A test opens the workspace, calls an action, lets pending work run with settle and
 * then reads build() again. Where rows must first come back from the database, waitUntil repeats
 * that until the build shows them. Time moves only through timers.advance in the tests of the
 * hide, cover and poll intervals. The match holds three tactics: mt1 and mt2 are attack, mt3 is
 * defense.
 */
#include "features/matches/presentation/workspace/match_workspace_state.h"

#include "core/sync/sync_revision.h"
#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/features/tactics/domain/arrows/arrow_fixtures.h"

namespace corvane::matches::workspace_testing {
namespace {

TEST_F(WorkspaceTest, OpensOnTheIndexsFirstTacticWithItsLineUpAndNeighbours) {
    open();
    const MatchWorkspaceBuild& b = state->build();
    ASSERT_TRUE(b.shown);
    EXPECT_EQ(b.shown->id, "mt1");
    ASSERT_TRUE(b.position);
    // The position counts within the play type, not the match: two attack tactics give "1 / 2"
    // although the match has three. With only two to page through, the next and the previous of
    // mt1 are both mt2.
    EXPECT_EQ(b.position->pageLabel(), "1 / 2");
    EXPECT_EQ(b.nextTactic->id, "mt2");
    EXPECT_EQ(b.previousTactic->id, "mt2");
    EXPECT_EQ(b.nextType->id, "mt3");
    EXPECT_TRUE(b.hasBothPlayTypes);
    EXPECT_EQ(b.ownTeam->name, "Lions");
    EXPECT_EQ(b.players.size(), 5u);
    // Idle on frame 0 of the animated source: the still board, the slot carrying its player.
    EXPECT_EQ(b.mode, MatchBoardMode::still);
    // Asserted before the dereference on the next line, since a placement that is not drawn gives
    // an empty result.
    ASSERT_TRUE(drawn("mt1-s1"));
    EXPECT_EQ(drawn("mt1-s1")->playerId, std::optional<std::string>("h1"));
    EXPECT_TRUE(b.canvas.stillBoard);
    EXPECT_TRUE(b.canvas.presentation);
    // Crest notes show the match's two teams.
    ASSERT_TRUE(b.canvas.team && b.canvas.opponent);
    EXPECT_EQ(b.canvas.team->name, "Lions");
    EXPECT_EQ(b.canvas.opponent->name, "Tigers");
    EXPECT_EQ(content->pulls, 1);
}

TEST_F(WorkspaceTest, ASyncPassKeepsTheBoardItsLineUpAndItsTacticsWhileTheNewStreamsLoad) {
    open();
    // A copy, not a reference, so that the later builds are compared with the board as it was
    // before the sync pass.
    const MatchWorkspaceBuild before = state->build();
    ASSERT_FALSE(before.canvas.placements.empty());
    // An ASSERT in a lambda returns from the lambda only, so the second call still runs when the
    // first has failed.
    const auto expectShownAsBefore = [&] {
        const MatchWorkspaceBuild& b = state->build();
        EXPECT_EQ(b.gate, MatchWorkspaceGate::open);
        ASSERT_TRUE(b.shown);
        EXPECT_EQ(b.shown->id, before.shown->id);
        EXPECT_EQ(b.tactics.size(), before.tactics.size());
        EXPECT_EQ(b.slots.size(), before.slots.size());
        EXPECT_EQ(b.players.size(), before.players.size());
        EXPECT_EQ(b.canvas.placements.size(), before.canvas.placements.size());
        ASSERT_TRUE(drawn("mt1-s1"));
        EXPECT_EQ(drawn("mt1-s1")->playerId, std::optional<std::string>("h1"));
        ASSERT_TRUE(b.ownTeam);
        EXPECT_EQ(b.ownTeam->name, "Lions");
    };
    {
        ::corvane::testing::HeldWorker held(*database);
        container->read(syncRevisionProvider)->bump();
        settle();
        expectShownAsBefore();
    }
    settle();
    expectShownAsBefore();
}

TEST_F(WorkspaceTest, TheChromeHidesFourSecondsAfterTheLastRevealUnlessAnOverlayIsOpen) {
    open();
    EXPECT_TRUE(state->chromeVisible());
    // One millisecond short of the interval and then the last one: this pins the exact moment of
    // hiding, which a single long step would not.
    timers.advance(MatchWorkspaceState::kChromeHideMs - 1);
    EXPECT_TRUE(state->chromeVisible());
    timers.advance(1);
    EXPECT_FALSE(state->chromeVisible());

    state->revealChrome();
    state->openOverview();
    // Ten intervals pass with the overview open, so a timer that merely started again would have
    // hidden the chrome by now. Closing the overview must then lead to a hide after one more
    // interval.
    timers.advance(10 * MatchWorkspaceState::kChromeHideMs);
    EXPECT_TRUE(state->chromeVisible()) << "stays up while the overview is open";
    state->closeOverview();
    timers.advance(MatchWorkspaceState::kChromeHideMs);
    EXPECT_FALSE(state->chromeVisible());

    // The preferences panel is no overlay for the timer.
    state->revealChrome();
    state->togglePreferences();
    timers.advance(MatchWorkspaceState::kChromeHideMs);
    EXPECT_FALSE(state->chromeVisible());
}

TEST_F(WorkspaceTest, SwipesCoverACategoryChangeOnlyAndWrapWithinAPlayType) {
    open();
    // The path is mt1, mt2 and back to mt1: horizontal swipes stay among the attack tactics and
    // never reach mt3, which needs the vertical swipe below.
    state->swipeHorizontal(1);
    settle();
    EXPECT_EQ(state->build().shown->id, "mt2");
    EXPECT_FALSE(state->coverLabel()) << "same category: no cover";
    state->swipeHorizontal(1);
    settle();
    EXPECT_EQ(state->build().shown->id, "mt1") << "wraps to the first of the type";

    state->swipeVertical(1);
    settle();
    EXPECT_EQ(state->build().shown->id, "mt3");
    EXPECT_EQ(state->coverLabel(), std::optional<std::string>("Defense"));
    EXPECT_EQ(state->coverSupporting(), std::optional<std::string>("1 tactic on this match"));
    // Running the cover out first matters for the next step: an empty label after choosing
    // "defense" again can then only mean that no new cover was raised.
    timers.advance(MatchWorkspaceState::kCoverMs);
    EXPECT_FALSE(state->coverLabel());

    // The shown play type chosen again does nothing.
    state->selectPlayType("defense");
    settle();
    EXPECT_EQ(state->build().shown->id, "mt3");
    EXPECT_FALSE(state->coverLabel());
    // Changing the type lands on its first tactic, mt1, and the cover counts the tactics of the
    // type just entered: one for defense, two for attack.
    state->selectPlayType("attack");
    settle();
    EXPECT_EQ(state->build().shown->id, "mt1");
    EXPECT_EQ(state->coverSupporting(), std::optional<std::string>("2 tactics"));
}

TEST_F(WorkspaceTest, BackClosesThePreferencesPanelFirst) {
    open();
    state->togglePreferences();
    // The call is a question with a side effect: while the panel is open it answers false and
    // closes the panel, so the same call two lines later answers true. The order of these checks
    // is part of the test.
    EXPECT_FALSE(state->allowBack());
    EXPECT_FALSE(state->preferencesOpen());
    EXPECT_TRUE(state->allowBack());
    state->back();
    EXPECT_EQ(ui->locations, (std::vector<std::string>{"/matches"}));
}

TEST_F(WorkspaceTest, TheCommentThreadIsPulledEveryFortyFiveSeconds) {
    open();
    EXPECT_EQ(content->pulls, 1);
    // Opening has already pulled once, so two intervals bring the count to three. After dispose a
    // further interval must leave it there, which shows that the poll ends with the state.
    timers.advance(MatchWorkspaceState::kCommentsPollMs);
    timers.advance(MatchWorkspaceState::kCommentsPollMs);
    EXPECT_EQ(content->pulls, 3);
    state->dispose();
    timers.advance(MatchWorkspaceState::kCommentsPollMs);
    EXPECT_EQ(content->pulls, 3);
}

// A tap always selects the placement and brings the chrome back, whatever the role. Only the
// assign drawer depends on the case: an owner gets it for a player's slot but not for the ball, a
// viewer not even for the slot.
TEST_F(WorkspaceTest, TapsOpenTheDrawerOnlyForEditorsAndNeverOnTheBall) {
    struct Case {
        WorkspaceRole role;
        const char* placement;
        bool opens;
    };
    for (const Case c :
         {Case{WorkspaceRole::owner, "mt1-s2", true}, Case{WorkspaceRole::owner, "p-ball", false},
          Case{WorkspaceRole::viewer, "mt1-s2", false}}) {
        SCOPED_TRACE(c.placement);
        // Run by hand so that each case opens its own workspace under its own role. The framework
        // calls TearDown once more after the test, so it has to bear being repeated.
        TearDown();
        open(c.role);
        // Hidden beforehand, because the chrome is visible after opening and the check below would
        // otherwise hold without the tap having revealed it.
        state->hideChrome();
        state->selectPlacement(drawn(c.placement));
        settle();
        EXPECT_EQ(state->selectedPlacementId(), std::optional<std::string>(c.placement));
        EXPECT_TRUE(state->chromeVisible());
        EXPECT_EQ(state->assignSlot().has_value(), c.opens);
        // The role is stored as a setting, so it is put back to owner after each case and the
        // viewer's role does not outlast its round.
        await(database->setSetting("active_workspace_role", "owner"));
    }
}

TEST_F(WorkspaceTest, TheModeFollowsThePlaybackAndStillCapturesShowTheStillBoard) {
    open();
    // Without a baked timeline there is no animation to step through. Baking alone changes nothing
    // on the board: the mode stays still until the playback leaves its resting position.
    bake();
    ASSERT_TRUE(state->playback().hasAnimation());
    EXPECT_EQ(state->build().mode, MatchBoardMode::still);
    state->playback().snapToFrame(2);
    settle();
    EXPECT_EQ(state->build().mode, MatchBoardMode::frame);
    EXPECT_TRUE(state->build().canvas.posed);
    EXPECT_FALSE(state->build().canvas.stillBoard);
    state->playback().play();
    settle();
    EXPECT_EQ(state->build().mode, MatchBoardMode::motion);
    // Arrows and notes are dropped for the whole of the motion, not merely faded, and editing is
    // switched off with them. The stepped frame before it is different: it is posed but does not
    // count as motion.
    EXPECT_TRUE(state->build().canvas.arrows.empty());
    EXPECT_TRUE(state->build().canvas.notes.empty());
    EXPECT_FALSE(state->build().interactive) << "no edits while the board moves";
    state->playback().pause();
    settle();
}

TEST_F(WorkspaceTest, TheFrameBoardFadesItsArrowsByThePlaybackAndEveryBoardDraftsTheRunStyle) {
    // The arrow belongs to the source tactic "press" and to its frame "f2", and it is inserted
    // before opening so that the first read already finds it. It gives the frame board something
    // to fade.
    db::TacticAction run = tactics::testing::arrowRow("run-f2");
    run.tacticId = "press";
    run.frameId = std::string("f2");
    run.startPlacementId = std::string("p-a");
    await(database->insertRow(run));
    open();
    bake();
    EXPECT_FALSE(state->build().canvas.arrowOpacity) << "the still board draws its arrows plainly";
    EXPECT_EQ(state->build().canvas.draftLineStyle, tactics::LineStyle::base());
    state->playback().snapToFrame(2);
    settle();
    ASSERT_EQ(state->build().mode, MatchBoardMode::frame);
    const tactics::FieldCanvasInputs& canvas = state->build().canvas;
    // Both asserts guard the loop: the opacity function must be set before it is called, and with
    // an empty arrow list the loop would pass without comparing anything.
    ASSERT_TRUE(canvas.arrowOpacity);
    ASSERT_FALSE(canvas.arrows.empty());
    for (const db::TacticAction& arrow : canvas.arrows) {
        EXPECT_EQ(canvas.arrowOpacity(arrow), std::optional(state->playback().arrowOpacity(arrow.id)))
            << arrow.id;
    }
    EXPECT_EQ(canvas.draftLineStyle, tactics::LineStyle::base());
    EXPECT_TRUE(canvas.basketballNetMotions.empty()) << "a football board";
}

TEST_F(WorkspaceTest, AnotherTacticOfTheSameSourceKeepsTheBakedTimeline) {
    open();
    bake();
    // Kept for the comparisons below and asserted first, since two missing timelines would also
    // compare as equal.
    const auto baked = state->playback().baked();
    ASSERT_TRUE(baked);
    state->nextTactic();
    settle();
    EXPECT_EQ(state->build().shown->id, "mt2");
    EXPECT_EQ(state->playback().baked(), baked);
    state->nextType();
    settle();
    EXPECT_EQ(state->build().shown->id, "mt3");
    // Once the other source's rows have come.
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return state->attachedSourceId() == std::optional<std::string>("block");
    }));
    EXPECT_NE(state->playback().baked(), baked) << "another source drops it at once";
}

TEST_F(WorkspaceTest, AssigningAnEmptySlotWritesAndAnOccupiedOneOpensTheReplaceOverlay) {
    open();
    state->selectPlacement(drawn("mt1-s2"));
    settle();
    ASSERT_TRUE(state->assignSlot());
    finish(state->onAssignSubmit(std::string("h2")));
    // Finishing the action does not mean the board has it: the player appears in the slot once the
    // written row has come back through the database, hence the wait.
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return drawn("mt1-s2") && drawn("mt1-s2")->playerId == std::optional<std::string>("h2");
    }));
    EXPECT_EQ(ui->notices.back(), "Assignment saved.");
    EXPECT_FALSE(state->assignSlot());

    // The player of another slot chosen for an occupied one: a position change to confirm.
    state->selectPlacement(drawn("mt1-s1"));
    settle();
    finish(state->onAssignSubmit(std::string("h2")));
    ASSERT_TRUE(state->replaceDraft());
    EXPECT_EQ(state->replaceDraft()->kind, MatchReplaceKind::positionChange);
    EXPECT_EQ(state->affectedReplaceCount(), 1);
    // Going back drops the draft and returns to the assign drawer for the same slot; it does not
    // close both.
    state->replaceBack();
    EXPECT_TRUE(state->assignSlot());
    EXPECT_FALSE(state->replaceDraft());
}

TEST_F(WorkspaceTest, RemovingTheShownTacticMovesToTheNextInIndexOrder) {
    open();
    // Starting from mt2 makes the rule visible: the index order mt1, mt2, mt3 leads on to mt3,
    // although it is of the other play type, while a wrap within attack would lead to mt1.
    state->nextTactic();
    settle();
    ASSERT_EQ(state->build().shown->id, "mt2");
    finish(state->removeTactic(matchTactic("mt2")));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return state->build().tactics.size() == 2;
    }));
    EXPECT_EQ(state->build().shown->id, "mt3");
    EXPECT_EQ(ui->notices.back(), "Tactic removed from this match.");
    ASSERT_EQ(ui->dialogs.size(), 1u);
    EXPECT_NE(ui->dialogs[0].find("Remove Far post from this match?"), std::string::npos);
}

TEST_F(WorkspaceTest, AddingFromTheCatalogShowsTheLastAddedWithItsCategoryCover) {
    open();
    state->openCatalog();
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return state->build().catalog.tactics.size() == 2;
    })) << "the picker's library loads while it is open";
    // An id no longer in the library is left out.
    finish(state->addFromCatalogIds({"press", "gone", "block"}));
    EXPECT_FALSE(state->catalogOpen());
    EXPECT_EQ(ui->notices.back(), "2 tactics added to this match.");
    EXPECT_EQ(state->coverSupporting(), std::optional<std::string>("1 tactic on this match"));
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return state->build().tactics.size() == 5;
    }));
    EXPECT_EQ(state->build().shown->sourceTacticId, std::optional<std::string>("block"));
}

TEST_F(WorkspaceTest, DeletingTheMatchAsksAndLeavesForTheLibrary) {
    open();
    // The dialog is refused first and must lead nowhere; the same call with a yes then goes to the
    // library. Asking twice on one match also shows that a refusal leaves the action available.
    ui->answer = false;
    finish(state->deleteMatch());
    EXPECT_TRUE(ui->locations.empty());
    ui->answer = true;
    finish(state->deleteMatch());
    EXPECT_EQ(ui->locations, (std::vector<std::string>{"/matches"}));
    EXPECT_EQ(
        ui->dialogs.back(),
        "Delete match: Delete Lions vs Tigers? Assigned boards and lineups on this match will be removed. "
        "Library tactics stay.");
}

TEST_F(WorkspaceTest, TheDeleteTitleNamesEachSideByTheMatchsTeamIdsWithFallbacksForMissingRows) {
    open();
    ui->answer = false;
    // A team row that is gone never loads; its side takes the fallback and keeps its place.
    const struct {
        const char* gone;
        const char* back;
        const char* title;
    } cases[] = {{"home", nullptr, "Home vs Tigers"}, {"away", "home", "Lions vs Away"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        db::TeamsCompanion gone{};
        gone.deletedAt = std::optional(kSeeded);
        await(database->update(gone, db::TeamsTable::id.equals(c.gone)));
        if (c.back != nullptr) {
            db::TeamsCompanion back{};
            // An empty optional assigned here is a value to be written, a null that revives the
            // row; it is not the same as leaving the field unset.
            back.deletedAt = std::optional<Timestamp>();
            await(database->update(back, db::TeamsTable::id.equals(c.back)));
        }
        ASSERT_TRUE(waitUntil([&] {
            settle();
            const auto& b = state->build();
            // Either side may hold the team, so both are searched. The wait ends only when the
            // removed team is gone and the revived one is back, because the title would otherwise
            // be made from the earlier rows.
            const auto shows = [&](const char* id) {
                return (b.ownTeam && b.ownTeam->id == id) || (b.opponent && b.opponent->id == id);
            };
            return !shows(c.gone) && (c.back == nullptr || shows(c.back));
        }));
        finish(state->deleteMatch());
        ASSERT_FALSE(ui->dialogs.empty());
        EXPECT_EQ(ui->dialogs.back(), std::string("Delete match: Delete ") + c.title +
                                          "? Assigned boards and lineups on this match will be removed. "
                                          "Library tactics stay.");
    }
}

TEST_F(WorkspaceTest, AMatchWithoutTacticsShowsAnEmptyPitchAndStillOpensTheOverview) {
    open();
    for (const char* id : {"mt1", "mt2", "mt3"}) {
        // The tactics are deleted through the repository, past the state, so the state has to
        // notice the empty match from its streams alone.
        finish(container->read(matchRepositoryProvider)->deleteTactic(id));
    }
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return state->build().tactics.empty();
    }));
    const MatchWorkspaceBuild& b = state->build();
    EXPECT_EQ(b.gate, MatchWorkspaceGate::open);
    EXPECT_FALSE(b.shown);
    EXPECT_FALSE(b.position);
    EXPECT_TRUE(b.canvas.placements.empty());
    EXPECT_EQ(b.mode, MatchBoardMode::still);
    state->openOverview();
    EXPECT_TRUE(state->overviewOpen());
}

// Takes the owner's access to workspace `id`, changes the sport of its first membership and
// resolves the access anew. At least one membership must exist, since front() on an empty list is
// undefined.
WorkspaceAccess accessOfSport(const std::string& id, const std::string& sport) {
    WorkspaceAccess base = ::corvane::testing::workspaceAccessAs(WorkspaceRole::owner, id);
    std::vector<WorkspaceMembership> memberships = base.memberships();
    memberships.front().workspace.sportId = sport;
    return WorkspaceAccess::resolve(memberships, id);
}

TEST_F(WorkspaceTest, TheGatesFollowAvailabilityAccessAndTheMatchsSportOutsideTheActiveWorkspace) {
    open();
    MatchContentAccess viewer;
    viewer.canView = viewer.canComment = true;
    viewer.viaShare = false;  // another of the user's workspaces: the sport gate still holds
    struct Case {
        const char* name;
        MatchContentAvailability availability;
        std::optional<MatchContentAccess> access;
        WorkspaceAccess workspace;
        MatchWorkspaceGate expected;
    };
    // An absent access and a default one are different inputs: nullopt is the match in its own
    // workspace "w1", while MatchContentAccess{} is an access without the right to view. Among the
    // "w9" cases with viewing rights only the sport decides between the board and the sport gate.
    const Case cases[] = {
        {"own workspace", MatchContentAvailability::available, std::nullopt, accessOfSport("w1", "football"),
         MatchWorkspaceGate::open},
        {"removed", MatchContentAvailability::removed, std::nullopt, accessOfSport("w1", "football"),
         MatchWorkspaceGate::unavailable},
        {"not viewable outside", MatchContentAvailability::available, MatchContentAccess{},
         accessOfSport("w9", "football"), MatchWorkspaceGate::shareUnavailable},
        {"outside, no workspace of the sport", MatchContentAvailability::available, viewer,
         accessOfSport("w9", "rugby"), MatchWorkspaceGate::sharedSport},
        {"outside, sport ready", MatchContentAvailability::available, viewer, accessOfSport("w9", "football"),
         MatchWorkspaceGate::open},
    };
    // The fake's access announces nothing when it changes: each case differs from the one before
    // in the availability or the workspace, which the state hears of.
    for (const Case& c : cases) {
        // The access goes in first because setting it wakes nobody; the availability or workspace
        // set after it makes the state look again and find the new access.
        content->access = c.access;
        content->available->set(c.availability);
        container->read(workspaceAccessProvider)->set(c.workspace);
        ASSERT_TRUE(waitUntil([&] {
            settle();
            return state->build().gate == c.expected;
        })) << c.name;
        if (c.expected == MatchWorkspaceGate::sharedSport) {
            // The sport of the match is still known behind the gate, although no tactics are read
            // there.
            EXPECT_EQ(state->build().matchSportId, "football") << c.name;
            EXPECT_TRUE(state->build().tactics.empty()) << "nothing is read for the board behind a gate";
        }
    }
}

class WorkspaceCommentsTest : public WorkspaceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so the flag is already in place for whatever that
        // prepares.
        openComments = true;
        WorkspaceTest::SetUp();
    }
};

TEST_F(WorkspaceCommentsTest, TheCommentsQueryOpensTheSheetOnceAfterTheFirstFrame) {
    open();
    // A further settle gives the sheet a chance to open again; the one-element list then proves
    // that it did not.
    settle();
    EXPECT_EQ(ui->sheets, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace corvane::matches::workspace_testing
