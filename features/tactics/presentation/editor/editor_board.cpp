// What the tactic editor does with the board's callbacks.
#include <algorithm>

#include "core/coroutines/future_task.h"
#include "core/painting/board_note_style.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/arrows/team_arrow_style.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/steps/possession_engine.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

namespace {

// Returns a copy of the first row with that id, so the result does not depend on the vector
// afterwards; no match gives nullopt.
template <typename Row>
std::optional<Row> rowWithId(const std::vector<Row>& rows, std::string_view id) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.id == id; });
    return it == rows.end() ? std::nullopt : std::optional(*it);
}

}  // namespace

// The frame a new arrow or note belongs to. Outside animate mode, or with no frames, it is nullopt
// and the row is created without a frame; selectedFrameId is reached only with a non-empty list.
std::optional<std::string> TacticEditorScreenState::arrowFrameId(
    const std::vector<db::TacticFrame>& frames) const {
    if (!_animateMode || frames.empty()) {
        return std::nullopt;
    }
    return selectedFrameId(frames);
}

// Runs after the new row is stored, with the snapshot taken before it. A write that throws
// therefore never gets here and leaves no undo entry behind.
void TacticEditorScreenState::commitCreation(const TacticBoardSnapshot& before) {
    pushUndo(before);
    scheduleLiveFlush();
}

