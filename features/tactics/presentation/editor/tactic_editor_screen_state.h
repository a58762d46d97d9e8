#pragma once

// Everything the tactic editor does, as one object per open editor: it watches the tactic's rows
// and the seams of the subsystems around it, rebuilds its derived values once per event-loop turn
// after any change, and runs every operation of the editor (undo and redo with live hooks, baking
// and frames, camera and views, save and leave, selection and clipboard, the AI coach hooks and the
// board's callbacks). The screen lays itself out on it; tests drive it without QML.
//
// Every asynchronous operation goes on after each wait only while the state is mounted, and
// otherwise stops quietly without writing further. Failures that an operation does not catch go to
// the process-wide reporter when started from an invokable, and to the caller of the C++ call.
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/posted_task.h"
#include "core/painting/player_foot_anchors.h"
#include "core/providers/provider_container.h"
#include "features/playsage/domain/playsage_references.h"
#include "features/sharing/domain/content_availability.h"
#include "features/tactics/data/repository/tactic_repository.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/tactics/domain/simulation/tactic_bake_service.h"
#include "features/tactics/presentation/editor/action_failure_reporter.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/tactics/presentation/editor/editor_timers.h"
#include "features/tactics/presentation/editor/tactic_editor_ui.h"
#include "features/tactics/presentation/editor/tactic_live_presenter.h"
#include "features/tactics/presentation/playback/tactic_playback_controller.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

/// The board's tools, in the canvas's order.
enum class EditorTool { players, arrows, eraser, camera };

/// The modes of the editor's mode switch, in order.
enum class EditorMode { select, draw, animate, playsage };

/// The arrow-rule notices, in order.
enum class ArrowNotice { oneActionPerPlayer, alreadyHasAction, runOnly };

/// Which board callbacks the canvas is given on this build; a callback not given does nothing.
struct EditorBoardCallbacks {
    bool beforeEdit = false;
    bool catalogDrop = false;
    bool noteDrop = false;
    bool blockedZone = false;
    bool createArrow = false;
    bool moveArrow = false;
    bool arrowMenu = false;
    bool arrowNotice = false;
    bool stepT = false;
    bool noteMoved = false;
    bool noteStyle = false;
    bool eraseStart = false;
    bool eraseArrow = false;
    bool eraseNote = false;
    bool cameraChanged = false;
    bool cameraReset = false;
    bool saveCameraPreset = false;
    bool liveGesture = false;
    bool cursor = false;

    friend bool operator==(const EditorBoardCallbacks&, const EditorBoardCallbacks&) = default;
};

/// The values every rebuild derives from the watched data and the state's fields.
struct TacticEditorBuild {
    std::optional<db::Tactic> tactic{};
    /// All five row lists have a value.
    bool rowsLoaded = false;
    /// The rows as loaded in this build: the undo snapshot of the actions started from it.
    TacticBoardSnapshot snapshot{};
    std::vector<db::FieldView> views{};
    std::string sportId = "football";
    EditorContentAccess access{};
    bool canEdit = false;
    EditorContentAvailability availability = EditorContentAvailability::available;
    /// What stands in place of the editor, or open.
    sharing::ContentGate gate = sharing::ContentGate::loading;
    /// The tactic's own sport, the workspace's until it is known.
    std::string tacticSportId = "football";
    /// The gate is open: the board is attached and baked.
    bool showsBoard = false;
    std::optional<db::FieldView> view{};
    bool procedural = false;
    std::optional<geometry::OrbitCameraState> viewCamera{};
    /// How the board maps the pitch: the session camera's grass on a procedural view, else the
    /// view's own mapping, else the identity over the unit square.
    std::optional<mapping::FieldMapping> mapping{};
    bool playing = false;
    /// Playing, stepping, or scrubbed to a time between frames.
    bool moving = false;
    /// The tool in force; the canvas gets players while playing.
    EditorTool tool = EditorTool::players;
    EditorTool canvasTool = EditorTool::players;
    EditorMode mode = EditorMode::select;
    /// In animate mode the id of the frame shown, none on frame 0; none outside animate mode.
    std::optional<std::string> selectedFrameId{};
    std::vector<db::TacticPlacement> placements{};
    std::vector<db::TacticAction> arrows{};
    std::vector<db::TacticNote> notes{};
    FieldLiveOverlay overlay{};
    /// Shown on the board only while the AI coach panel is open.
    std::map<std::string, std::string> playerReferences{};
    std::set<std::string> runOnlyPlacementIds{};
    EditorKitLooks kitLooks{};
    TacticLiveSessionState live{};
    std::int64_t unreadComments = 0;
    EditorBoardCallbacks callbacks{};
};

