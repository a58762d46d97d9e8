// The AI coach's side of the tactic editor.
#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/geometry/camera_limits.h"
#include "core/sports/sport_camera.h"
#include "features/playsage/domain/playsage_view_context.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"

namespace corvane::tactics {

// Stays suspended until the panel's future finishes, with _playsageOpen set all that time so that
// a second panel cannot open.
QFuture<void> TacticEditorScreenState::openPlaysage() {
    const auto alive = _alive;
    if (_playsageOpen || _applyingHistory || !_watches) {
        co_return;
    }
    if (_playback->isPlaying()) {
        _playback->pause();
    }
    _playsageOpen = true;
    scheduleRebuild();
    std::exception_ptr failure;
    try {
        co_await awaitFuture(
            playsage().openPanel(_tacticId, _playsageSession, viewContextBuilder(), applyCallback(false),
                                 applyCallback(true)));
    } catch (...) {
        // Kept rather than thrown at once, so the open flag is lowered first and the caller still
        // gets the error afterwards.
        failure = std::current_exception();
    }
    if (*alive) {
        _playsageOpen = false;
        scheduleRebuild();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

EditorPlaysage::ApplyPlay TacticEditorScreenState::applyCallback(bool camera) {
    // Built outside the coroutine; a panel that outlives the editor is refused, never let in.
    return [this, camera, alive = std::weak_ptr<bool>(_alive)](
               EditorPlaysageContext context, EditorPlaysageProposal proposal) -> QFuture<void> {
        // The lock fails once the flag is destroyed, and the flag itself is false once the editor
        // has closed. Both are checked before anything is reached through this.
        const auto live = alive.lock();
        if (!live || !*live) {
            // This lambda is not a coroutine, so a throw would hit the caller directly; the failed
            // future reports the refusal the same way as later errors.
            return QtFuture::makeExceptionalFuture(
                std::make_exception_ptr(AppException("The editor is closed.", "workspace_denied")));
        }
        return camera ? applyPlaysageCamera(std::move(context), std::move(proposal))
                      : applyPlaysage(std::move(context), std::move(proposal));
    };
}

// Applies a proposal to the board as one undo step. The user's open edit is closed against a fresh
// snapshot first, so that the two do not merge into a single step.
QFuture<void> TacticEditorScreenState::applyPlaysage(EditorPlaysageContext context,
                                                     EditorPlaysageProposal proposal) {
    const auto alive = _alive;
    if (!*alive || !_build.canEdit) {
        throw AppException("You cannot edit this tactic.", "workspace_denied");
    }
    const TacticBoardSnapshot snapshot = co_await awaitFuture(repository()->boardSnapshot(_tacticId));
    if (!*alive) {
        co_return;
    }
    closePending(snapshot);
    const std::optional<BoardEdit> edit =
        co_await awaitFuture(playsage().apply(context, playsageViewContext(), proposal));
    // An empty result means there is no edit to record, so history, tool and selection stay as
    // they were.
    if (!edit || !*alive) {
        co_return;
    }
    markSessionDirty();
    // Pushed directly and not through pushUndo, because the edit already holds both directions and
    // needs no later snapshot to close it.
    _undo.push_back(*edit);
    _redo.clear();
    _animateMode = false;
    _tool = EditorTool::players;
    clearSelection();
    // The signals come after all the state is set, so a listener never sees the new history with
    // the old tool or selection.
    Q_EMIT historyChanged();
    Q_EMIT selectionChanged();
    Q_EMIT animateModeChanged();
    scheduleRebuild();
    live().broadcastEdit(*edit);
}

QFuture<void> TacticEditorScreenState::applyPlaysageCamera(EditorPlaysageContext context,
                                                           EditorPlaysageProposal proposal) {
    const auto alive = _alive;
    if (!*alive || !_build.canEdit) {
        throw AppException("You cannot edit this tactic.", "workspace_denied");
    }
    // Captures the board again to compare fingerprints: the camera move was worked out for the
    // board the proposal saw, and any difference makes it stale.
    const EditorPlaysageContext fresh = co_await awaitFuture(
        playsage().capture(_tacticId, context.language, playsageViewContext(), context.teamId));
    if (!*alive) {
        co_return;
    }
    if (fresh.fingerprint != context.fingerprint) {
        throw AppException("The board changed since this proposal was made.", "stale_proposal");
    }
    // _camera is read only after the await, since it may have changed or gone while the capture
    // ran.
    if (!_camera || fresh.viewKind != "procedural" || !proposal.camera) {
        throw AppException("This proposal cannot be applied to the board.", "invalid_proposal");
    }
    const EditorPlaysageCameraMove& move = *proposal.camera;
    geometry::OrbitCameraState camera = *_camera;
    // Rotation and zoom are relative to the current camera, while the focus is a fraction of the
    // pitch. From azimuth 30 and distance 80, a rotation of 15 and a zoom of 0.5 give 45 and 40; a
    // focusX of 0.5 on a width of 68 looks at 34.
    camera.azimuthDeg += move.rotateDeg;
    camera.distanceM *= move.zoom;
    camera.lookAtX = move.focusX * fresh.pitchWidthM;
    camera.lookAtY = move.focusY * fresh.pitchLengthM;
    // Clamped after all the changes, so the combined result keeps to the sport's limits.
    applySessionCamera(camera.clamped(sports::SportCameraLimits::of(fresh.sportId)));
    // Saves at once and cancels the delayed save that applySessionCamera has just scheduled.
    co_await awaitFuture(persistCamera());
}

EditorPlaysage::ViewContext TacticEditorScreenState::viewContextBuilder() {
    // Built outside the coroutine: the panel may keep it after the editor is gone.
    return [this, alive = std::weak_ptr<bool>(_alive)] {
        const auto live = alive.lock();
        // After the editor has gone, the panel gets a default value instead of a call into a
        // destroyed object.
        return live && *live ? playsageViewContext() : OrderedJson();
    };
}

OrderedJson TacticEditorScreenState::playsageViewContext() const {
    const TacticEditorBuild& build = _build;
    // What the coach sees: the 3-D camera sized to the board as drawn, so the landmarks and the
    // visible part are where the coach's user sees them; else the photo view's mapping.
    std::optional<geometry::PitchCamera> camera;
    if (build.procedural && _camera) {
        // Until the board has a size, the default aspect stands in for it.
        const double aspect = _boardAspect > 0 ? _boardAspect : geometry::kDefaultViewAspect;
        camera = sports::cameraForSport(*_camera, build.sportId, aspect);
    }
    OrderedJson context = OrderedJson::object();
    // A camera takes precedence, and the mapping is then passed as empty. With neither, only the
    // kind of view is given.
    if (camera || (build.view && build.mapping)) {
        context = playsage::playsageViewContext(camera, build.view ? build.view->id : std::string(),
                                                camera ? std::nullopt : build.mapping,
                                                build.view ? build.view->name : std::string(),
                                                build.view ? build.view->orientation : std::string());
    } else {
        context["kind"] = build.procedural ? "procedural" : "photo";
    }
    OrderedJson references = OrderedJson::object();
    // Every number given so far, those of removed placements too, so the coach never reuses one.
    for (const auto& [id, reference] : _playsageReferences.playerReferences) {
        references[id] = reference;
    }
    context["playerReferences"] = std::move(references);
    context["playType"] = build.tactic ? build.tactic->playType : std::string("attack");
    // Outside animate mode the context reports frame 0, whichever frame playback has selected.
    context["frameIndex"] = _animateMode ? _playback->selectedFrame() : 0;
    OrderedJson displayed = OrderedJson::array();
    // Positions come from the last build, so they are the ones on screen and not a fresh read of
    // the stored rows.
    for (const auto& placement : build.placements) {
        displayed.push_back({{"id", placement.id}, {"x", placement.canonicalX}, {"y", placement.canonicalY}});
    }
    context["displayedPlacements"] = std::move(displayed);
    return context;
}

}  // namespace corvane::tactics
