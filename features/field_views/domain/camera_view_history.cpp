/*
 * Steps the editor's current camera through two stacks: undo and redo are the same move with the
 * stacks swapped, while a new change fills the undo stack and empties the redo stack.
 */
#include "features/field_views/domain/camera_view_history.h"

namespace corvane::field_views {

namespace {

using Stack = std::vector<geometry::OrbitCameraState>;

// With current C, `from` [A, B] and `to` [], the result is current B, `from` [A] and `to` [C].
const geometry::OrbitCameraState& stepHistory(geometry::OrbitCameraState& current, Stack& from, Stack& to) {
    if (from.empty()) {
        return current;
    }
    to.push_back(current);
    current = from.back();
    from.pop_back();
    return current;
}

}  // namespace

void CameraViewHistory::commit(const geometry::OrbitCameraState& camera) {
    if (camera == _current) {
        return;
    }
    _undo.push_back(_current);
    _redo.clear();
    _current = camera;
}

void CameraViewHistory::commitFrom(const geometry::OrbitCameraState& before) {
    if (before == _current) {
        return;
    }
    // `replace` has already overwritten `_current` during the drag, so the camera to return to
    // must come from the caller.
    _undo.push_back(before);
    _redo.clear();
}

void CameraViewHistory::replace(const geometry::OrbitCameraState& camera) {
    _current = camera;
}

void CameraViewHistory::restore(const geometry::OrbitCameraState& camera) {
    _current = camera;
    _undo.clear();
    _redo.clear();
}

const geometry::OrbitCameraState& CameraViewHistory::undo() {
    return stepHistory(_current, _undo, _redo);
}

const geometry::OrbitCameraState& CameraViewHistory::redo() {
    return stepHistory(_current, _redo, _undo);
}

}  // namespace corvane::field_views
