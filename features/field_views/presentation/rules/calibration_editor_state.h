#pragma once

// The calibration editor's working state: the reference points being placed on the photo, the
// landmark to place next, a marker drag, the pointer that owns the current press, the viewer's zoom
// and the texts derived from all of it. Every change is calibrated at once; nothing is stored here.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/mapping/calibration_service.h"
#include "core/mapping/reference_point.h"
#include "core/sports/pitch.h"
#include "features/field_views/presentation/rules/calibration_viewer.h"
#include "l10n/app_localizations.h"

namespace corvane::field_views {

enum class CalibrationLandmarkTab { required, optional };

class CalibrationEditorState {
public:
    explicit CalibrationEditorState(std::string sportId = "football");

    // The view's data, refreshed on every build.

    /// A width or height of 0 counts as 16 by 9.
    void setView(const std::string& sportId, double imageWidth, double imageHeight);
    const std::string& sportId() const { return _sportId; }
    mapping::ViewSize imageSize() const { return _imageSize; }

    // Landmarks.

    /// The sport's landmarks in profile order; football's list for a sport without a profile.
    const std::vector<sports::SportLandmark>& landmarks() const { return _landmarks; }
    /// The first four corners, or the first four landmarks when the sport has fewer corners.
    const std::vector<sports::SportLandmark>& requiredLandmarks() const { return _required; }
    const std::vector<sports::SportLandmark>& optionalLandmarks() const { return _optional; }
    /// 1 + the index in `landmarks`, 0 for a code the sport does not have.
    int landmarkNumber(const std::string& code) const;
    /// The sport's landmark, else football's, else one named by the code at the centre.
    sports::SportLandmark landmarkByCode(const std::string& code) const;
    const mapping::ReferencePoint* pointFor(const std::string& code) const;
    int mappedRequired() const;
    /// The first unmapped landmark in required-then-optional order, or, `after` one, the first
    /// unmapped one following it round the list.
    std::optional<std::string> nextUnmappedLandmark(
        const std::optional<std::string>& after = std::nullopt) const;

    // Points.

    const std::vector<mapping::ReferencePoint>& points() const { return _points; }
    const std::optional<mapping::CalibrationResult>& result() const { return _result; }
    bool loaded() const { return _loaded; }
    /// The stored points replace the working ones; the first unmapped landmark is selected when
    /// nothing is.
    void load(std::vector<mapping::ReferencePoint> stored);

    /// Four or more points.
    bool canValidate() const { return _points.size() >= 4; }
    /// A saved result replaces the last one; the working points stay.
    void setSavedResult(mapping::CalibrationResult result) { _result = std::move(result); }

    // Selection and tabs.

    const std::optional<std::string>& selectedCode() const { return _selectedCode; }
    void select(const std::string& code) { _selectedCode = code; }
    CalibrationLandmarkTab tab() const { return _tab; }
    void setTab(CalibrationLandmarkTab tab) { _tab = tab; }
    void cancelPlacement() { _selectedCode.reset(); }
    /// Removes the landmark's point (ending its drag) and selects it again.
    void unmap(const std::string& code);

    // The viewer. Positions are in the viewer's own coordinates.

    /// The photo's rectangle after a layout of a viewport of this size.
    void layOut(mapping::ViewSize viewport);
    const std::optional<mapping::ViewRect>& lastImageRect() const { return _lastImageRect; }
    const ViewerTransform& transform() const { return _transform; }
    /// A pinch or wheel step about a viewer point; always allowed. Both steps keep the content's
    /// box within its boundary margin (`keptInViewer`) once the viewer has been laid out.
    void zoomBy(double factor, geometry::Point2 anchor);
    /// A pan, when the viewer pans (`calibrationViewerPans`).
    void panBy(double byX, double byY, bool allowPan);
    CalibrationViewerZoom zoom() const { return _zoom; }
    /// `fit` resets the transform at once; `actual` waits for `applyActualZoom` after the next frame.
    void setZoom(CalibrationViewerZoom zoom);
    /// The `actual` preset's scale about the viewer's centre, when it is still chosen and the photo
    /// has been laid out.
    void applyActualZoom(mapping::ViewSize viewer);
    /// Back to `fit` with the identity transform.
    void resetView();
    bool immersive() const { return _immersive; }
    /// Stores the mode and resets the view, so the photo is fitted to the new viewer.
    void setImmersive(bool immersive);
    bool panelCollapsed() const { return _panelCollapsed; }
    void togglePanel() { _panelCollapsed = !_panelCollapsed; }

    /// The photo point under a viewer position; nothing before the first layout.
    std::optional<geometry::Point2> imagePointAt(geometry::Point2 viewerPosition,
                                                 bool clampToImage = true) const;

    // Pointers. Only the pointer that owns the press (the first one down while none does) places or
    // drags; a second finger of a pinch, on the photo or on a marker, does neither.

    /// `marker` is the landmark code of the marker under the press, if any.
    void pointerDown(int pointer, geometry::Point2 position, const std::optional<std::string>& marker);
    void pointerMove(int pointer, geometry::Point2 position);
    /// Release or cancellation.
    void pointerUp(int pointer);
    const std::optional<int>& activePointer() const { return _activePointer; }
    const std::optional<std::string>& dragCode() const { return _dragCode; }

    // The editing operations behind the pointer routing.

    void place(geometry::Point2 position);
    void startDrag(const std::string& code, geometry::Point2 position);
    void updateDrag(geometry::Point2 position);
    void endDrag();

    // Texts.

    /// The localized name of the selected landmark while it has no point.
    std::optional<std::string> placingLabel(const AppLocalizations& l) const;
    std::string placementHint(const AppLocalizations& l) const;
    /// The desktop panel's status line.
    std::string statusMessage(const AppLocalizations& l) const;
    bool statusIsError() const;
    /// The desktop line: "Add 4 reference points" while required ones are missing, else the status.
    std::string desktopStatusLine(const AppLocalizations& l) const;
    /// The phone panel's line: the remaining count, or "Calibration looks valid" once the required
    /// four are placed, whatever the calibration says.
    std::string phoneStatusLine(const AppLocalizations& l, bool landscape) const;

private:
    void recalculate();
    std::vector<std::string> candidateCodes() const;

    std::string _sportId;
    mapping::ViewSize _imageSize{16.0, 9.0};
    /// The photo's real size, once the view says it.
    std::optional<mapping::PhotoPixels> _photoPixels;
    std::vector<sports::SportLandmark> _landmarks;
    std::vector<sports::SportLandmark> _required;
    std::vector<sports::SportLandmark> _optional;
    std::vector<mapping::ReferencePoint> _points;
    std::optional<mapping::CalibrationResult> _result;
    bool _loaded = false;
    std::optional<std::string> _selectedCode;
    std::optional<std::string> _dragCode;
    std::optional<geometry::Point2> _dragOffset;
    std::optional<int> _activePointer;
    std::optional<mapping::ViewRect> _lastImageRect;
    std::optional<mapping::ViewSize> _viewport;
    ViewerTransform _transform;
    CalibrationViewerZoom _zoom = CalibrationViewerZoom::fit;
    CalibrationLandmarkTab _tab = CalibrationLandmarkTab::required;
    bool _immersive = false;
    bool _panelCollapsed = false;
};

}  // namespace corvane::field_views
