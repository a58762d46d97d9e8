#pragma once

#include <vector>

#include "core/geometry/orbit_camera_state.h"

namespace corvane::field_views {

/// Undo and redo of the camera view editor's camera changes. Owned by one editor screen; the stacks
/// have no limit and live as long as the screen. Cameras compare in all six fields.
class CameraViewHistory {
public:
    explicit CameraViewHistory(const geometry::OrbitCameraState& initial) : _current(initial) {}

    const geometry::OrbitCameraState& current() const { return _current; }
    /// The last element is the top.
    const std::vector<geometry::OrbitCameraState>& undoStack() const { return _undo; }
    const std::vector<geometry::OrbitCameraState>& redoStack() const { return _redo; }
    bool canUndo() const { return !_undo.empty(); }
    bool canRedo() const { return !_redo.empty(); }

    /// A new camera: the current one goes onto the undo stack and the redo stack empties; a camera
    /// equal to the current one changes nothing.
    void commit(const geometry::OrbitCameraState& camera);
    /// The end of a drag that moved `current` with `replace`: records the camera from before the drag
    /// unless the drag ended where it started.
    void commitFrom(const geometry::OrbitCameraState& before);
    /// A live change during a drag: no history.
    void replace(const geometry::OrbitCameraState& camera);
    /// After loading or saving a view: the camera becomes current and both stacks empty.
    void restore(const geometry::OrbitCameraState& camera);
    /// The camera now shown; unchanged when there is nothing to undo (or redo).
    const geometry::OrbitCameraState& undo();
    const geometry::OrbitCameraState& redo();

private:
    geometry::OrbitCameraState _current;
    std::vector<geometry::OrbitCameraState> _undo;
    std::vector<geometry::OrbitCameraState> _redo;
};

}  // namespace corvane::field_views
