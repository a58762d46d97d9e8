/*
 * Holds the state for matching the landmarks of a sport's pitch to points on a photo. `setView`
 * supplies the sport and photo size, `load` the stored points, and `layOut` the rectangle that
 * relates viewer positions to the image. Pointer calls then place or drag points, and each change
 * of the points goes through `recalculate`, which replaces both the points and the result. The
 * status lines read that result and the count of mapped required landmarks. Placing is ignored
 * until `load` has run.
 */
#include "features/field_views/presentation/rules/calibration_editor_state.h"

#include <algorithm>

#include "core/mapping/football_landmarks.h"
#include "core/sports/sport_registry.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::field_views {

using geometry::Point2;
using mapping::ReferencePoint;

namespace {

constexpr std::size_t kRequiredCount = 4;

std::vector<sports::SportLandmark> landmarksOf(const std::string& sportId) {
    if (const sports::SportProfile* profile = sports::SportRegistry::maybe(sportId)) {
        return profile->pitch().landmarks;
    }
    const auto football = mapping::FootballLandmarks::all();
    return {football.begin(), football.end()};
}

}  // namespace

CalibrationEditorState::CalibrationEditorState(std::string sportId) {
    setView(sportId, 0.0, 0.0);
}

void CalibrationEditorState::setView(const std::string& sportId, double imageWidth, double imageHeight) {
    // A zero side falls back to 16 or 9 for layout only; the pixel size below stays empty unless
    // both sides are at least 1.
    _imageSize = {imageWidth == 0.0 ? 16.0 : imageWidth, imageHeight == 0.0 ? 9.0 : imageHeight};
    std::optional<mapping::PhotoPixels> pixels;
    if (imageWidth >= 1.0 && imageHeight >= 1.0) {
        pixels = mapping::PhotoPixels{static_cast<long long>(imageWidth), static_cast<long long>(imageHeight)};
    }
    // The calibration takes the pixel size as input, so a change has to run it again. Before
    // `load` there is nothing to redo, as `load` recalculates itself.
    const bool resized = pixels.has_value() != _photoPixels.has_value() ||
                         (pixels && (pixels->width != _photoPixels->width || pixels->height != _photoPixels->height));
    _photoPixels = pixels;
    if (resized && _loaded) {
        recalculate();
    }
    // The emptiness test lets the first call fill the lists even if the id equals the one already
    // held.
    if (sportId == _sportId && !_landmarks.empty()) {
        return;
    }
    _sportId = sportId;
    _landmarks = landmarksOf(sportId);
    _required.clear();
    for (const sports::SportLandmark& landmark : _landmarks) {
        if (landmark.category == sports::LandmarkCategory::corner && _required.size() < kRequiredCount) {
            _required.push_back(landmark);
        }
    }
    // Fewer than four corners are dropped altogether: with 2 corners among 10 landmarks, the first
    // 4 landmarks become required and the other 6 optional. The `min` covers a sport with fewer
    // than four landmarks.
    if (_required.size() < kRequiredCount) {
        _required.assign(_landmarks.begin(), _landmarks.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                      kRequiredCount, _landmarks.size())));
    }
    _optional.clear();
    for (const sports::SportLandmark& landmark : _landmarks) {
        const bool required = std::any_of(_required.begin(), _required.end(),
                                          [&landmark](const auto& r) { return r.code == landmark.code; });
        if (!required) {
            _optional.push_back(landmark);
        }
    }
}

// Counts from 1 in the sport's own order, not in required-first order; 0 means the code is
// unknown.
int CalibrationEditorState::landmarkNumber(const std::string& code) const {
    const auto found = std::find_if(_landmarks.begin(), _landmarks.end(),
                                    [&code](const sports::SportLandmark& l) { return l.code == code; });
    return found == _landmarks.end() ? 0 : static_cast<int>(found - _landmarks.begin()) + 1;
}

// An unknown code still yields a landmark: after the sport's own list and football's, one is built
// at (0.5, 0.5) with the code as its label.
sports::SportLandmark CalibrationEditorState::landmarkByCode(const std::string& code) const {
    const auto found = std::find_if(_landmarks.begin(), _landmarks.end(),
                                    [&code](const sports::SportLandmark& l) { return l.code == code; });
    if (found != _landmarks.end()) {
        return *found;
    }
    if (const sports::SportLandmark* football = mapping::FootballLandmarks::byCode(code)) {
        return *football;
    }
    return {code, code, {0.5, 0.5}, sports::LandmarkCategory::centre, true};
}

// The pointer goes into `_points`, so it is valid only until the next change or `recalculate`,
// which replaces the contents.
const ReferencePoint* CalibrationEditorState::pointFor(const std::string& code) const {
    const auto found = std::find_if(_points.begin(), _points.end(),
                                    [&code](const ReferencePoint& p) { return p.landmarkCode == code; });
    return found == _points.end() ? nullptr : &*found;
}

int CalibrationEditorState::mappedRequired() const {
    return static_cast<int>(
        std::count_if(_required.begin(), _required.end(),
                      [this](const sports::SportLandmark& l) { return pointFor(l.code) != nullptr; }));
}

