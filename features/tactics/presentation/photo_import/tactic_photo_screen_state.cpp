/*
 * Holds the state behind a photo import: a photo becomes an analysed scene, the scene's landmarks
 * give a camera, and scene plus camera become a tactic. The choose, analyze and create coroutines
 * run in that order, each setting a busy flag, awaiting a port and storing its result or an error
 * text. Edits change the scene in place, and a landmark edit also restarts the camera fit through
 * refreshCamera. Results that arrive late are filtered twice: a shared alive flag tells whether
 * this object still exists, and a generation number tells whether a fit is still the newest. State
 * changes are announced through the changed port.
 */
#include "features/tactics/presentation/photo_import/tactic_photo_screen_state.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrent>

#include "core/coroutines/future_task.h"
#include "core/errors/coded_error.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/tactics/presentation/photo_import/tactic_photo_messages.h"
#include "l10n/app_localizations.h"

namespace corvane::tactics {

namespace detail_photo_state {

/// The sport's canonical point of a landmark code, when the sport has it.
std::optional<geometry::Point2> canonicalOf(const std::string& sportId, const std::string& code) {
    for (const sports::SportLandmark& landmark : sports::SportRegistry::require(sportId).pitch().landmarks) {
        if (landmark.code == code) {
            return landmark.point;
        }
    }
    return std::nullopt;
}

/// The zone's corners as its "vertices" list of {x, y} maps.
void storeVertices(OrderedJson& note, const std::vector<geometry::Point2>& corners) {
    OrderedJson vertices = OrderedJson::array();
    for (const geometry::Point2& corner : corners) {
        vertices.push_back({{"x", corner.x}, {"y", corner.y}});
    }
    note["vertices"] = std::move(vertices);
}

/// The selected note's index when it is a blocking zone of the scene.
std::optional<std::size_t> blockIndex(const std::optional<PhotoScene>& scene,
                                      const std::optional<int>& selected) {
    if (!scene || !selected || *selected < 0 || static_cast<std::size_t>(*selected) >= scene->notes.size()) {
        return std::nullopt;
    }
    const OrderedJson& note = scene->notes[static_cast<std::size_t>(*selected)];
    const auto kind = note.find("kind");
    if (kind == note.end() || *kind != "blocked") {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*selected);
}

}  // namespace detail_photo_state

// The name is read from _inputs, not from the moved-from parameter, which works because _inputs is
// declared before _name. The picker and localizations ports are dereferenced later without a null
// test, so the caller must supply them.
TacticPhotoScreenState::TacticPhotoScreenState(Ports ports, TacticPhotoScreenInputs inputs)
    : _ports(std::move(ports)), _inputs(std::move(inputs)), _name(_inputs.name) {
    if (!_ports.fitCamera) {
        _ports.fitCamera = &TacticPhotoScreenState::fitOnWorker;
    }
}

// Suspended coroutines and pending fit callbacks hold their own pointer to this flag, so it
// outlives the object and they can read it before touching a member.
TacticPhotoScreenState::~TacticPhotoScreenState() {
    *_alive = false;
}

// The scene is taken by value and moved into the job, so the worker never reads _scene, which may
// be edited while a fit runs: busy() does not cover the camera check. An exception from
// matchCamera travels in the future and is caught in refreshCamera.
QFuture<PhotoCameraMatch> TacticPhotoScreenState::fitOnWorker(PhotoScene scene) {
    return QtConcurrent::run([scene = std::move(scene)] { return scene.matchCamera(); });
}

void TacticPhotoScreenState::notify() {
    if (_ports.changed) {
        _ports.changed();
    }
}

// The scene wins over the photo, since both are set during review. choose() drops the scene, which
// takes the screen back from review to preview.
TacticPhotoStage TacticPhotoScreenState::stage() const {
    if (_scene) {
        return TacticPhotoStage::review;
    }
    return _photo ? TacticPhotoStage::preview : TacticPhotoStage::upload;
}

// Without an access port the answer is no. Id and sport must both match the inputs, so switching
// to another workspace while the page is open blocks creating.
bool TacticPhotoScreenState::workspaceAllowed() const {
    if (!_ports.access) {
        return false;
    }
    const WorkspaceAccess access = _ports.access();
    return access.canWrite() && access.workspace() && access.workspace()->id == _inputs.workspaceId &&
           access.sportId() == _inputs.sportId;
}

std::optional<PhotoImportReview> TacticPhotoScreenState::review() const {
    if (!_scene) {
        return std::nullopt;
    }
    return PhotoImportReview(*_scene, _includeAnnotations, _includeBall);
}

// Cheap tests come first, because the review is built anew on each call. A name of blanks only
// counts as empty, and a running fit blocks creating until its camera is in.
bool TacticPhotoScreenState::canCreate() const {
    if (busy() || _addingPlayer || _checkingCamera || !_camera || text::trim(_name).empty()) {
        return false;
    }
    const std::optional<PhotoImportReview> current = review();
    return current && current->ready() && workspaceAllowed();
}

std::vector<geometry::Point2> TacticPhotoScreenState::previewPoints() const {
    std::vector<geometry::Point2> points;
    // An empty result also covers the case of no scene, so the code below can dereference _scene.
    // The calibration is computed once and reused for each point.
    const std::optional<mapping::HomographyResult> calibration = mapping();
    if (!calibration) {
        return points;
    }
    // A point that cannot be mapped is skipped on its own: with three included players of whom one
    // fails, the other two are still returned.
    const auto add = [&](geometry::Point2 image) {
        try {
            points.push_back(_scene->toPitch(image, *calibration));
        } catch (...) {
            // Off the pitch: not framed.
        }
    };
    for (const PhotoPlayer& player : _scene->players) {
        if (player.included) {
            add(player.image);
        }
    }
    if (_includeBall) {
        if (const auto ball = _scene->attachedBallImage()) {
            add(*ball);
        }
    }
    return points;
}

std::optional<geometry::OrbitCameraState> TacticPhotoScreenState::previewCamera() const {
    if (!_camera || !_scene) {
        return std::nullopt;
    }
    const std::vector<geometry::Point2> points = previewPoints();
    return _scene->frameCamera(*_camera, points);
}

// Calibrates from the current landmarks on each call and turns any failure into none.
// refreshCamera uses this as its test of whether a fit is worth starting.
std::optional<mapping::HomographyResult> TacticPhotoScreenState::mapping() const {
    if (!_scene) {
        return std::nullopt;
    }
    try {
        return _scene->calibrate();
    } catch (...) {
        return std::nullopt;
    }
}

// Does not notify, so callers must do it once their other fields are set.
void TacticPhotoScreenState::clearSelections() {
    _selectedLandmark.reset();
    _selectedPlayer.reset();
    _selectedBlock.reset();
}

QFuture<void> TacticPhotoScreenState::choose() {
    // This copy lives in the coroutine frame. After each await it must be tested before any member
    // is used, as the page may have closed meanwhile.
    const std::shared_ptr<bool> alive = _alive;
    _loading = true;
    _error.reset();
    notify();
    try {
        const std::optional<std::string> path = co_await awaitFuture(_ports.picker->pickImage());
        if (path && *alive) {
            QFile file(QString::fromStdString(*path));
            // The limit itself is still accepted. A missing file reports size 0, passes this test
            // and is refused by the open below.
            if (QFileInfo(file).size() > kMaxFileBytes) {
                throw CodedError("image_too_large");
            }
            if (!file.open(QIODevice::ReadOnly)) {
                throw CodedError("image_not_supported");
            }
            const TacticPhoto photo = co_await awaitFuture(_ports.prepare(file.readAll()));
            if (!*alive) {
                co_return;
            }
            // A fit still running belongs to the old photo.
            ++_cameraGeneration;
            // The old photo and scene are replaced only once the new photo is prepared, so a
            // cancelled picker or a failure leaves them as they were.
            _photo = photo;
            _scene.reset();
            _camera.reset();
            // Must be cleared here because the outdated fit no longer will. If it started as
            // generation 3 and the counter is now 4, its callback returns early and the flag would
            // stay set, blocking canCreate.
            _checkingCamera = false;
            _approximateCamera = false;
            _snapped = false;
            _moveMode = false;
            _addingPlayer = false;
            clearSelections();
        }
    } catch (const CodedError& error) {
        // A damaged file would pass the size and format advice of the general message.
        if (*alive) {
            _error = std::string(error.code() == "image_damaged" ? localizations().errorImageDamaged()
                                                                 : localizations().aiPhotoImageError());
        }
    } catch (...) {
        if (*alive) {
            _error = std::string(localizations().aiPhotoImageError());
        }
    }
    if (*alive) {
        _loading = false;
        notify();
    }
}

QFuture<void> TacticPhotoScreenState::analyze() {
    const std::shared_ptr<bool> alive = _alive;
    // Copied into the frame so that the function stays alive across the await. A missing provider
    // and a provider returning an empty function both end in the setup message.
    const Ports::Analyze analyzePhoto = _ports.analysis ? _ports.analysis() : nullptr;
    if (!analyzePhoto) {
        _error = std::string(localizations().aiPhotoSetup());
        notify();
        co_return;
    }
    if (!_photo) {
        co_return;
    }
    _scanning = true;
    _loading = true;
    _error.reset();
    notify();
    try {
        const std::string language = _ports.languageTag ? _ports.languageTag() : std::string("en");
        TacticPhotoAnalysis analysis =
            co_await awaitFuture(analyzePhoto(*_photo, _inputs.workspaceId, _inputs.sportId, language));
        // Works on the local result only, so it may run before the alive test. If it throws, the
        // previous scene is still in place.
        analysis.scene.orientBlocks();
        if (!*alive) {
            co_return;
        }
        _scene = std::move(analysis.scene);
        _snapped = false;
        _moveMode = false;
        _addingPlayer = false;
        clearSelections();
        // A scene without a title keeps the name already entered.
        if (!_scene->title.empty()) {
            _name = _scene->title;
        }
        // Must follow the assignment of _scene, which it calibrates and copies. The fit usually
        // outlasts this coroutine, so loading can end while _checkingCamera is still true.
        refreshCamera();
    } catch (...) {
        if (*alive) {
            _error =
                tacticPhotoMessage(localizations(), tacticPhotoFailureCode(std::current_exception()), false);
        }
    }
    if (*alive) {
        _loading = false;
        _scanning = false;
        notify();
    }
}

QFuture<void> TacticPhotoScreenState::create() {
    const std::shared_ptr<bool> alive = _alive;
    // These cases return without a message; the first makes a second call during creation do
    // nothing. The checks inside the try block throw instead, so that the user gets an error text.
    if (_creating || text::trim(_name).empty() || !_scene) {
        co_return;
    }
    _creating = true;
    _error.reset();
    notify();
    std::optional<std::string> created;
    try {
        // Access is asked again here because it may have changed since canCreate enabled the
        // action.
        if (!workspaceAllowed()) {
            throw CodedError("workspace_denied");
        }
        if (!_camera) {
            throw CodedError("calibration_required");
        }
        // The request takes copies of the choices, so changing the name or the import options
        // during the await does not affect the tactic being written.
        TacticPhotoImportRequest request;
        request.camera = *_camera;
        request.includeAnnotations = _includeAnnotations;
        request.includeBall = _includeBall;
        request.name = _name;
        request.ownTeam = _ownTeam;
        request.playType = _inputs.playType;
        request.workspaceId = _inputs.workspaceId;
        // The scene stays untouched while creating: every edit is refused as busy.
        created = co_await awaitFuture(_ports.importTactic(std::move(request), *_scene));
    } catch (...) {
        if (*alive) {
            _error =
                tacticPhotoMessage(localizations(), tacticPhotoFailureCode(std::current_exception()), true);
        }
    }
    if (!*alive) {
        co_return;
    }
    // Cleared before closing, since canLeave() refuses while it is set. The close call comes last,
    // so no member is used after the page may be gone. After a failure, created is empty and the
    // page stays open with the error.
    _creating = false;
    notify();
    if (created && _ports.close) {
        _ports.close(*created);
    }
}

void TacticPhotoScreenState::refreshCamera() {
    // Counting up first makes older fits obsolete even when the landmarks no longer give a mapping
    // and no new fit starts. The old camera goes at once, so nothing can be created with one that
    // does not match the landmarks.
    const int generation = ++_cameraGeneration;
    _camera.reset();
    _approximateCamera = false;
    _checkingCamera = _scene && mapping().has_value();
    notify();
    if (!_checkingCamera) {
        return;
    }
    const std::shared_ptr<bool> alive = _alive;
    auto finish = [this, alive, generation](std::optional<PhotoCameraMatch> match) {
        // The alive test must come first, because the generation is a member. After two quick
        // landmark moves with fits 5 and 6, the result of 5 is dropped here whichever finishes
        // first.
        if (!*alive || generation != _cameraGeneration) {
            return;
        }
        _camera = match ? std::optional(match->camera) : std::nullopt;
        _approximateCamera = match && match->approximate;
        _checkingCamera = false;
        notify();
    };
    QFuture<PhotoCameraMatch> fit;
    try {
        fit = _ports.fitCamera(*_scene);
    } catch (...) {
        // A fit that cannot start ends like one that failed; otherwise _checkingCamera would stay
        // true.
        finish(std::nullopt);
        return;
    }
    // The watcher has no parent and deletes itself when finished, so it may outlive this object.
    // The finished signal is connected before setFuture so that a fit which is already done is not
    // missed.
    auto* watcher = new QFutureWatcher<PhotoCameraMatch>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, finish] {
        watcher->deleteLater();
        std::optional<PhotoCameraMatch> match;
        try {
            QFuture<PhotoCameraMatch> done = watcher->future();
            // Does not block, as the future has finished; it is called to rethrow an exception
            // from the worker. A cancelled fit has no result, so the count is tested before
            // reading one.
            done.waitForFinished();
            if (done.resultCount() > 0) {
                match = done.result();
            }
        } catch (...) {
            // A failed fit leaves the screen without a camera; the checklist says so.
        }
        finish(match);
    });
    watcher->setFuture(fit);
}

