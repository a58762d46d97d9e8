#pragma once

// The field view editor entry for QML: which editor "/field-views/:id" shows (or which empty
// state), re-chosen on every change of the stored views, with the camera view editor's and the
// calibration editor's state and calls.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>

#include "features/field_views/presentation/calibration_editor_controller.h"
#include "features/field_views/presentation/camera_view_editor_controller.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane::field_views {

/// Which body the route shows.
enum class FieldViewEditorKind { loading, notFound, nothingToEdit, camera, calibration, nothingToCalibrate };

/// The choice for a view, and none while the list has not arrived.
FieldViewEditorKind fieldViewEditorKind(const std::optional<std::vector<db::FieldView>>& views,
                                        const std::string& viewId);

class FieldViewEditorModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    /// "loading", "notFound", "nothingToEdit", "camera", "calibration" or "nothingToCalibrate".
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString sportId READ sportId NOTIFY titleChanged)
    /// The view's stored name, which the rename dialog starts from (not its localized label).
    Q_PROPERTY(QString storedName READ storedName NOTIFY titleChanged)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera NOTIFY cameraChanged)
    /// Changed, saving, undo and redo possible, presets open: one group, told together.
    Q_PROPERTY(bool changed READ changed NOTIFY cameraChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY cameraChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY cameraChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY cameraChanged)
    Q_PROPERTY(QString selectedPreset READ selectedPreset NOTIFY cameraChanged)
    Q_PROPERTY(bool presetsOpen READ presetsOpen NOTIFY cameraChanged)
    /// The sport's five presets: id, label and camera.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY titleChanged)
    /// The calibration editor's photo and lines.
    Q_PROPERTY(QString photoUrl READ photoUrl NOTIFY titleChanged)
    Q_PROPERTY(bool draft READ draft NOTIFY titleChanged)
    /// The stored points are in: until then the calibration editor shows a progress indicator.
    Q_PROPERTY(bool loaded READ loaded NOTIFY calibrationChanged)
    /// The text of a failed read of the stored points: the editor then offers only the way back.
    Q_PROPERTY(QString loadError READ loadError NOTIFY calibrationChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY calibrationChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY calibrationChanged)
    Q_PROPERTY(int mappedRequired READ mappedRequired NOTIFY calibrationChanged)
    Q_PROPERTY(bool canValidate READ canValidate NOTIFY calibrationChanged)
    Q_PROPERTY(QString placingLabel READ placingLabel NOTIFY calibrationChanged)
    /// The landmark rows of the current tab: code, number, name, group caption, mapped, selected.
    Q_PROPERTY(QVariantList landmarks READ landmarks NOTIFY calibrationChanged)
    /// The placed points: code, number, x, y (photo fractions), ring ("selected", "poorFit", "good").
    Q_PROPERTY(QVariantList markers READ markers NOTIFY calibrationChanged)
    Q_PROPERTY(QString landmarkTab READ landmarkTab NOTIFY calibrationChanged)
    /// The sport has landmarks beyond the required ones.
    Q_PROPERTY(bool hasOptionalLandmarks READ hasOptionalLandmarks NOTIFY calibrationChanged)
    /// The photo's rectangle in the viewer, from the last layout.
    Q_PROPERTY(QRectF photoRect READ photoRect NOTIFY calibrationChanged)
    /// The viewer's zoom preset ("fit" or "actual"), immersive mode and the landscape panel.
    Q_PROPERTY(QString zoom READ zoom NOTIFY calibrationChanged)
    Q_PROPERTY(bool immersive READ immersive NOTIFY calibrationChanged)
    Q_PROPERTY(bool panelCollapsed READ panelCollapsed NOTIFY calibrationChanged)
    /// The viewer's transform from content to viewer coordinates: a scale, then a shift in pixels.
    Q_PROPERTY(double viewerScale READ viewerScale NOTIFY calibrationChanged)
    Q_PROPERTY(QPointF viewerShift READ viewerShift NOTIFY calibrationChanged)
    /// The phone panels' line under their Validate button.
    Q_PROPERTY(QString portraitStatusLine READ portraitStatusLine NOTIFY calibrationChanged)
    Q_PROPERTY(QString landscapeStatusLine READ landscapeStatusLine NOTIFY calibrationChanged)