std::vector<std::string> CalibrationEditorState::candidateCodes() const {
    std::vector<std::string> codes;
    codes.reserve(_required.size() + _optional.size());
    for (const auto* list : {&_required, &_optional}) {
        for (const sports::SportLandmark& landmark : *list) {
            codes.push_back(landmark.code);
        }
    }
    return codes;
}

// Searches in required-first order and wraps round. For codes A, B, C, D with `after` C and D
// mapped, k = 1 looks at D and k = 2 at index (2 + 2) % 4 = 0, so A is returned if unmapped. The
// last step tests `after` itself. A missing or unknown `after` searches from the front.
std::optional<std::string> CalibrationEditorState::nextUnmappedLandmark(
    const std::optional<std::string>& after) const {
    const std::vector<std::string> codes = candidateCodes();
    const auto start = after ? std::find(codes.begin(), codes.end(), *after) : codes.end();
    if (start == codes.end()) {
        for (const std::string& code : codes) {
            if (pointFor(code) == nullptr) {
                return code;
            }
        }
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(start - codes.begin());
    for (std::size_t k = 1; k <= codes.size(); ++k) {
        const std::string& code = codes[(index + k) % codes.size()];
        if (pointFor(code) == nullptr) {
            return code;
        }
    }
    return std::nullopt;
}

// The service returns the points too, and they replace the ones held here, so iterators and
// pointers into `_points` end with this call. They are copied out before the result is moved.
void CalibrationEditorState::recalculate() {
    mapping::CalibrationResult result = mapping::CalibrationService::calibrate(
        {.points = _points, .photoPixels = _photoPixels});
    _points = result.points;
    _result = std::move(result);
}

void CalibrationEditorState::load(std::vector<ReferencePoint> stored) {
    _points = std::move(stored);
    recalculate();
    if (!_selectedCode) {
        _selectedCode = nextUnmappedLandmark();
    }
    _loaded = true;
}

// A drag of this point ends with it. The code becomes the selection, so the next tap places the
// same landmark again.
void CalibrationEditorState::unmap(const std::string& code) {
    if (_dragCode == code) {
        _dragCode.reset();
        _dragOffset.reset();
    }
    std::erase_if(_points, [&code](const ReferencePoint& p) { return p.landmarkCode == code; });
    _selectedCode = code;
    recalculate();
}

void CalibrationEditorState::layOut(mapping::ViewSize viewport) {
    _lastImageRect = calibrationImageRect(_imageSize, viewport);
    _viewport = viewport;
}

void CalibrationEditorState::zoomBy(double factor, Point2 anchor) {
    _transform = _transform.scaledAbout(factor, anchor);
    if (_viewport) {
        _transform = keptInViewer(_transform, *_viewport);
    }
}

void CalibrationEditorState::panBy(double byX, double byY, bool allowPan) {
    if (!calibrationViewerPans(allowPan, _zoom)) {
        return;
    }
    _transform = _transform.translated(byX, byY);
    if (_viewport) {
        _transform = keptInViewer(_transform, *_viewport);
    }
}

// Fit drops zoom and pan at once; actual size waits for `applyActualZoom`, which needs the
// viewer's size and the laid out image.
void CalibrationEditorState::setZoom(CalibrationViewerZoom zoom) {
    _zoom = zoom;
    if (zoom == CalibrationViewerZoom::fit) {
        _transform = {};
    }
}

void CalibrationEditorState::applyActualZoom(mapping::ViewSize viewer) {
    // The negated comparison turns away a width of NaN as well as zero.
    if (_zoom != CalibrationViewerZoom::actual || !_lastImageRect || !(_lastImageRect->width > 0.0)) {
        return;
    }
    _transform = scaleAboutCentre(actualSizeScale(_imageSize.width, _lastImageRect->width), viewer);
}

void CalibrationEditorState::resetView() {
    _zoom = CalibrationViewerZoom::fit;
    _transform = {};
}

void CalibrationEditorState::setImmersive(bool immersive) {
    _immersive = immersive;
    resetView();
}

// Undoes the viewer's zoom and pan first, then relates the position to the image rectangle. There
// is no answer before `layOut` or for an empty rectangle.
std::optional<Point2> CalibrationEditorState::imagePointAt(Point2 viewerPosition, bool clampToImage) const {
    if (!_lastImageRect || !(_lastImageRect->width > 0.0) || !(_lastImageRect->height > 0.0)) {
        return std::nullopt;
    }
    const auto content = _transform.toContent(viewerPosition);
    if (!content) {
        return std::nullopt;
    }
    return mapping::normalizedPointFromLocal(*_lastImageRect, *content, clampToImage);
}

// The first finger down owns the gesture until it is lifted. If a drag cannot start, for instance
// on a marker without a point, the press counts as a tap and goes on to `place`.
void CalibrationEditorState::pointerDown(int pointer, Point2 position,
                                         const std::optional<std::string>& marker) {
    if (!_activePointer) {
        _activePointer = pointer;
    }
    // A second finger landing on a marker must not start a drag that the first finger would then
    // move with the second finger's offset.
    if (*_activePointer != pointer) {
        return;
    }
    if (marker) {
        startDrag(*marker, position);
    }
    place(position);  // nothing while the drag just started
}

void CalibrationEditorState::pointerMove(int pointer, Point2 position) {
    if (_activePointer == pointer) {
        updateDrag(position);
    }
}

void CalibrationEditorState::pointerUp(int pointer) {
    if (_activePointer == pointer) {
        _activePointer.reset();
        endDrag();
    }
}

void CalibrationEditorState::place(Point2 position) {
    // Before the stored points are in, a placement would be saved over them.
    if (_dragCode || !_loaded) {
        return;
    }
    const std::optional<std::string> code = _selectedCode ? _selectedCode : nextUnmappedLandmark();
    if (!code) {
        return;
    }
    const auto image = imagePointAt(position, true);
    if (!image) {
        return;
    }
    // Read before the erase, since it decides the next selection: moving a placed point keeps it
    // selected, while a first placement goes on to the next unmapped landmark. With none left the
    // selection stays.
    const bool wasPlaced = pointFor(*code) != nullptr;
    std::erase_if(_points, [&code](const ReferencePoint& p) { return p.landmarkCode == *code; });
    const sports::SportLandmark landmark = landmarkByCode(*code);
    // The old point is gone by now, so the size is the new point's index: with 4 points and one
    // being replaced, 3 remain and it gets 3.
    _points.push_back({*code, landmark.point, *image, std::nullopt, static_cast<int>(_points.size())});
    recalculate();
    if (wasPlaced) {
        _selectedCode = code;
    } else {
        const auto next = nextUnmappedLandmark(code);
        _selectedCode = next ? next : code;
    }
}

void CalibrationEditorState::startDrag(const std::string& code, Point2 position) {
    const ReferencePoint* point = pointFor(code);
    const auto image = imagePointAt(position, false);
    if (point == nullptr || !image) {
        return;
    }
    _selectedCode = code;
    _dragCode = code;
    // A press at x 0.52 on a point at 0.50 keeps an offset of 0.02, which `updateDrag` applies
    // with each new pointer position.
    _dragOffset = *image - point->image;
}

void CalibrationEditorState::updateDrag(Point2 position) {
    if (!_dragCode || !_dragOffset) {
        return;
    }
    const auto image = imagePointAt(position, false);
    if (!image) {
        return;
    }
    // Looked up by code on every move, because the `recalculate` of the previous move replaced the
    // points.
    const auto found = std::find_if(_points.begin(), _points.end(),
                                    [this](const ReferencePoint& p) { return p.landmarkCode == *_dragCode; });
    if (found == _points.end()) {
        return;
    }
    *found = found->copyWith(mapping::imagePointFromPointer(*_dragOffset, *image));
    recalculate();
}

void CalibrationEditorState::endDrag() {
    _dragCode.reset();
    _dragOffset.reset();
}

std::optional<std::string> CalibrationEditorState::placingLabel(const AppLocalizations& l) const {
    if (!_selectedCode || pointFor(*_selectedCode) != nullptr) {
        return std::nullopt;
    }
    const sports::SportLandmark landmark = landmarkByCode(*_selectedCode);
    return CatalogLabels::landmark(l, landmark.code, landmark.label);
}

std::string CalibrationEditorState::placementHint(const AppLocalizations& l) const {
    if (_selectedCode) {
        return l.fieldViewsPlaceLandmark(landmarkByCode(*_selectedCode).label);
    }
    return std::string(l.fieldViewsSelectLandmark());
}

// The calibration's own message wins, then the placement hint while there are no points, then
// advice that depends on whether a landmark is selected.
std::string CalibrationEditorState::statusMessage(const AppLocalizations& l) const {
    if (_result && _result->message) {
        return *_result->message;
    }
    if (_points.empty()) {
        return placementHint(l);
    }
    return std::string(_selectedCode ? l.fieldViewsFineTune() : l.fieldViewsSelectThenTap());
}

bool CalibrationEditorState::statusIsError() const {
    return _result && _result->status == mapping::CalibrationStatus::invalid;
}

std::string CalibrationEditorState::desktopStatusLine(const AppLocalizations& l) const {
    const auto required = static_cast<int>(_required.size());
    if (mappedRequired() < required) {
        // The whole required count on purpose, not the number still missing.
        return l.fieldViewsAddPointsToContinue(required);
    }
    return statusMessage(l);
}

std::string CalibrationEditorState::phoneStatusLine(const AppLocalizations& l, bool landscape) const {
    const auto required = static_cast<int>(_required.size());
    // With 4 required and 3 of them mapped, 1 remains; optional points do not count.
    const int remaining = std::clamp(required - mappedRequired(), 0, required);
    if (remaining == 0) {
        return std::string(l.fieldViewsCalibrationValid());
    }
    return landscape ? l.fieldViewsPointsRemaining(remaining) : l.fieldViewsMapPointsToContinue(remaining);
}

}  // namespace corvane::field_views
