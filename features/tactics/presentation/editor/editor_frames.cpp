// Baking results, frames and playback of the tactic editor.
#include "core/coroutines/future_task.h"
#include "features/tactics/domain/steps/tactic_frame_lookup.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"

namespace corvane::tactics {

// Writes the longer durations that the diagnostics call for. The lists come by value because the
// coroutine needs its own copies across the awaits.
QFuture<void> TacticEditorScreenState::autoStretchFrames(std::vector<TacticDiagnostic> diagnostics,
                                                         std::vector<db::TacticFrame> frames) {
    const auto alive = _alive;
    const std::vector<FrameStretch> stretches = TacticFrameLookup::autoStretches(diagnostics, frames);
    if (stretches.empty() || _applyingHistory || playing()) {
        co_return;
    }
    // Held locally so the loop can finish its writes even if the editor closes between two of
    // them; no member is touched until _alive has been checked.
    const auto repo = repository();
    for (const FrameStretch& stretch : stretches) {
        co_await awaitFuture(repo->updateFrameDuration(stretch.frame, stretch.durationMs));
    }
    if (*alive) {
        // The flush closes an open edit against the board as it is then, so the stretches become
        // part of that undo step.
        scheduleLiveFlush();
    }
}

QFuture<void> TacticEditorScreenState::addFrame(TacticBoardSnapshot snapshot, std::string sportId) {
    const auto alive = _alive;
    if (playing()) {
        co_return;
    }
    // Must come before the write: the snapshot is the board that undo returns to.
    pushUndo(snapshot);
    const std::optional<db::TacticFrame> after = frameAtSelectedIndex(snapshot.frames);
    // Counted before the write and compared after it. If it was 7 and the user picks another frame
    // meanwhile, the counts differ and that choice stands.
    const std::uint64_t moves = _playback->moves();
    const std::vector<db::TacticFrame> frames =
        co_await awaitFuture(repository()->addFrame(_tacticId, after, _camera, std::move(sportId)));
    if (!*alive) {
        co_return;
    }
    scheduleLiveFlush();
    _animateMode = true;
    Q_EMIT animateModeChanged();
    // The rows may have arrived before this write returned: a play or a frame chosen since then wins
    // over showing the new frame.
    if (_playback->moves() == moves) {
        const int shown = frames.empty() ? 0 : static_cast<int>(frames.back().frameIndex);
        _playback->snapToFrame(shown);
        // The rows with the new frame may also arrive through the streams after this write.
        _frameToShow = FrameToShow{shown, _playback->moves()};
    }
    scheduleRebuild();
}

QFuture<void> TacticEditorScreenState::deleteFrame(TacticBoardSnapshot snapshot) {
    const auto alive = _alive;
    if (playing() || snapshot.frames.empty()) {
        co_return;
    }
    pushUndo(snapshot);
    const std::optional<db::TacticFrame> selected = frameAtSelectedIndex(snapshot.frames);
    // With no frame selected, the first one is deleted; the check above guarantees that there is
    // one.
    const db::TacticFrame frame = selected ? *selected : snapshot.frames.front();
    const std::uint64_t moves = _playback->moves();
    co_await awaitFuture(repository()->deleteFrame(frame));
    if (!*alive) {
        co_return;
    }
    scheduleLiveFlush();
    if (_playback->moves() == moves) {
        // Steps back to the frame before: from 3 to 2, while 0 stays at 0.
        _playback->snapToFrame(std::max(0, _playback->selectedFrame() - 1));
    }
    scheduleRebuild();
}

void TacticEditorScreenState::togglePlay() {
    _playback->togglePlay();
    // Only starting playback hides the chrome, and only off the desktop. Pausing here does not
    // bring it back; revealChrome does.
    if (_playback->isPlaying() && !_deps.ui->isDesktop()) {
        _chromeHiddenForPlayback = true;
        scheduleRebuild();
    }
}

void TacticEditorScreenState::revealChrome() {
    if (_chromeHiddenForPlayback) {
        _chromeHiddenForPlayback = false;
        scheduleRebuild();
    }
}

void TacticEditorScreenState::chooseFrame(int index) {
    _playback->snapToFrame(index);
    if (_build.procedural) {
        // If playback offers no camera, the current one stays. No save is scheduled, so looking at
        // a frame writes nothing by itself.
        if (auto camera = _playback->camera()) {
            _camera = camera;
        }
    }
    scheduleRebuild();
}

}  // namespace corvane::tactics
