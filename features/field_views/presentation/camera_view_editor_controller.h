#pragma once

// The camera view editor's state and operations: the camera history with its baseline, gestures as
// undo steps on phones, presets, saving into the view or, for a built-in view, into a new custom
// view, renaming, and leaving with a prompt when the angle changed. The view layer shows `camera()`
// and binds its controls to these calls.
#include <QFuture>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/database/tables/field_views_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "features/field_views/domain/camera_editor_preset.h"
#include "features/field_views/domain/camera_view_history.h"
#include "features/field_views/presentation/screen_ports.h"

namespace corvane::field_views {

class CameraViewEditorController {
public:
    struct Ports {
        FieldViewsScreenPorts screen;
        /// `FieldViewRepository::updateCamera`.
        std::function<QFuture<void>(geometry::OrbitCameraState, std::string viewId,
                                    std::optional<std::string> name)>
            updateCamera;
        /// `FieldViewRepository::saveCameraPreset`.
        std::function<QFuture<db::FieldView>(geometry::OrbitCameraState, std::string name)> saveCameraPreset;
        /// Called after every change of what the editor shows.
        std::function<void()> changed = [] {
        };
    };

    enum class LeaveAnswer { none, discard, save };

    /// `camera` is the view's stored camera; `initialCamera` the library's preview camera, which the
    /// editor starts from (changed at once when it differs).
    CameraViewEditorController(Ports ports, db::FieldView view, geometry::OrbitCameraState camera,
                               std::optional<geometry::OrbitCameraState> initialCamera = std::nullopt);
    ~CameraViewEditorController();

    const db::FieldView& view() const { return _view; }
    const geometry::OrbitCameraState& camera() const { return _history.current(); }
    const geometry::OrbitCameraState& baseline() const { return _baseline; }
    /// The current camera differs from the baseline in any value (NaN counts as different).
    bool changed() const { return !(camera() == _baseline); }
    bool saving() const { return _saving; }
    bool canUndo() const { return _history.canUndo(); }
    bool canRedo() const { return _history.canRedo(); }
    bool presetsOpen() const { return _presetsOpen; }
    const std::array<CameraEditorPreset, 5>& presets() const { return _presets; }
    std::optional<CameraEditorPresetId> selectedPreset() const;
    /// The localized label of a built-in view, else the stored name.
    std::string title() const;

    /// The route rebuilt the editor: a new stored camera restarts the baseline and history unless
    /// the angle has unsaved changes.
    void reload(const db::FieldView& view, const geometry::OrbitCameraState& stored);

    /// A live change: current without history.
    void preview(const geometry::OrbitCameraState& camera);
    /// Phone gestures: everything from the first touch to the last lift is one undo step.
    void beginGesture();
    void endGesture();
    /// One undoable step (a preset tap).
    void commit(const geometry::OrbitCameraState& camera);
    void selectPreset(CameraEditorPresetId id);
    void undo();
    void redo();
    /// Back to the baseline, forgetting every step.
    void revert();
    void togglePresets();

    /// Saves the current camera: into this view, or for a built-in view into a new custom one
    /// (named `name`, else the label with the copy suffix) whose editor then opens. True on success;
    /// a failure is toasted and leaves camera and history as they were.
    QFuture<bool> save(std::optional<std::string> name = std::nullopt);
    /// The rename dialog's answer: a text of only white space saves nothing.
    QFuture<bool> rename(const std::string& answer);
    /// Leaving: straight to the library when unchanged; otherwise `needsLeavePrompt` and the
    /// dialog's answer goes to `answerLeave`.
    bool needsLeavePrompt() const { return changed(); }
    void leave();
    QFuture<void> answerLeave(LeaveAnswer answer);

private:
    void notify() { _ports.changed(); }

    Ports _ports;
    db::FieldView _view;
    geometry::OrbitCameraState _stored;
    CameraViewHistory _history;
    geometry::OrbitCameraState _baseline;
    std::optional<geometry::OrbitCameraState> _gestureStart;
    bool _saving = false;
    bool _presetsOpen = true;
    std::array<CameraEditorPreset, 5> _presets;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::field_views
