/*
 * Checks the pure functions behind the live view and the editor's texts; no editor or database is
 * needed. The live tests build a session state by hand, with peers, locks and gestures, and
 * compare the overlay or the moved rows that come out. The others pin the answers that let a user
 * leave, the position captions and the colour index of a peer.
 */
#include <gtest/gtest.h>

#include "core/time/timestamp.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/tactics/presentation/editor/tactic_live_presenter.h"

namespace corvane::tactics {
namespace {

TacticPeer peer(std::string id, std::string name) {
    return TacticPeer{.userId = std::move(id), .displayName = std::move(name)};
}

// The own user id is "me"; a lock with that id counts as the user's own.
TacticLiveSessionState joined() {
    TacticLiveSessionState state;
    state.status = TacticSessionStatus::joined;
    state.self = peer("me", "Me");
    return state;
}

TEST(TacticLivePresenter, AnythingButAJoinedSessionDrawsNothing) {
    for (const auto status : {TacticSessionStatus::idle, TacticSessionStatus::joining,
                              TacticSessionStatus::failed, TacticSessionStatus::left}) {
        SCOPED_TRACE(static_cast<int>(status));
        TacticLiveSessionState state = joined();
        state.status = status;
        // Peer, cursor and lock are all filled in, so only the status can be the reason for an
        // empty overlay.
        state.peers = {peer("u2", "Sam")};
        state.peers[0].cursor = geometry::Point2{0.5, 0.5};
        state.locks = {{"a", "u2"}};
        EXPECT_TRUE(TacticLivePresenter::overlay(state).empty());
    }
}

TEST(TacticLivePresenter, LocksWinOverSelectionsAndEarlierPeersOverLaterOnes) {
    TacticLiveSessionState state = joined();
    state.peers = {peer("u2", "Ann"), peer("u3", "Bob"), peer("u4", "Cyd")};
    // Ann selects both, but "held" is locked by Cyd and "shared" is also selected by Bob. The lock
    // decides the first and the peer order the second.
    state.peers[0].selectedEntityIds = std::vector<std::string>{"shared", "held"};
    state.peers[1].selectedEntityIds = std::vector<std::string>{"shared"};
    state.peers[2].selectedEntityId = "single";
    state.peers[1].cursor = geometry::Point2{0.2, 0.8};
    // "mine" is the user's own lock, so it neither blocks nor draws a ring. "ghost" belongs to
    // someone who is not among the peers: it still blocks, but there is no name for a ring.
    state.locks = {{"held", "u4"}, {"mine", "me"}, {"ghost", "gone"}};
    const FieldLiveOverlay overlay = TacticLivePresenter::overlay(state);

    EXPECT_EQ(overlay.lockedEntityIds, (std::set<std::string>{"held", "ghost"}));
    EXPECT_EQ(overlay.rings.at("held"), (FieldLiveRing{PeerPalette::indexFor("u4"), "Cyd"}));
    EXPECT_EQ(overlay.rings.at("shared"), (FieldLiveRing{PeerPalette::indexFor("u2"), "Ann"}));
    EXPECT_EQ(overlay.rings.at("single").label, "Cyd");
    EXPECT_EQ(overlay.rings.count("ghost"), 0u);
    EXPECT_EQ(overlay.rings.count("mine"), 0u);
    ASSERT_EQ(overlay.cursors.size(), 1u);
    EXPECT_EQ(overlay.cursors[0], (FieldLiveCursor{"u3", "Bob", PeerPalette::indexFor("u3"), {0.2, 0.8}}));
}

TEST(TacticLivePresenter, PeerDragsMoveRowsOnTheFrameShown) {
    const Timestamp t = time::fromEpochMilliseconds(0);
    const std::vector<db::TacticPlacement> placements{
        {"a", "t", std::nullopt, "own", std::nullopt, 0.1, 0.1, 0.0, 0, t, t},
        {"b", "t", std::nullopt, "own", std::nullopt, 0.2, 0.2, 0.0, 0, t, t}};
    // Without gestures the rows come back equal to the input.
    EXPECT_EQ(TacticLivePresenter::placementsWithGestures(placements, {}, std::nullopt), placements);

    const std::map<std::string, TacticLiveGesture> gestures{
        {"a", {"u2", TacticGestureKind::placement, {0.7, 0.7}, 0, std::nullopt}},
        {"b", {"u2", TacticGestureKind::placement, {0.9, 0.9}, 0, "f2"}}};
    const struct {
        // The frame on show. A gesture applies only if its own frame is the same one: without a
        // frame a moves to 0.7, on f2 only b moves to 0.9, and on f3 both stay.
        std::optional<std::string> frame;
        double ax;
        double bx;
    } cases[] = {{std::nullopt, 0.7, 0.2}, {"f2", 0.1, 0.9}, {"f3", 0.1, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.value_or("none"));
        const auto moved = TacticLivePresenter::placementsWithGestures(placements, gestures, c.frame);
        EXPECT_EQ(moved[0].canonicalX, c.ax);
        EXPECT_EQ(moved[1].canonicalX, c.bx);
    }

    db::TacticNote note{};
    note.id = "n";
    note.canonicalX = 0.5;
    const std::map<std::string, TacticLiveGesture> noteGestures{
        {"n", {"u2", TacticGestureKind::note, {0.3, 0.4}, 0, "any-frame"}}};
    // Takes no frame, so a note follows its gesture whatever frame the gesture names.
    const auto notes = TacticLivePresenter::notesWithGestures({note}, noteGestures);
    EXPECT_EQ(notes[0].canonicalX, 0.3);
    EXPECT_EQ(notes[0].canonicalY, 0.4);
    // An arrow gesture is laid over nothing.
    const std::map<std::string, TacticLiveGesture> arrowGesture{
        {"a", {"u2", TacticGestureKind::arrow, {0.7, 0.7}, 0, std::nullopt}}};
    // The id and the frame both match row a, so only the kind of gesture keeps it in place.
    EXPECT_EQ(TacticLivePresenter::placementsWithGestures(placements, arrowGesture, std::nullopt),
              placements);
}

TEST(TacticEditorPresenter, OnlyTheThreeChoicesLeaveTheEditor) {
    const struct {
        std::optional<std::string> choice;
        bool leaves;
    } cases[] = {{"save", true}, {"draft", true}, {"discard", true}, {std::nullopt, false},
                 {"", false},    {"Save", false}, {"cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.value_or("none"));
        // The match is exact: "Save" with a capital, an empty string and a dismissed dialog all
        // keep the user in the editor.
        EXPECT_EQ(TacticEditorPresenter::shouldLeaveAfterUnsavedChoice(c.choice), c.leaves);
    }
}

TEST(TacticEditorPresenter, PositionCaptionsUseTheFootballLabels) {
    EXPECT_EQ(TacticEditorPresenter::positionCaption("CM"), "CM · Central midfielder");
    // A code without a football label stands in for its own label.
    EXPECT_EQ(TacticEditorPresenter::positionCaption("PG"), "PG · PG");
}

TEST(PeerPalette, IsTheLowBitsOfTheFnv1aHash) {
    // FNV-1a of "" is 0x811C9DC5, of "a" 0xE40C292C.
    EXPECT_EQ(PeerPalette::indexFor(""), 5);
    // The index is the lowest three bits, from 0 to 7: the final hex digit C is 1100 in binary,
    // which leaves 100, so 4. The empty string's 5 is 0101 and stays 5.
    EXPECT_EQ(PeerPalette::indexFor("a"), 4);
}

}  // namespace
}  // namespace corvane::tactics
