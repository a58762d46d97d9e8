// The AI coach's side of the tactic editor.
#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/sports/sport_camera.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"

namespace corvane::tactics {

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
    const auto closed = [this, alive] {
        if (*alive) {
            _playsageOpen = false;
            scheduleRebuild();
        }
    };
    try {
        co_await awaitFuture(playsage().openPanel(
            _tacticId,
            [this](EditorPlaysageContext context, EditorPlaysageProposal proposal) {
                return applyPlaysage(std::move(context), std::move(proposal));
            },
            [this](EditorPlaysageContext context, EditorPlaysageProposal proposal) {
                return applyPlaysageCamera(std::move(context), std::move(proposal));
            }));
    } catch (...) {
        closed();
        throw;
    }
    closed();
}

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
    const std::optional<BoardEdit> edit = co_await awaitFuture(playsage().apply(context, proposal));
    if (!edit || !*alive) {
        co_return;
    }
    markSessionDirty();
    _undo.push_back(*edit);
    _redo.clear();
    _animateMode = false;
    _tool = EditorTool::players;
    clearSelection();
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
    const EditorPlaysageContext fresh =
        co_await awaitFuture(playsage().capture(_tacticId, context.language, context.teamId));
    if (!*alive) {
        co_return;
    }
    if (fresh.fingerprint != context.fingerprint) {
        throw AppException("The board changed since this proposal was made.", "stale_proposal");
    }
    if (!_camera || fresh.viewKind != "procedural" || !proposal.camera) {
        throw AppException("This proposal cannot be applied to the board.", "invalid_proposal");
    }
    const EditorPlaysageCameraMove& move = *proposal.camera;
    geometry::OrbitCameraState camera = *_camera;
    camera.azimuthDeg += move.rotateDeg;
    camera.distanceM *= move.zoom;
    camera.lookAtX = move.focusX * fresh.pitchWidthM;
    camera.lookAtY = move.focusY * fresh.pitchLengthM;
    applySessionCamera(camera.clamped(sports::SportCameraLimits::of(fresh.sportId)));
    co_await awaitFuture(persistCamera());
}

}  // namespace corvane::tactics
