#pragma once

// The full-screen page of one field view for QML: it takes the library's camera and tool once,
// keeps its own copies, and hands every change back to the library. Top looks straight down at
// once, Reset returns to the stored camera at once when it decodes.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <functional>
#include <optional>

#include "core/geometry/orbit_camera_state.h"
#include "features/field_views/presentation/rules/camera_control_rules.h"
#include "field_views_values.h"

namespace corvane::field_views {

/// A preview's keys, on a press only and with a camera: "=" or keypad plus one step closer, "-" or
/// keypad minus one step farther, "0" reset. Whether the key was handled.
bool handlePreviewKey(int key, bool autoRepeat, bool hasCamera, const std::function<void(int steps)>& zoom,
                      const std::function<void()>& reset);

class FieldViewFullscreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// The page's own copy of the selection: its camera and tool are the page's.
    Q_PROPERTY(corvane::field_views::FieldViewSelectionValue selection READ selection NOTIFY selectionChanged)

public:
    struct Reports {
        std::function<void(const geometry::OrbitCameraState&)> camera;
        std::function<void(FieldViewPreviewTool)> tool;
        /// None when the page offers no "Save this angle".
        std::function<void()> saveAngle;
        std::function<void()> closed;
    };

    /// `selection` describes the view; `camera` and `tool` are the ones the page starts from.
    FieldViewFullscreenModel(FieldViewSelectionValue selection, std::optional<geometry::OrbitCameraState> camera,
                             FieldViewPreviewTool tool, Reports reports, QObject* parent = nullptr);

    FieldViewSelectionValue selection() const { return _selection; }
    const std::optional<geometry::OrbitCameraState>& camera() const { return _camera; }
    FieldViewPreviewTool tool() const { return _tool; }

    // The preview panel's calls, as on the library.
    Q_INVOKABLE void previewCamera(const corvane::board::CameraValue& camera);
    Q_INVOKABLE void chooseTool(const QString& tool);
    Q_INVOKABLE void resetPreview();
    Q_INVOKABLE void previewInteraction() {}
    Q_INVOKABLE void saveAngle();
    Q_INVOKABLE bool previewKey(int key, bool autoRepeat);
    Q_INVOKABLE double railRange() const { return _rules.railRange(); }
    Q_INVOKABLE double railValue() const { return _camera ? _rules.railValue(*_camera) : 0.0; }
    Q_INVOKABLE void setRailValue(double value);
    Q_INVOKABLE void zoomStep(int steps);
    /// The panel's full-screen button closes the page.
    Q_INVOKABLE void fullscreen(const QString&) { close(); }
    /// Back or the close button: the library shows the last camera and tool again.
    Q_INVOKABLE void close();

    void setCamera(const geometry::OrbitCameraState& camera);
    void setTool(FieldViewPreviewTool tool);

Q_SIGNALS:
    void selectionChanged();
    void closeRequested();

private:
    void publish();

    FieldViewSelectionValue _selection;
    std::optional<geometry::OrbitCameraState> _camera;
    FieldViewPreviewTool _tool;
    Reports _reports;
    CameraControlRules _rules;
    bool _closed = false;
};

}  // namespace corvane::field_views
