// Undo, redo and live editing of the tactic editor.
#include <QMetaObject>
#include <algorithm>

#include "core/coroutines/future_task.h"
#include "features/tactics/domain/editing/board_snapshot_patch.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

// Opens an edit with the board as it was before the change, so callers run it before they write.
// The same board closes the edit before it: for changes A to B to C, the second call gets B, which
// ends the first step and begins the next.
void TacticEditorScreenState::pushUndo(const TacticBoardSnapshot& before) {
    if (!mounted() || _applyingHistory || playing()) {
        return;
    }
    markSessionDirty();
    TacticBoardSnapshot copy = before;
    closePending(copy);
    _pending = std::move(copy);
    // Outdates any flush scheduled for an earlier edit, which compares its own number with this
    // one.
    ++_editSeq;
    // A new edit ends the redo branch: those entries follow from a board that is no longer
    // current.
    _redo.clear();
    // Nothing the build works out reads the history: the screen takes the undo point from the signal.
    Q_EMIT historyChanged();
}

// Turns the open edit into an undo step by comparing its start with the given board. When nothing
// differs there is no step and nothing is broadcast, but the signal is still sent because the
// pending edit is gone.
void TacticEditorScreenState::closePending(const TacticBoardSnapshot& after) {
    if (!_pending) {
        return;
    }
    const TacticBoardSnapshot before = std::move(*_pending);
    _pending.reset();
    if (auto edit = BoardEdit::between(before, after)) {
        _undo.push_back(*edit);
        if (_watches) {
            live().broadcastEdit(*edit);
        }
    }
    Q_EMIT historyChanged();
}

void TacticEditorScreenState::scheduleLiveFlush() {
    if (!mounted() || !_watches || !live().state().state().canWrite()) {
        return;
    }
    // The number is captured now, so the timer can tell whether its edit is still the open one
    // when it fires.
    const std::int64_t seq = _editSeq;
    _liveFlushTimer->cancel();
    _liveFlushTimer->start(kLiveFlushMs, [this, seq] { run(flushPendingEdit(seq)); });
}

QFuture<void> TacticEditorScreenState::flushPendingEdit(std::int64_t seq) {
    const auto alive = _alive;
    // Mounted first: nothing else is read once the editor is gone.
    if (!(*alive && _pending && !_applyingHistory && seq == _editSeq)) {
        co_return;
    }
    const TacticBoardSnapshot snapshot = co_await awaitFuture(repository()->boardSnapshot(_tacticId));
    // Checked again because the board was read across an await. If edit 4 was being flushed and
    // pushUndo made it 5 meanwhile, this snapshot must not close edit 5.
    if (!(*alive && _pending && !_applyingHistory && seq == _editSeq)) {
        co_return;
    }
    closePending(snapshot);
    scheduleRebuild();
}

QFuture<void> TacticEditorScreenState::applyHistory(bool undo) {
    const auto alive = _alive;
    if (_applyingHistory || _pasting || !*alive) {
        co_return;
    }
    // While this flag is set, pushUndo and flushPendingEdit do nothing, so the history's own write
    // is not recorded as a new edit.
    const BusyFlag busy(this, &TacticEditorScreenState::_applyingHistory);

    co_await awaitFuture(_deps.ui->waitForBoardIdle());
    if (!*alive) {
        co_return;
    }
    // An edit still open is closed first, so undo takes back the latest change and not the one
    // before it. A redo then finds an empty stack, because pushUndo cleared it.
    if (_pending) {
        const TacticBoardSnapshot snapshot = co_await awaitFuture(repository()->boardSnapshot(_tacticId));
        if (!*alive) {
            co_return;
        }
        closePending(snapshot);
    }
    std::vector<BoardEdit>& from = undo ? _undo : _redo;
    if (from.empty()) {
        co_return;
    }
    markSessionDirty();
    BoardEdit entry = std::move(from.back());
    from.pop_back();
    // One entry holds both directions: undo writes the inverse, redo the forward delta, and the
    // entry then moves to the other stack.
    const BoardDelta delta = undo ? entry.inverse : entry.forward;

    const auto removes = [](const OrderedIdSet& ids, const std::optional<std::string>& id) {
        return id && ids.contains(*id);
    };
    bool selectionChangedNow = false;
    // Done before the write, so the selection does not point at something the delta is about to
    // remove. Losing the primary placement clears the whole multiple selection.
    if (removes(delta.removedPlacementIds, _selectedPlacementId)) {
        _selectedPlacementId.reset();
        _selectedPlacementIds.clear();
        selectionChangedNow = true;
    }
    if (removes(delta.removedArrowIds, _selectedArrowId)) {
        _selectedArrowId.reset();
        selectionChangedNow = true;
    }
    if (removes(delta.removedNoteIds, _selectedNoteId)) {
        _selectedNoteId.reset();
        selectionChangedNow = true;
    }
    if (selectionChangedNow) {
        Q_EMIT selectionChanged();
    }
    scheduleRebuild();

    // A failed write drops the entry: it is on neither stack afterwards.
    co_await awaitFuture(repository()->applyBoardDelta(_tacticId, delta));
    if (!*alive) {
        co_return;
    }
    (undo ? _redo : _undo).push_back(std::move(entry));
    // Peers get only the delta that was applied, and nothing at all when it is empty.
    if (!delta.isEmpty()) {
        live().broadcastDelta(delta, TacticOpVerb::edited);
    }
}

