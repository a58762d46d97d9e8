/*
 * Decides which editor a field view opens in and presents that editor to QML. Each new list of
 * views runs through one choice, which creates, updates or drops the camera and calibration
 * controllers, so at most one of them exists at a time. QML calls are forwarded to the controller
 * that exists and do nothing or return neutral values otherwise. Controllers report back through
 * the ports wired in the constructor, while calls that change the calibration state directly are
 * followed by a signal from the model itself. All texts are taken from the camera ports, also for
 * calibration.
 */
#include "field_view_editor_model.h"

#include <QUrl>
#include <cmath>

#include "features/field_views/domain/field_view_photo.h"
#include "features/field_views/presentation/rules/field_reference_groups.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

namespace {

// Returns a pointer into the given vector, valid only until that vector changes, or null when the
// id is missing. With duplicate ids the first one wins.
const db::FieldView* findView(const std::vector<db::FieldView>& views, const std::string& id) {
    const auto found =
        std::find_if(views.begin(), views.end(), [&id](const db::FieldView& v) { return v.id == id; });
    return found == views.end() ? nullptr : &*found;
}

}  // namespace

FieldViewEditorKind fieldViewEditorKind(const std::optional<std::vector<db::FieldView>>& views,
                                        const std::string& viewId) {
    // No list yet is different from an empty list: the first means loading, the second ends in
    // notFound.
    if (!views) {
        return FieldViewEditorKind::loading;
    }
    const db::FieldView* view = findView(*views, viewId);
    if (view == nullptr) {
        return FieldViewEditorKind::notFound;
    }
    const bool photo = FieldViewPhoto::hasPhoto(*view);
    // A photo that is not validated goes to calibration even when its camera would decode, so this
    // test has to come before the camera test.
    if (photo && view->calibrationStatus != "validated") {
        // hasPhoto and photo are separate questions: a view can count as having a photo while no
        // usable source comes out of it, and then there is nothing to calibrate on.
        return FieldViewPhoto::photo(*view) ? FieldViewEditorKind::calibration
                                            : FieldViewEditorKind::nothingToCalibrate;
    }
    if (geometry::OrbitCameraState::tryDecode(view->cameraConfig)) {
        return FieldViewEditorKind::camera;
    }
    // Reached by a validated photo whose camera does not decode. It is calibrated again instead of
    // being reported as having nothing to edit. A view with neither photo nor camera falls through
    // to nothingToEdit.
    if (photo) {
        return FieldViewPhoto::photo(*view) ? FieldViewEditorKind::calibration
                                            : FieldViewEditorKind::nothingToCalibrate;
    }
    return FieldViewEditorKind::nothingToEdit;
}

FieldViewEditorModel::FieldViewEditorModel(Ports ports, std::string viewId,
                                           std::optional<geometry::OrbitCameraState> initialCamera,
                                           QObject* parent)
    : QObject(parent), _ports(std::move(ports)), _viewId(std::move(viewId)), _initialCamera(initialCamera) {
    // Toast, change and current-view callbacks passed in by the caller are replaced here, before
    // any controller is built from the ports. They capture this, so they must not be called after
    // the model is gone. No controller exists until setViews runs.
    const auto toast = [this](FieldViewsToast shown) {
        Q_EMIT toastRequested(QString::fromStdString(shown.text), shown.error);
    };
    _ports.camera.screen.toast = toast;
    _ports.calibration.screen.toast = toast;
    _ports.camera.changed = [this] {
        Q_EMIT cameraChanged();
    };
    _ports.calibration.changed = [this] {
        Q_EMIT calibrationChanged();
    };
    // Gives the calibration controller a copy of the row from the latest list, looked up at each
    // call. It is empty both while the list is loading and when the view is no longer in it.
    _ports.calibration.currentView = [this]() -> std::optional<db::FieldView> {
        if (!_views) {
            return std::nullopt;
        }
        const db::FieldView* view = findView(*_views, _viewId);
        return view ? std::optional(*view) : std::nullopt;
    };
}

FieldViewEditorModel::~FieldViewEditorModel() = default;

// Entry point for every list update, including the first. An empty optional means the list is not
// there yet and drops both controllers.
void FieldViewEditorModel::setViews(std::optional<std::vector<db::FieldView>> views) {
    _views = std::move(views);
    choose();
}

