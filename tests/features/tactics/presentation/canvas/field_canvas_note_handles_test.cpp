// The handles of the selected note: each drag shows a changed copy and hands the note's new style to
// the host once, on release.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "features/tactics/presentation/canvas/field_canvas.h"
#include "tests/features/tactics/presentation/canvas/canvas_test_host.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using testing::CanvasHost;

// Every kind keeps the id n1, so scene keys such as note-n1 and callout-tail-n1 hold whatever kind
// a test asks for. Only a space zone gets starting radii here; the other kinds keep the values
// stickyAt gave them.
db::TacticNote noteOf(const std::string& kind, double x, double y) {
    db::TacticNote note = testing::stickyAt("n1", x, y);
    note.kind = kind;
    if (kind == "space") {
        note.extentX = 0.08;
        note.extentY = 0.06;
    }
    return note;
}

// Shows a board with one selected note and records what its handles report. The callback captures
// this, so a NoteHost has to stay where it was built and must not be copied or moved. The inputs
// are kept in a member so that a test can change one value and hand the whole set over again.
struct NoteHost {
    NoteHost(const db::TacticNote& note, bool reported = true) {
        in = host.board();
        in.notes = {note};
        in.selectedNoteId = note.id;
        if (reported) {
            in.onNoteStyleChanged = [this](const db::TacticNote& n, const BoardNoteStyle& style) {
                changed.emplace_back(n, style);
                // The future stays open until the test calls settle or fail with the write's
                // index, counted from 0. That is what keeps commitPending true between the release
                // and the end of the write.
                return host.nextWrite();
            };
        }
        host.canvas->setInputs(in);
    }
    // Gives the middle of the handle's box, rounded to whole pixels, or (-1, -1) when the scene
    // has no such entry, so that a test can assert the handle exists before dragging from it.
    QPoint handle(const std::string& key) const {
        const CanvasSceneEntry* entry = host.canvas->sceneEntry(key);
        return entry != nullptr ? entry->box.center().toPoint() : QPoint(-1, -1);
    }

    CanvasHost host;
    FieldCanvasInputs in;
    std::vector<std::pair<db::TacticNote, BoardNoteStyle>> changed;
};

// Each case gets its own NoteHost, so the write index is 0 every time and no width carries over.
// The pointer ends 495 px right of the centre or 5 px from it, far enough out or in to reach a
// bound; only the top-left crest case lands between the bounds, at about 0.178.
TEST(FieldCanvasNoteHandles, CardWidthsStopAtTheirKindsBoundsAndCrestsResizeFromTheirCentre) {
    struct Case {
        const char* kind;
        const char* key;
        QPoint to;
        double width;
    };
    // Cards centred at x = 500 on a 1000 px pitch rectangle 562.5 px high.
    const std::vector<Case> cases{
        {"headline", "headline-width-handle", QPoint(995, 300), 0.92},
        {"callout", "callout-width-handle", QPoint(995, 300), 0.40},
        {"callout", "callout-width-handle", QPoint(505, 300), 0.08},
        // Only the horizontal distance counts, on the pitch's shorter side: 2 × 50 / 562.5.
        {"crest", "crest-size-handle-top-left", QPoint(450, 20), 100.0 / 562.5},
        {"crest", "crest-size-handle", QPoint(995, 590), 0.32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.to.x()));
        NoteHost board(noteOf(c.kind, 0.5, 0.5));
        const QPoint grip = board.handle(c.key);
        ASSERT_NE(grip, QPoint(-1, -1));
        board.host.dragThrough({grip, grip + QPoint(2, 2), c.to});
        ASSERT_EQ(board.changed.size(), 1u);
        EXPECT_NEAR(board.changed[0].second.width, c.width, 1e-3);
        EXPECT_TRUE(board.host.canvas->commitPending()) << "the host's write is awaited";
        board.host.settle(0);
        EXPECT_FALSE(board.host.canvas->commitPending());
    }
}

