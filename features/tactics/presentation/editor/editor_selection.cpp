// Selection, clipboard and deletion of the tactic editor.
#include <algorithm>
#include <unordered_map>

#include "core/coroutines/future_task.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

namespace {

bool holdsId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Keeps one kind of selection at a time: choosing a placement drops any selected arrow or note.
// `_selectedPlacementIds` is the group of players, and `_selectedPlacementId` is the one placement
// in focus.
void TacticEditorScreenState::selectPlacement(const db::TacticPlacement& placement, bool additiveModifier) {
    const bool additive = _selectPlayersMode || additiveModifier;
    const auto ids = _selectedPlacementIds;
    const auto id = _selectedPlacementId;
    const bool others = _selectedArrowId || _selectedNoteId;
    _selectedArrowId.reset();
    _selectedNoteId.reset();
    // An object never joins the group: it is held by `_selectedPlacementId` alone while the list
    // stays empty. `deleteSelection` relies on this to tell a lone object from a group of players.
    if (FieldObjects::isObjectRole(placement.roleCode)) {
        _selectedPlacementIds.clear();
        _selectedPlacementId = placement.id;
    } else if (additive) {
        // An additive press toggles, and the first id left takes the focus. With a and b selected,
        // pressing a leaves b as group and focus; pressing b as well leaves the list empty and no
        // focus.
        if (const auto it =
                std::find(_selectedPlacementIds.begin(), _selectedPlacementIds.end(), placement.id);
            it != _selectedPlacementIds.end()) {
            _selectedPlacementIds.erase(it);
        } else {
            _selectedPlacementIds.push_back(placement.id);
        }
        _selectedPlacementId =
            _selectedPlacementIds.empty() ? std::nullopt : std::optional(_selectedPlacementIds.front());
    } else {
        // Pressing a player who is already in the group keeps the whole group and only moves the
        // focus, so with a and b selected, pressing b gives focus b and the group a, b. A player
        // outside it replaces the group.
        if (!holdsId(_selectedPlacementIds, placement.id)) {
            _selectedPlacementIds = {placement.id};
        }
        _selectedPlacementId = placement.id;
    }
    // Pressing the selected player again (as every drag of it does) changes nothing to show.
    if (!others && id == _selectedPlacementId && ids == _selectedPlacementIds) {
        return;
    }
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

// Takes the players from the last built snapshot and leaves objects out. A board without players
// still ends in `selectPlayers`, with an empty selection and the select mode on.
void TacticEditorScreenState::selectAllPlayers() {
    if (_deps.ui->isEditingText() || playbackBusy() || _pasting) {
        return;
    }
    std::vector<std::string> players;
    for (const auto& placement : _build.snapshot.placements) {
        if (!FieldObjects::isObjectRole(placement.roleCode)) {
            players.push_back(placement.id);
        }
    }
    selectPlayers(std::move(players));
}

// Replaces the whole selection with `ids`; pasting uses it too, to select the new players. It
// switches the select mode on, so the next press on a player adds or removes that player instead
// of starting a new selection.
void TacticEditorScreenState::selectPlayers(std::vector<std::string> ids) {
    _selectedPlacementIds = std::move(ids);
    _selectedPlacementId =
        _selectedPlacementIds.empty() ? std::nullopt : std::optional(_selectedPlacementIds.front());
    _selectedArrowId.reset();
    _selectedNoteId.reset();
    _selectPlayersMode = true;
    _tool = EditorTool::players;
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

// Needs no right to edit: a viewer can copy, and `canPastePlayers` is what stops the paste.
void TacticEditorScreenState::copyPlayers() {
    if (_deps.ui->isEditingText() || playbackBusy() || _pasting) {
        return;
    }
    std::vector<db::TacticPlacement> placements = _build.snapshot.placements;
    // In animate mode the players are copied where playback shows them, not where their stored
    // rows place them.
    if (_animateMode) {
        std::unordered_map<std::string, BoardPose> posed;
        for (const auto& pose : _playback->poses()) {
            posed.emplace(pose.placementId, pose);
        }
        placements = posedPlacements(placements, posed);
    }
    // Walking the placements rather than the ids keeps board order in the clipboard, and an id
    // whose row is gone drops out.
    std::vector<db::TacticPlacement> selected;
    for (const auto& placement : placements) {
        if (holdsId(_selectedPlacementIds, placement.id)) {
            selected.push_back(placement);
        }
    }
    PlayerClipboard clipboard(selected);
    // With nothing to copy, the earlier clipboard and its paste count stay as they were.
    if (clipboard.empty()) {
        return;
    }
    const auto count = static_cast<std::int64_t>(clipboard.placements().size());
    _clipboard = std::move(clipboard);
    _pasteCount = 0;
    scheduleRebuild();
    toast(_l->tacticsPlayersCopied(count), EditorToastIcon::check);
}

// Leaves `_pasting` out on purpose of the check: `pastePlayers` calls this again while its own
// flag is set, and would otherwise stop itself.
bool TacticEditorScreenState::canPastePlayers() const {
    if (!mounted() || _deps.ui->isEditingText() || playbackBusy() || _applyingHistory) {
        return false;
    }
    return _build.canEdit;
}

QFuture<void> TacticEditorScreenState::pastePlayers() {
    const auto alive = _alive;
    if (!canPastePlayers() || _pasting || !_clipboard || _clipboard->empty()) {
        co_return;
    }
    // Held for the whole coroutine, across each co_await, so a second paste, a copy or a deletion
    // cannot start in between.
    const BusyFlag busy(this, &TacticEditorScreenState::_pasting);
    scheduleRebuild();
    try {
        const auto repo = repository();
        const TacticBoardSnapshot before = co_await awaitFuture(repo->boardSnapshot(_tacticId));
        // Playback, a history step or a text edit may have begun while the snapshot was read, so
        // the full condition is tested again before anything is written.
        if (!*alive || !canPastePlayers()) {
            co_return;
        }
        pushUndo(before);
        // The step runs through six values and starts over: pastes one to six use 0 to 5, and the
        // seventh uses 0 again.
        const double step = PlayerClipboard::pasteStep(static_cast<int>(_pasteCount % 6));
        const std::vector<db::TacticPlacement> pasted =
            co_await awaitFuture(repo->pastePlayers(*_clipboard, _tacticId, step));
        // The editor may have closed while the paste was written.
        if (!*alive) {
            co_return;
        }
        const TacticBoardSnapshot after = co_await awaitFuture(repo->boardSnapshot(_tacticId));
        if (!*alive) {
            co_return;
        }
        // The snapshots taken around the write belong together: `before` went to `pushUndo`, and
        // `after` goes here once the pasted rows are stored.
        closePending(after);
        ++_pasteCount;
        std::vector<std::string> ids;
        for (const auto& placement : pasted) {
            ids.push_back(placement.id);
        }
        selectPlayers(std::move(ids));
    } catch (...) {
        if (*alive) {
            toast(errorText(std::current_exception()), EditorToastIcon::error);
        }
    }
}

// Goes through the clipboard, so the duplicated players replace what was copied before and the
// paste steps start again. The copy finishes before it returns, so the paste finds the new
// clipboard.
void TacticEditorScreenState::duplicatePlayers() {
    if (_selectedPlacementIds.empty() || _pasting || playbackBusy()) {
        return;
    }
    copyPlayers();
    run(pastePlayers());
}

// Deletes one kind per call: a note first, then players or an object when no arrow is selected,
// else the arrow. The selection is cleared only after the write, and `alive` is tested after each
// wait because the editor may be gone by then.
QFuture<void> TacticEditorScreenState::deleteSelection() {
    const auto alive = _alive;
    if (!mounted() || !_build.canEdit || _deps.ui->isEditingText() || playbackBusy() || _applyingHistory ||
        _pasting) {
        co_return;
    }
    // This refers to the current build, which a rebuild during a wait may replace. The rows to
    // delete are therefore copied out of it before the first co_await, and it is not read after
    // that.
    const TacticBoardSnapshot& rows = _build.snapshot;
    const auto findRow = [](const auto& list, const std::optional<std::string>& id) {
        using Row = typename std::decay_t<decltype(list)>::value_type;
        std::optional<Row> found;
        if (id) {
            const auto it =
                std::find_if(list.begin(), list.end(), [&](const Row& row) { return row.id == *id; });
            if (it != list.end()) {
                found = *it;
            }
        }
        return found;
    };
    const auto placement = findRow(rows.placements, _selectedPlacementId);
    const auto arrow = findRow(rows.arrows, _selectedArrowId);
    const auto note = findRow(rows.notes, _selectedNoteId);
    // Ids may outlive their rows, for instance after a deletion elsewhere. When none is found, it
    // returns before an undo step is pushed.
    if (!placement && !arrow && !note) {
        co_return;
    }
    pushUndo(rows);
    const auto repo = repository();
    if (note) {
        co_await awaitFuture(repo->removeNote(*note));
        if (!*alive) {
            co_return;
        }
        scheduleLiveFlush();
        _selectedNoteId.reset();
    } else if (!_selectedArrowId) {
        std::vector<db::TacticPlacement> group;
        for (const auto& row : rows.placements) {
            if (holdsId(_selectedPlacementIds, row.id)) {
                group.push_back(row);
            }
        }
        // The group goes in one call. An empty group with a found placement is the lone object
        // described in `selectPlacement`.
        if (!group.empty()) {
            co_await awaitFuture(repo->removePlayers(std::move(group)));
        } else if (placement) {
            co_await awaitFuture(repo->removePlacement(*placement));
        }
        if (!*alive) {
            co_return;
        }
        scheduleLiveFlush();
        _selectedPlacementId.reset();
        _selectedPlacementIds.clear();
        _selectPlayersMode = false;
    } else if (arrow) {
        co_await awaitFuture(repo->removeArrow(*arrow));
        if (!*alive) {
            co_return;
        }
        scheduleLiveFlush();
        _selectedArrowId.reset();
    }
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

// Switching the mode off keeps the players already selected; it only changes what the next press
// does.
void TacticEditorScreenState::setSelectPlayersMode(bool on) {
    _selectPlayersMode = on;
    scheduleRebuild();
}

// Clears a lone object as well as the group, but leaves the select mode and any selected arrow or
// note alone.
void TacticEditorScreenState::clearPlayerSelection() {
    _selectedPlacementIds.clear();
    _selectedPlacementId.reset();
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

}  // namespace corvane::tactics