// Brings title, controllers and kind in line with _views. It may run many times for one editor, so
// an existing controller is kept while the kind stays the same.
void FieldViewEditorModel::choose() {
    const FieldViewEditorKind kind = fieldViewEditorKind(_views, _viewId);
    const db::FieldView* view = _views ? findView(*_views, _viewId) : nullptr;
    // Copied out of the list, so _view does not depend on the vector's storage.
    _view = view ? std::optional(*view) : std::nullopt;
    const AppLocalizations& l = _ports.camera.screen.texts();
    _title = _view ? QString::fromStdString(CatalogLabels::fieldViewItem(l, _view->sourceType == "built_in",
                                                                         _view->id, _view->name))
                   : QString();
    if (kind == FieldViewEditorKind::camera) {
        // Neither dereference needs a test: the camera kind is returned only after the view was
        // found and this same string decoded.
        const auto stored = *geometry::OrbitCameraState::tryDecode(_view->cameraConfig);
        if (_camera) {
            // A running editor is told of the new row instead of being rebuilt, which would
            // discard the object holding its editing state.
            _camera->reload(*_view, stored);
        } else {
            // The initial camera is handed over only when a controller is built, so it plays no
            // part in later list updates as long as the editor stays open.
            _camera =
                std::make_unique<CameraViewEditorController>(_ports.camera, *_view, stored, _initialCamera);
        }
    } else {
        _camera.reset();
    }
    if (kind == FieldViewEditorKind::calibration) {
        if (!_calibration) {
            _calibration = std::make_unique<CalibrationEditorController>(_ports.calibration, _viewId);
            // Given the row before load(), so loading starts on a controller that already knows
            // its view.
            _calibration->refresh(*_view);
            (void)_calibration->load();
        }
        // Runs on every update. A kept controller gets the new row this way and is not loaded a
        // second time.
        _calibration->refresh(*_view);
    } else {
        _calibration.reset();
    }
    // Compared before _kind is overwritten. All state is in place before the first signal, and
    // kindChanged comes last, so a screen switched by it finds title and controllers ready.
    const bool kindChangedNow = kind != _kind;
    _kind = kind;
    Q_EMIT titleChanged();
    Q_EMIT cameraChanged();
    Q_EMIT calibrationChanged();
    if (kindChangedNow) {
        Q_EMIT kindChanged();
    }
}

QString FieldViewEditorModel::kind() const {
    switch (_kind) {
        case FieldViewEditorKind::loading:
            return QStringLiteral("loading");
        case FieldViewEditorKind::notFound:
            return QStringLiteral("notFound");
        case FieldViewEditorKind::nothingToEdit:
            return QStringLiteral("nothingToEdit");
        case FieldViewEditorKind::camera:
            return QStringLiteral("camera");
        case FieldViewEditorKind::calibration:
            return QStringLiteral("calibration");
        case FieldViewEditorKind::nothingToCalibrate:
            return QStringLiteral("nothingToCalibrate");
    }
    // Reached only if _kind holds none of the listed values; it satisfies the return path without
    // a default case that would silence warnings about a new kind.
    return QStringLiteral("loading");
}

board::CameraValue FieldViewEditorModel::camera() const {
    // A default camera stands in while no camera editor is open, so bindings always get a usable
    // value.
    return _camera ? board::CameraValue::of(_camera->camera()) : board::CameraValue::of({});
}

QString FieldViewEditorModel::selectedPreset() const {
    if (!_camera) {
        return {};
    }
    const auto id = _camera->selectedPreset();
    if (!id) {
        return {};
    }
    // Indexed by the enum's number, so the order has to match CameraEditorPresetId: number 2 gives
    // "endA". The same table is used in presets() and choosePreset(); a new preset has to be added
    // to all three.
    static const char* names[] = {"broadcast", "sideline", "endA", "endB", "top"};
    return QString::fromLatin1(names[static_cast<int>(*id)]);
}