class TacticEditorScreenState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY canEditChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    Q_PROPERTY(int syncStatus READ syncStatusValue NOTIFY syncStatusChanged)
    Q_PROPERTY(bool animateMode READ animateMode NOTIFY animateModeChanged)
    Q_PROPERTY(QString selectedPlacementId READ selectedPlacementIdText NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedPlacementIds READ selectedPlacementIdList NOTIFY selectionChanged)

public:
    struct Dependencies {
        ProviderContainer& container;
        std::shared_ptr<TacticEditorUi> ui = std::make_shared<TacticEditorUi>();
        /// The tickers of the playback and the camera snap.
        TickerFactory tickers{};
        EditorTimerFactory timers = EditorTimerFactory::qt();
        /// The screen's own bake service; a Qt one when absent.
        std::function<std::unique_ptr<TacticBakeService>()> bakeService{};
        /// Texts of toasts; English when absent.
        const AppLocalizations* localizations = nullptr;
        /// Where failures of invokables go; the screen's error toast when absent.
        std::function<void(std::exception_ptr)> reportFailure{};
    };

    static constexpr int kLiveFlushMs = 250;
    static constexpr int kCameraSaveMs = 600;
    static constexpr int kLiveDragMs = 3000;
    static constexpr int kCommentsPollMs = 45000;
    static constexpr int kCameraSnapMs = 240;

    TacticEditorScreenState(Dependencies dependencies, std::string tacticId, bool openComments = false,
                            QObject* parent = nullptr);
    ~TacticEditorScreenState() override;

    /// The first call subscribes, starts the shared pull, the comment pulls and their poll; later
    /// calls do nothing.
    void start();
    /// Cancels every timer (a waiting camera save, flush or lock release is dropped), ends the
    /// animations and the bake service. Writes nothing. The state is no longer mounted.
    void dispose();
    bool mounted() const { return *_alive; }

    const std::string& tacticId() const { return _tacticId; }
    const TacticEditorBuild& build() const { return _build; }
    TacticPlaybackController& playback() { return *_playback; }
    const TacticPlaybackController& playback() const { return *_playback; }
    /// How many rebuilds ran.
    std::int64_t rebuildCount() const { return _rebuilds; }
    /// Runs a pending rebuild now (tests and benchmarks; the event loop runs it otherwise).
    void flushRebuild();

    // State.

    bool canEdit() const { return _build.canEdit; }
    bool canUndo() const { return !_undo.empty() || _pending.has_value(); }
    bool canRedo() const { return !_redo.empty(); }
    const std::vector<BoardEdit>& undoStack() const { return _undo; }
    const std::vector<BoardEdit>& redoStack() const { return _redo; }
    bool editOpen() const { return _pending.has_value(); }
    std::int64_t editSeq() const { return _editSeq; }
    SyncStatusKind syncStatus() const { return _syncStatus; }
    bool syncStatusLoaded() const { return _syncStatusLoaded; }
    bool animateMode() const { return _animateMode; }
    bool sessionDirty() const { return _sessionDirty; }
    EditorTool tool() const { return _tool; }
    bool readOnlyOrbitOff() const { return _readOnlyOrbitOff; }
    const std::optional<std::string>& selectedViewId() const { return _selectedViewId; }
    const std::optional<geometry::OrbitCameraState>& camera() const { return _camera; }
    const std::optional<std::string>& selectedPlacementId() const { return _selectedPlacementId; }
    const std::vector<std::string>& selectedPlacementIds() const { return _selectedPlacementIds; }
    const std::optional<std::string>& selectedArrowId() const { return _selectedArrowId; }
    const std::optional<std::string>& selectedNoteId() const { return _selectedNoteId; }
    bool selectPlayersMode() const { return _selectPlayersMode; }
    bool pasting() const { return _pasting; }
    const std::optional<PlayerClipboard>& clipboard() const { return _clipboard; }
    std::int64_t pasteCount() const { return _pasteCount; }
    bool playsageOpen() const { return _playsageOpen; }
    bool chromeHiddenForPlayback() const { return _chromeHiddenForPlayback; }
    const std::optional<std::set<std::string>>& publishedSelection() const { return _publishedSelection; }
    const std::optional<std::string>& liveDragEntityId() const { return _liveDragEntityId; }

    /// The id of the frame shown: none without frames, on frame 0, or when no frame has the index.
    std::optional<std::string> selectedFrameId(const std::vector<db::TacticFrame>& frames) const;

    // Undo, redo and live editing.

    void pushUndo(const TacticBoardSnapshot& before);
    void closePending(const TacticBoardSnapshot& after);
    void scheduleLiveFlush();
    QFuture<void> flushPendingEdit(std::int64_t seq);
    QFuture<void> applyHistory(bool undo);
    void onRemoteDelta(const BoardDelta& delta);
    void onLiveDrag(const std::string& entityId, TacticGestureKind kind, geometry::Point2 point,
                    const std::optional<std::string>& frameId);
    void endLiveDrag(const std::string& entityId);
    void showLockedNotice(const std::string& entityId);

    // Baking, frames and playback.

    QFuture<void> autoStretchFrames(std::vector<TacticDiagnostic> diagnostics,
                                    std::vector<db::TacticFrame> frames);
    QFuture<void> addFrame(TacticBoardSnapshot snapshot, std::string sportId);
    QFuture<void> deleteFrame(TacticBoardSnapshot snapshot);
    void togglePlay();
    /// Brings back the chrome that starting playback hid (a tap on the reveal layer).
    void revealChrome();
    /// The timeline's frame choice: the frame shown, and on a procedural view its camera.
    void chooseFrame(int index);

    // Camera and views.

    void selectView(const std::string& viewId, const std::vector<db::FieldView>& views);
    void applySessionCamera(const geometry::OrbitCameraState& camera);
    void snapCameraTo(const geometry::OrbitCameraState& target);
    static std::optional<geometry::OrbitCameraState> topDownCamera(const std::string& sportId, double aspect);
    void toggleOrbitCamera();
    void toggleReadOnlyOrbit();
    void scheduleCameraSave();
    QFuture<void> persistCamera();
    /// The camera at snap progress t (0..1, before easing).
    geometry::OrbitCameraState lerpCamera(double t) const;

    // Save, leave and sync status.

    QFuture<void> save(db::Tactic tactic);
    QFuture<void> writeRevision(db::Tactic tactic);
    QFuture<void> leave(db::Tactic tactic);
    void queueSyncStatus();
    QFuture<void> refreshSyncStatus(bool force = false);
    QFuture<void> retrySync();
    void share();
    void openComments(const EditorContentAccess& access);

    // Selection, clipboard and deletion.

    /// `additive`: Shift, Meta or Control was held at the tap.
    void selectPlacement(const db::TacticPlacement& placement, bool additive = false);
    void selectAllPlayers();
    void copyPlayers();
    bool canPastePlayers() const;
    QFuture<void> pastePlayers();
    void duplicatePlayers();
    QFuture<void> deleteSelection();
    void setSelectPlayersMode(bool on);
    void clearPlayerSelection();

    // AI coach.

    QFuture<void> openPlaysage();
    /// The AI coach's view of the board as shown: "kind", "viewId", "name", "orientation", "camera"
    /// (procedural views), "playerReferences", "playType", "frameIndex" (animate mode, else 0) and
    /// "displayedPlacements" (id, x, y of every placement drawn).
    OrderedJson playsageViewContext() const;
    /// The board's width over its height, which sizes the coach's camera; 0 or less while the board
    /// has no size yet (the coach then sees 16:9).
    void setBoardAspect(double aspect) { _boardAspect = aspect; }
    double boardAspect() const { return _boardAspect; }
    /// `playsageViewContext` for as long as the editor is mounted, else an empty context.
    EditorPlaysage::ViewContext viewContextBuilder();
    /// The panel's apply callback of a play or, with `camera`, of a camera proposal.
    EditorPlaysage::ApplyPlay applyCallback(bool camera);
    QFuture<void> applyPlaysage(EditorPlaysageContext context, EditorPlaysageProposal proposal);
    QFuture<void> applyPlaysageCamera(EditorPlaysageContext context, EditorPlaysageProposal proposal);

    // Modes.

    void setMode(EditorMode mode);
    void toggleAnimateMode();
    /// Escape: multi-select off, else the whole selection cleared (after the canvas's draft).
    void onEscape();

    // Board callbacks. Each does nothing when this build does not offer it.

    void onSelectPlacement(const db::TacticPlacement& placement, bool additive = false) {
        selectPlacement(placement, additive);
    }
    void onMarqueeSelect(const std::vector<std::string>& placementIds);
    QFuture<void> onPlacementMoved(db::TacticPlacement placement, geometry::Point2 point);
    void onBeforeEdit();
    QFuture<void> dropCatalogItem(geometry::Point2 point, std::string roleCode, TacticBoardSnapshot snapshot,
                                  std::string sportId,
                                  std::optional<std::string> targetPlacementId = std::nullopt);
    QFuture<void> placeBlocked(geometry::Point2 point, TacticBoardSnapshot snapshot,
                               std::string sourcePlacementId, std::string targetPlacementId);
    void onSelectArrow(const db::TacticAction& arrow);
    void onSelectNote(const db::TacticNote& note);
    void onTapEmpty();
    QFuture<void> onCreateArrow(StrokePath stroke, std::optional<FootHit> startHit,
                                std::optional<FootHit> endHit, std::optional<LineKind> kind,
                                std::optional<ArrowLift> lift);
    QFuture<bool> onMoveArrow(db::TacticAction arrow, StrokePath path,
                              std::optional<ArrowLift> lift = std::nullopt,
                              std::optional<FootHit> lockStart = std::nullopt,
                              std::optional<FootHit> lockEnd = std::nullopt);
    QFuture<void> openArrowMenu(db::TacticAction arrow, double x, double y, TacticBoardSnapshot snapshot);
    void showArrowNotice(ArrowNotice notice);
    QFuture<void> onStepTChanged(db::TacticAction arrow, double t);
    QFuture<void> onNoteMoved(db::TacticNote note, geometry::Point2 point);
    QFuture<void> onNoteStyleChanged(db::TacticNote note, BoardNoteStyle style);
    void onEraseStart();
    QFuture<void> onEraseArrow(db::TacticAction arrow);
    QFuture<void> onEraseNote(db::TacticNote note);
    QFuture<void> saveCameraPreset(std::string name);
    /// The part of the pitch a view shows: its mapping's coverage, else what its orientation and
    /// polygon tell.
    mapping::FieldViewCoverage coverageFor(const db::FieldView& view) const;
    void onCursor(const std::optional<geometry::Point2>& point);
    /// The frame new items belong to: in animate mode the frame shown (none on frame 0).
    std::optional<std::string> arrowFrameId(const std::vector<db::TacticFrame>& frames) const;
    void publishSelection(const TacticLiveSessionState& state);

    // Failures of the coach's actions: a log line and an error toast in the coach's language.

    void reportFailure(std::exception_ptr error) const;
    /// Starts an operation; its failure is reported.
    void run(QFuture<void> operation);
    /// A write the board awaits (a drag, an erase, a restyle): its failure is reported and still
    /// reaches the board, which then shows the rows as they stayed.
    QFuture<void> reported(QFuture<void> write);
    QFuture<bool> reported(QFuture<bool> write);

    // Invokables for the screen: they start the operations and report what they do not catch.

    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void saveNow();
    Q_INVOKABLE void back();
    Q_INVOKABLE void retrySyncNow();
    Q_INVOKABLE void deleteSelectionNow();
    Q_INVOKABLE void pasteNow();
    Q_INVOKABLE void addFrameNow();
    Q_INVOKABLE void deleteFrameNow();
    Q_INVOKABLE void togglePlayNow() { togglePlay(); }

