// Camera and views of the tactic editor.
#include <cmath>

#include "core/coroutines/future_task.h"
#include "core/geometry/easing.h"
#include "core/mapping/field_view_coverage.h"
#include "core/mapping/visible_polygon.h"
#include "core/sports/sport_camera.h"
#include "features/field_views/domain/camera_editor_preset.h"
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"

namespace corvane::tactics {

// Selects a view and takes over its camera. An id that is not in the list, or a view whose camera
// does not decode, is still selected but leaves _camera empty, so the previous view's camera never
// carries over. The id is stored before the save is scheduled because persistCamera reads
// _selectedViewId when the timer fires.
void TacticEditorScreenState::selectView(const std::string& viewId, const std::vector<db::FieldView>& views) {
    markSessionDirty();
    const auto it =
        std::find_if(views.begin(), views.end(), [&](const db::FieldView& v) { return v.id == viewId; });
    const std::optional<geometry::OrbitCameraState> camera =
        it != views.end() ? viewCamera(*it) : std::optional<geometry::OrbitCameraState>{};
    _selectedViewId = viewId;
    _camera.reset();
    if (camera) {
        _camera = camera;
        snapCameraTo(*camera);
    }
    // Needed for views without a camera too: persistCamera then stores the view id with an empty
    // camera.
    scheduleCameraSave();
    scheduleRebuild();
}

void TacticEditorScreenState::applySessionCamera(const geometry::OrbitCameraState& camera) {
    markSessionDirty();
    // A snap still running would overwrite the new camera on its next frame. With the flag down,
    // applySnapFrame ignores any frame that still comes.
    _snapping = false;
    _cameraSnap->stop();
    _camera = camera;
    scheduleCameraSave();
    scheduleRebuild();
}

void TacticEditorScreenState::snapCameraTo(const geometry::OrbitCameraState& target) {
    if (!mounted()) {
        return;
    }
    markSessionDirty();
    // Without a current camera the snap starts at its own target, so nothing moves.
    _snapFrom = _camera ? *_camera : target;
    _snapTo = target;
    _cameraSnap->stop();
    // Raised before the run starts, since applySnapFrame drops frames while it is false.
    _snapping = true;
    _cameraSnap->setValue(0.0);
    _cameraSnap->forward([this] { _snapping = false; });
}

void TacticEditorScreenState::applySnapFrame() {
    if (!mounted() || !_snapping) {
        return;
    }
    _camera = lerpCamera(_cameraSnap->value());
    // Each frame restarts the save timer, so a whole snap ends in one write after its last frame
    // rather than one per frame.
    scheduleCameraSave();
    scheduleRebuild();
}

geometry::OrbitCameraState TacticEditorScreenState::lerpCamera(double t) const {
    if (!_snapFrom || !_snapTo) {
        return _snapTo ? *_snapTo : *_snapFrom;
    }
    // The curve moves fast at first and settles slowly towards the target.
    geometry::OrbitCameraState camera =
        OrbitCameraLerp::lerp(*_snapFrom, *_snapTo, geometry::cubicBezierEase(0.2, 0.8, 0.2, 1.0, t));
    // The field of view is not blended: it keeps the starting value through the whole snap.
    camera.fovYDeg = _snapFrom->fovYDeg;
    return camera;
}

std::optional<geometry::OrbitCameraState> TacticEditorScreenState::topDownCamera(const std::string& sportId,
                                                                                 double aspect) {
    for (const auto& preset : field_views::CameraEditorPreset::forSport(sportId)) {
        if (preset.id == field_views::CameraEditorPresetId::top) {
            // The preset is made for a 16:9 frame; the board's own shape decides how far out the
            // whole pitch with its goals or baskets stays in sight.
            return sports::frameOverheadCamera(preset.camera, sportId,
                                               aspect > 0 ? aspect : geometry::kDefaultViewAspect);
        }
    }
    return std::nullopt;
}

void TacticEditorScreenState::toggleOrbitCamera() {
    // Leaving the camera tool restores the one used before it: players, then camera, then players
    // again.
    if (_tool == EditorTool::camera) {
        _tool = _toolBeforeCamera;
    } else {
        _toolBeforeCamera = _tool;
        _tool = EditorTool::camera;
    }
    scheduleRebuild();
}

void TacticEditorScreenState::toggleReadOnlyOrbit() {
    _readOnlyOrbitOff = !_readOnlyOrbitOff;
    scheduleRebuild();
}

// Debounces writes: a new change within kCameraSaveMs cancels the waiting save and starts the
// delay over.
void TacticEditorScreenState::scheduleCameraSave() {
    _cameraSaveTimer->cancel();
    _cameraSaveTimer->start(kCameraSaveMs, [this] { run(persistCamera()); });
}

QFuture<void> TacticEditorScreenState::persistCamera() {
    // A direct call, as from applyPlaysageCamera, replaces the waiting save instead of being
    // followed by a second one.
    _cameraSaveTimer->cancel();
    if (!_selectedViewId || !mounted() || !_build.canEdit) {
        co_return;
    }
    const auto view = std::find_if(_build.views.begin(), _build.views.end(),
                                   [&](const db::FieldView& v) { return v.id == *_selectedViewId; });
    if (view == _build.views.end() || playing()) {
        co_return;
    }
    // Only a procedural view stores a camera; for a photo view an empty one is written, whatever
    // _camera holds.
    const std::optional<geometry::OrbitCameraState> camera = isProceduralView(*view) ? _camera : std::nullopt;
    const std::optional<db::TacticFrame> frame = frameAtSelectedIndex(_build.snapshot.frames);
    // In animate mode the selected frame carries the camera; otherwise, or with no frame selected,
    // the tactic itself does.
    if (_animateMode && frame) {
        co_await awaitFuture(repository()->updateFrameCamera(*frame, camera, view->id));
    } else {
        co_await awaitFuture(repository()->updateCamera(_tacticId, camera, view->id));
    }
}

mapping::FieldViewCoverage TacticEditorScreenState::coverageFor(const db::FieldView& view) const {
    if (_watches) {
        // A stored mapping gives the exact coverage; without one it is inferred from the visible
        // polygon and the orientation.
        if (const auto mapped = fieldViews().mappingFor(view)) {
            return mapped->coverage();
        }
    }
    const std::vector<geometry::Point2> polygon = mapping::decodePolygonOrEmpty(view.visiblePolygon);
    return mapping::coverage::infer({.polygon = polygon, .orientation = view.orientation});
}

}  // namespace corvane::tactics