void TacticPhotoScreenState::movePoint(geometry::Point2 point) {
    if (!_scene || busy()) {
        return;
    }
    // A point adds at most one player: the mode ends even when the scene refuses. The new player
    // becomes the selection, so the next point moves that player.
    if (_addingPlayer) {
        try {
            const PhotoPlayer& added =
                _scene->addPlayer(_newPlayerGoalkeeper, point,
                                  std::string(localizations().settingsSyncRootPlayer()), _newPlayerTeam);
            _selectedPlayer = added.id;
        } catch (const CodedError&) {
            // Refused (full scene, no side): nothing changes but the mode.
        }
        _addingPlayer = false;
        _selectedLandmark.reset();
        _moveMode = false;
        notify();
        return;
    }
    // Only a landmark can snap; a selected player gets the raw point. Without a selected landmark
    // both points are equal, which clears the snapped flag.
    const geometry::Point2 stored =
        _selectedLandmark ? _scene->snapLandmark(*_selectedLandmark, point) : point;
    _snapped = stored.x != point.x || stored.y != point.y;
    if (_selectedPlayer) {
        for (PhotoPlayer& player : _scene->players) {
            if (player.id == *_selectedPlayer) {
                player.image = point;
            }
        }
    }
    bool landmarkChanged = false;
    if (_selectedLandmark) {
        const auto canonical = detail_photo_state::canonicalOf(_scene->sport, *_selectedLandmark);
        if (canonical) {
            mapping::ReferencePoint reference;
            reference.landmarkCode = *_selectedLandmark;
            reference.canonical = *canonical;
            reference.image = stored;
            auto& landmarks = _scene->landmarks;
            const auto found = std::find_if(landmarks.begin(), landmarks.end(), [this](const auto& r) {
                return r.landmarkCode == *_selectedLandmark;
            });
            // Keeps one reference per landmark code by overwriting an existing one, so placing the
            // same landmark again moves it.
            if (found != landmarks.end()) {
                *found = reference;
            } else {
                landmarks.push_back(reference);
            }
            landmarkChanged = true;
        }
    }
    _moveMode = false;
    notify();
    // The fit starts last, so it copies a scene that already holds the new reference. Moving a
    // player does not restart it.
    if (landmarkChanged) {
        refreshCamera();
    }
}