public:
    struct Ports {
        CameraViewEditorController::Ports camera;
        CalibrationEditorController::Ports calibration;
    };

    FieldViewEditorModel(Ports ports, std::string viewId,
                         std::optional<geometry::OrbitCameraState> initialCamera, QObject* parent = nullptr);
    ~FieldViewEditorModel() override;

    /// The watched list of views; none while loading.
    void setViews(std::optional<std::vector<db::FieldView>> views);

    QString kind() const;
    QString title() const { return _title; }
    QString sportId() const { return QString::fromStdString(_view ? _view->sportId : "football"); }
    QString storedName() const { return _view ? QString::fromStdString(_view->name) : QString(); }
    board::CameraValue camera() const;
    bool changed() const { return _camera && _camera->changed(); }
    bool saving() const { return _camera && _camera->saving(); }
    bool canUndo() const { return _camera && _camera->canUndo(); }
    bool canRedo() const { return _camera && _camera->canRedo(); }
    bool presetsOpen() const { return !_camera || _camera->presetsOpen(); }
    QString selectedPreset() const;
    QVariantList presets() const;
    QString photoUrl() const;
    bool draft() const { return _view && _view->calibrationStatus != "validated"; }
    bool loaded() const { return _calibration && _calibration->state().loaded(); }
    QString loadError() const {
        return _calibration && _calibration->loadError() ? QString::fromStdString(*_calibration->loadError())
                                                         : QString();
    }
    QString statusLine() const;
    bool statusIsError() const { return _calibration && _calibration->state().statusIsError(); }
    int mappedRequired() const { return _calibration ? _calibration->state().mappedRequired() : 0; }
    bool canValidate() const { return _calibration && _calibration->state().canValidate(); }
    QString placingLabel() const;
    QVariantList landmarks() const;
    QVariantList markers() const;
    QString landmarkTab() const;
    bool hasOptionalLandmarks() const;

    CameraViewEditorController* cameraEditor() { return _camera.get(); }
    CalibrationEditorController* calibrationEditor() { return _calibration.get(); }

    // The camera view editor.
    Q_INVOKABLE void previewCamera(const corvane::board::CameraValue& camera);
    Q_INVOKABLE void beginGesture();
    Q_INVOKABLE void endGesture();
    Q_INVOKABLE void choosePreset(const QString& preset);
    Q_INVOKABLE void togglePresets();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void revert();
    Q_INVOKABLE void save();
    Q_INVOKABLE void rename(const QString& name);
    /// True when the leave dialog must ask first.
    Q_INVOKABLE bool leave();
    /// "save", "discard" or "" (dismissed).
    Q_INVOKABLE void answerLeave(const QString& answer);
    Q_INVOKABLE void backToLibrary();

    // The calibration editor; positions in the viewer's coordinates.
    Q_INVOKABLE void layOutPhoto(double width, double height);
    Q_INVOKABLE void pointerDown(int pointer, double x, double y, const QString& marker);
    Q_INVOKABLE void pointerMove(int pointer, double x, double y);
    Q_INVOKABLE void pointerUp(int pointer);
    Q_INVOKABLE void selectLandmark(const QString& code);
    Q_INVOKABLE void unmap(const QString& code);
    Q_INVOKABLE void chooseLandmarkTab(const QString& tab);
    Q_INVOKABLE void cancelPlacement();
    Q_INVOKABLE void saveDraft();
    Q_INVOKABLE void validate();
    /// "fit" at once; "actual" once `applyActualZoom` runs after the next frame.
    Q_INVOKABLE void setZoom(const QString& zoom);
    Q_INVOKABLE void applyActualZoom(double viewerWidth, double viewerHeight);
    Q_INVOKABLE void resetView();
    Q_INVOKABLE void setImmersive(bool immersive);
    Q_INVOKABLE void togglePanel();
    /// A pinch or wheel step about a viewer point.
    Q_INVOKABLE void zoomBy(double factor, double x, double y);
    /// A pan; on the desktop only away from the fit preset, on phones (`allowPan`) always.
    Q_INVOKABLE void panBy(double byX, double byY, bool allowPan);
    QRectF photoRect() const;
    QString zoom() const;
    bool immersive() const;
    bool panelCollapsed() const;
    double viewerScale() const;
    QPointF viewerShift() const;
    QString portraitStatusLine() const;
    QString landscapeStatusLine() const;

Q_SIGNALS:
    void kindChanged();
    void titleChanged();
    void cameraChanged();
    void calibrationChanged();
    void toastRequested(const QString& text, bool error);

private:
    void choose();

    Ports _ports;
    std::string _viewId;
    std::optional<geometry::OrbitCameraState> _initialCamera;
    std::optional<std::vector<db::FieldView>> _views;
    std::optional<db::FieldView> _view;
    FieldViewEditorKind _kind = FieldViewEditorKind::loading;
    QString _title;
    std::unique_ptr<CameraViewEditorController> _camera;
    std::unique_ptr<CalibrationEditorController> _calibration;
};

}  // namespace corvane::field_views
