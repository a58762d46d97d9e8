/*
 * Drives one preview from its own camera and tool. Drags, the rail, zoom steps and resets all end
 * in setCamera, and tool choices in setTool. Both store the value, publish it to QML and then
 * report it to the opener. The constructor only publishes, so opening the page reports nothing.
 */
#include "field_view_fullscreen_model.h"

namespace corvane::field_views {

using geometry::OrbitCameraState;

// A repeated press or a missing camera returns false before any callback runs, so the caller can
// let the key pass on.
bool handlePreviewKey(int key, bool autoRepeat, bool hasCamera, const std::function<void(int steps)>& zoom,
                      const std::function<void()>& reset) {
    if (autoRepeat || !hasCamera) {
        return false;
    }
    switch (key) {
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            zoom(-1);
            return true;
        case Qt::Key_Minus:
            zoom(1);
            return true;
        case Qt::Key_0:
            reset();
            return true;
        default:
            return false;
    }
}

// The rules read the sport from _selection, as the parameter is already moved from; _selection
// must therefore stay declared before _rules.
FieldViewFullscreenModel::FieldViewFullscreenModel(FieldViewSelectionValue selection,
                                                   std::optional<OrbitCameraState> camera, FieldViewPreviewTool tool,
                                                   Reports reports, QObject* parent)
    : QObject(parent)
    , _selection(std::move(selection))
    , _camera(camera)
    , _tool(tool)
    , _reports(std::move(reports))
    , _rules(_selection.sportId.toStdString()) {
    _selection.showGestureHelp = false;
    _selection.offersSaveAngle = static_cast<bool>(_reports.saveAngle);
    publish();
}

void FieldViewFullscreenModel::publish() {
    _selection.hasCamera = _camera.has_value();
    // Without a camera the old value stays in the selection, so readers must check hasCamera
    // first.
    if (_camera) {
        _selection.camera = board::CameraValue::of(*_camera);
    }
    _selection.tool = _tool == FieldViewPreviewTool::top ? QStringLiteral("top") : QStringLiteral("orbit");
    Q_EMIT selectionChanged();
}

void FieldViewFullscreenModel::setCamera(const OrbitCameraState& camera) {
    _camera = camera;
    publish();
    if (_reports.camera) {
        _reports.camera(camera);
    }
}

void FieldViewFullscreenModel::setTool(FieldViewPreviewTool tool) {
    _tool = tool;
    publish();
    if (_reports.tool) {
        _reports.tool(tool);
    }
    // Choosing top reports the tool first and the straightened camera second; choosing orbit
    // leaves the camera where it is.
    if (tool == FieldViewPreviewTool::top && _camera) {
        setCamera(_rules.topCamera(*_camera));
    }
}

void FieldViewFullscreenModel::previewCamera(const board::CameraValue& camera) {
    // Leaving top comes before the new camera, so the dragged position is the last one published.
    if (_tool == FieldViewPreviewTool::top) {
        setTool(FieldViewPreviewTool::orbit);
    }
    setCamera(camera.state());
}

void FieldViewFullscreenModel::chooseTool(const QString& tool) {
    setTool(tool == QStringLiteral("top") ? FieldViewPreviewTool::top : FieldViewPreviewTool::orbit);
}

void FieldViewFullscreenModel::resetPreview() {
    // If the stored text does not decode, camera and tool stay as they are.
    if (const auto stored = OrbitCameraState::tryDecode(_selection.cameraConfig.toStdString())) {
        setCamera(*stored);
    }
}

void FieldViewFullscreenModel::saveAngle() {
    if (_reports.saveAngle) {
        _reports.saveAngle();
    }
}

bool FieldViewFullscreenModel::previewKey(int key, bool autoRepeat) {
    return handlePreviewKey(
        key, autoRepeat, _camera.has_value(), [this](int steps) { zoomStep(steps); }, [this] { resetPreview(); });
}

void FieldViewFullscreenModel::setRailValue(double value) {
    if (_camera) {
        setCamera(_rules.withRailValue(*_camera, value));
    }
}

void FieldViewFullscreenModel::zoomStep(int steps) {
    if (_camera) {
        setCamera(_rules.nudgeDistance(*_camera, steps));
    }
}

void FieldViewFullscreenModel::close() {
    if (_closed) {
        return;
    }
    // Set before the callbacks, so a close arriving from inside them returns early and closing is
    // reported once.
    _closed = true;
    if (_reports.closed) {
        _reports.closed();
    }
    Q_EMIT closeRequested();
}

}  // namespace corvane::field_views

#include "moc_field_view_fullscreen_model.cpp"