TEST(FieldCanvasNoteHandles, ACalloutsTailAttachesToAPlayerAndOnOpenPitchKeepsItsOffset) {
    NoteHost board(noteOf("callout", 0.5, 0.2));
    const QPoint tip = board.handle("callout-tail-handle");
    ASSERT_NE(tip, QPoint(-1, -1));
    ASSERT_NE(board.host.canvas->sceneEntry("callout-tail-n1"), nullptr);
    board.host.dragThrough({tip, tip + QPoint(20, 20), CanvasHost::at(0.6, 0.5)});
    ASSERT_EQ(board.changed.size(), 1u);
    EXPECT_EQ(board.changed[0].second.targetPlacementId, std::optional<std::string>("p2"));
    board.host.settle(0);

    // The host's new note carries the target; dragged off onto the grass, the tail lets go.
    db::TacticNote attached = board.changed[0].first;
    // The note handed to the first callback comes back as the stored one, so the second drag
    // starts from a tail that is attached to p2.
    board.in.notes = {attached};
    board.host.canvas->setInputs(board.in);
    const QPoint onPlayer = board.handle("callout-tail-handle");
    board.host.dragThrough({onPlayer, onPlayer + QPoint(-20, 0), CanvasHost::at(0.2, 0.4)});
    ASSERT_EQ(board.changed.size(), 2u);
    const BoardNoteStyle& freed = board.changed[1].second;
    EXPECT_FALSE(freed.targetPlacementId);
    // The offset runs from the note's centre to the drop point as pitch fractions: from (0.5, 0.2)
    // to (0.2, 0.4) is -0.3 and 0.2. A missing extent reads as 0 and fails the check.
    EXPECT_NEAR(freed.extentX.value_or(0), 0.2 - 0.5, 1e-3);
    EXPECT_NEAR(freed.extentY.value_or(0), 0.4 - 0.2, 1e-3);
}

TEST(FieldCanvasNoteHandles, ASpaceZonesHandleSetsItsRadiiAndTurn) {
    NoteHost board(noteOf("space", 0.5, 0.5));
    const QPoint grip = board.handle("zone-extent-handle");
    ASSERT_NE(grip, QPoint(-1, -1));
    // Straight below the centre, 0.2 of the pitch's length away.
    board.host.dragThrough({grip, grip + QPoint(0, 10), CanvasHost::at(0.5, 0.7)});
    ASSERT_EQ(board.changed.size(), 1u);
    const BoardNoteStyle& style = board.changed[0].second;
    // The two fallbacks lie outside the allowed range, 0 below 0.03 and 1 above 0.28, so a radius
    // that was never set fails here.
    EXPECT_GE(style.extentX.value_or(0), 0.03);
    EXPECT_LE(style.extentX.value_or(1), 0.28);
    EXPECT_NE(style.rotationDegrees, 0.0) << "turned towards the handle";
}

TEST(FieldCanvasNoteHandles, WithoutTheHostsCallbackADragIsDroppedAndAPresentationHasNoHandles) {
    NoteHost board(noteOf("headline", 0.5, 0.5), false);
    // The box is copied, not the entry's pointer, because the moves below build the scene again.
    const QRectF stored = board.host.canvas->sceneEntry("note-n1")->box;
    const QPoint grip = board.handle("headline-width-handle");
    board.host.press(grip);
    board.host.move(grip + QPoint(5, 0));
    board.host.move(QPoint(900, grip.y()));
    EXPECT_GT(board.host.canvas->sceneEntry("note-n1")->box.width(), stored.width()) << "the copy shows";
    board.host.release(QPoint(900, grip.y()));
    EXPECT_EQ(board.host.canvas->sceneEntry("note-n1")->box, stored) << "the stored note shows again";

    board.in.presentation = true;
    board.host.canvas->setInputs(board.in);
    EXPECT_EQ(board.host.canvas->sceneEntry("headline-width-handle"), nullptr);
}

TEST(FieldCanvasNoteHandles, AFailedWriteIsReportedAndTheStoredNoteShowsAgain) {
    NoteHost board(noteOf("headline", 0.5, 0.5));
    QSignalSpy failures(board.host.canvas, &FieldCanvas::commitFailed);
    const QRectF stored = board.host.canvas->sceneEntry("note-n1")->box;
    const QPoint grip = board.handle("headline-width-handle");
    board.host.dragThrough({grip, grip + QPoint(5, 0), QPoint(900, grip.y())});
    ASSERT_EQ(board.changed.size(), 1u);
    // Index 0 is the write the drag has just opened. The spy was attached before the drag, so it
    // would also catch a failure signalled too early.
    board.host.fail(0);
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(board.host.canvas->sceneEntry("note-n1")->box, stored);
}

}  // namespace
}  // namespace corvane::tactics