QVariantList FieldViewEditorModel::presets() const {
    QVariantList rows;
    if (!_camera) {
        return rows;
    }
    static const char* names[] = {"broadcast", "sideline", "endA", "endB", "top"};
    // Each row carries its own camera, so QML can draw a preset without asking the model again.
    // The id serves both as the key for choosePreset and for the label lookup.
    for (const CameraEditorPreset& preset : _camera->presets()) {
        const char* id = names[static_cast<int>(preset.id)];
        rows.append(QVariantMap{
            {"id", QString::fromLatin1(id)},
            {"label", QString::fromStdString(CatalogLabels::cameraPreset(_ports.camera.screen.texts(), id))},
            {"camera", QVariant::fromValue(board::CameraValue::of(preset.camera))}});
    }
    return rows;
}

QString FieldViewEditorModel::photoUrl() const {
    if (!_view) {
        return {};
    }
    // Depends on the view alone, so a photo has a URL whichever editor is open.
    const auto photo = FieldViewPhoto::photo(*_view);
    if (!photo) {
        return {};
    }
    const QString path = QString::fromStdString(photo->path);
    // A file path has to be turned into a URL because QML would not read it as one; fromLocalFile
    // also escapes special characters. Other sources are bundled: "a/b.jpg" becomes
    // "qrc:/corvane/a/b.jpg".
    return photo->kind == FieldViewImageSource::Kind::localFile ? QUrl::fromLocalFile(path).toString()
                                                                : QStringLiteral("qrc:/corvane/") + path;
}

QString FieldViewEditorModel::statusLine() const {
    return _calibration
               ? QString::fromStdString(_calibration->state().desktopStatusLine(_ports.camera.screen.texts()))
               : QString();
}

QString FieldViewEditorModel::placingLabel() const {
    if (!_calibration) {
        return {};
    }
    const auto label = _calibration->state().placingLabel(_ports.camera.screen.texts());
    return label ? QString::fromStdString(*label) : QString();
}

QVariantList FieldViewEditorModel::landmarks() const {
    QVariantList rows;
    if (!_calibration) {
        return rows;
    }
    const CalibrationEditorState& state = _calibration->state();
    const AppLocalizations& l = _ports.camera.screen.texts();
    // Only the landmarks of the open tab are listed, so a tab change alters the rows and has to be
    // followed by calibrationChanged.
    const auto& list = state.tab() == CalibrationLandmarkTab::required ? state.requiredLandmarks()
                                                                       : state.optionalLandmarks();
    // Groups are flattened and every row repeats its caption: groups of two and three landmarks
    // give five rows, and QML can form sections from "group".
    for (const FieldReferenceGroup& group : groupFieldReferences(list)) {
        const QString caption = QString::fromStdString(group.label(l));
        for (const sports::SportLandmark& landmark : group.landmarks) {
            rows.append(QVariantMap{
                {"code", QString::fromStdString(landmark.code)},
                {"number", state.landmarkNumber(landmark.code)},
                {"name", QString::fromStdString(CatalogLabels::landmark(l, landmark.code, landmark.label))},
                {"group", caption},
                {"mapped", state.pointFor(landmark.code) != nullptr},
                {"selected", state.selectedCode() == landmark.code}});
        }
    }
    return rows;
}

QVariantList FieldViewEditorModel::markers() const {
    QVariantList rows;
    if (!_calibration) {
        return rows;
    }
    const CalibrationEditorState& state = _calibration->state();
    // Only placed points become markers, from both tabs alike. The number comes from the same
    // lookup as in landmarks(), so a marker and its list row show the same one.
    for (const mapping::ReferencePoint& point : state.points()) {
        // Selection and fit error are weighed together in one rule, which yields a single ring per
        // marker.
        const CalibrationMarkerRing ring =
            calibrationMarkerRing(state.selectedCode() == point.landmarkCode, point.residualError);
        rows.append(
            QVariantMap{{"code", QString::fromStdString(point.landmarkCode)},
                        {"number", state.landmarkNumber(point.landmarkCode)},
                        {"x", point.image.x},
                        {"y", point.image.y},
                        {"ring", ring == CalibrationMarkerRing::selected
                                     ? QStringLiteral("selected")
                                     : (ring == CalibrationMarkerRing::poorFit ? QStringLiteral("poorFit")
                                                                               : QStringLiteral("good"))}});
    }
    return rows;
}

QString FieldViewEditorModel::landmarkTab() const {
    // Without a calibration editor the answer is "required", the same fallback as for an unknown
    // name in chooseLandmarkTab.
    return _calibration && _calibration->state().tab() == CalibrationLandmarkTab::optional
               ? QStringLiteral("optional")
               : QStringLiteral("required");
}