// Index 0 is the tip, so moving it detaches the source player as well, while moving any corner
// detaches the target. The corners are read before anything is written, so a zone that cannot be
// read is left unchanged.
void TacticPhotoScreenState::moveBlockVertex(int index, geometry::Point2 point) {
    OrderedJson* note = editableBlock();
    if (note == nullptr || index < 0 || index > 2) {
        return;
    }
    try {
        std::vector<geometry::Point2> corners = _scene->blockVertices(*note);
        corners[static_cast<std::size_t>(index)] = point;
        if (index == 0) {
            (*note)["sourcePlayerId"] = nullptr;
        }
        (*note)["targetPlayerId"] = nullptr;
        detail_photo_state::storeVertices(*note, corners);
    } catch (const CodedError&) {
        return;  // a malformed zone stays as it came
    }
    notify();
}

// Also works while busy, unlike editableBlock, so the zone can still be shown. The pointer leads
// into the scene's notes and must not be kept once the scene changes.
const OrderedJson* TacticPhotoScreenState::selectedBlockNote() const {
    const auto index = detail_photo_state::blockIndex(_scene, _selectedBlock);
    return index ? &_scene->notes[*index] : nullptr;
}

OrderedJson* TacticPhotoScreenState::editableBlock() {
    const auto index = detail_photo_state::blockIndex(_scene, _selectedBlock);
    return index && !busy() ? &_scene->notes[*index] : nullptr;
}

