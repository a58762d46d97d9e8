// The board edits of the tactic repository: each one write of the tactic's board store, queued
// behind the tactic's earlier edits.
#include <QDebug>
#include <QString>

#include "core/database/tables/all_tables.h"
#include "core/geometry/camera_limits.h"
#include "core/json/json.h"
#include "core/sync/agreed_rows.h"
#include "features/tactics/data/repository/tactic_repository_detail.h"

namespace corvane::tactics {

namespace {

using db::TacticActionsTable;
using db::TacticFramesTable;
using db::TacticsTable;
using geometry::OrbitCameraState;
using geometry::Point2;

// An absent camera stays absent; a present one is pulled into the default limits. encodeCamera
// clamps the same way, so a wanted camera has to pass through here before it is compared with a
// stored one. Otherwise a camera outside the limits would differ from its own stored form and be
// written again on each call.
std::optional<OrbitCameraState> clampedCamera(const std::optional<OrbitCameraState>& camera) {
    return camera ? std::optional(camera->clamped(geometry::CameraLimits{})) : std::nullopt;
}

/// Whether a stored camera text already says what `camera` would store.
bool sameCamera(const std::optional<std::string>& storedText, const std::optional<OrbitCameraState>& camera) {
    // Decoded cameras are compared rather than texts, so a mere difference in how the text is
    // written counts as no change.
    const auto stored = OrbitCameraState::tryDecode(storedText);
    const auto wanted = clampedCamera(camera);
    if (stored && wanted) {
        return *stored == *wanted;
    }
    // With no wanted camera, encodeCamera gives null, so this holds just for a null column. An
    // unreadable stored text with no wanted camera therefore counts as different, and the caller
    // replaces it with null. If exactly one side has a camera, the result is false as well.
    return !stored && !wanted && storedText == TacticRepository::encodeCamera(camera);
}

}  // namespace

// Placements and poses.

QFuture<db::TacticPlacement> TacticRepository::addSlot(Point2 point, std::string tacticId,
                                                       std::optional<std::string> roleCode,
                                                       std::string side) {
    // The queued function may run long after this call has returned, so it holds a shared pointer
    // to the repository and its own copies of the arguments.
    auto self = shared_from_this();
    // The slot and its poses take a single turn in the tactic's queue, so no other queued edit of
    // this tactic slips in between them.
    return queued<db::TacticPlacement>(tacticId, [self, point, tacticId, roleCode, side]() {
        return self->addSlotNow(point, tacticId, roleCode, side);
    });
}

// Runs inside the turn that addSlot took and so works through writeBoard. The writes report just a
// bool; the stored row comes back through the shared placement, which each closure holds by
// pointer.
QFuture<db::TacticPlacement> TacticRepository::addSlotNow(Point2 point, std::string tacticId,
                                                          std::optional<std::string> roleCode,
                                                          std::string side) {
    auto self = shared_from_this();
    // The slot, then its poses frame by frame: each its own write, as a drop from the catalog has
    // always been stored.
    auto placement = std::make_shared<db::TacticPlacement>();
    // Capturing by value copies the shared pointer, not the row, so the assignment inside the
    // write is visible here once the write has been awaited. Reading the placement before that
    // would give an empty row.
    QFuture<bool> slot = writeBoard(tacticId, [=](TacticBoardStore& store) {
        *placement = store.insertSlot(point, tacticId, roleCode, side);
        return true;
    });
    co_await awaitFuture(std::move(slot));
    // The frames are read after the slot is stored. A tactic with three live frames gets four
    // writes, one slot and three poses; a tactic without live frames gets the slot alone.
    QFuture<std::vector<db::TacticFrame>> read = liveFrames(tacticId);
    const std::vector<db::TacticFrame> frames = co_await awaitFuture(std::move(read));
    for (const auto& frame : frames) {
        // The frame's id is copied into the closure, and the placement's id comes from the row the
        // first write returned, which is why the slot has to be finished first.
        QFuture<bool> pose = writeBoard(tacticId, [placement, frameId = frame.id](TacticBoardStore& store) {
            // Position and rotation come from the stored placement and not from the requested
            // point, so each pose starts exactly where insertSlot put the slot.
            store.insertPose({placement->canonicalX, placement->canonicalY}, frameId, placement->id,
                             placement->rotationDegrees);
            return true;
        });
        co_await awaitFuture(std::move(pose));
    }
    co_return *placement;
}

QFuture<std::vector<db::TacticPlacement>> TacticRepository::pastePlayers(PlayerClipboard clipboard,
                                                                         std::string tacticId, double step) {
    // An empty clipboard answers with an empty list and queues no edit, so the tactic is left
    // untouched.
    if (clipboard.empty()) {
        co_return std::vector<db::TacticPlacement>{};
    }
    auto self = shared_from_this();
    // Holds the new rows for the caller, since the edit itself can only return a bool.
    auto pasted = std::make_shared<std::vector<db::TacticPlacement>>();
    // The whole clipboard goes to the store in one edit, unlike addSlotNow, which writes the slot
    // and each pose separately.
    QFuture<bool> written = editBoard(tacticId, [=](TacticBoardStore& store) {
        *pasted = store.pastePlayers(clipboard, tacticId, step);
        return true;
    });
    co_await awaitFuture(std::move(written));
    co_return *pasted;
}

QFuture<void> TacticRepository::removePlacement(db::TacticPlacement placement) {
    // Nothing below uses this pointer by name; it keeps the repository alive while the coroutine
    // is suspended, because a coroutine does not hold on to its own object. The other coroutines
    // here take it for the same reason.
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(placement.tacticId, [placement](TacticBoardStore& store) {
        store.removePlacement(placement);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::removePlayers(std::vector<db::TacticPlacement> placements) {
    // This has to come before front(), which is undefined on an empty vector.
    if (placements.empty()) {
        co_return;
    }
    auto self = shared_from_this();
    // The first placement decides which tactic is edited and in whose queue the edit waits, so the
    // placements passed in must all belong to the same tactic.
    QFuture<bool> written = editBoard(placements.front().tacticId, [placements](TacticBoardStore& store) {
        store.removePlayers(placements);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::movePlacement(db::TacticPlacement placement, Point2 target, bool followBall) {
    auto self = shared_from_this();
    // The store's own bool is passed on here instead of a fixed true: it tells whether the move
    // changed anything. Together with Unchanged::rollsBack, a move that changes nothing is not
    // kept as an edit.
    QFuture<bool> written = editBoard(
        placement.tacticId,
        [=](TacticBoardStore& store) { return store.movePlacement(placement, target, followBall); },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::moveOnFrame(Point2 target, std::optional<db::TacticFrame> frame,
                                            db::TacticPlacement placement, bool followBall) {
    auto self = shared_from_this();
    // As in movePlacement, the store decides whether anything changed. The frame may be absent,
    // and the choice of what to move in that case is left to the store.
    QFuture<bool> written = editBoard(
        placement.tacticId,
        [=](TacticBoardStore& store) { return store.moveOnFrame(target, frame, placement, followBall); },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::movePlayersOnFrame(Point2 offset, std::optional<db::TacticFrame> frame,
                                                   std::vector<db::TacticPlacement> placements) {
    // Checked first because the tactic's id is taken from the first placement below.
    if (placements.empty()) {
        co_return;
    }
    auto self = shared_from_this();
    // The players share one offset instead of getting a target each, so the group keeps its shape.
    // As in removePlayers, they must belong to one tactic, and they move in one edit.
    QFuture<bool> written = editBoard(placements.front().tacticId, [=](TacticBoardStore& store) {
        store.movePlayersOnFrame(offset, frame, placements);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updatePose(db::TacticFramePose pose, Point2 target) {
    auto self = shared_from_this();
    // A pose knows its frame but not its tactic, while edits are queued by tactic. The id is
    // therefore looked up first, and the edit joins the queue only after that read has finished.
    QFuture<std::string> lookup = tacticIdForFrame(pose.frameId);
    const std::string tacticId = co_await awaitFuture(std::move(lookup));
    QFuture<bool> written = editBoard(tacticId, [pose, target](TacticBoardStore& store) {
        store.updatePose(pose, target);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

// Notes.

QFuture<db::TacticNote> TacticRepository::addNote(std::string tacticId, Point2 point, BoardNoteStyle style) {
    auto self = shared_from_this();
    // Filled inside the edit and read after the await, in the same way as the placement in
    // addSlotNow.
    auto note = std::make_shared<db::TacticNote>();
    QFuture<bool> written = editBoard(tacticId, [=](TacticBoardStore& store) {
        *note = store.addNote(tacticId, point, style);
        return true;
    });
    co_await awaitFuture(std::move(written));
    co_return *note;
}

QFuture<void> TacticRepository::moveNote(db::TacticNote note, Point2 point) {
    auto self = shared_from_this();
    // A note put back where it already lies can be reported as unchanged by the store, and the
    // edit is then rolled back.
    QFuture<bool> written = editBoard(
        note.tacticId, [note, point](TacticBoardStore& store) { return store.moveNote(note, point); },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateNoteStyle(db::TacticNote note, BoardNoteStyle style) {
    auto self = shared_from_this();
    // Like moveNote, this leaves it to the store to say whether the style differs from what is
    // stored.
    QFuture<bool> written = editBoard(
        note.tacticId, [note, style](TacticBoardStore& store) { return store.updateNoteStyle(note, style); },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::removeNote(db::TacticNote note) {
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(note.tacticId, [note](TacticBoardStore& store) {
        store.removeNote(note);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

// Frames and cameras.

QFuture<std::vector<db::TacticFrame>> TacticRepository::addFrame(std::string tacticId,
                                                                 std::optional<db::TacticFrame> after,
                                                                 std::optional<OrbitCameraState> camera,
                                                                 std::string sportId) {
    auto self = shared_from_this();
    // The camera is clamped and turned into text before the edit is queued, so the store receives
    // the exact column value, or null when the new frame has no camera.
    const auto cameraText = encodeCamera(camera);
    auto frames = std::make_shared<std::vector<db::TacticFrame>>();
    QFuture<bool> written = editBoard(tacticId, [=](TacticBoardStore& store) {
        *frames = store.addFrame(tacticId, after, cameraText, sportId);
        return true;
    });
    co_await awaitFuture(std::move(written));
    co_return *frames;
}

QFuture<CompiledTacticGraph> TacticRepository::syncCanonicalFrames(std::string tacticId,
                                                                   bool commitToDatabase) {
    // Goes straight to the database instead of through editBoard, so it takes no turn in the
    // tactic's queue. The id source and the time are copied into the closure, which therefore does
    // not need the repository; the time is that of the call, not of the run.
    return _database->run(
        [tacticId, commitToDatabase, newId = _newId, now = _clock->now()](db::DatabaseSession& session) {
            return TacticBoardStore(session, newId, now).syncCanonicalFrames(tacticId, commitToDatabase);
        });
}

QFuture<void> TacticRepository::deleteFrame(db::TacticFrame frame) {
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(
        frame.tacticId,
        [frame](TacticBoardStore& store) {
            // Read again inside the write: another edit may have moved or removed it.
            const auto stored = store.frame(frame.id);
            // The freshly read row is deleted, not the caller's copy, whose position may be out of
            // date. If the frame is already gone, the result is false and the edit rolls back, so
            // deleting the same frame twice does no harm.
            if (stored) {
                store.deleteFrame(*stored);
            }
            return stored.has_value();
        },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateFrameDuration(db::TacticFrame frame, std::int64_t durationMs) {
    // The wish is raised to the minimum before it is compared. Asking for less than
    // kMinFrameDurationMs on a frame that already has the minimum is thus no change and queues
    // nothing. The store still receives the unraised value.
    if (std::max(durationMs, kMinFrameDurationMs) == frame.durationMs) {
        co_return;
    }
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(frame.tacticId, [frame, durationMs](TacticBoardStore& store) {
        store.updateFrameDuration(frame, durationMs);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

// The one place that forms camera text: clamped to the limits and compact. No camera gives null,
// which clears the column when it is written.
std::optional<std::string> TacticRepository::encodeCamera(const std::optional<OrbitCameraState>& camera) {
    if (!camera) {
        return std::nullopt;
    }
    return json::compact(camera->clamped(geometry::CameraLimits{}).toJson());
}

QFuture<void> TacticRepository::updateFrameCamera(db::TacticFrame frame,
                                                  std::optional<OrbitCameraState> camera,
                                                  std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    // One call can write the frame, the tactic's row and frame 0, so the whole sequence is put in
    // the queue as one turn.
    return queued<void>(frame.tacticId, [self, frame, camera, fieldViewId]() {
        return self->updateFrameCameraNow(frame, camera, fieldViewId);
    });
}

QFuture<void> TacticRepository::updateFrameCameraNow(db::TacticFrame frame,
                                                     std::optional<OrbitCameraState> camera,
                                                     std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    // An equal camera skips the write and so leaves the frame's update time alone. The step for
    // frame 0 still runs, since the tactic's row may differ in its camera or field view even when
    // the frame does not.
    if (!sameCamera(frame.cameraConfig, camera)) {
        const auto text = encodeCamera(camera);
        const Timestamp now = _clock->now();
        QFuture<bool> written =
            writeBoard(frame.tacticId, [frameId = frame.id, text, now](TacticBoardStore& store) {
                // Only the camera and the update time are set, so the frame's other columns keep
                // their values.
                store.session().update(db::TacticFramesCompanion{.cameraConfig = text, .updatedAt = now},
                                       TacticFramesTable::id.equals(frameId));
                return true;
            });
        co_await awaitFuture(std::move(written));
    }
    // This uses updateCameraNow because the turn is already taken: the queued updateCamera would
    // wait behind the very edit that is waiting for it. That method calls syncFrameZeroCamera in
    // turn, which reads frame 0 again, finds the camera just written and stops.
    if (frame.frameIndex == 0) {
        // The tactic's own camera follows frame 0.
        QFuture<void> followed = updateCameraNow(frame.tacticId, camera, fieldViewId);
        co_await awaitFuture(std::move(followed));
    }
}

QFuture<void> TacticRepository::updateCamera(std::string tacticId, std::optional<OrbitCameraState> camera,
                                             std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    // The read, the comparison and up to two writes share one turn, so no queued edit can change
    // the tactic between the comparison and the write.
    return queued<void>(tacticId, [self, tacticId, camera, fieldViewId]() {
        return self->updateCameraNow(tacticId, camera, fieldViewId);
    });
}

// Keeps the tactic's own camera and that of frame 0 the same, first the row, then the frame.
// Callers must already hold the tactic's turn.
QFuture<void> TacticRepository::updateCameraNow(std::string tacticId, std::optional<OrbitCameraState> camera,
                                                std::optional<std::string> fieldViewId) {
    auto self = shared_from_this();
    const auto clamped = clampedCamera(camera);
    QFuture<db::Tactic> read = getById(tacticId);
    const db::Tactic tactic = co_await awaitFuture(std::move(read));
    // Both the field view and the camera must match. The stored camera is clamped too, so a stored
    // value beyond the limits equals its clamped form and causes no write. A text that cannot be
    // decoded counts as no camera.
    const bool same = tactic.preferredFieldViewId == fieldViewId &&
                      clampedCamera(OrbitCameraState::tryDecode(tactic.cameraConfig)) == clamped;
    // The write marks an unsaved draft but leaves the update time and the dirty flag as they are.
    if (!same) {
        // Straight to the row: the camera reaches the outbox with the tactic's next write.
        QFuture<std::int64_t> written =
            _database->update(db::TacticsCompanion{.preferredFieldViewId = fieldViewId,
                                                   .cameraConfig = encodeCamera(camera),
                                                   .hasUnsavedDraft = true},
                              TacticsTable::id.equals(tacticId));
        co_await awaitFuture(std::move(written));
    }
    // Runs even when the row was unchanged, because frame 0 can still hold another camera.
    QFuture<void> synced = syncFrameZeroCamera(tacticId, clamped);
    co_await awaitFuture(std::move(synced));
}

// Writes the frame directly and does not call updateCameraNow, so the two do not call each other
// in a circle.
QFuture<void> TacticRepository::syncFrameZeroCamera(std::string tacticId,
                                                    std::optional<OrbitCameraState> camera) {
    auto self = shared_from_this();
    QFuture<std::vector<db::TacticFrame>> read = liveFrames(tacticId);
    const std::vector<db::TacticFrame> frames = co_await awaitFuture(std::move(read));
    // Frame 0 is found by its index and not by its place in the list, so the order of the rows
    // does not matter.
    const auto zero = std::find_if(frames.begin(), frames.end(),
                                   [](const db::TacticFrame& f) { return f.frameIndex == 0; });
    // A tactic without a live frame 0 has nothing to bring in line, and an equal camera would only
    // move the update time.
    if (zero == frames.end() || sameCamera(zero->cameraConfig, camera)) {
        co_return;
    }
    const auto text = encodeCamera(camera);
    const Timestamp now = _clock->now();
    QFuture<bool> written = writeBoard(tacticId, [frameId = zero->id, text, now](TacticBoardStore& store) {
        store.session().update(db::TacticFramesCompanion{.cameraConfig = text, .updatedAt = now},
                               TacticFramesTable::id.equals(frameId));
        return true;
    });
    co_await awaitFuture(std::move(written));
}

// Arrows.

QFuture<std::optional<db::TacticAction>> TacticRepository::addArrow(NewArrow request) {
    auto self = shared_from_this();
    auto stored = std::make_shared<std::optional<db::TacticAction>>();
    QFuture<bool> written = editBoard(
        request.tacticId,
        [request, stored](TacticBoardStore& store) {
            *stored = store.addArrow(request);
            // The store may turn the arrow down by returning nothing. That is reported as no
            // change, so the edit is rolled back.
            return stored->has_value();
        },
        Unchanged::rollsBack);
    const bool added = co_await awaitFuture(std::move(written));
    // The arrow is handed out only if the edit reported it as added; otherwise the caller gets an
    // empty optional and should treat the arrow as not stored.
    co_return added ? *stored : std::nullopt;
}

QFuture<bool> TacticRepository::moveArrow(db::TacticAction arrow, StrokePath path,
                                          std::optional<ArrowLift> lift, std::optional<FootHit> lockStart,
                                          std::optional<FootHit> lockEnd) {
    auto self = shared_from_this();
    // The store's answer reaches the caller here, unlike in the other moves: true means that the
    // arrow was changed, false that nothing was kept.
    QFuture<bool> written = editBoard(
        arrow.tacticId,
        [=](TacticBoardStore& store) { return store.moveArrow(arrow, path, lift, lockStart, lockEnd); },
        Unchanged::rollsBack);
    co_return co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateArrowStyle(db::TacticAction arrow, LineStyle wanted) {
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(
        arrow.tacticId,
        [arrow, wanted](TacticBoardStore& store) { return store.updateArrowStyle(arrow, wanted); },
        Unchanged::rollsBack);
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::removeArrow(db::TacticAction arrow) {
    auto self = shared_from_this();
    QFuture<bool> written = editBoard(arrow.tacticId, [arrow](TacticBoardStore& store) {
        store.removeArrow(arrow);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateArrowStepT(db::TacticAction arrow, double t) {
    auto self = shared_from_this();
    // The check that the arrow is live and the write after it are separate steps, so they share
    // one turn.
    return queued<void>(arrow.tacticId, [self, arrow, t]() { return self->updateArrowStepTNow(arrow, t); });
}

QFuture<void> TacticRepository::updateArrowStepTNow(db::TacticAction arrow, double t) {
    auto self = shared_from_this();
    QFuture<bool> read = _database->run([id = arrow.id](db::DatabaseSession& session) {
        // This store only reads, so an empty id source and an empty time are enough. A store that
        // writes needs real ones.
        return TacticBoardStore(session, {}, {}).isLiveArrow(id);
    });
    // A step for an arrow that is no longer live is dropped without an error.
    if (!co_await awaitFuture(std::move(read))) {
        co_return;
    }
    // Keeps the step away from both ends of the arrow: 0.5 stays 0.5, 1.0 becomes 0.92 and -0.2
    // becomes 0.08.
    const double stepT = std::clamp(t, 0.08, 0.92);
    QFuture<bool> written = writeBoard(arrow.tacticId, [arrow, stepT](TacticBoardStore& store) {
        store.session().update(db::TacticActionsCompanion{.stepT = stepT, .updatedAt = store.now()},
                               TacticActionsTable::id.equals(arrow.id));
        // The row is updated through the session and not by an edit method of the store, so the
        // tactic has to be marked as a draft by hand.
        store.markDraft(arrow.tacticId);
        return true;
    });
    co_await awaitFuture(std::move(written));
}

QFuture<void> TacticRepository::updateArrowShowInMatches(db::TacticAction arrow, bool shown) {
    auto self = shared_from_this();
    // Whether an arrow shows in matches is kept in the tactic's layer visibility and not in the
    // arrow, so this edit changes the tactic's row.
    QFuture<bool> written = editBoard(arrow.tacticId, [arrow, shown](TacticBoardStore& store) {
        if (!store.isLiveArrow(arrow.id)) {
            return false;
        }
        // The tactic is read inside the edit, since the whole visibility text is rewritten.
        // Working from an older copy would undo what another arrow's switch has stored in the
        // meantime.
        const db::Tactic tactic = store.tactic(arrow.tacticId);
        const BoardLayerVisibility before = BoardLayerVisibility::decode(tactic.layerVisibility);
        const BoardLayerVisibility after = before.withArrowInMatch(arrow.id, shown);
        // Setting the value an arrow already has ends here, so the tactic is not made dirty for
        // nothing.
        if (after == before) {
            return false;
        }
        store.session().update(
            db::TacticsCompanion{
                .layerVisibility = std::optional(after.encode()), .updatedAt = store.now(), .isDirty = true},
            TacticsTable::id.equals(arrow.tacticId));
        return true;
    });
    co_await awaitFuture(std::move(written));
}

// Board deltas.

namespace {

// Lists the removed rows as pairs of section and id. A delta that removes placement p1 and note n1
// gives (placements, p1), (notes, n1). The loop holds pointers to the id sets to avoid copying
// them, which is fine because the delta outlives it.
AgreedRows::Removals removalsOf(const BoardDelta& delta) {
    AgreedRows::Removals removed;
    for (const auto& [section, ids] : {std::pair{"placements", &delta.removedPlacementIds},
                                       std::pair{"actions", &delta.removedArrowIds},
                                       std::pair{"notes", &delta.removedNoteIds},
                                       std::pair{"frames", &delta.removedFrameIds},
                                       std::pair{"poses", &delta.removedPoseIds}}) {
        for (const std::string& id : ids->inOrder()) {
            removed.emplace_back(section, id);
        }
    }
    return removed;
}

// Builds the same kind of pairs from the rows that the delta carries. Arrows go under "actions"
// here and in removalsOf; the section names have to stay the same in both, or one row would be
// known under two names.
AgreedRows::Removals changesOf(const BoardDelta& delta) {
    AgreedRows::Removals changed;
    for (const auto& row : delta.placements) {
        changed.emplace_back("placements", row.id);
    }
    for (const auto& row : delta.arrows) {
        changed.emplace_back("actions", row.id);
    }
    for (const auto& row : delta.notes) {
        changed.emplace_back("notes", row.id);
    }
    for (const auto& row : delta.frames) {
        changed.emplace_back("frames", row.id);
    }
    for (const auto& row : delta.poses) {
        changed.emplace_back("poses", row.id);
    }
    return changed;
}

}  // namespace

QFuture<void> TacticRepository::applyBoardDelta(std::string tacticId, BoardDelta delta) {
    if (delta.isEmpty()) {
        co_return;
    }
    auto self = shared_from_this();
    // The store answers with lines about what it skipped. They are collected here and logged after
    // the edit is done.
    auto skipped = std::make_shared<std::vector<std::string>>();
    QFuture<bool> written = editBoard(tacticId, [tacticId, delta, skipped](TacticBoardStore& store) {
        *skipped = store.applyBoardDelta(tacticId, delta);
        return true;
    });
    co_await awaitFuture(std::move(written));
    for (const auto& line : *skipped) {
        // Without noquote, QDebug would put quotation marks around each line.
        qWarning().noquote() << QString::fromStdString(line);
    }
}

QFuture<void> TacticRepository::mirrorBoardDelta(std::string tacticId, BoardDelta delta) {
    if (delta.isEmpty()) {
        co_return;
    }
    auto self = shared_from_this();
    auto skipped = std::make_shared<std::vector<std::string>>();
    // Worked out before queueing, so that AgreedRows gets the removals alongside the callback that
    // applies the delta.
    const AgreedRows::Removals removed = removalsOf(delta);
    QFuture<bool> written = queued<bool>(tacticId, [self, tacticId, delta, skipped, removed]() {
        // The transaction yields no value, so the continuation supplies the true that the queue's
        // bool result needs. If the transaction throws, the continuation is skipped and the
        // exception reaches the await below.
        return self->_database
            ->transaction([self, tacticId, delta, skipped, removed](db::DatabaseSession& session) {
                // The delta is applied from within mirrorAgreed, in the same transaction. The
                // callback captures by reference and must therefore have run before mirrorAgreed
                // returns.
                AgreedRows::mirrorAgreed(
                    session, tacticId,
                    [&] {
                        // The time is read when the transaction runs, not when the delta was
                        // queued.
                        TacticBoardStore store(session, self->_newId, self->_clock->now());
                        *skipped = store.applyBoardDelta(tacticId, delta);
                    },
                    removed);
            })
            .then(QtFuture::Launch::Sync, [] { return true; });
    });
    co_await awaitFuture(std::move(written));
    for (const auto& line : *skipped) {
        qWarning().noquote() << QString::fromStdString(line);
    }
}

QFuture<void> TacticRepository::noteSentBoardDelta(std::string tacticId, BoardDelta delta) {
    if (delta.isEmpty()) {
        co_return;
    }
    auto self = shared_from_this();
    // Applies no board rows itself: it only passes the changed and removed pairs to AgreedRows.
    // Going through the queue places this note behind the tactic's earlier edits.
    QFuture<bool> written = queued<bool>(
        tacticId, [self, tacticId, changed = changesOf(delta), removed = removalsOf(delta)]() {
            return self->_database
                ->transaction([tacticId, changed, removed](db::DatabaseSession& session) {
                    AgreedRows::noteSent(session, tacticId, changed, removed);
                })
                .then(QtFuture::Launch::Sync, [] { return true; });
        });
    co_await awaitFuture(std::move(written));
}

}  // namespace corvane::tactics