bool FieldViewEditorModel::hasOptionalLandmarks() const {
    return _calibration && !_calibration->state().optionalLandmarks().empty();
}

// The camera calls emit nothing here; the controller reports through the changed port, which the
// constructor ties to cameraChanged.
void FieldViewEditorModel::previewCamera(const board::CameraValue& camera) {
    if (_camera) {
        _camera->preview(camera.state());
    }
}
void FieldViewEditorModel::beginGesture() {
    if (_camera) {
        _camera->beginGesture();
    }
}
void FieldViewEditorModel::endGesture() {
    if (_camera) {
        _camera->endGesture();
    }
}
void FieldViewEditorModel::choosePreset(const QString& preset) {
    static const char* names[] = {"broadcast", "sideline", "endA", "endB", "top"};
    // The position in the table is the enum value: "top" is found at 4 and selects the preset
    // numbered 4. An unknown name matches nothing and leaves the camera alone.
    for (int i = 0; i < 5 && _camera; ++i) {
        if (preset == QLatin1String(names[i])) {
            _camera->selectPreset(static_cast<CameraEditorPresetId>(i));
        }
    }
}
void FieldViewEditorModel::togglePresets() {
    if (_camera) {
        _camera->togglePresets();
    }
}
void FieldViewEditorModel::undo() {
    if (_camera) {
        _camera->undo();
    }
}
void FieldViewEditorModel::redo() {
    if (_camera) {
        _camera->redo();
    }
}
void FieldViewEditorModel::revert() {
    if (_camera) {
        _camera->revert();
    }
}
void FieldViewEditorModel::save() {
    if (_camera) {
        (void)_camera->save();
    }
}
void FieldViewEditorModel::rename(const QString& name) {
    if (_camera) {
        (void)_camera->rename(name.toStdString());
    }
}
// True means the host has to ask the user and pass the reply to answerLeave; nothing has been left
// yet. False means leaving was already handed on and no question is needed.
bool FieldViewEditorModel::leave() {
    if (!_camera) {
        backToLibrary();
        return false;
    }
    if (_camera->needsLeavePrompt()) {
        return true;
    }
    _camera->leave();
    return false;
}
// Only "save" and "discard" are recognised. Any other text, such as an empty one from a dismissed
// dialog, is passed on as none.
void FieldViewEditorModel::answerLeave(const QString& answer) {
    if (_camera) {
        (void)_camera->answerLeave(answer == QStringLiteral("save")
                                       ? CameraViewEditorController::LeaveAnswer::save
                                       : (answer == QStringLiteral("discard")
                                              ? CameraViewEditorController::LeaveAnswer::discard
                                              : CameraViewEditorController::LeaveAnswer::none));
    }
}
void FieldViewEditorModel::backToLibrary() {
    // With a calibration editor open the way out goes through its controller, otherwise straight
    // to the router port with an empty extra value.
    if (_calibration) {
        _calibration->openLibrary();
    } else {
        _ports.camera.screen.go("/field-views", {});
    }
}

