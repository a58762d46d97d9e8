/*
 * Sits between the tactic editor's state object and the Qt Quick interface, turning the state's
 * current build into view values and user actions into calls on the state. The state's signals
 * lead to refresh(), which works out the page, chrome, toolbar, timeline, selection, note, list
 * and canvas data and signals the parts it finds changed. Actions run the other way: they check
 * permission, often against the values of the last refresh, and then either call the state or
 * change a local panel flag and refresh. Questions the state asks come in through ScreenUi, and
 * the arrow menu and unsaved prompt are answered later through stored promises. Such a promise has
 * to be finished exactly once, whether by a choice, a dismissal, a newer request or the
 * destructor.
 */
#include "features/tactics/presentation/editor/screen/tactic_editor_screen_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <cmath>

#include "core/async/future_failure.h"
#include "core/sports/sport_registry.h"
#include "features/field_views/data/field_view_repository.h"
#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/presentation/canvas/board_selection_shortcuts.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/startup/startup_ports.h"
#include "shared/widgets/kit_metrics.h"

namespace corvane::tactics {

namespace detail_editor_screen {

// The length is passed along because a string_view need not end in a null byte. The bytes are read
// as UTF-8, so translated text keeps its accents.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty string stands for no choice. answerUnsaved("") therefore gives its waiter the same
// nullopt as a prompt that was replaced or torn down.
std::optional<std::string> optionalId(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

// Writes eight hex digits with alpha first and zeros filled in on the left: 0xFF102030 becomes
// "#ff102030" and 0x00102030 becomes "#00102030". Without the padding the second would shrink to
// six digits or fewer and QColor would no longer read the alpha. setNotePaper() and setNoteInk()
// parse the same form back.
QString argbText(std::uint32_t argb) {
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0'));
}

// These strings are a contract with setMode(), which compares against the same four names, so a
// rename has to happen in both places. The switch has no default label, which lets a compiler with
// switch warnings point at a newly added enumerator; the return after it covers a value outside
// the enum.
const char* modeName(EditorMode mode) {
    switch (mode) {
        case EditorMode::select:
            return "select";
        case EditorMode::draw:
            return "draw";
        case EditorMode::animate:
            return "animate";
        case EditorMode::playsage:
            return "playsage";
    }
    return "select";
}

const char* toolName(EditorTool tool) {
    switch (tool) {
        case EditorTool::players:
            return "players";
        case EditorTool::arrows:
            return "arrows";
        case EditorTool::eraser:
            return "eraser";
        case EditorTool::camera:
            return "camera";
    }
    return "players";
}

const char* speedName(TacticPlaybackSpeed speed) {
    switch (speed) {
        case TacticPlaybackSpeed::slower:
            return "slower";
        case TacticPlaybackSpeed::standard:
            return "standard";
        case TacticPlaybackSpeed::faster:
            return "faster";
    }
    return "standard";
}

const char* sectionName(NoteSheetSection section) {
    switch (section) {
        case NoteSheetSection::preview:
            return "preview";
        case NoteSheetSection::presets:
            return "presets";
        case NoteSheetSection::body:
            return "body";
        case NoteSheetSection::font:
            return "font";
        case NoteSheetSection::size:
            return "size";
        case NoteSheetSection::orientation:
            return "orientation";
        case NoteSheetSection::paper:
            return "paper";
        case NoteSheetSection::ink:
            return "ink";
        case NoteSheetSection::widthHeight:
            return "widthHeight";
        case NoteSheetSection::thisFrame:
            return "thisFrame";
        case NoteSheetSection::firstFrame:
            return "firstFrame";
    }
    return "";
}

// Playback times are 64-bit while the view values hold int. Negative times become 0 and times
// beyond int's range stop at its maximum, so 3000000000 ms turns into 2147483647 instead of
// wrapping to a negative number.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace detail_editor_screen

using detail_editor_screen::qs;

/// The state's asks, answered by the screen.
class TacticEditorScreenModel::ScreenUi final : public TacticEditorUi {
public:
    explicit ScreenUi(TacticEditorScreenModel* model) : _model(model) {}

    void showToast(const std::string& text, EditorToastIcon icon) override {
        // The icon's numeric value is the index here, so the order and number of entries have to
        // follow EditorToastIcon. A new enumerator without an entry would read past the end of the
        // array.
        static constexpr const char* icons[] = {"check-circle", "info", "error", "lock"};
        if (_model) {
            Q_EMIT _model->toast(QString::fromStdString(text),
                                 QString::fromLatin1(icons[static_cast<int>(icon)]));
        }
    }
    QFuture<std::optional<std::string>> askUnsavedChoice() override {
        if (!_model) {
            return QtFuture::makeReadyFuture(std::optional<std::string>{});
        }
        // There is one slot for the unsaved prompt. A second request answers the earlier one with
        // nullopt and finishes it, so the code waiting on the first future can go on instead of
        // being forgotten when the slot is overwritten.
        if (_model->_unsavedPromise) {
            _model->_unsavedPromise->addResult(std::nullopt);
            _model->_unsavedPromise->finish();
        }
        // The promise is started and stored before the signal goes out, because a handler may
        // answer at once through answerUnsaved(), which needs to find it. That answer moves the
        // member away, so the local pointer is what keeps the promise alive for the future() call
        // at the end.
        auto promise = std::make_shared<QPromise<std::optional<std::string>>>();
        promise->start();
        _model->_unsavedPromise = promise;
        Q_EMIT _model->unsavedChoiceRequested();
        return promise->future();
    }
    void navigate(const std::string& location) override {
        if (_model && _model->_deps.navigation.go) {
            _model->_deps.navigation.go(location);
        }
    }
    // With no model or no ensureOnline callback the answer is false, so a missing check counts as
    // offline.
    bool ensureOnline() override {
        return _model && _model->_deps.ensureOnline ? _model->_deps.ensureOnline() : false;
    }
    QFuture<std::optional<ArrowMenuChoice>> showArrowMenu(const ArrowMenuRequest& request) override {
        if (!_model) {
            return QtFuture::makeReadyFuture(std::optional<ArrowMenuChoice>{});
        }
        return _model->openArrowMenu(request);
    }
    // When no canvas is attached there is nothing to wait for, and a future that is already
    // finished lets the caller go on at once. qobject_cast also gives null for an item that is not
    // a FieldCanvas, which ends in the same branch.
    QFuture<void> waitForBoardIdle() override {
        if (auto* canvas = _model ? qobject_cast<FieldCanvas*>(_model->_canvas.data()) : nullptr) {
            return canvas->waitForIdle();
        }
        return QtFuture::makeReadyFuture();
    }
    // True means the canvas had an unfinished creation and dropped it. Asking is therefore also
    // doing: a second call right after a successful one should not be used as a plain query.
    bool cancelPendingCreate() override {
        auto* canvas = _model ? qobject_cast<FieldCanvas*>(_model->_canvas.data()) : nullptr;
        return canvas != nullptr && canvas->cancelPendingCreate();
    }
    bool isDesktop() const override { return !_model || _model->_context.desktop(); }
    void openShareDialog(const std::string& tacticId) override {
        if (_model) {
            Q_EMIT _model->shareDialogRequested(QString::fromStdString(tacticId));
        }
    }
    void openCommentsSheet(bool canComment, const std::string& tacticId) override {
        if (_model) {
            Q_EMIT _model->commentsSheetRequested(QString::fromStdString(tacticId), canComment);
        }
    }

private:
    // The state receives this object as a shared pointer, so it may outlast the model. QPointer
    // becomes null once the model's QObject is destroyed, which is why the methods above test it
    // and fall back to a neutral answer.
    QPointer<TacticEditorScreenModel> _model;
};

TacticEditorScreenModel::TacticEditorScreenModel(Dependencies dependencies, std::string tacticId,
                                                 bool openComments, QObject* parent)
    : QObject(parent), _deps(std::move(dependencies)), _ui(std::make_shared<ScreenUi>(this)) {
    // _context.ui is derived from _context.screen and is not kept in step by itself. The width and
    // height setters recompute it in the same way, and any new code that changes the screen size
    // has to do so too.
    _context.ui = EditorLayoutContext::adapterFor(currentTargetPlatform(), _context.screen);
    TacticEditorScreenState::Dependencies stateDeps{_deps.container};
    stateDeps.ui = _ui;
    stateDeps.localizations = _deps.localizations.get();
    // Runs after the defaults are filled in, so the hook can replace the ui, the localizations or
    // other entries before the state takes them. Moving it up would let the defaults overwrite its
    // choices.
    if (_deps.adjust) {
        _deps.adjust(stateDeps);
    }
    // The chrome follows the session the provider holds now.
    _liveSession = *_deps.container.read(editorLiveSessionProvider(tacticId));
    // The retry callback reads _liveSession when it is called, not when it is created. After the
    // provider hands over a new session, a retry goes to that session and not to the one present
    // at construction.
    _live = std::make_unique<LiveSessionViews>(
        _liveSession->state(), [this] { _liveSession->retryJoin(); }, _deps.localizations);
    // The listener stores the new session first and only then points _live at its state, so the
    // views and the retry callback speak of the same session.
    _liveProvider = _deps.container.listen<std::shared_ptr<EditorLiveSession>>(
        editorLiveSessionProvider(tacticId),
        [this](const std::shared_ptr<std::shared_ptr<EditorLiveSession>>& port) {
            _liveSession = *port;
            _live->follow(_liveSession->state());
        });
    // tacticId is moved into the state here. The provider lookups above still read it, so they
    // have to stay ahead of this statement or they would look up a session under a moved-from id.
    _state =
        std::make_unique<TacticEditorScreenState>(std::move(stateDeps), std::move(tacticId), openComments);
    // The connection is kept so that the destructor can cut it explicitly; waiting for QObject's
    // own cleanup would be later than the state's disposal.
    _rebuiltConnection =
        connect(_state.get(), &TacticEditorScreenState::rebuilt, this, [this] { refresh(); });
    connect(_state.get(), &TacticEditorScreenState::historyChanged, this, [this] { refresh(); });
    // With fixed texts the watch is given those directly. Otherwise it gets a function that reads
    // _deps.localizations on each call. Either way a change in cloud availability ends in
    // refresh(), which copies it into the toolbar.
    if (_deps.texts != nullptr) {
        _cloud = std::make_unique<sharing::CloudFeaturesWatch>(_deps.container, *_deps.texts, [this] { refresh(); });
    } else {
        _cloud = std::make_unique<sharing::CloudFeaturesWatch>(
            _deps.container, [this]() -> const AppLocalizations& { return *_deps.localizations; },
            [this] { refresh(); });
    }
    // Starting comes last, when the signals are connected and the cloud watch exists. The explicit
    // refresh() fills the views even if start() does not emit anything by itself.
    _state->start();
    refresh();
}

// Cuts the rebuilt signal first, so nothing further down can run refresh() through it on a model
// being torn down. Prompts still open are then answered with nullopt so that their waiters are
// released, and the state is disposed last.
TacticEditorScreenModel::~TacticEditorScreenModel() {
    disconnect(_rebuiltConnection);
    if (_arrowPromise) {
        _arrowPromise->addResult(std::nullopt);
        _arrowPromise->finish();
    }
    if (_unsavedPromise) {
        _unsavedPromise->addResult(std::nullopt);
        _unsavedPromise->finish();
    }
    _state->dispose();
}

// An unchanged width returns early, so layout passes that report the same size cost no refresh.
// For a new width the layout adapter is recomputed before viewChanged is emitted, since a listener
// may read values that depend on it straight away.
void TacticEditorScreenModel::setViewWidth(double width) {
    if (width == _context.screen.width) {
        return;
    }
    _context.screen.width = width;
    _context.ui = EditorLayoutContext::adapterFor(currentTargetPlatform(), _context.screen);
    Q_EMIT viewChanged();
    refresh();
}

void TacticEditorScreenModel::setViewHeight(double height) {
    if (height == _context.screen.height) {
        return;
    }
    _context.screen.height = height;
    _context.ui = EditorLayoutContext::adapterFor(currentTargetPlatform(), _context.screen);
    Q_EMIT viewChanged();
    refresh();
}

// The inset is not part of the layout context, so the adapter is left alone. It takes effect
// through refresh(), where sidePanelPlaceOf() uses it to place the side panels.
void TacticEditorScreenModel::setSafeTop(double inset) {
    if (inset == _safeTop) {
        return;
    }
    _safeTop = inset;
    Q_EMIT viewChanged();
    refresh();
}

// Decides who carries the camera controls. When this is true the phone panel shows them and
// canvasInputs() switches the canvas's own off; when it is false applyPhoneCamera() ignores what
// the panel sends. Both sides have to use this one test, or the controls could appear twice or not
// at all.
bool TacticEditorScreenModel::hasPhoneCamera() const {
    // The orbit tool as the canvas has it: playback hands the canvas the players tool.
    const TacticEditorBuild& b = _state->build();
    return _context.phone() && b.procedural && b.canvasTool == EditorTool::camera && _state->camera();
}

// The values are matched to the fields by position, so their order has to follow
// EditorChromeFlags; two flags swapped by mistake would still compile. The flags are worked out
// afresh on each call, which lets refresh() and canvasInputs() build on the same state.
EditorChromeFlags TacticEditorScreenModel::chromeFlags() const {
    return {_focusMode, _chromeHiddenByUser, _state->chromeHiddenForPlayback(), _state->build().playing};
}

// Builds the view values anew, compares each with the stored one and emits its signal only when
// they differ, so bindings on unaffected parts stay quiet. The stored copies are more than output:
// save(), deleteSelection(), addFrame() and deleteFrame() use _toolbar or _timeline as their gate.
// State that decides such a gate therefore has to reach refresh() before the action is tried.
void TacticEditorScreenModel::refresh() {
    const TacticEditorBuild& b = _state->build();
    const AppLocalizations& l = *_deps.localizations;

    // Panels close when a note gets selected and when the AI coach opens.
    if (b.tactic) {
        const auto& note = _state->selectedNoteId();
        // Reacts to the moment a different note becomes selected, not to a note being selected. If
        // the user opens a panel again while the same note stays selected, later refreshes leave
        // it open.
        if (note && note != _lastSelectedNoteId) {
            _appearancePanelOpen = _cameraPanelOpen = false;
        }
        // Runs for a cleared selection as well as for a new one. Without the reset, text typed
        // into one note's sheet would be merged into the next note by refreshNote().
        if (note != _lastSelectedNoteId) {
            _noteEdited.reset();
            _noteInput.reset();
            _noteBodyFocused = false;
        }
        _lastSelectedNoteId = note;
        // Compares with the value of the previous refresh, so only the step from closed to open
        // closes the panels. A pane opened while the coach is showing is not closed again by the
        // next rebuild.
        if (_state->playsageOpen() && !_lastPlaysageOpen) {
            _appearancePanelOpen = _cameraPanelOpen = false;
            _openPane.reset();
        }
        _lastPlaysageOpen = _state->playsageOpen();
    }

    // The gates, as the state decided them.
    int page = loading;
    QString message;
    QString gateSport;
    // The page starts as loading, so that case only leaves the switch. The message and sport start
    // empty and are filled by the gates that need them, which also clears an old message once the
    // content opens.
    switch (b.gate) {
        case sharing::ContentGate::open:
            page = editor;
            break;
        case sharing::ContentGate::loading:
            break;
        case sharing::ContentGate::unavailable:
            page = unavailable;
            message = qs(l.contentUnavailableTacticMessage());
            break;
        case sharing::ContentGate::shareUnavailable:
            page = unavailable;
            message = qs(l.tacticsShareUnavailable());
            break;
        case sharing::ContentGate::sharedSport:
            page = sharedSport;
            gateSport = qs(b.tacticSportId);
            break;
    }
    if (page != _page || message != _unavailableMessage || gateSport != _gateSportId) {
        _page = page;
        _unavailableMessage = message;
        _gateSportId = gateSport;
        Q_EMIT pageChanged();
    }

    const EditorChromeFlags flags = chromeFlags();
    // The two side panels share one place on the screen, so the bottom bar and the note style
    // panel only need to know whether either is open.
    const bool sidePanel = _appearancePanelOpen || _cameraPanelOpen;
    const std::optional<BoardNoteStyle> noteStyle = selectedNoteStyle();

    EditorChromeView chrome;
    chrome.phone = _context.phone();
    chrome.landscapeChrome = _context.ui.usePhoneLandscapeChrome();
    chrome.dockLeft = TacticEditorToolDock::placementOf(_context) == TacticEditorDockPlacement::left;
    const EditorInsets insets = editorInsetsOf(_context, flags, _state->animateMode());
    chrome.dockInset = insets.dock;
    chrome.timelineInset = insets.timeline;
    chrome.timelineHeight = TacticTimelineBar::chromeHeightOf(_context);
    chrome.timelineCompact = TacticTimelineBar::isCompact(_context);
    chrome.selectionSideInset = insets.selectionSide;
    const EditorSidePanelPlace place = sidePanelPlaceOf(_context.screen.width, _safeTop);
    chrome.panelTop = place.top;
    chrome.panelRight = place.right;
    chrome.panelWidth = place.width;
    chrome.chromeHidden = flags.hidden();
    chrome.tapToReveal = flags.tapToReveal();
    chrome.focusMode = _focusMode;
    chrome.topBarCompact = TacticEditorTopBar::isCompact(_context);
    chrome.modeLabels = TacticEditorTopBar::showsModeLabels(_context);
    chrome.clusterCompact = _context.ui.widthClass == LayoutWidthClass::compact;
    chrome.bottomBar = static_cast<int>(bottomBarOf({.canEdit = b.canEdit,
                                                     .playing = b.playing,
                                                     .animateMode = _state->animateMode(),
                                                     .playersTool = b.tool == EditorTool::players,
                                                     .noteSelected = _state->selectedNoteId().has_value(),
                                                     .sidePanelOpen = sidePanel,
                                                     .chrome = flags}));
    chrome.appearanceOpen = _appearancePanelOpen;
    chrome.cameraOpen = _cameraPanelOpen;
    // Sends -1 when no pane is to be shown. Losing the right to edit hides the pane without
    // clearing _openPane: with pane 1 open the view reads 1, then -1 while editing is denied, then
    // 1 again when it returns.
    chrome.openPane = b.canEdit && _openPane ? static_cast<int>(*_openPane) : -1;
    chrome.noteStyleShown = showsNoteStylePanel(noteStyle ? std::optional(noteStyle->kind) : std::nullopt,
                                                b.canEdit, b.playing, _focusMode, sidePanel);
    chrome.absorbing = _state->pasting();
    chrome.sportId = QString::fromStdString(b.sportId);
    // The first flag says the phone camera is in use, the second that its panel may be drawn as
    // well. With the chrome hidden the camera stays in use but the panel is left out.
    chrome.phoneCamera = hasPhoneCamera();
    chrome.phoneCameraPanel = chrome.phoneCamera && !flags.hidden();
    chrome.phoneCameraExpanded = _phoneCameraPanelExpanded;
    chrome.phoneCameraTab = _phoneCameraTab;
    // The camera value has its own signal, so orbiting the board does not mark the whole chrome as
    // changed. It is emitted before chromeChanged, which means a panel that is about to appear
    // finds the current camera. While no phone camera is shown, _phoneCamera keeps its last value.
    if (const auto& camera = _state->camera(); camera && chrome.phoneCamera) {
        const board::CameraValue value = board::CameraValue::of(*camera);
        if (!(value == _phoneCamera)) {
            _phoneCamera = value;
            Q_EMIT phoneCameraChanged();
        }
    }
    if (!(chrome == _chrome)) {
        _chrome = chrome;
        Q_EMIT chromeChanged();
    }

    EditorToolbarView bar;
    if (b.tactic) {
        bar.title = QString::fromStdString(b.tactic->name);
        bar.badge = QString::fromStdString(CatalogLabels::tacticBadge(l, b.tactic->category));
        bar.playType = QString::fromStdString(b.tactic->playType);
        bar.hasUnsavedDraft = b.tactic->hasUnsavedDraft;
    }
    bar.canEdit = b.canEdit;
    bar.mode = QString::fromLatin1(detail_editor_screen::modeName(b.mode));
    bar.tool = QString::fromLatin1(detail_editor_screen::toolName(b.tool));
    bar.modeOffered = b.canEdit;
    // Someone who may only read can still play a tactic, but that needs something to move between.
    // With one frame a reader is not offered animation, with two or more they are; an editor is
    // offered it in both cases.
    const bool severalFrames = b.snapshot.frames.size() > 1;
    bar.animateAllowed = b.canEdit || severalFrames;
    bar.canUndo = _state->canUndo();
    bar.canRedo = _state->canRedo();
    bar.paneOffered = b.canEdit;
    bar.procedural = b.procedural;
    bar.orbitOn = b.tool == EditorTool::camera;
    bar.topDownOffered = b.procedural && !b.playing;
    bar.resetOffered = b.procedural && b.viewCamera.has_value();
    bar.animateToggleOffered = b.canEdit || severalFrames;
    bar.animateMode = _state->animateMode();
    // A selected arrow counts only if the build lists it among the arrows to draw. Otherwise
    // Delete would be offered for something the user cannot see on the board.
    const bool arrowShown =
        _state->selectedArrowId() && std::any_of(b.arrows.begin(), b.arrows.end(), [&](const auto& arrow) {
            return arrow.id == *_state->selectedArrowId();
        });
    bar.deleteOffered =
        b.canEdit && (_state->selectedPlacementId() || arrowShown || _state->selectedNoteId().has_value());
    bar.syncStatus = static_cast<int>(_state->syncStatus());
    bar.shareOffered = b.access.canShare;
    // The state's signals are connected to refresh() before the constructor creates _cloud, so a
    // refresh in between has to cope without it and leaves the cloud fields at their defaults.
    if (_cloud) {
        bar.cloudAvailable = _cloud->available();
        bar.cloudReason = qs(_cloud->reason());
    }
    bar.commentsOffered = b.access.canComment;
    bar.unreadComments = static_cast<int>(b.unreadComments);
    bar.hideChromeOffered = _context.phone();
    bar.viewName = b.view ? QString::fromStdString(b.view->name) : QString();
    bar.peerCount = static_cast<int>(b.live.peers.size());
    if (!(bar == _toolbar)) {
        _toolbar = bar;
        Q_EMIT toolbarChanged();
    }

    const TacticPlaybackController& playback = _state->playback();
    EditorTimelineView timeline;
    timeline.selectedFrame = playback.selectedFrame();
    timeline.frameCount = static_cast<int>(b.snapshot.frames.size());
    timeline.playing = b.playing;
    timeline.moving = b.moving;
    timeline.totalMs = detail_editor_screen::clampToInt(playback.totalDurationMs());
    for (std::int64_t start : playback.frameStartsMs()) {
        timeline.frameStartsMs.append(detail_editor_screen::clampToInt(start));
    }
    if (const auto& keyframes = playback.playback()) {
        // Starts at 1 because frame 0 has no earlier frame to compare with. If four frames share a
        // camera except that it moves at index 2 and stays there, the list holds just 2.
        for (int i = 1; i < keyframes->frameCount(); ++i) {
            if (keyframes->clip().cameraDiffersFromPrevious(i)) {
                timeline.cameraChanges.append(i);
            }
        }
    }
    // This flag is both what the timeline shows and what addFrame() and deleteFrame() test, so
    // those two stay blocked during playback even if they are called from elsewhere.
    timeline.frameEditing = b.canEdit && !b.playing;
    timeline.deleteOffered = !b.snapshot.frames.empty();
    timeline.hasAnimation = playback.hasAnimation();
    timeline.loop = playback.loop();
    timeline.speed = QString::fromLatin1(detail_editor_screen::speedName(playback.speed()));
    timeline.totalText = QString::fromStdString(timelineClockText(playback.totalDurationMs()));
    if (!(timeline == _timeline)) {
        _timeline = timeline;
        Q_EMIT timelineChanged();
    }
    // Elapsed time is kept apart from the timeline because it moves on during playback while the
    // frames, durations and speed stay the same. A tick then signals the clock alone and the frame
    // list is not rebuilt.
    EditorTimelineClockView clock;
    clock.elapsedMs = detail_editor_screen::clampToInt(playback.elapsedMs());
    clock.elapsedText = QString::fromStdString(timelineClockText(playback.elapsedMs()));
    if (!(clock == _timelineClock)) {
        _timelineClock = clock;
        Q_EMIT timelineClockChanged();
    }

    EditorSelectionBarView selection;
    selection.selectMode = _state->selectPlayersMode();
    selection.selectedCount = static_cast<int>(_state->selectedPlacementIds().size());
    // Copy and duplicate are withdrawn while a paste is still running; copyPlayers() and
    // duplicatePlayers() test the same condition again.
    selection.copyOffered = selection.duplicateOffered = !_state->pasting();
    // Paste is offered only while the clipboard holds players.
    const auto& clipboard = _state->clipboard();
    selection.pasteOffered =
        clipboard && !clipboard->placements().empty() && _state->canPastePlayers() && !_state->pasting();
    selection.clearOffered = !_state->selectedPlacementIds().empty() || _state->selectedPlacementId();
    if (!(selection == _selectionBar)) {
        _selectionBar = selection;
        Q_EMIT selectionBarChanged();
    }

    refreshNote();
    refreshViews();
    refreshCatalog();
    applyCanvas();
}

// Gives nullopt in two cases: nothing is selected, or the selected id has no row in the current
// snapshot, for example because the note has been removed. refreshNote() treats both as no note,
// which is why it may read the selected id without a check once a style was found.
std::optional<BoardNoteStyle> TacticEditorScreenModel::selectedNoteStyle() const {
    const auto& id = _state->selectedNoteId();
    if (!id) {
        return std::nullopt;
    }
    for (const db::TacticNote& row : _state->build().snapshot.notes) {
        if (row.id == *id) {
            return BoardNoteStyle::fromStored(row);
        }
    }
    return std::nullopt;
}

// Works with three versions of the note. The stored row comes from the snapshot, _noteInput is the
// stored row seen at the previous refresh, and _noteEdited is what the panel shows, which can be
// ahead of the stored row while a change is being saved. Comparing the first two shows whether
// something changed from outside.
void TacticEditorScreenModel::refreshNote() {
    const std::optional<BoardNoteStyle> incoming = selectedNoteStyle();
    EditorNoteView view;
    view.collapsed = _noteStylePanelCollapsed;
    if (incoming) {
        // An outside change (an undo, a peer) is taken over without interrupting typing.
        if (!_noteEdited) {
            _noteEdited = incoming;
        } else if (_noteInput) {
            _noteEdited =
                noteSheetTakeOver(*incoming, *_noteInput, *_noteEdited, _noteBodyFocused, _noteEdited->body)
                    .edited;
        }
        // Has to come after the take-over above, which still needs the previous row. Stored
        // earlier, old and new would be the same and an outside change could not be told from
        // none.
        _noteInput = incoming;
        const BoardNoteStyle& style = *_noteEdited;
        const AppLocalizations& l = *_deps.localizations;
        const std::optional<std::string> frameId = _state->selectedFrameId(_state->build().snapshot.frames);
        view.noteId = QString::fromStdString(*_state->selectedNoteId());
        view.kind = qs(nameOf(style.kind));
        view.title = QString::fromStdString(CatalogLabels::boardNoteKind(l, nameOf(style.kind)));
        view.body = QString::fromStdString(style.body);
        for (NoteSheetSection section : noteSheetSectionsOf(style, frameId.has_value())) {
            view.sections.append(QString::fromLatin1(detail_editor_screen::sectionName(section)));
        }
        // Space and blocked notes mark an area, so they get a plain label and a field of one to
        // two lines. The other kinds get two to five lines and, for headlines and callouts, a
        // prompt of their own.
        const bool zone = style.kind == BoardNoteKind::space || style.kind == BoardNoteKind::blocked;
        view.bodyLabel = qs(zone                                    ? l.tacticsNoteLabel()
                            : style.kind == BoardNoteKind::headline ? l.tacticsWriteHeadline()
                            : style.kind == BoardNoteKind::callout  ? l.tacticsWriteInstruction()
                                                                    : l.tacticsWriteNote());
        view.minBodyLines = zone ? 1 : 2;
        view.maxBodyLines = zone ? 2 : 5;
        // There is no break, so if the style matches more than one preset the last in this list
        // wins: a match on both clean and contrast shows "contrast". With no match the name stays
        // empty. The names array is indexed by the enum's value and has to follow its order.
        for (NotePreset preset : {NotePreset::clean, NotePreset::focus, NotePreset::contrast}) {
            if (notePresetSelected(preset, style)) {
                static constexpr const char* names[] = {"clean", "focus", "contrast"};
                view.preset = QString::fromLatin1(names[static_cast<int>(preset)]);
            }
        }
        view.font = static_cast<int>(style.font);
        view.orientation = static_cast<int>(style.orientation);
        // The limits here apply to what the controls display, not to the note. A stored factor of
        // 4.0 shows as 3.0 while _noteEdited still holds 4.0, and it stays that way until the user
        // sets a size.
        view.sizeFactor = std::clamp(style.size.factor, 0.5, 3.0);
        view.sizePoints = static_cast<int>(std::lround(style.size.fontSize()));
        view.widthMax = noteWidthSliderMax(style.kind);
        // std::clamp needs its lower bound not to exceed the upper one, so noteWidthSliderMax()
        // must not return less than 0.08 for any kind. The height works the same way with fixed
        // limits: a resolved height of 0.5 is shown as 0.35.
        view.width = std::clamp(style.width, 0.08, view.widthMax);
        view.height = std::clamp(style.resolvedHeight(), 0.06, 0.35);
        // The test for frameId comes first because two empty optionals compare equal; without it a
        // note tied to no frame would show the switch as on when no frame is selected. A note tied
        // to another frame shows it as off.
        view.thisFrameOn = frameId && style.frameId == frameId;
        view.firstFrameOn = style.showOnFirstFrame;
        view.paper = detail_editor_screen::argbText(style.paperColor);
        view.ink = detail_editor_screen::argbText(style.inkColor);
        for (std::uint32_t swatch : BoardNoteStyle::fillSwatchesFor(style.kind)) {
            view.paperSwatches.append(detail_editor_screen::argbText(swatch));
        }
        for (std::uint32_t swatch : BoardNoteStyle::inkSwatchesFor(style.kind)) {
            view.inkSwatches.append(detail_editor_screen::argbText(swatch));
        }
        view.paperLabel = qs(zone ? l.commonColour() : l.tacticsPaper());
        view.fontName = qs(nameOf(style.font));
        view.sizeStored = QString::fromStdString(style.size.stored());
        view.orientationName = qs(nameOf(style.orientation));
        // The preview's card: 180 wide, callouts and headlines 72 high; the panel scales it to fit.
        const bool boxed = style.kind == BoardNoteKind::callout || style.kind == BoardNoteKind::headline;
        view.previewHeight = boxed ? 72 : 0;
    } else {
        _noteEdited.reset();
        _noteInput.reset();
    }
    if (!(view == _note)) {
        _note = view;
        Q_EMIT noteChanged();
    }
}

void TacticEditorScreenModel::refreshViews() {
    const TacticEditorBuild& b = _state->build();
    // Each row's coverage works out the view's mapping: only a change of the views or of the one
    // shown makes the rows anew, not every rebuild of the board.
    std::optional<std::string> marked = b.view ? std::optional(b.view->id) : std::nullopt;
    if (_viewRowsOf && _viewRowsOf->first == b.views && _viewRowsOf->second == marked) {
        return;
    }
    // marked is moved from here, so this has to follow the comparison above. The views are kept by
    // value, which lets the next refresh notice an edited view even when the ids are the same.
    _viewRowsOf = std::pair(b.views, std::move(marked));
    const AppLocalizations& l = *_deps.localizations;
    std::vector<EditorListRow> rows;
    for (const db::FieldView& view : b.views) {
        const bool builtIn = view.sourceType == "built_in";
        const std::string coverage = CatalogLabels::fieldViewCoverageLabel(l, _state->coverageFor(view));
        const std::string item = CatalogLabels::fieldViewItem(l, builtIn, view.id, view.name);
        EditorListRow row;
        row.id = QString::fromStdString(view.id);
        row.title = QString::fromStdString(item);
        row.subtitle = QString::fromStdString(coverage + " · " + CatalogLabels::fieldViewSource(l, builtIn));
        row.marked = b.view && b.view->id == view.id;
        row.previewCamera = QString::fromStdString(view.cameraConfig.value_or(""));
        row.menuText = QString::fromStdString(coverage + " · " + item);
        row.sportId = QString::fromStdString(b.sportId);
        rows.push_back(std::move(row));
    }
    _views.setRows(std::move(rows));
}

// The lists are rebuilt on each refresh because they depend on the kit colours, the team, the
// sport and the language. The rows are filled by position, so moving a field in EditorListRow
// would shift values between fields of the same type without an error.
void TacticEditorScreenModel::refreshCatalog() {
    const TacticEditorBuild& b = _state->build();
    const AppLocalizations& l = *_deps.localizations;
    using detail_editor_screen::argbText;
    std::vector<EditorListRow> players{
        {"toolbar-player-own",
         qs(l.tacticsOurTeam()),
         {},
         "slot:own",
         true,
         argbText(b.kitLooks.own.primary),
         {},
         {}},
        {"toolbar-player-opposition",
         qs(l.tacticsOpposition()),
         {},
         "slot:opposition",
         true,
         argbText(b.kitLooks.opposition.primary),
         {},
         {}},
    };
    for (EditorListRow& row : players) {
        row.sportId = qs(b.sportId);
    }
    _catalogPlayers.setRows(std::move(players));
    std::vector<EditorListRow> objects;
    for (const sports::FieldObject& object : sports::SportRegistry::require(b.sportId).objects().objects) {
        // The subtitle names the object the preview draws.
        objects.push_back({QString::fromStdString("toolbar-object-" + object.id),
                           qs(l.tacticsBall()),
                           QString::fromStdString(object.id),
                           "object:ball",
                           false,
                           {},
                           {},
                           {}});
    }
    const std::pair<BoardNoteKind, std::string_view> notes[] = {
        {BoardNoteKind::crest, l.tacticsClubLogo()},  {BoardNoteKind::sticky, l.commonText()},
        {BoardNoteKind::callout, l.tacticsCallout()}, {BoardNoteKind::headline, l.tacticsHeadline()},
        {BoardNoteKind::space, l.tacticsSpace()},     {BoardNoteKind::blocked, l.tacticsBlocked()},
    };
    for (const auto& [kind, label] : notes) {
        const QString name = qs(nameOf(kind));
        const BoardNoteStyle style = BoardNoteStyle::presetFor(kind);
        EditorListRow row{QStringLiteral("toolbar-object-note-") + name,
                          qs(label),
                          name,
                          QStringLiteral("note:") + name,
                          false,
                          argbText(style.paperColor),
                          {},
                          {}};
        row.ink = argbText(style.inkColor);
        // The blocked zone's preset text in the user's language; a headline shows its kind's name,
        // since an empty one draws nothing.
        row.body = kind == BoardNoteKind::blocked || kind == BoardNoteKind::headline ? qs(label) : qs(style.body);
        // Only the crest row carries the team's name and image. Without a team those fields stay
        // empty and the row still appears.
        if (kind == BoardNoteKind::crest && b.kitLooks.team) {
            row.teamName = qs(b.kitLooks.team->name);
            row.teamCrest = teams::teamImageSource(b.kitLooks.team->localLogoPath, b.kitLooks.team->logoPath);
        }
        objects.push_back(std::move(row));
    }
    for (EditorListRow& row : objects) {
        row.sportId = qs(b.sportId);
    }
    _catalogObjects.setRows(std::move(objects));
}

// Packs one build of the board together with the callbacks the canvas may use. An action the build
// does not offer leaves its callback unset, so what can be edited is decided here and not inside
// the canvas. The lambdas hold the state or this model as plain pointers and own neither, so they
// may be called only while the model lives.
FieldCanvasInputs TacticEditorScreenModel::canvasInputs() {
    const TacticEditorBuild& b = _state->build();
    const EditorChromeFlags flags = chromeFlags();
    const EditorInsets insets = editorInsetsOf(_context, flags, _state->animateMode());
    const TacticPlaybackController& playback = _state->playback();
    TacticEditorScreenState* state = _state.get();

    FieldCanvasInputs in;
    in.sportId = b.sportId;
    // Without a chosen view the board's own sport is used, so the canvas has a field to draw in
    // either case.
    in.fieldViewSportId = b.view ? b.view->sportId : b.sportId;
    if (b.mapping) {
        in.mapping = *b.mapping;
    }
    // A view that is not procedural gets no orbit camera at all, even if the state still holds one
    // from an earlier view.
    in.orbitCamera = b.procedural ? _state->camera() : std::nullopt;
    in.arrowScale = _context.phone() ? 0.5 : 1.0;
    in.placements = b.placements;
    in.playerReferences = b.playerReferences;
    in.selectedPlacementId = _state->selectedPlacementId();
    in.selectedPlacementIds = {_state->selectedPlacementIds().begin(), _state->selectedPlacementIds().end()};
    // The state's mode is masked here and not switched off. During playback or with another tool
    // the canvas stops selecting players, and the mode is back as soon as the players tool is in
    // use and playback has ended.
    in.selectPlayersMode = _state->selectPlayersMode() && !b.playing && b.tool == EditorTool::players;
    in.arrows = b.arrows;
    in.notes = b.notes;
    in.selectedArrowId = _state->selectedArrowId();
    in.selectedNoteId = _state->selectedNoteId();
    // The cast goes by number, so FieldTool and EditorTool have to list their values in the same
    // order. Adding a tool to one of them alone would silently select a different tool on the
    // canvas.
    in.tool = static_cast<FieldTool>(static_cast<int>(b.canvasTool));
    in.runOnlyPlacementIds = b.runOnlyPlacementIds;
    if (b.tactic) {
        in.appearance = models::MarkerAppearance::decode(b.tactic->markerAppearance);
        in.layers = BoardLayerVisibility::decode(b.tactic->layerVisibility);
    }
    in.posed = in.playing = b.playing;
    in.ballHeightM = playback.ballHeightM();
    in.ballCarrierPlacementId = playback.ballCarrierPlacementId();
    // Outside animate mode the board stands for the first frame, whichever frame the timeline last
    // had selected. stillBoard below follows from the same condition and has to stay in step with
    // it.
    in.frameId = _state->animateMode() ? b.selectedFrameId : FrameArrows::firstFrameIdOf(b.snapshot.frames);
    in.stillBoard = !_state->animateMode();
    in.team = b.kitLooks.team;
    in.blockedLaneLabel = CatalogLabels::boardNoteKind(*_deps.localizations, "blocked");
    in.localizations = _deps.localizations;
    in.ownKit = b.kitLooks.own;
    in.ownGoalkeeperKit = b.kitLooks.ownGoalkeeper;
    in.opponentKit = b.kitLooks.opposition;
    in.controlsOnLeft =
        _context.phone() && TacticEditorToolDock::placementOf(_context) == TacticEditorDockPlacement::left;
    // Beside a phone's dock, else at the bottom right, where wider screens keep the pitch view
    // cluster: the controls stand above it rather than behind it (its actions, the gap to its
    // orbit hint and the hint's line).
    const bool clusterBelow = !_context.phone() && b.procedural && !in.controlsOnLeft;
    const bool compactCluster = TacticEditorTopBar::isCompact(_context);
    // With an action size of 40, for example, the cluster takes 40 + 8 + 12 = 60, and 84 while the
    // camera tool adds the 24 for its hint. It is 0 where no cluster stands below, so the controls
    // then rest directly on the timeline and dock insets.
    const double clusterExtent = clusterBelow
                                     ? widgets::chromeActionBaseSize(compactCluster, !compactCluster, true) +
                                           8.0 + 12.0 + (b.tool == EditorTool::camera ? 24.0 : 0.0)
                                     : 0.0;
    in.controlsBottomInset = insets.timeline + insets.dock + clusterExtent;
    // On a phone the phone camera panel carries the camera, not the canvas.
    in.showCameraControls = !flags.hidden() && b.tool == EditorTool::camera && !hasPhoneCamera();
    in.liveOverlay = b.overlay;

    // One copy of the board for the callbacks that need it, shared rather than copied into each.
    const auto snapshot = std::make_shared<const TacticBoardSnapshot>(b.snapshot);
    // The callbacks take copies because b refers to the state's current build, whose content may
    // be different by the time the user acts. The snapshot and the sport id captured together
    // belong to the same build.
    const std::string sportId = b.sportId;
    const EditorBoardCallbacks& offered = b.callbacks;
    // An empty placement is ignored; clearing the selection has its own callback, onTapEmpty. The
    // modifier keys are read at the moment of the click, and Shift, Control or Meta all count the
    // same. On macOS Qt by default reports the Command key as ControlModifier.
    in.onSelectPlacement = [state](const std::optional<db::TacticPlacement>& placement) {
        if (placement) {
            const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
            state->onSelectPlacement(
                *placement, mods.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
        }
    };
    // Callbacks that return reported(...) hand the future back to the canvas, which can follow the
    // outcome of the move. Those that call report() return nothing, and the operation is left to
    // the state.
    in.onPlacementMoved = [state](const db::TacticPlacement& placement, geometry::Point2 point) {
        return state->reported(state->onPlacementMoved(placement, point));
    };
    if (offered.catalogDrop) {
        in.onCatalogDrop = [this, state, snapshot, sportId](const std::string& role, geometry::Point2 point) {
            report(state->dropCatalogItem(point, role, *snapshot, sportId));
        };
    }
    if (offered.noteDrop) {
        // Uses the same drop path as the catalogue but also passes on a target id, which is empty
        // when the note was not dropped on anything in particular.
        in.onNoteDrop = [this, state, snapshot, sportId](const std::string& role, geometry::Point2 point,
                                                         const std::optional<std::string>& target) {
            report(state->dropCatalogItem(point, role, *snapshot, sportId, target));
        };
    }
    if (offered.blockedZone) {
        in.onBlockedZonePlaced = [this, state, snapshot](const std::string& source, const std::string& target,
                                                         geometry::Point2 point) {
            report(state->placeBlocked(point, *snapshot, source, target));
        };
    }
    in.onMarqueeSelect = [state](const std::vector<std::string>& ids) {
        state->onMarqueeSelect(ids);
    };
    if (offered.beforeEdit) {
        in.onBeforeEdit = [state] {
            state->onBeforeEdit();
        };
    }
    in.onSelectArrow = [state](const db::TacticAction& arrow) {
        state->onSelectArrow(arrow);
    };
    // refresh() closes the side panels only when the selected note changes. Closing them here as
    // well covers a tap on the note that is already selected, for which refresh() sees no change.
    in.onSelectNote = [this, state](const db::TacticNote& note) {
        state->onSelectNote(note);
        // A note chosen on the board takes the side panels' place.
        closeSidePanels();
    };
    in.onTapEmpty = [state] {
        state->onTapEmpty();
    };
    if (offered.createArrow) {
        in.onCreateArrow = [this, state](const StrokePath& stroke, const FootHit& start,
                                         const std::optional<FootHit>& end, LineKind kind,
                                         const std::optional<ArrowLift>& lift) {
            report(state->onCreateArrow(stroke, start, end, kind, lift));
        };
    }
    if (offered.moveArrow) {
        in.onMoveArrow = [state](const db::TacticAction& arrow, const StrokePath& path, const ArrowLift& lift,
                                 const std::optional<FootHit>& lockStart,
                                 const std::optional<FootHit>& lockEnd) {
            return state->reported(state->onMoveArrow(arrow, path, lift, lockStart, lockEnd));
        };
    }
    if (offered.arrowMenu) {
        in.onArrowMenu = [this, state, snapshot](const db::TacticAction& arrow, geometry::Point2 global) {
            report(state->openArrowMenu(arrow, global.x, global.y, *snapshot));
        };
    }
    if (offered.stepT) {
        in.onStepTChanged = [state](const db::TacticAction& arrow, double t) {
            return state->reported(state->onStepTChanged(arrow, t));
        };
    }
    if (offered.noteMoved) {
        in.onNoteMoved = [state](const db::TacticNote& note, geometry::Point2 point) {
            return state->reported(state->onNoteMoved(note, point));
        };
    }
    if (offered.noteStyle) {
        in.onNoteStyleChanged = [state](const db::TacticNote& note, const BoardNoteStyle& style) {
            return state->reported(state->onNoteStyleChanged(note, style));
        };
    }
    if (offered.eraseStart) {
        in.onEraseStart = [state] {
            state->onEraseStart();
        };
    }
    if (offered.eraseArrow) {
        in.onEraseArrow = [state](const db::TacticAction& arrow) {
            return state->reported(state->onEraseArrow(arrow));
        };
    }
    if (offered.eraseNote) {
        in.onEraseNote = [state](const db::TacticNote& note) {
            return state->reported(state->onEraseNote(note));
        };
    }
    if (offered.cameraChanged) {
        in.onCameraChanged = [state](const geometry::OrbitCameraState& camera) {
            state->applySessionCamera(camera);
        };
    }
    // Needs a saved view camera as well as the offer. The camera is copied into the lambda, so a
    // reset goes to the view this build showed and does not depend on the optional still being
    // filled later.
    if (offered.cameraReset && b.viewCamera) {
        in.onCameraReset = [state, camera = *b.viewCamera] {
            state->snapCameraTo(camera);
        };
    }
    if (offered.saveCameraPreset) {
        in.onSaveCameraPreset = [state](const std::string& name) {
            return state->saveCameraPreset(name);
        };
    }
    // The frame id is captured with the build, so a drag is reported for the frame that was on the
    // board when these inputs were handed over.
    if (offered.liveGesture) {
        in.onLiveGesture = [state, frameId = b.selectedFrameId](
                               const std::string& entityId, TacticGestureKind kind, geometry::Point2 point) {
            state->onLiveDrag(entityId, kind, point, frameId);
        };
    }
    in.onLockedEntity = [state](const std::string& entityId) {
        state->showLockedNotice(entityId);
    };
    if (offered.cursor) {
        in.onCursor = [state](const std::optional<geometry::Point2>& point) {
            state->onCursor(point);
        };
    }
    return in;
}

// Serves two items that are attached separately, and either may be missing; the cast gives null
// for both an absent item and one of another type. The canvas is left untouched outside the editor
// page, so refresh() has to settle _page before it comes here. The shortcuts are set on any page.
void TacticEditorScreenModel::applyCanvas() {
    if (auto* canvas = qobject_cast<FieldCanvas*>(_canvas.data()); canvas && _page == editor) {
        canvas->setInputs(canvasInputs());
    }
    if (auto* keys = qobject_cast<BoardSelectionShortcuts*>(_shortcuts.data())) {
        const TacticEditorBuild& b = _state->build();
        const bool playing = b.playing;
        BoardShortcutCallbacks callbacks;
        callbacks.onDelete = [this] {
            deleteSelection();
        };
        callbacks.onEscape = [this] {
            escape();
        };
        // During playback only Delete and Escape stay bound. Copy and select all change nothing on
        // the board, so they are also there for readers, while paste and duplicate need the right
        // to edit. Delete can stay bound throughout because deleteSelection() does its own check.
        if (!playing) {
            callbacks.onCopy = [this] {
                copyPlayers();
            };
            callbacks.onSelectAll = [this] {
                selectAllPlayers();
            };
            if (b.canEdit) {
                callbacks.onPaste = [this] {
                    pastePlayers();
                };
                callbacks.onDuplicate = [this] {
                    duplicatePlayers();
                };
            }
        }
        keys->setCallbacks(std::move(callbacks));
    }
}

void TacticEditorScreenModel::attachCanvas(QQuickItem* canvas) {
    _canvas = canvas;
    if (canvas != nullptr) {
        // The coach's camera takes the board's shape as drawn.
        const auto follow = [this, canvas] {
            // The aspect is width over height, so a canvas of 1200 by 800 gives 1.5. Before the
            // first layout the height can be 0; then 0.0 is passed instead of dividing by it.
            _state->setBoardAspect(canvas->height() > 0 ? canvas->width() / canvas->height() : 0.0);
        };
        connect(canvas, &QQuickItem::widthChanged, this, follow);
        connect(canvas, &QQuickItem::heightChanged, this, follow);
        // The signals report later changes only, so the size the canvas already has must be passed
        // on once by hand. As both connections name this model as context, Qt drops them when
        // either the model or the canvas is destroyed.
        follow();
    }
    applyCanvas();
}

void TacticEditorScreenModel::attachShortcuts(QQuickItem* shortcuts) {
    _shortcuts = shortcuts;
    applyCanvas();
}

// For operations whose result nobody here waits for. The future goes to the state's run(), so
// failures are not simply lost with a discarded future.
void TacticEditorScreenModel::report(QFuture<void> operation) {
    _state->run(std::move(operation));
}

void TacticEditorScreenModel::changed() {
    refresh();
}

void TacticEditorScreenModel::closeSidePanels() {
    _appearancePanelOpen = _cameraPanelOpen = false;
    changed();
}

// Toolbar.

void TacticEditorScreenModel::back() {
    _state->back();
}

// The draft flag comes from the toolbar of the last refresh, while the right to edit is asked of
// the state directly. With nothing unsaved the call does nothing.
void TacticEditorScreenModel::save() {
    if (_state->canEdit() && _toolbar.hasUnsavedDraft) {
        _state->saveNow();
    }
}

// Expects the names modeName() produces. An unknown name selects no mode, although the rebuild is
// still flushed at the end.
void TacticEditorScreenModel::setMode(const QString& mode) {
    if (!_state->canEdit()) {
        return;
    }
    if (mode == QLatin1String("select")) {
        _state->setMode(EditorMode::select);
    } else if (mode == QLatin1String("draw")) {
        _state->setMode(EditorMode::draw);
    } else if (mode == QLatin1String("animate")) {
        if (_toolbar.animateAllowed) {
            _state->setMode(EditorMode::animate);
        }
    } else if (mode == QLatin1String("playsage")) {
        _state->setMode(EditorMode::playsage);
    }
    _state->flushRebuild();
}

void TacticEditorScreenModel::undo() {
    if (_state->canEdit() && _state->canUndo()) {
        _state->undo();
    }
}

void TacticEditorScreenModel::redo() {
    if (_state->canEdit() && _state->canRedo()) {
        _state->redo();
    }
}

// The range check protects the cast, as pane comes from the interface as a plain int. Choosing the
// open pane closes it: with pane 0 open, togglePane(0) leaves none open and togglePane(1) switches
// to 1.
void TacticEditorScreenModel::togglePane(int pane) {
    if (!_state->canEdit() || pane < 0 || pane > 1) {
        return;
    }
    const auto chosen = static_cast<TacticDockPane>(pane);
    _openPane = _openPane == chosen ? std::nullopt : std::optional(chosen);
    changed();
}

void TacticEditorScreenModel::closePane() {
    _openPane.reset();
    changed();
}

// The camera and appearance panels share one place, so opening either closes the other. Closing
// this one does not bring the other back.
void TacticEditorScreenModel::toggleCamera() {
    _cameraPanelOpen = !_cameraPanelOpen;
    if (_cameraPanelOpen) {
        _appearancePanelOpen = false;
    }
    changed();
}

void TacticEditorScreenModel::toggleAppearance() {
    // The board appearance panel itself comes with the settings; until then only its flag moves.
    _appearancePanelOpen = !_appearancePanelOpen;
    if (_appearancePanelOpen) {
        _cameraPanelOpen = false;
    }
    changed();
}

// Readers may turn the board too, but through a separate path in the state, since they have no
// editing tools to switch between.
void TacticEditorScreenModel::toggleOrbit() {
    if (_state->canEdit()) {
        _state->toggleOrbitCamera();
    } else {
        _state->toggleReadOnlyOrbit();
    }
    _state->flushRebuild();
}

// The toolbar hides this during playback and for views that are not procedural, and the same
// conditions are tested again here. The camera depends on the board's aspect, which attachCanvas()
// keeps up to date; if none can be worked out, the view stays as it is.
void TacticEditorScreenModel::topDown() {
    const TacticEditorBuild& b = _state->build();
    if (!b.procedural || b.playing) {
        return;
    }
    if (auto camera = TacticEditorScreenState::topDownCamera(b.sportId, _state->boardAspect())) {
        _state->snapCameraTo(*camera);
    }
}

void TacticEditorScreenModel::resetView() {
    const TacticEditorBuild& b = _state->build();
    if (b.procedural && b.viewCamera) {
        _state->snapCameraTo(*b.viewCamera);
    }
}

// For a procedural view with a saved camera this does the same as resetView(). Otherwise it enters
// focus mode, which lasts until showControls() ends it.
void TacticEditorScreenModel::fitView() {
    const TacticEditorBuild& b = _state->build();
    if (b.procedural && b.viewCamera) {
        _state->snapCameraTo(*b.viewCamera);
        return;
    }
    // A photo has nothing to fit: the chrome gives the board the whole screen.
    _focusMode = true;
    _appearancePanelOpen = _cameraPanelOpen = false;
    changed();
}

void TacticEditorScreenModel::toggleAnimate() {
    _state->toggleAnimateMode();
    _state->flushRebuild();
}

// The Delete key arrives here as well as the toolbar button, so the check cannot be left to the
// button. It covers editing rights and whether something visible is selected, as of the last
// refresh.
void TacticEditorScreenModel::deleteSelection() {
    if (_toolbar.deleteOffered) {
        _state->deleteSelectionNow();
    }
}

void TacticEditorScreenModel::retrySync() {
    _state->retrySyncNow();
}

void TacticEditorScreenModel::share() {
    if (_state->build().access.canShare) {
        _state->share();
    }
}

void TacticEditorScreenModel::comments() {
    if (_state->build().access.canComment) {
        _state->openComments(_state->build().access);
    }
}

void TacticEditorScreenModel::hideChrome() {
    if (!_context.phone()) {
        return;
    }
    _chromeHiddenByUser = true;
    _appearancePanelOpen = _cameraPanelOpen = false;
    changed();
}

// Clears the user's own hiding and tells the state to reveal the chrome on its side. Focus mode is
// a separate flag and is left alone; showControls() ends that one.
void TacticEditorScreenModel::revealChrome() {
    _chromeHiddenByUser = false;
    _state->revealChrome();
    changed();
}

void TacticEditorScreenModel::showControls() {
    _focusMode = false;
    changed();
}

void TacticEditorScreenModel::selectView(const QString& viewId) {
    _state->selectView(viewId.toStdString(), _state->build().views);
    _state->flushRebuild();
}

// Phone camera panel.

void TacticEditorScreenModel::togglePhoneCameraPanel() {
    _phoneCameraPanelExpanded = !_phoneCameraPanelExpanded;
    changed();
}

// Only the two known names are accepted. Anything else keeps the current tab, so the panel is not
// left with a name that matches no page.
void TacticEditorScreenModel::choosePhoneCameraTab(const QString& tab) {
    if (tab != QLatin1String("position") && tab != QLatin1String("angle")) {
        return;
    }
    _phoneCameraTab = tab;
    changed();
}

void TacticEditorScreenModel::applyPhoneCamera(const board::CameraValue& camera) {
    // The panel's controls clamp to the sport's limits; a camera that comes with no phone camera
    // shown (a late drag after the tool changed) is dropped.
    if (!hasPhoneCamera()) {
        return;
    }
    _state->applySessionCamera(camera.state());
    _state->flushRebuild();
}

// Timeline.

void TacticEditorScreenModel::togglePlay() {
    _state->togglePlay();
    _state->flushRebuild();
}

void TacticEditorScreenModel::stepPrevious() {
    _state->playback().stepPrevious();
}

void TacticEditorScreenModel::stepNext() {
    _state->playback().stepNext();
}

void TacticEditorScreenModel::chooseFrame(int index) {
    _state->chooseFrame(index);
}

void TacticEditorScreenModel::addFrame() {
    if (_timeline.frameEditing) {
        _state->addFrameNow();
    }
}

void TacticEditorScreenModel::deleteFrame() {
    if (_timeline.frameEditing && _timeline.deleteOffered) {
        _state->deleteFrameNow();
    }
}

// The speed lives in a provider of the container and not in this editor's state. The timeline
// shows it from playback.speed(), so it changes there once the playback has taken over the new
// speed.
void TacticEditorScreenModel::cycleSpeed() {
    _deps.container.read(tacticPlaybackSpeedProvider)->cycle();
}

void TacticEditorScreenModel::toggleLoop() {
    _state->playback().setLoop(!_state->playback().loop());
}

void TacticEditorScreenModel::seek(int ms) {
    _state->playback().seekToMs(ms);
}

// Ends a drag on the timeline. While dragging, seek() follows the pointer to any time; on release
// the playback settles on the frame that frameIndexAt() gives for that time.
void TacticEditorScreenModel::seekEnd(int ms) {
    _state->playback().snapToFrame(_state->playback().frameIndexAt(ms));
}

// Player selection bar.

void TacticEditorScreenModel::toggleSelectPlayers() {
    _state->setSelectPlayersMode(!_state->selectPlayersMode());
    _state->flushRebuild();
}

void TacticEditorScreenModel::selectAllPlayers() {
    if (!_state->build().playing) {
        _state->selectAllPlayers();
        _state->flushRebuild();
    }
}

void TacticEditorScreenModel::copyPlayers() {
    if (!_state->pasting() && !_state->build().playing) {
        _state->copyPlayers();
        _state->flushRebuild();
    }
}

// The keyboard shortcut comes here without passing the selection bar, so the conditions are tested
// again. A paste already running blocks the next one, which keeps a held key from starting
// several.
void TacticEditorScreenModel::pastePlayers() {
    if (_state->canEdit() && !_state->build().playing && !_state->pasting() && _state->canPastePlayers()) {
        _state->pasteNow();
    }
}

void TacticEditorScreenModel::duplicatePlayers() {
    if (_state->canEdit() && !_state->build().playing && !_state->pasting()) {
        _state->duplicatePlayers();
    }
}

void TacticEditorScreenModel::clearPlayerSelection() {
    _state->clearPlayerSelection();
    _state->flushRebuild();
}

// Note style panel.

void TacticEditorScreenModel::closeNote() {
    if (_state->selectedNoteId()) {
        _state->onTapEmpty();
        _state->flushRebuild();
    }
}

void TacticEditorScreenModel::toggleNoteCollapsed() {
    _noteStylePanelCollapsed = !_noteStylePanelCollapsed;
    // Collapsing drops the sheet and what it was editing; the row keeps every change reported.
    _noteEdited.reset();
    _noteInput.reset();
    _noteBodyFocused = false;
    // As _noteEdited is now empty, the refresh loads the panel from the stored row again rather
    // than merging with earlier edits.
    changed();
}

// Common path of the note setters. The edit works on a copy; if the copy ends up equal to the
// current style nothing is saved, so a control that reports its old value again causes no write.
// Nothing happens either while the panel is hidden or when the note's row is gone from the
// snapshot.
void TacticEditorScreenModel::editNote(const std::function<void(BoardNoteStyle&)>& edit) {
    if (!_noteEdited || !_chrome.noteStyleShown) {
        return;
    }
    const auto& id = _state->selectedNoteId();
    const auto& notes = _state->build().snapshot.notes;
    const auto row =
        std::find_if(notes.begin(), notes.end(), [&](const auto& note) { return note.id == *id; });
    if (row == notes.end()) {
        return;
    }
    BoardNoteStyle next = *_noteEdited;
    edit(next);
    if (next == *_noteEdited) {
        return;
    }
    // Stored before the change is reported, because saving may lead to a refresh and that refresh
    // has to start from the new style. The call to refreshNote() then updates the panel at once,
    // without waiting for the save to finish.
    _noteEdited = next;
    report(_state->onNoteStyleChanged(*row, next));
    refreshNote();
}

// The focus flag is stored even if the text is unchanged, as refreshNote() needs it to decide how
// an outside change is merged. Leaving the field is reported with the same text and focused set to
// false.
void TacticEditorScreenModel::setNoteBody(const QString& body, bool focused) {
    _noteBodyFocused = focused;
    editNote([&](BoardNoteStyle& style) { style.body = body.toStdString(); });
}

// A name other than "focus" or "contrast" counts as clean. A preset also sets the font to sans, so
// choosing one replaces a font picked before.
void TacticEditorScreenModel::chooseNotePreset(const QString& preset) {
    const NotePreset chosen = preset == QLatin1String("focus")      ? NotePreset::focus
                              : preset == QLatin1String("contrast") ? NotePreset::contrast
                                                                    : NotePreset::clean;
    editNote([&](BoardNoteStyle& style) {
        const NotePresetColors colors = notePresetColorsOf(chosen, style.kind);
        style.inkColor = colors.ink;
        style.paperColor = colors.paper;
        style.font = BoardNoteFont::sans;
    });
}

// The number is limited before the cast, so the enum gets a value from 0 to 2: 7 becomes 2 and -1
// becomes 0. A further font needs the upper limit raised as well.
void TacticEditorScreenModel::setNoteFont(int font) {
    editNote([&](BoardNoteStyle& style) { style.font = static_cast<BoardNoteFont>(std::clamp(font, 0, 2)); });
}

void TacticEditorScreenModel::setNoteSize(double factor) {
    editNote([&](BoardNoteStyle& style) { style.size = BoardNoteSize::normalized(factor); });
}

void TacticEditorScreenModel::setNoteOrientation(int orientation) {
    editNote([&](BoardNoteStyle& style) {
        style.orientation = static_cast<BoardNoteOrientation>(std::clamp(orientation, 0, 3));
    });
}

// Text that QColor cannot read is ignored and the old colour stays. rgba() returns alpha in the
// top byte, so "#80ff0000" is stored as 0x80ff0000, the layout argbText() writes out again.
void TacticEditorScreenModel::setNotePaper(const QString& color) {
    const QColor picked(color);
    if (picked.isValid()) {
        editNote([&](BoardNoteStyle& style) { style.paperColor = picked.rgba(); });
    }
}

void TacticEditorScreenModel::setNoteInk(const QString& color) {
    const QColor picked(color);
    if (picked.isValid()) {
        editNote([&](BoardNoteStyle& style) { style.inkColor = picked.rgba(); });
    }
}

void TacticEditorScreenModel::setNoteWidth(double width) {
    editNote([&](BoardNoteStyle& style) { style.width = width; });
}

void TacticEditorScreenModel::setNoteHeight(double height) {
    editNote([&](BoardNoteStyle& style) { style.height = height; });
}

// Switching on ties the note to the frame selected now, even if it was tied to another one.
// Switching off unties it from any frame. With no frame selected there is nothing to tie it to and
// the call is dropped.
void TacticEditorScreenModel::setNoteThisFrame(bool on) {
    const std::optional<std::string> frameId = _state->selectedFrameId(_state->build().snapshot.frames);
    if (!frameId) {
        return;
    }
    editNote([&](BoardNoteStyle& style) { style.frameId = on ? frameId : std::nullopt; });
}

// The flag is changed only while the note is tied to a frame. Otherwise the style stays the same
// and editNote() saves nothing.
void TacticEditorScreenModel::toggleNoteFirstFrame() {
    editNote([&](BoardNoteStyle& style) {
        if (style.frameId) {
            style.showOnFirstFrame = !style.showOnFirstFrame;
        }
    });
}

// Arrow menu.

QFuture<std::optional<ArrowMenuChoice>> TacticEditorScreenModel::openArrowMenu(
    const ArrowMenuRequest& request) {
    // Only one menu can be open. The earlier one is answered with nullopt first; simply replacing
    // its promise would destroy it unfinished, and Qt would then cancel the future its caller is
    // waiting on.
    dismissArrowMenu();
    const AppLocalizations& l = *_deps.localizations;
    _arrowRequest = request;
    // The reduced list is stored back into the request because chooseArrowMenu() matches the
    // user's choice against it. A kind that was not offered can therefore not be chosen.
    _arrowRequest->kinds = arrowMenuKindsOf(request.kinds, request.sportId);
    EditorArrowMenuView view;
    view.open = true;
    QPointF local(request.x, request.y);
    // The request's point is in global coordinates while the menu is placed inside the window.
    // Until the canvas belongs to a window the point is used unconverted.
    if (_canvas && _canvas->window() && _canvas->window()->contentItem()) {
        local = _canvas->window()->contentItem()->mapFromGlobal(local);
    }
    view.x = local.x();
    view.y = local.y();
    for (LineKind kind : _arrowRequest->kinds) {
        view.kinds.append(qs(nameOf(kind)));
        view.labels.append(QString::fromStdString(CatalogLabels::lineKind(l, nameOf(kind), request.sportId)));
    }
    view.currentKind = qs(nameOf(request.currentKind));
    view.showsInMatches = request.showsInMatches;
    _arrowMenu = view;
    Q_EMIT arrowMenuChanged();
    _arrowPromise = std::make_shared<QPromise<std::optional<ArrowMenuChoice>>>();
    _arrowPromise->start();
    return _arrowPromise->future();
}

// Accepts "delete", "showInMatches" or the name of an offered line kind. Any other text leaves the
// choice empty, which closes the menu with the same result as dismissing it. For "showInMatches"
// the opposite of the requested arrow's current setting is sent, so true becomes false.
void TacticEditorScreenModel::chooseArrowMenu(const QString& choice) {
    if (!_arrowPromise || !_arrowRequest) {
        return;
    }
    std::optional<ArrowMenuChoice> chosen;
    if (choice == QLatin1String("delete")) {
        chosen = ArrowMenuChoice{ArrowMenuChoice::Action::remove};
    } else if (choice == QLatin1String("showInMatches")) {
        chosen = ArrowMenuChoice{ArrowMenuChoice::Action::showInMatches, LineKind::run,
                                 !_arrowRequest->showsInMatches};
    } else {
        for (LineKind kind : _arrowRequest->kinds) {
            if (choice == qs(nameOf(kind))) {
                chosen = ArrowMenuChoice{ArrowMenuChoice::Action::kind, kind};
            }
        }
    }
    // The promise is moved out and the menu cleared before the answer is given. Finishing can
    // resume code that opens another menu straight away, and clearing afterwards would wipe out
    // that new menu. From here on only the local pointer is used.
    auto promise = std::move(_arrowPromise);
    _arrowRequest.reset();
    _arrowMenu = {};
    Q_EMIT arrowMenuChanged();
    promise->addResult(chosen);
    promise->finish();
}

// Harmless when no menu is open, so openArrowMenu() can call it every time. It keeps the same
// order as a choice: clear the members, signal, then answer.
void TacticEditorScreenModel::dismissArrowMenu() {
    if (!_arrowPromise) {
        return;
    }
    auto promise = std::move(_arrowPromise);
    _arrowRequest.reset();
    _arrowMenu = {};
    Q_EMIT arrowMenuChanged();
    promise->addResult(std::nullopt);
    promise->finish();
}

void TacticEditorScreenModel::answerUnsaved(const QString& choice) {
    if (!_unsavedPromise) {
        return;
    }
    // Moving the promise out empties the slot, so a second answer to the same prompt, such as a
    // double click, ends at the check above and does not finish it twice.
    auto promise = std::move(_unsavedPromise);
    promise->addResult(detail_editor_screen::optionalId(choice));
    promise->finish();
}

// Back and Escape.

void TacticEditorScreenModel::leaveToLibrary() {
    if (_deps.navigation.go) {
        _deps.navigation.go("/tactics");
    }
}

// Handles at most one step per press. False means the editor stays: a panel or the note was
// closed, or there is no pop callback, or the pop itself reported false. Only a successful pop
// returns true.
bool TacticEditorScreenModel::systemBack() {
    switch (backStepOf(_appearancePanelOpen, _cameraPanelOpen, _state->selectedNoteId().has_value())) {
        case EditorBackStep::closeSidePanels:
            closeSidePanels();
            return false;
        case EditorBackStep::clearNote:
            closeNote();
            return false;
        case EditorBackStep::pop:
            break;
    }
    return _deps.navigation.pop && _deps.navigation.pop();
}

void TacticEditorScreenModel::escape() {
    // Cancelling a draft is passed as a function because asking already drops it. When the answer
    // is cancelDraft, the work is done and the switch below has nothing to add.
    const EditorEscapeStep step =
        escapeStepOf(_state->selectPlayersMode(), _appearancePanelOpen, _cameraPanelOpen,
                     [this] { return _ui->cancelPendingCreate(); });
    switch (step) {
        case EditorEscapeStep::closeSidePanels:
            closeSidePanels();
            break;
        case EditorEscapeStep::cancelDraft:
            break;
        case EditorEscapeStep::leaveSelectPlayers:
        case EditorEscapeStep::clearSelection:
            // The draft was asked for already: the state finds none and clears.
            _state->onEscape();
            _state->flushRebuild();
            break;
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_editor_screen_model.cpp"