Q_SIGNALS:
    /// After every rebuild.
    void rebuilt();
    void canEditChanged();
    void historyChanged();
    void syncStatusChanged();
    void animateModeChanged();
    void selectionChanged();

private:
    /// The live link's state: lost, the status waits for a pass; back, a pass runs at once.
    void onLiveLink(bool joined);
    QFuture<void> catchUpAfterLink();
    struct Watches;

    QString selectedPlacementIdText() const;
    QStringList selectedPlacementIdList() const;
    int syncStatusValue() const { return static_cast<int>(_syncStatus); }

    void scheduleRebuild();
    void rebuild();
    void scheduleBake(const TacticBoardSnapshot& rows, bool canEdit, const std::string& sportId);
    void onPlayback();
    void applySnapFrame();
    void markSessionDirty() { _sessionDirty = true; }
    void clearSelection();
    /// Starts a background operation (a pull, a status read): its failure is logged, never toasted.
    void runQuietly(QFuture<void> operation, const char* what);
    void toast(const std::string& text, EditorToastIcon icon) const;
    std::shared_ptr<TacticRepository> repository() const;
    EditorLiveSession& live() const;
    EditorSync& sync() const;
    EditorPlaysage& playsage() const;
    EditorFieldViews& fieldViews() const;
    bool localMode() const;
    std::int64_t syncRevision() const;
    std::string errorText(const std::exception_ptr& error) const;
    std::optional<db::TacticFrame> frameAtSelectedIndex(const std::vector<db::TacticFrame>& frames) const;
    /// Commit pattern of the board's creations: undo point from the build's snapshot, live flush.
    void commitCreation(const TacticBoardSnapshot& before);
    /// The removal of an erased row, then the live flush and the row's selection cleared.
    QFuture<void> eraseRow(QFuture<void> removal, std::string id,
                           std::optional<std::string> TacticEditorScreenState::*selected);
    /// These players selected in multi-select mode with the players tool, arrow and note cleared.
    void selectPlayers(std::vector<std::string> ids);
    /// One row selected alone: the others cleared, except the player set under a primary placement.
    void selectRowAlone(std::optional<std::string> TacticEditorScreenState::*slot, std::string id);
    /// Clears a busy flag when an operation ends, whatever the way, and rebuilds while mounted.
    struct BusyFlag {
        TacticEditorScreenState* state;
        std::shared_ptr<bool> alive;
        bool TacticEditorScreenState::*flag;
        BusyFlag(TacticEditorScreenState* owner, bool TacticEditorScreenState::*busy)
            : state(owner), alive(owner->_alive), flag(busy) {
            state->*flag = true;
        }
        BusyFlag(const BusyFlag&) = delete;
        BusyFlag& operator=(const BusyFlag&) = delete;
        ~BusyFlag() {
            if (*alive) {
                state->*flag = false;
                Q_EMIT state->historyChanged();
                state->scheduleRebuild();
            }
        }
    };
    bool playbackBusy() const { return _playback->isAnimating(); }
    bool playing() const { return _playback->isPlaying(); }

    Dependencies _deps;
    std::string _tacticId;
    bool _openCommentsOnStart = false;
    std::unique_ptr<AppLocalizations> _ownLocalizations;
    const AppLocalizations* _l = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    ActionFailureReporter _failures;

    std::vector<BoardEdit> _undo;
    std::vector<BoardEdit> _redo;
    std::optional<TacticBoardSnapshot> _pending;
    std::optional<std::string> _selectedPlacementId;
    std::vector<std::string> _selectedPlacementIds;  // insertion-ordered set
    bool _selectPlayersMode = false;
    bool _pasting = false;
    std::optional<PlayerClipboard> _clipboard;
    std::int64_t _pasteCount = 0;
    std::optional<std::string> _selectedArrowId;
    std::optional<std::string> _selectedNoteId;
    std::optional<std::string> _selectedViewId;
    SyncStatusKind _syncStatus = SyncStatusKind::synchronized;
    bool _syncStatusLoaded = false;
    std::int64_t _syncRevisionSeen = 0;
    EditorTool _tool = EditorTool::players;
    EditorTool _toolBeforeCamera = EditorTool::players;
    bool _readOnlyOrbitOff = false;
    bool _dependenciesReady = false;
    bool _sessionDirty = false;
    std::optional<QFuture<void>> _revisionWrite;
    std::optional<geometry::OrbitCameraState> _camera;
    std::unique_ptr<Ticker> _cameraSnap;
    bool _snapping = false;
    std::unique_ptr<TacticPlaybackController> _playback;
    std::unique_ptr<TacticBakeService> _bakeService;
    /// What the last bake was scheduled for.
    struct BakeRequest {
        std::vector<db::TacticPlacement> placements;
        std::vector<db::TacticAction> arrows;
        std::vector<db::TacticFrame> frames;
        std::vector<db::TacticFramePose> poses;
        std::string sportId;
        bool canEdit = false;

        friend bool operator==(const BakeRequest&, const BakeRequest&) = default;
    };
    std::optional<BakeRequest> _lastBakeRequest;
    std::optional<geometry::OrbitCameraState> _snapFrom;
    std::optional<geometry::OrbitCameraState> _snapTo;
    std::unique_ptr<EditorTimer> _cameraSaveTimer;
    std::unique_ptr<EditorTimer> _commentsPoll;
    bool _animateMode = false;
    bool _playsageOpen = false;
    /// Numbers once given stay with their placement for as long as the editor is open.
    playsage::PlaysageReferences _playsageReferences;
    const std::shared_ptr<EditorPlaysageSession> _playsageSession = std::make_shared<EditorPlaysageSession>();
    double _boardAspect = 0;
    bool _chromeHiddenForPlayback = false;
    bool _autoAnimateApplied = false;
    bool _applyingHistory = false;
    std::optional<std::string> _liveDragEntityId;
    std::unique_ptr<EditorTimer> _liveDragTimer;
    std::unique_ptr<EditorTimer> _liveFlushTimer;
    std::optional<std::set<std::string>> _publishedSelection;
    std::int64_t _editSeq = 0;
    /// A frame to show once the rows that hold it have arrived (after a frame was added), unless the
    /// playback moved after it was asked for (`moves`).
    struct FrameToShow {
        int index = 0;
        std::uint64_t moves = 0;
    };
    std::optional<FrameToShow> _frameToShow;
    /// The grass mapping of the last session camera, kept while the camera does not change.
    std::optional<std::pair<geometry::OrbitCameraState, std::optional<mapping::FieldMapping>>> _grassMapping;

    TacticEditorBuild _build;
    PostedTask _rebuildTask{this, [this] {
                                rebuild();
                            }};
    bool _inRebuild = false;
    std::int64_t _rebuilds = 0;
    std::int64_t _remoteOpsSeen = 0;
    /// Whether the live session was joined at its last state, and whether a peer's edit may have
    /// reached the cloud since it was lost: then the status is not "Synced" until a pass has run
    /// after the link came back.
    bool _liveJoined = false;
    bool _peerEditsMayWait = false;
    std::unique_ptr<Watches> _watches;
    Subscription _playbackListening;
};

}  // namespace corvane::tactics