void FieldViewEditorModel::layOutPhoto(double width, double height) {
    if (_calibration) {
        // This and the calls below change the state object directly, past the controller's changed
        // port, so the model has to emit the signal itself.
        _calibration->state().layOut({width, height});
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::pointerDown(int pointer, double x, double y, const QString& marker) {
    if (_calibration) {
        _calibration->state().pointerDown(
            pointer, {x, y}, marker.isEmpty() ? std::nullopt : std::optional(marker.toStdString()));
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::pointerMove(int pointer, double x, double y) {
    // Moves count only while a marker is dragged. Without this test every pointer move over the
    // photo would emit calibrationChanged and make QML rebuild the landmark and marker lists.
    if (_calibration && _calibration->state().dragCode()) {
        _calibration->state().pointerMove(pointer, {x, y});
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::pointerUp(int pointer) {
    if (_calibration) {
        _calibration->state().pointerUp(pointer);
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::selectLandmark(const QString& code) {
    if (_calibration) {
        _calibration->state().select(code.toStdString());
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::unmap(const QString& code) {
    if (_calibration) {
        _calibration->state().unmap(code.toStdString());
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::chooseLandmarkTab(const QString& tab) {
    if (_calibration) {
        _calibration->state().setTab(tab == QStringLiteral("optional") ? CalibrationLandmarkTab::optional
                                                                       : CalibrationLandmarkTab::required);
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::cancelPlacement() {
    if (_calibration) {
        _calibration->state().cancelPlacement();
        Q_EMIT calibrationChanged();
    }
}
// Saves without asking canValidate(), so an incomplete set of points can be kept; the flag
// separates this from validate().
void FieldViewEditorModel::saveDraft() {
    if (_calibration) {
        (void)_calibration->save(false);
    }
}
void FieldViewEditorModel::validate() {
    // The state is asked again here, so a call from QML while validation is not possible does
    // nothing instead of starting a save.
    if (_calibration && _calibration->state().canValidate()) {
        (void)_calibration->save(true);
    }
}
QRectF FieldViewEditorModel::photoRect() const {
    // An empty rectangle stands for both no calibration editor and no image rectangle known so
    // far.
    if (!_calibration || !_calibration->state().lastImageRect()) {
        return {};
    }
    const auto& r = *_calibration->state().lastImageRect();
    return {r.left, r.top, r.width, r.height};
}

void FieldViewEditorModel::setZoom(const QString& zoom) {
    if (_calibration) {
        // Every name other than "actual" means fit, which is also what zoom() reports without a
        // calibration editor.
        _calibration->state().setZoom(zoom == QLatin1String("actual") ? CalibrationViewerZoom::actual
                                                                      : CalibrationViewerZoom::fit);
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::applyActualZoom(double viewerWidth, double viewerHeight) {
    if (_calibration) {
        _calibration->state().applyActualZoom({viewerWidth, viewerHeight});
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::resetView() {
    if (_calibration) {
        _calibration->state().resetView();
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::setImmersive(bool immersive) {
    // An unchanged value emits nothing, so a window state bound in both directions does not keep
    // triggering itself.
    if (_calibration && _calibration->state().immersive() != immersive) {
        _calibration->state().setImmersive(immersive);
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::togglePanel() {
    if (_calibration) {
        _calibration->state().togglePanel();
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::zoomBy(double factor, double x, double y) {
    // A pinch factor is often a quotient, and a zero divisor gives infinity or NaN. Those, zero
    // and negative factors are dropped, since they would spoil the stored scale for all later
    // steps.
    if (_calibration && std::isfinite(factor) && factor > 0.0) {
        _calibration->state().zoomBy(factor, {x, y});
        Q_EMIT calibrationChanged();
    }
}
void FieldViewEditorModel::panBy(double byX, double byY, bool allowPan) {
    if (_calibration) {
        // Whether panning is allowed is left to the state, so the call is forwarded and announced
        // even when allowPan is false.
        _calibration->state().panBy(byX, byY, allowPan);
        Q_EMIT calibrationChanged();
    }
}
QString FieldViewEditorModel::zoom() const {
    return _calibration && _calibration->state().zoom() == CalibrationViewerZoom::actual
               ? QStringLiteral("actual")
               : QStringLiteral("fit");
}
bool FieldViewEditorModel::immersive() const {
    return _calibration && _calibration->state().immersive();
}
bool FieldViewEditorModel::panelCollapsed() const {
    return _calibration && _calibration->state().panelCollapsed();
}
double FieldViewEditorModel::viewerScale() const {
    // Scale 1 together with the zero shift below is the identity transform, so the photo is drawn
    // unchanged when there is no calibration editor.
    return _calibration ? _calibration->state().transform().scale : 1.0;
}
QPointF FieldViewEditorModel::viewerShift() const {
    return _calibration ? QPointF(_calibration->state().transform().dx, _calibration->state().transform().dy)
                        : QPointF();
}
// Differs from the landscape line only in the flag passed on. Both are offered side by side, so
// the screen can pick one by orientation without telling the model.
QString FieldViewEditorModel::portraitStatusLine() const {
    return _calibration ? QString::fromStdString(
                              _calibration->state().phoneStatusLine(_ports.camera.screen.texts(), false))
                        : QString();
}
QString FieldViewEditorModel::landscapeStatusLine() const {
    return _calibration ? QString::fromStdString(
                              _calibration->state().phoneStatusLine(_ports.camera.screen.texts(), true))
                        : QString();
}

}  // namespace corvane::field_views

#include "moc_field_view_editor_model.cpp"