void TacticPhotoScreenState::setBlockSource(const std::optional<std::string>& playerId) {
    OrderedJson* note = editableBlock();
    if (note == nullptr) {
        return;
    }
    try {
        _scene->attachBlock(*note, playerId);
    } catch (const CodedError&) {
        return;  // a malformed zone stays as it came
    }
    notify();
}

void TacticPhotoScreenState::setBlockTarget(const std::optional<std::string>& playerId) {
    OrderedJson* note = editableBlock();
    if (note == nullptr) {
        return;
    }
    const auto source = note->find("sourcePlayerId");
    // The source may be null, for example after the tip was moved by hand, so its type is tested
    // before comparing. With source "p1", choosing "p1" clears the target and choosing "p2" stores
    // it.
    const bool isSource = playerId && source != note->end() && source->is_string() && *source == *playerId;
    if (playerId && !isSource) {
        (*note)["targetPlayerId"] = *playerId;
    } else {
        (*note)["targetPlayerId"] = nullptr;
    }
    notify();
}

void TacticPhotoScreenState::setBlockCoverRadius(double radius) {
    if (OrderedJson* note = editableBlock()) {
        (*note)["coverRadius"] = radius;
        notify();
    }
}

void TacticPhotoScreenState::rotateBlockTip() {
    OrderedJson* note = editableBlock();
    if (note == nullptr) {
        return;
    }
    try {
        const std::vector<geometry::Point2> c = _scene->blockVertices(*note);
        (*note)["sourcePlayerId"] = nullptr;
        (*note)["targetPlayerId"] = nullptr;
        // Corners A, B, C become B, C, A, so three calls restore the first order. The players are
        // detached because the tip is no longer the corner they were attached to.
        detail_photo_state::storeVertices(*note, {c[1], c[2], c[0]});
    } catch (const CodedError&) {
        return;
    }
    notify();
}

