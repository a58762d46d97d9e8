/*
 * Holds the camera being edited and compares it with a baseline to tell whether there is something
 * to save. Camera changes go through the history: live moves replace the current camera, a
 * gesture's end or a commit can add an undo step, and the view layer is told afterwards. Saving
 * awaits a repository call and then moves the baseline, leaving the history alone. Code after a
 * wait first checks the shared flag cleared by the destructor, since the controller may be gone by
 * then.
 */
#include "features/field_views/presentation/camera_view_editor_controller.h"

#include "core/coroutines/future_task.h"
#include "core/text/utf16.h"
#include "core/uri/percent_encoding.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

namespace {

constexpr const char* kLibraryLocation = "/field-views";

}  // namespace

// The baseline is the stored camera even when the history starts from `initialCamera`, so a
// differing preview counts as unsaved from the start. `_presets` reads `_view`, not the moved-from
// parameter, and relies on `_view` being declared earlier in the class.
CameraViewEditorController::CameraViewEditorController(
    Ports ports, db::FieldView view, geometry::OrbitCameraState camera,
    std::optional<geometry::OrbitCameraState> initialCamera)
    : _ports(std::move(ports))
    , _view(std::move(view))
    , _stored(camera)
    , _history(initialCamera.value_or(camera))
    , _baseline(camera)
    , _presets(CameraEditorPreset::forSport(_view.sportId)) {}

CameraViewEditorController::~CameraViewEditorController() {
    *_alive = false;
}

std::optional<CameraEditorPresetId> CameraViewEditorController::selectedPreset() const {
    return CameraEditorPreset::matching(camera(), _presets);
}

std::string CameraViewEditorController::title() const {
    return CatalogLabels::fieldViewItem(_ports.screen.texts(), _view.sourceType == "built_in", _view.id,
                                        _view.name);
}

void CameraViewEditorController::reload(const db::FieldView& view, const geometry::OrbitCameraState& stored) {
    _view = view;
    if (stored == _stored) {
        return;
    }
    // Recorded even when unsaved changes keep the old baseline, so the same stored camera arriving
    // again ends at the test above.
    _stored = stored;
    if (changed()) {
        // The user's unsaved angle and its baseline stay.
        return;
    }
    _baseline = stored;
    _history.restore(stored);
    notify();
}

void CameraViewEditorController::preview(const geometry::OrbitCameraState& camera) {
    _history.replace(camera);
    notify();
}

void CameraViewEditorController::beginGesture() {
    _gestureStart = camera();
}

void CameraViewEditorController::endGesture() {
    // Taking the start out makes a second call without a new `beginGesture` do nothing.
    const auto start = std::exchange(_gestureStart, std::nullopt);
    if (start) {
        _history.commitFrom(*start);
        notify();
    }
}

void CameraViewEditorController::commit(const geometry::OrbitCameraState& camera) {
    _history.commit(camera);
    notify();
}

void CameraViewEditorController::selectPreset(CameraEditorPresetId id) {
    for (const CameraEditorPreset& preset : _presets) {
        if (preset.id == id) {
            commit(preset.camera);
            return;
        }
    }
}

void CameraViewEditorController::undo() {
    _history.undo();
    notify();
}

void CameraViewEditorController::redo() {
    _history.redo();
    notify();
}

void CameraViewEditorController::revert() {
    _history.restore(_baseline);
    notify();
}

void CameraViewEditorController::togglePresets() {
    _presetsOpen = !_presetsOpen;
    notify();
}

QFuture<bool> CameraViewEditorController::save(std::optional<std::string> name) {
    const auto alive = _alive;
    _saving = true;
    notify();
    // Copied before the wait: if the user moves from A to B while A is being saved, the baseline
    // becomes A and B still counts as changed.
    const geometry::OrbitCameraState saved = camera();
    try {
        if (_view.sourceType == "built_in") {
            const std::string copyName = name ? *name
                                              : _ports.screen.texts().copySuffix(CatalogLabels::fieldView(
                                                    _ports.screen.texts(), _view.id, _view.name));
            const db::FieldView created = co_await awaitFuture(_ports.saveCameraPreset(saved, copyName));
            if (!*alive) {
                co_return false;
            }
            _baseline = saved;
            _saving = false;
            _ports.screen.toast({std::string(_ports.screen.texts().fieldViewsViewCreated()), false});
            notify();
            // Navigation comes after the last use of the members, as it may destroy this
            // controller.
            _ports.screen.go("/field-views/" + encodePathSegment(created.id), {});
            co_return true;
        }
        co_await awaitFuture(_ports.updateCamera(saved, _view.id, name));
        if (!*alive) {
            co_return false;
        }
        _baseline = saved;
        _saving = false;
        _ports.screen.toast({std::string(_ports.screen.texts().fieldViewsViewSaved()), false});
        notify();
        co_return true;
    } catch (...) {
        if (!*alive) {
            co_return false;
        }
        _ports.screen.toast({CatalogLabels::uiError(_ports.screen.texts(), std::current_exception()), true});
        _saving = false;
        notify();
        co_return false;
    }
}

QFuture<bool> CameraViewEditorController::rename(const std::string& answer) {
    const std::string name = text::trim(answer);
    if (name.empty()) {
        // No port is called, so a blank name does not turn `saving` on.
        return QtFuture::makeReadyFuture(false);
    }
    return save(name);
}

void CameraViewEditorController::leave() {
    if (!changed()) {
        _ports.screen.go(kLibraryLocation, {});
    }
}

QFuture<void> CameraViewEditorController::answerLeave(LeaveAnswer answer) {
    const auto alive = _alive;
    switch (answer) {
        case LeaveAnswer::none:
            co_return;
        case LeaveAnswer::discard:
            _ports.screen.go(kLibraryLocation, {});
            co_return;
        case LeaveAnswer::save:
            break;
    }
    // A failed save returns false, so the editor stays open with the unsaved angle; leaving also
    // needs the controller to have outlived the wait.
    const bool saved = co_await awaitFuture(save());
    if (saved && *alive) {
        _ports.screen.go(kLibraryLocation, {});
    }
}

}  // namespace corvane::field_views