// Adds to the current set instead of replacing it, skipping ids already in it. With a and b
// selected, a marquee over b and c gives a, b, c.
void TacticEditorScreenState::onMarqueeSelect(const std::vector<std::string>& placementIds) {
    for (const auto& id : placementIds) {
        if (std::find(_selectedPlacementIds.begin(), _selectedPlacementIds.end(), id) ==
            _selectedPlacementIds.end()) {
            _selectedPlacementIds.push_back(id);
        }
    }
    // The single selection follows the first id of the set, so it stays on a in that case; an
    // empty set clears it.
    _selectedPlacementId =
        _selectedPlacementIds.empty() ? std::nullopt : std::optional(_selectedPlacementIds.front());
    _selectedArrowId.reset();
    _selectedNoteId.reset();
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

QFuture<void> TacticEditorScreenState::onPlacementMoved(db::TacticPlacement placement,
                                                        geometry::Point2 point) {
    // The copy lives in the coroutine's frame and can still be read when the screen was destroyed
    // during a co_await. After each wait it must be checked before any member is touched.
    const auto alive = _alive;
    if (!mounted() || playing() || _applyingHistory || !_build.canEdit || _pasting) {
        co_return;
    }
    const std::optional<db::TacticFrame> frame =
        _animateMode ? frameAtSelectedIndex(_build.snapshot.frames) : std::nullopt;
    std::vector<db::TacticPlacement> group;
    // The group is built from the placements currently drawn, so a selected id that is not among
    // them does not count towards the two needed for a group move.
    for (const auto& drawn : _build.placements) {
        if (std::find(_selectedPlacementIds.begin(), _selectedPlacementIds.end(), drawn.id) !=
            _selectedPlacementIds.end()) {
            group.push_back(drawn);
        }
    }
    const bool inGroup = std::find(_selectedPlacementIds.begin(), _selectedPlacementIds.end(),
                                   placement.id) != _selectedPlacementIds.end();
    const auto repo = repository();
    // Copied now because the placement itself is moved into the repository call below, while the
    // id is needed after it.
    const std::string dragged = placement.id;
    // A failed write still ends the live drag, so peers see the marker free again where it stayed.
    std::exception_ptr failure;
    try {
        if (inGroup && group.size() >= 2) {
            const TacticLiveSessionState& state = live().state().state();
            // One member locked by a peer stops the move of the whole group: the notice names the
            // first locked one and nothing is written.
            const auto locked = std::find_if(group.begin(), group.end(), [&](const db::TacticPlacement& member) {
                return state.isLockedByPeer(member.id);
            });
            if (locked != group.end()) {
                showLockedNotice(locked->id);
            } else {
                // The shift is measured from the dragged placement's stored position and passed
                // once for the whole group. Dragging it from (10, 20) to (13, 18) gives (3, -2).
                const geometry::Point2 delta{point.x - placement.canonicalX, point.y - placement.canonicalY};
                co_await awaitFuture(repo->movePlayersOnFrame(delta, frame, std::move(group)));
            }
        } else {
            co_await awaitFuture(repo->moveOnFrame(point, frame, std::move(placement)));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after a stored move, a refused group and a failed write alike, but skipped when the
    // screen is gone.
    if (*alive) {
        endLiveDrag(dragged);
    }
    // Rethrown only after the drag has ended, so the caller still learns of the failure.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Must run before the change is made, because it pushes the snapshot of the current build as the
// state to return to.
void TacticEditorScreenState::onBeforeEdit() {
    if (_build.callbacks.beforeEdit) {
        pushUndo(_build.snapshot);
    }
}

// The role code is tried as a field object first, then as a note, and whatever is left becomes a
// slot on one of the two sides. The snapshot must show the board before the drop, since it becomes
// the undo state.
QFuture<void> TacticEditorScreenState::dropCatalogItem(geometry::Point2 point, std::string roleCode,
                                                       TacticBoardSnapshot snapshot, std::string sportId,
                                                       std::optional<std::string> targetPlacementId) {
    const auto alive = _alive;
    if (!mounted() || !_build.callbacks.catalogDrop) {
        co_return;
    }
    const auto repo = repository();
    const auto* profile = sports::SportRegistry::maybe(sportId);
    // A sport missing from the registry falls back to the general object parser.
    const auto object = profile ? profile->objects().parse(roleCode) : FieldObjects::parse(roleCode);
    if (object) {
        const db::TacticPlacement added =
            co_await awaitFuture(repo->addSlot(point, _tacticId, "object:ball"));
        if (!*alive) {
            co_return;
        }
        commitCreation(snapshot);
        selectRowAlone(&TacticEditorScreenState::_selectedPlacementId, added.id);
    } else if (BoardNotes::isNoteRole(roleCode)) {
        const BoardNoteKind kind = BoardNotes::kindOf(roleCode);
        // A blocked zone needs a source and a target placement, and a drop carries at most a
        // target. Nothing is written here; placeBlocked creates these notes.
        if (kind == BoardNoteKind::blocked) {
            co_return;
        }
        BoardNoteStyle style = BoardNoteStyle::presetFor(kind);
        style.targetPlacementId = std::move(targetPlacementId);
        style.frameId = arrowFrameId(snapshot.frames);
        const db::TacticNote added = co_await awaitFuture(repo->addNote(_tacticId, point, style));
        // The note is already stored at this point; without the screen there is just no undo stack
        // or selection left to update.
        if (!*alive) {
            co_return;
        }
        commitCreation(snapshot);
        selectRowAlone(&TacticEditorScreenState::_selectedNoteId, added.id);
    } else {
        // Two spellings mean the opposition, "opposition" and "slot:opposition"; every other code
        // that gets this far becomes "own".
        const std::string side =
            roleCode == "opposition" || roleCode == "slot:opposition" ? "opposition" : "own";
        const db::TacticPlacement added =
            co_await awaitFuture(repo->addSlot(point, _tacticId, std::nullopt, side));
        if (!*alive) {
            co_return;
        }
        commitCreation(snapshot);
        selectRowAlone(&TacticEditorScreenState::_selectedPlacementId, added.id);
    }
}

// Creates the blocked note between two placements, following the same order as a dropped note:
// write, check that the screen is alive, push the undo state, select.
QFuture<void> TacticEditorScreenState::placeBlocked(geometry::Point2 point, TacticBoardSnapshot snapshot,
                                                    std::string sourcePlacementId,
                                                    std::string targetPlacementId) {
    const auto alive = _alive;
    if (!mounted() || !_build.callbacks.blockedZone) {
        co_return;
    }
    BoardNoteStyle style = BoardNoteStyle::presetFor(BoardNoteKind::blocked);
    style.sourcePlacementId = std::move(sourcePlacementId);
    style.targetPlacementId = std::move(targetPlacementId);
    style.frameId = arrowFrameId(snapshot.frames);
    const db::TacticNote added = co_await awaitFuture(repository()->addNote(_tacticId, point, style));
    if (!*alive) {
        co_return;
    }
    commitCreation(snapshot);
    selectRowAlone(&TacticEditorScreenState::_selectedNoteId, added.id);
}

// The member pointer names which of the selection fields receives the id, so placements, arrows
// and notes share one path. The id is taken by value, so clearing the selection cannot change it
// even if it came from there.
void TacticEditorScreenState::selectRowAlone(std::optional<std::string> TacticEditorScreenState::*slot,
                                             std::string id) {
    std::vector<std::string> keptSet;
    // Selecting a placement keeps the marquee set, so a group can still be dragged by one of its
    // members. For an arrow or a note the set ends up empty.
    if (slot == &TacticEditorScreenState::_selectedPlacementId) {
        keptSet = _selectedPlacementIds;
    }
    clearSelection();
    // Put back only after clearSelection, which would otherwise have the last word on the set.
    _selectedPlacementIds = std::move(keptSet);
    this->*slot = std::move(id);
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

void TacticEditorScreenState::onSelectArrow(const db::TacticAction& arrow) {
    selectRowAlone(&TacticEditorScreenState::_selectedArrowId, arrow.id);
}

void TacticEditorScreenState::onSelectNote(const db::TacticNote& note) {
    selectRowAlone(&TacticEditorScreenState::_selectedNoteId, note.id);
}

void TacticEditorScreenState::onTapEmpty() {
    clearSelection();
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

QFuture<void> TacticEditorScreenState::onCreateArrow(StrokePath stroke, std::optional<FootHit> startHit,
                                                     std::optional<FootHit> endHit,
                                                     std::optional<LineKind> kind,
                                                     std::optional<ArrowLift> lift) {
    const auto alive = _alive;
    if (!mounted() || !_build.callbacks.createArrow) {
        co_return;
    }
    // Copied because _build may be replaced while the write is awaited, and undo needs the board
    // as it was before the arrow.
    const TacticBoardSnapshot snapshot = _build.snapshot;
    // Steps count from 1 while the selected frame counts from 0: an arrow drawn on frame 0 gets
    // step 1. Outside animate mode there is no step.
    const std::optional<std::int64_t> step =
        _animateMode ? std::optional<std::int64_t>(_playback->selectedFrame() + 1) : std::nullopt;
    // Looked up before startHit is moved into the request below.
    const std::optional<db::TacticPlacement> start =
        startHit ? rowWithId(snapshot.placements, startHit->placementId) : std::nullopt;
    LineStyle style = LineStyle::base();
    // Only an arrow starting at an opposition placement takes that team's look; one from an own
    // player or from open field keeps the base style.
    if (start && isOppositionSide(start->side)) {
        style = resolveTeamArrowStyleForOwner(style, _build.kitLooks.opposition, &*start, _build.sportId);
    }
    TacticRepository::NewArrow request{_tacticId,
                                       std::move(stroke),
                                       std::move(startHit),
                                       std::move(endHit),
                                       arrowFrameId(snapshot.frames),
                                       kind,
                                       lift,
                                       step,
                                       style};
    const std::optional<db::TacticAction> added =
        co_await awaitFuture(repository()->addArrow(std::move(request)));
    // An empty result means no arrow was added, so neither the undo stack nor the selection may
    // change.
    if (!added || !*alive) {
        co_return;
    }
    commitCreation(snapshot);
    selectRowAlone(&TacticEditorScreenState::_selectedArrowId, added->id);
}

// Returns false without writing when the move is not allowed now, and otherwise passes on the
// repository's answer on whether the path was stored.
QFuture<bool> TacticEditorScreenState::onMoveArrow(db::TacticAction arrow, StrokePath path,
                                                   std::optional<ArrowLift> lift,
                                                   std::optional<FootHit> lockStart,
                                                   std::optional<FootHit> lockEnd) {
    const auto alive = _alive;
    if (!mounted() || _applyingHistory || !_build.callbacks.moveArrow) {
        co_return false;
    }
    // The arrow is moved into the call below, and ending the drag needs its id afterwards.
    const std::string id = arrow.id;
    const bool stored = co_await awaitFuture(repository()->moveArrow(
        std::move(arrow), std::move(path), lift, std::move(lockStart), std::move(lockEnd)));
    if (*alive) {
        endLiveDrag(id);
    }
    co_return stored;
}

// Shows the menu for one arrow and carries out the choice. The snapshot from the time of opening
// supplies the facts the menu is built from and also the undo state.
QFuture<void> TacticEditorScreenState::openArrowMenu(db::TacticAction arrow, double x, double y,
                                                     TacticBoardSnapshot snapshot) {
    const auto alive = _alive;
    if (!mounted() || !_build.callbacks.arrowMenu) {
        co_return;
    }
    // Selected before the menu opens, so the board already marks the arrow the choices apply to.
    onSelectArrow(arrow);
    const TacticMode mode =
        _build.tactic ? tacticModeFromString(_build.tactic->playType) : TacticMode::attack;
    const std::optional<db::TacticPlacement> start =
        arrow.startPlacementId ? rowWithId(snapshot.placements, *arrow.startPlacementId) : std::nullopt;
    // An arrow without a start placement, or whose start is no longer in the snapshot, never
    // counts as run-only.
    const bool runOnly = start && PossessionEngine::isRunOnly(mode, *start);
    ArrowMenuRequest request;
    request.arrow = arrow;
    request.x = x;
    request.y = y;
    request.sportId = _build.sportId;
    request.kinds =
        ArrowAction::allowedKinds(arrow.endPlacementId.has_value(), arrow.id, arrow.frameId,
                                  arrow.startPlacementId, runOnly, snapshot.arrows, _build.sportId);
    request.currentKind = TacticArrowLine::lineStyle(arrow).kind;
    request.showsInMatches = FrameArrows::showsInMatch(
        arrow, BoardLayerVisibility::decode(_build.tactic ? _build.tactic->layerVisibility : std::nullopt),
        FrameArrows::firstFrameIdOf(snapshot.frames));
    const std::optional<ArrowMenuChoice> choice = co_await awaitFuture(_deps.ui->showArrowMenu(request));
    // No choice leaves the arrow unchanged, though it stays selected.
    if (!choice || !*alive) {
        co_return;
    }
    const auto repo = repository();
    switch (choice->action) {
        case ArrowMenuChoice::Action::kind:
            // Pushed before the write, unlike for new rows, where undo waits until the row exists.
            pushUndo(snapshot);
            co_await awaitFuture(
                repo->updateArrowStyle(arrow, TacticArrowLine::lineStyle(arrow).asKind(choice->kind)));
            if (*alive) {
                scheduleLiveFlush();
            }
            break;
        case ArrowMenuChoice::Action::showInMatches:
            // Flips the value the menu was given, so a menu that showed true stores false.
            co_await awaitFuture(repo->updateArrowShowInMatches(arrow, !request.showsInMatches));
            break;
        case ArrowMenuChoice::Action::remove:
            pushUndo(snapshot);
            co_await awaitFuture(repo->removeArrow(arrow));
            if (*alive) {
                scheduleLiveFlush();
                // The selection may have moved to another row while the removal was awaited; that
                // one must stay.
                if (_selectedArrowId == arrow.id) {
                    _selectedArrowId.reset();
                    Q_EMIT selectionChanged();
                    scheduleRebuild();
                }
            }
            break;
    }
}

void TacticEditorScreenState::showArrowNotice(ArrowNotice notice) {
    if (!mounted()) {
        return;
    }
    switch (notice) {
        case ArrowNotice::oneActionPerPlayer:
            toast(std::string(_l->tacticsArrowOneAction()), EditorToastIcon::info);
            return;
        case ArrowNotice::alreadyHasAction:
            toast(std::string(_l->tacticsArrowAlreadyHasAction()), EditorToastIcon::info);
            return;
        case ArrowNotice::runOnly:
            toast(std::string(_l->tacticsArrowRunOnly()), EditorToastIcon::info);
            return;
    }
}

// Not a coroutine: a refused change returns a finished future, so a caller can wait on the result
// either way.
QFuture<void> TacticEditorScreenState::onStepTChanged(db::TacticAction arrow, double t) {
    if (!mounted() || !_build.callbacks.stepT) {
        return QtFuture::makeReadyFuture();
    }
    return repository()->updateArrowStepT(std::move(arrow), t);
}

QFuture<void> TacticEditorScreenState::onNoteMoved(db::TacticNote note, geometry::Point2 point) {
    const auto alive = _alive;
    if (!mounted() || _applyingHistory || !_build.callbacks.noteMoved) {
        co_return;
    }
    const std::string id = note.id;
    co_await awaitFuture(repository()->moveNote(std::move(note), point));
    // The drag ends only after the write has finished, and only if the screen still exists.
    if (*alive) {
        endLiveDrag(id);
    }
}

QFuture<void> TacticEditorScreenState::onNoteStyleChanged(db::TacticNote note, BoardNoteStyle style) {
    if (!mounted() || !_build.callbacks.noteStyle) {
        return QtFuture::makeReadyFuture();
    }
    // Marked before the write starts, so the session counts as changed while the write is still
    // pending.
    markSessionDirty();
    return repository()->updateNoteStyle(std::move(note), std::move(style));
}

// Pushes one undo state for the whole erase gesture. The erase methods below push none, so three
// rows wiped in one sweep come back with a single undo.
void TacticEditorScreenState::onEraseStart() {
    if (_build.callbacks.eraseStart) {
        pushUndo(_build.snapshot);
    }
}

// The shared end of erasing an arrow or a note. The removal has been requested by the caller; this
// waits for it and then drops the selection if it still points at the erased row.
QFuture<void> TacticEditorScreenState::eraseRow(
    QFuture<void> removal, std::string id, std::optional<std::string> TacticEditorScreenState::*selected) {
    const auto alive = _alive;
    co_await awaitFuture(std::move(removal));
    if (!*alive) {
        co_return;
    }
    scheduleLiveFlush();
    if (this->*selected == id) {
        (this->*selected).reset();
        Q_EMIT selectionChanged();
        scheduleRebuild();
    }
}

QFuture<void> TacticEditorScreenState::onEraseArrow(db::TacticAction arrow) {
    if (!mounted() || !_build.callbacks.eraseArrow) {
        return QtFuture::makeReadyFuture();
    }
    // Copied before the arrow is moved: both are arguments of one call, and C++ does not fix which
    // argument is evaluated first.
    std::string id = arrow.id;
    return eraseRow(repository()->removeArrow(std::move(arrow)), std::move(id),
                    &TacticEditorScreenState::_selectedArrowId);
}

QFuture<void> TacticEditorScreenState::onEraseNote(db::TacticNote note) {
    if (!mounted() || !_build.callbacks.eraseNote) {
        return QtFuture::makeReadyFuture();
    }
    // Taken out first for the same reason as in onEraseArrow.
    std::string id = note.id;
    return eraseRow(repository()->removeNote(std::move(note)), std::move(id),
                    &TacticEditorScreenState::_selectedNoteId);
}

// Needs a current camera; without one the call ends without a toast. A failed save is caught here
// and shown to the user, so it does not reach the caller.
QFuture<void> TacticEditorScreenState::saveCameraPreset(std::string name) {
    const auto alive = _alive;
    if (!mounted() || !_build.callbacks.saveCameraPreset || !_camera) {
        co_return;
    }
    try {
        co_await awaitFuture(fieldViews().saveCameraPreset(*_camera, std::move(name)));
        if (*alive) {
            toast(std::string(_l->fieldViewsViewCreated()), EditorToastIcon::check);
        }
    } catch (...) {
        // The failure may arrive after the screen has closed; then it is dropped, since there is
        // nowhere to show it.
        if (*alive) {
            toast(errorText(std::current_exception()), EditorToastIcon::error);
        }
    }
}

}  // namespace corvane::tactics