// The other selections are dropped because movePoint acts on each one that is set: with a player
// still selected, one point would move both. Add-player mode ends too, or the next point would
// create a player.
void TacticPhotoScreenState::selectLandmark(const std::string& code) {
    _selectedLandmark = code;
    _selectedPlayer.reset();
    _selectedBlock.reset();
    _moveMode = false;
    _addingPlayer = false;
    notify();
}

void TacticPhotoScreenState::selectPlayer(const std::string& id) {
    _selectedPlayer = id;
    _selectedLandmark.reset();
    _selectedBlock.reset();
    _moveMode = false;
    _addingPlayer = false;
    notify();
}

void TacticPhotoScreenState::selectBlock(int noteIndex) {
    _selectedBlock = noteIndex;
    _selectedLandmark.reset();
    _selectedPlayer.reset();
    _moveMode = false;
    notify();
}

void TacticPhotoScreenState::setMoveMode(bool on) {
    if (_moveMode != on) {
        _moveMode = on;
        notify();
    }
}

// Team and goalkeeper go back to their defaults on each call, so setNewPlayerTeam and
// setNewPlayerGoalkeeper must come after this one.
void TacticPhotoScreenState::setAddingPlayer(bool on) {
    _addingPlayer = on;
    _newPlayerTeam = _ownTeam;
    _newPlayerGoalkeeper = false;
    _moveMode = false;
    clearSelections();
    notify();
}