void TacticEditorScreenState::onRemoteDelta(const BoardDelta& delta) {
    if (!mounted()) {
        return;
    }
    // The peer's change is added to the start of the open edit too. Otherwise the later comparison
    // would count it as the user's own, and undo would take back the peer's work.
    if (_pending) {
        _pending = BoardSnapshotPatch::applying(*_pending, delta);
    }
    bool changed = false;
    const auto before = _selectedPlacementIds.size();
    // Other selected placements survive unless the primary one was removed, which clears them all
    // below.
    std::erase_if(_selectedPlacementIds,
                  [&](const std::string& id) { return delta.removedPlacementIds.contains(id); });
    changed = before != _selectedPlacementIds.size();
    if (_selectedPlacementId && delta.removedPlacementIds.contains(*_selectedPlacementId)) {
        _selectedPlacementId.reset();
        _selectedPlacementIds.clear();
        changed = true;
    }
    if (_selectedArrowId && delta.removedArrowIds.contains(*_selectedArrowId)) {
        _selectedArrowId.reset();
        changed = true;
    }
    if (_selectedNoteId && delta.removedNoteIds.contains(*_selectedNoteId)) {
        _selectedNoteId.reset();
        changed = true;
    }
    if (changed) {
        Q_EMIT selectionChanged();
        scheduleRebuild();
    }
}

void TacticEditorScreenState::onLiveDrag(const std::string& entityId, TacticGestureKind kind,
                                         geometry::Point2 point, const std::optional<std::string>& frameId) {
    if (!mounted() || !_build.callbacks.liveGesture) {
        return;
    }
    // One entity is claimed at a time: moving on to another releases the one before it, while
    // further points for the same entity skip the claim.
    if (entityId != _liveDragEntityId) {
        if (_liveDragEntityId) {
            live().release(*_liveDragEntityId);
        }
        _liveDragEntityId = entityId;
        live().tryClaim(entityId);
    }
    // Gives the claim back after kLiveDragMs even if no explicit end of the drag arrives.
    _liveDragTimer->start(kLiveDragMs, [this, entityId] { endLiveDrag(entityId); });
    live().sendGesture(entityId, frameId, kind, point);
}

void TacticEditorScreenState::endLiveDrag(const std::string& entityId) {
    if (!mounted()) {
        return;
    }
    scheduleLiveFlush();
    // A late end for an earlier entity must not release the one being dragged now; it still
    // schedules the flush.
    if (_liveDragEntityId == entityId) {
        _liveDragTimer->cancel();
        _liveDragEntityId.reset();
        live().release(entityId);
    }
}

void TacticEditorScreenState::showLockedNotice(const std::string& entityId) {
    if (!mounted() || !_watches) {
        return;
    }
    const TacticLiveSessionState& state = live().state().state();
    const auto holder = state.lockHolder(entityId);
    const TacticPeer* peer = holder ? state.peer(*holder) : nullptr;
    // Stays silent when nobody holds the entity, or when the holder is not among the peers or has
    // no name to show.
    if (peer && !peer->displayName.empty()) {
        toast(_l->liveEntityHeld(peer->displayName), EditorToastIcon::lock);
    }
}

void TacticEditorScreenState::publishSelection(const TacticLiveSessionState& state) {
    if (state.status != TacticSessionStatus::joined) {
        // Forgotten while not joined, so the selection is sent again after the next join even if
        // it is unchanged.
        _publishedSelection.reset();
        return;
    }
    std::set<std::string> selection;
    const auto primary = _selectedPlacementId ? _selectedPlacementId
                         : _selectedArrowId   ? _selectedArrowId
                                              : _selectedNoteId;
    if (primary) {
        selection.insert(*primary);
    }
    // Placements are left out while an arrow or a note is selected.
    if (!_selectedArrowId && !_selectedNoteId) {
        selection.insert(_selectedPlacementIds.begin(), _selectedPlacementIds.end());
    }
    // An empty optional differs from an empty set, so the first call after joining publishes even
    // when nothing is selected.
    if (_publishedSelection == selection) {
        return;
    }
    _publishedSelection = selection;
    live().updateSelections(selection);
}

void TacticEditorScreenState::onCursor(const std::optional<geometry::Point2>& point) {
    if (mounted() && _build.callbacks.cursor) {
        live().updateCursor(point);
    }
}

}  // namespace corvane::tactics