void TacticPhotoScreenState::removeSelectedLandmark() {
    if (!_scene || !_selectedLandmark || busy()) {
        return;
    }
    // The code stays selected, so the next point can place the landmark again. refreshCamera
    // notifies, so no separate call is needed here.
    std::erase_if(_scene->landmarks, [this](const auto& r) { return r.landmarkCode == *_selectedLandmark; });
    _moveMode = false;
    refreshCamera();
}

// Equal values do not notify, so a changed callback that writes the same name back does not loop.
// The setters below follow the same rule.
void TacticPhotoScreenState::setName(std::string name) {
    if (_name != name) {
        _name = std::move(name);
        notify();
    }
}

void TacticPhotoScreenState::setOwnTeam(std::string team) {
    if (_ownTeam != team) {
        _ownTeam = std::move(team);
        notify();
    }
}

void TacticPhotoScreenState::setNewPlayerTeam(std::string team) {
    if (_newPlayerTeam != team) {
        _newPlayerTeam = std::move(team);
        notify();
    }
}

void TacticPhotoScreenState::setNewPlayerGoalkeeper(bool goalkeeper) {
    if (_newPlayerGoalkeeper != goalkeeper) {
        _newPlayerGoalkeeper = goalkeeper;
        notify();
    }
}

void TacticPhotoScreenState::setIncludeAnnotations(bool on) {
    if (_includeAnnotations != on) {
        _includeAnnotations = on;
        notify();
    }
}

void TacticPhotoScreenState::setIncludeBall(bool on) {
    if (_includeBall != on) {
        _includeBall = on;
        notify();
    }
}

// The camera is kept; previewPoints reads the new flag on its next call.
void TacticPhotoScreenState::setPlayerIncluded(const std::string& id, bool included) {
    if (!_scene || busy()) {
        return;
    }
    for (PhotoPlayer& player : _scene->players) {
        if (player.id == id && player.included != included) {
            player.included = included;
            notify();
        }
    }
}

void TacticPhotoScreenState::setPlayerTeam(const std::string& id, std::string team) {
    if (!_scene || busy()) {
        return;
    }
    for (PhotoPlayer& player : _scene->players) {
        if (player.id == id && player.team != team) {
            // Copied rather than moved, because the loop goes on and a later player with the same
            // id would otherwise get an emptied string.
            player.team = team;
            notify();
        }
    }
}

// Nothing here touches a member after back(), which may close the page. The result is true even
// when no back port is set.
bool TacticPhotoScreenState::leave() {
    if (!canLeave()) {
        return false;
    }
    if (_ports.back) {
        _ports.back();
    }
    return true;
}

// Only replaces a camera that a fit has produced. With none stored the call is dropped, so
// canCreate stays false until a fit succeeds.
void TacticPhotoScreenState::setCamera(const geometry::OrbitCameraState& camera) {
    if (_camera && !_checkingCamera) {
        _camera = camera;
        notify();
    }
}

}  // namespace corvane::tactics
