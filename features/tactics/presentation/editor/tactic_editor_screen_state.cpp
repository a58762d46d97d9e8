/*
 * Runs the state behind the tactic editor: start() subscribes to the providers, their changes ask
 * for a rebuild through _rebuildTask, and rebuild() gathers the current values into a fresh
 * TacticEditorBuild that replaces _build before the signals go out. The same pass hands the
 * playback controller its clip and the bake service its request, and playback ticks and finished
 * bakes come back as further rebuilds. User actions are futures given to run(), which reports a
 * failure, while background work goes through runQuietly(), which logs it. The accessors that read
 * _watches are usable between start() and dispose(); work that may finish later checks the shared
 * _alive flag first.
 */
#include "features/tactics/presentation/editor/tactic_editor_screen_state.h"

#include <QDebug>
#include <QMetaObject>
#include <algorithm>
#include <unordered_map>

#include "core/async/future_failure.h"
#include "core/async/stream_value.h"
#include "core/coroutines/future_task.h"
#include "core/errors/error_text.h"
#include "core/mapping/grass_mapping.h"
#include "core/providers/followed_value.h"
#include "core/sports/sport_camera.h"
#include "core/sync/sync_revision.h"
#include "features/tactics/data/bake/qt_bake_service.h"
#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/arrows/frame_arrows.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/document/legacy_tactic_adapter.h"
#include "features/tactics/domain/steps/possession_engine.h"
#include "features/tactics/domain/steps/tactic_frame_lookup.h"
#include "features/tactics/presentation/editor/action_failure_reporter.h"
#include "features/tactics/presentation/playback/frame_clock_ticker.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/startup/startup_ports.h"

namespace corvane::tactics {

namespace {

/// A provider of a seam, kept alive while the editor is shown.
template <typename T>
class HeldPort {
public:
    /// `follow` runs on every new port after the first, while the replaced one is still alive, so
    /// that listeners of the old port can move over.
    void hold(ProviderContainer& container, const Provider<std::shared_ptr<T>>& provider,
              std::function<void(T&)> follow = {}) {
        // The callback captures this, so a HeldPort must stay at its address while it is
        // subscribed. Here it is a member of Watches, which lives on the heap and is not moved.
        _provider = container.listen<std::shared_ptr<T>>(
            provider, [this, follow = std::move(follow)](const std::shared_ptr<std::shared_ptr<T>>& value) {
                // The local keeps the old port alive until the callback returns. Assigning
                // straight over _port could destroy it before `follow` has moved its listeners to
                // the new one.
                const std::shared_ptr<T> replaced = std::exchange(_port, *value);
                if (follow) {
                    follow(*_port);
                }
            });
        // The callback above handles later ports, so the first one is read here. The operators
        // below dereference _port unchecked and therefore need hold() to have run.
        _port = *container.read(provider);
    }
    T& operator*() const { return *_port; }
    T* operator->() const { return _port.get(); }
    const std::shared_ptr<T>& shared() const { return _port; }

private:
    ProviderSubscription _provider;
    std::shared_ptr<T> _port;
};

// Null means the rows have not arrived; a loaded but empty list gives a valid pointer, so a tactic
// without arrows still counts as loaded. The pointer refers into the holder's state, so use it at
// once, as rebuild() does by copying the rows in the same pass.
template <typename T>
const std::vector<T>* loadedRows(const FollowedValue<StreamValue<std::vector<T>>>& rows) {
    const auto* holder = rows.get();
    if (holder == nullptr || !holder->state().value) {
        return nullptr;
    }
    return &*holder->state().value;
}

// Reads its facts from the build in progress, so rebuild() must fill in availability, tactic,
// rowsLoaded, views and access before calling it. `loaded` also asks for at least one field view,
// because the board falls back to the first view of the list.
sharing::ContentGate editorGateOf(const TacticEditorBuild& next, const WorkspaceAccess& access,
                                  bool localMode, const TacticSportId& sport) {
    sharing::ContentGateFacts facts;
    facts.availability = next.availability;
    facts.rowArrived = next.tactic.has_value();
    facts.loaded = next.rowsLoaded && !next.views.empty();
    facts.localMode = localMode;
    facts.canView = next.access.canView;
    facts.inActiveWorkspace =
        next.tactic && access.workspace() && access.workspace()->id == next.tactic->workspaceId;
    // Until the sport lookup has answered, sportStatus keeps its default instead of a status
    // worked out from an unanswered lookup.
    if (sport.answered()) {
        facts.sportStatus = sharing::sharedSportWorkspaceStatus(access, sport.state());
    }
    return sharing::contentGate(facts);
}

}  // namespace

// Holds what start() subscribes to, so that one reset in dispose() lets go of all of it. Members
// are destroyed in reverse order, and each Subscription is declared after the port it listens to,
// so the listening ends before its port is released. Keep that order when adding a pair.
struct TacticEditorScreenState::Watches {
    ProviderSubscription binding;
    FollowedValue<WorkspaceAccessNotifier> access;
    FollowedValue<SyncRevision> revision;
    FollowedValue<Observable<StartupSession>> session;
    FollowedValue<StreamValue<std::optional<db::Tactic>>> tactic;
    FollowedValue<TacticSportId> tacticSport;
    FollowedValue<StreamValue<std::vector<db::TacticPlacement>>> placements;
    FollowedValue<StreamValue<std::vector<db::TacticAction>>> arrows;
    FollowedValue<StreamValue<std::vector<db::TacticNote>>> notes;
    FollowedValue<StreamValue<std::vector<db::TacticFrame>>> frames;
    FollowedValue<StreamValue<std::vector<db::TacticFramePose>>> poses;
    FollowedValue<Observable<EditorKitLooks>> kitLooks;
    FollowedValue<TacticPlaybackSpeedController> speed;
    ProviderSubscription liveProvider;
    std::shared_ptr<EditorLiveSession> live;
    Subscription liveListening;
    HeldPort<EditorSync> sync;
    Subscription passesListening;
    HeldPort<EditorComments> comments;
    Subscription unreadListening;
    HeldPort<EditorSharing> sharing;
    std::shared_ptr<Observable<EditorContentAvailability>> availability;
    Subscription availabilityListening;
    HeldPort<EditorPlaysage> playsage;
    HeldPort<EditorFieldViews> fieldViews;
    std::vector<db::FieldView> views;
    Subscription viewsListening;
};

// Creates the timers, tickers and bake service but follows no provider; that waits for start().
// dispose() uses these objects without null checks, so they have to exist even for an editor that
// was never started.
TacticEditorScreenState::TacticEditorScreenState(Dependencies dependencies, std::string tacticId,
                                                 bool openComments, QObject* parent)
    : QObject(parent)
    , _deps(std::move(dependencies))
    , _tacticId(std::move(tacticId))
    , _openCommentsOnStart(openComments) {
    // _l is a plain pointer: a localization passed in must outlive the editor, while the English
    // fallback is kept alive by _ownLocalizations.
    if (_deps.localizations != nullptr) {
        _l = _deps.localizations;
    } else {
        _ownLocalizations = lookupAppLocalizations(Locale("en"));
        _l = _ownLocalizations.get();
    }
    // Has to be settled before the camera snap and the playback below, which each take a ticker of
    // their own from this factory.
    if (!_deps.tickers) {
        _deps.tickers = FrameClockTicker::factory();
    }
    _bakeService = _deps.bakeService ? _deps.bakeService() : makeQtBakeService();
    _cameraSaveTimer = _deps.timers.singleShot();
    _liveDragTimer = _deps.timers.singleShot();
    _liveFlushTimer = _deps.timers.singleShot();
    _commentsPoll = _deps.timers.repeating();
    _failures.setToast([this](const std::string& text) { toast(text, EditorToastIcon::error); });

    // The camera snap, then the playback, each with its listener.
    _cameraSnap = _deps.tickers();
    _cameraSnap->setDurationMs(kCameraSnapMs);
    _cameraSnap->setListener([this] { applySnapFrame(); });
    _playback = std::make_unique<TacticPlaybackController>(_deps.tickers());
    _playbackListening = _playback->listen([this] { onPlayback(); });
}

TacticEditorScreenState::~TacticEditorScreenState() {
    dispose();
}

// Takes effect once: a second call, or a call after dispose(), returns at the guard. The ports are
// bound before the closing scheduleRebuild(), because rebuild() dereferences them without checks.
void TacticEditorScreenState::start() {
    if (_dependenciesReady || !mounted()) {
        return;
    }
    _dependenciesReady = true;
    auto& container = _deps.container;
    _watches = std::make_unique<Watches>();
    Watches& w = *_watches;
    const auto changed = [this] {
        scheduleRebuild();
    };

    // Listened to without a callback: holding the subscription keeps the binding in use for as
    // long as the editor is shown.
    w.binding = container.listen(openTacticEditorBindingProvider(_tacticId));
    w.access.follow(container, workspaceAccessProvider, changed);
    w.revision.follow(container, syncRevisionProvider, changed);
    w.session.follow(container, startupSessionProvider, changed);
    // Each sync revision replaces the repository and restarts its streams; their new values start
    // with the rows shown, so the board neither blinks nor drops a drag under way.
    w.tactic.follow(container, tacticByIdProvider(_tacticId), changed);
    w.tacticSport.follow(container, tacticSportIdProvider(_tacticId), changed);
    w.placements.follow(container, placementsProvider(_tacticId), changed);
    w.arrows.follow(container, arrowsProvider(_tacticId), changed);
    w.notes.follow(container, notesProvider(_tacticId), changed);
    w.frames.follow(container, framesProvider(_tacticId), changed);
    w.poses.follow(container, framePosesProvider(_tacticId), changed);
    w.kitLooks.follow(container, editorKitLooksProvider, changed);
    w.speed.follow(container, tacticPlaybackSpeedProvider, changed);

    // The editor always speaks to the session its provider holds now (a new backend client brings a
    // new one); the port goes with the screen, and so does the session's channel.
    const auto bindLive = [this, &w](std::shared_ptr<EditorLiveSession> port) {
        w.live = std::move(port);
        // Starts from the number the session already has, so that an operation received before
        // this binding is not handled as new. With a session at 7, a report that still says 7 is
        // passed over and one that says 8 is handled.
        _remoteOpsSeen = w.live->state().state().remoteOpSeq;
        _liveJoined = w.live->state().state().status == TacticSessionStatus::joined;
        w.liveListening = w.live->state().listen([this](const TacticLiveSessionState& state) {
            onLiveLink(state.status == TacticSessionStatus::joined);
            // Each new remote op keeps the open edit and the selection in step with the peer's change.
            if (state.remoteOpSeq != _remoteOpsSeen) {
                // Stored before the delta is handled, so that a state report raised during the
                // handling carries a number already seen and does not apply the same delta twice.
                _remoteOpsSeen = state.remoteOpSeq;
                if (state.lastRemoteDelta) {
                    onRemoteDelta(*state.lastRemoteDelta);
                }
            }
            scheduleRebuild();
        });
    };
    w.liveProvider = container.listen<std::shared_ptr<EditorLiveSession>>(
        editorLiveSessionProvider(_tacticId),
        [bindLive, changed](const std::shared_ptr<std::shared_ptr<EditorLiveSession>>& port) {
            bindLive(*port);
            changed();
        });
    // The listener above covers sessions that arrive later; the one held now is bound here, before
    // the lines below and the first rebuild read w.live.
    bindLive(*container.read(editorLiveSessionProvider(_tacticId)));
    // The session an earlier editor of this tactic left (its page still on its way out, or the
    // controller kept by another watcher) cannot come back by itself: the coach is here again.
    if (w.live->state().state().status == TacticSessionStatus::left) {
        w.live->retryJoin();
    }

    // A pass that failed leaves the status where the outbox stands: read it after every pass.
    const auto followPasses = [this, &w](EditorSync& port) {
        w.passesListening = port.onPassEnded([this] {
            if (mounted() && _watches) {
                runQuietly(refreshSyncStatus(false), "Reading the sync status");
            }
        });
    };
    w.sync.hold(container, editorSyncProvider, followPasses);
    // hold() runs its `follow` for replacement ports, not for the first, so the first is followed
    // by hand. The field views below are handled the same way.
    followPasses(*w.sync);
    w.comments.hold(container, editorCommentsProvider);
    w.unreadListening = w.comments->unreadCount(_tacticId).listen([changed](const auto&) { changed(); });
    w.sharing.hold(container, editorSharingProvider);
    w.availability = w.sharing->availability(_tacticId);
    w.availabilityListening = w.availability->listen([changed](const auto&) { changed(); });
    w.playsage.hold(container, editorPlaysageProvider);
    // A new field-view repository (another sync revision or workspace) brings a new port; the list
    // shown stays the old port's until the new one has loaded, so the board does not blink away.
    const auto listenToViews = [&w, changed](EditorFieldViews& port) {
        if (!port.selectableViews().state().empty()) {
            w.views = port.selectableViews().state();
        }
        w.viewsListening =
            port.selectableViews().listen([&w, changed](const std::vector<db::FieldView>& views) {
                w.views = views;
                changed();
            });
    };
    w.fieldViews.hold(container, editorFieldViewsProvider, [listenToViews, changed](EditorFieldViews& port) {
        listenToViews(port);
        changed();
    });
    listenToViews(*w.fieldViews);

    // The shared pull, the thread's pull now and every 45 s; none of them is waited for.
    w.sync->refreshShared();
    const auto pull = [this] {
        if (mounted() && _watches) {
            runQuietly(_watches->comments->pullThread(_tacticId), "The comment pull");
        }
    };
    pull();
    _commentsPoll->start(kCommentsPollMs, pull);

    scheduleRebuild();
}

// May be called more than once: the first call lowers the flag and later ones, including the
// destructor's, return at once. The flag is shared by pointer with pending futures, so lowering it
// before anything else makes their late results drop out instead of touching this object. The
// watches go last, after the timers and listeners whose callbacks read them.
void TacticEditorScreenState::dispose() {
    if (!*_alive) {
        return;
    }
    *_alive = false;
    _commentsPoll->cancel();
    _cameraSaveTimer->cancel();
    _liveDragTimer->cancel();
    _liveFlushTimer->cancel();
    // The listener is removed before the stop, and the playback's before the pause, so that
    // nothing these calls report runs applySnapFrame() or onPlayback() on an editor being taken
    // down.
    _cameraSnap->setListener({});
    _cameraSnap->stop();
    _playbackListening.cancel();
    _playback->pause();
    _bakeService->dispose();
    _watches.reset();
}

void TacticEditorScreenState::flushRebuild() {
    _rebuildTask.flush();
}

// Requests made during a rebuild are dropped on purpose. rebuild() itself attaches clips, snaps to
// frames and sets the speed, and a notice from the playback would reach onPlayback() and ask for
// another pass, so each rebuild could queue the next. Nothing is lost, since the pass reads the
// playback's state after those calls.
void TacticEditorScreenState::scheduleRebuild() {
    if (_inRebuild || !mounted()) {
        return;
    }
    _rebuildTask.schedule();
}

// Read from the container on each call because a sync revision replaces the repository; a pointer
// kept for longer could go on writing through the old one.
std::shared_ptr<TacticRepository> TacticEditorScreenState::repository() const {
    return _deps.container.read(tacticRepositoryProvider);
}

// This accessor and those below dereference _watches unchecked, so they hold between start() and
// dispose(). The port behind a reference can be replaced by its provider: fetch it again after a
// co_await instead of keeping it.
EditorLiveSession& TacticEditorScreenState::live() const {
    return *_watches->live;
}
EditorSync& TacticEditorScreenState::sync() const {
    return *_watches->sync;
}
EditorPlaysage& TacticEditorScreenState::playsage() const {
    return *_watches->playsage;
}
EditorFieldViews& TacticEditorScreenState::fieldViews() const {
    return *_watches->fieldViews;
}
bool TacticEditorScreenState::localMode() const {
    return _watches->session.get()->state().localMode;
}
std::int64_t TacticEditorScreenState::syncRevision() const {
    return _watches->revision.get()->state();
}

// A reporter given in the dependencies takes the failure alone; otherwise _failures turns it into
// text and shows it through the toast set in the constructor.
void TacticEditorScreenState::reportFailure(std::exception_ptr error) const {
    if (_deps.reportFailure) {
        _deps.reportFailure(error);
        return;
    }
    _failures.report(error, *_l);
}

namespace {

// Both parameters are taken by value so that the coroutine's frame owns them after the caller has
// returned. A failed operation goes to `report` and is not rethrown, which lets run() drop the
// returned future.
QFuture<void> guardedAction(QFuture<void> operation, std::function<void(std::exception_ptr)> report) {
    try {
        co_await awaitFuture(std::move(operation));
    } catch (...) {
        report(std::current_exception());
    }
}

}  // namespace

// The callback holds its own reference to the _alive flag and tests it before touching `this`,
// since the operation may end after the editor is gone. In that case the failure is written to the
// log, which needs nothing from the editor.
void TacticEditorScreenState::run(QFuture<void> operation) {
    guardedAction(std::move(operation), [this, alive = _alive](std::exception_ptr error) {
        if (*alive) {
            reportFailure(error);
        } else {
            qWarning().noquote() << "An editor action failed after the editor closed:"
                                 << QString::fromStdString(describeError(error));
        }
    });
}

void TacticEditorScreenState::runQuietly(QFuture<void> operation, const char* what) {
    logFailure(std::move(operation), what);
}

namespace {

// Unlike guardedAction(), this reports the failure and then throws it again, so that a caller
// waiting for the write sees it fail and does not carry on as if the rows had been stored. After
// the editor has closed the report is skipped but the failure still passes on.
template <typename T>
QFuture<T> reportedWrite(QFuture<T> write, std::shared_ptr<bool> alive,
                         std::function<void(std::exception_ptr)> report) {
    return write.onFailed([alive = std::move(alive), report = std::move(report)]() -> T {
        const std::exception_ptr error = std::current_exception();
        if (*alive) {
            report(error);
        }
        std::rethrow_exception(error);
    });
}

}  // namespace

QFuture<void> TacticEditorScreenState::reported(QFuture<void> write) {
    return reportedWrite(std::move(write), _alive, [this](std::exception_ptr error) { reportFailure(error); });
}

QFuture<bool> TacticEditorScreenState::reported(QFuture<bool> write) {
    return reportedWrite(std::move(write), _alive, [this](std::exception_ptr error) { reportFailure(error); });
}

void TacticEditorScreenState::toast(const std::string& text, EditorToastIcon icon) const {
    if (mounted()) {
        _deps.ui->showToast(text, icon);
    }
}

std::string TacticEditorScreenState::errorText(const std::exception_ptr& error) const {
    return CatalogLabels::actionError(*_l, error);
}

QString TacticEditorScreenState::selectedPlacementIdText() const {
    return _selectedPlacementId ? QString::fromStdString(*_selectedPlacementId) : QString();
}

QStringList TacticEditorScreenState::selectedPlacementIdList() const {
    QStringList ids;
    for (const auto& id : _selectedPlacementIds) {
        ids.append(QString::fromStdString(id));
    }
    return ids;
}

// None for index 0, for an empty list and for an index no frame carries. The match is on
// frameIndex, not on the position in the list: with frames numbered 0 and 2, a selected index of 2
// gives the second row's id and 1 gives none.
std::optional<std::string> TacticEditorScreenState::selectedFrameId(
    const std::vector<db::TacticFrame>& frames) const {
    const int index = _playback->selectedFrame();
    if (frames.empty() || index == 0) {
        return std::nullopt;
    }
    for (const auto& frame : frames) {
        if (frame.frameIndex == index) {
            return frame.id;
        }
    }
    return std::nullopt;
}

// Unlike selectedFrameId(), this also returns the row for index 0, so it suits callers that need
// the first frame itself.
std::optional<db::TacticFrame> TacticEditorScreenState::frameAtSelectedIndex(
    const std::vector<db::TacticFrame>& frames) const {
    const int index = _playback->selectedFrame();
    for (const auto& frame : frames) {
        if (frame.frameIndex == index) {
            return frame;
        }
    }
    return std::nullopt;
}

// Fills a local build and swaps it in at the end, so that the steps in between can still compare
// with the previous one in _build, as the clip check does.
void TacticEditorScreenState::rebuild() {
    if (!mounted() || !_watches) {
        return;
    }
    _inRebuild = true;
    ++_rebuilds;
    // Noted before anything changes; the end of the pass compares them with the new values and
    // emits canEditChanged or historyChanged just for a real difference.
    const bool canEditBefore = _build.canEdit;
    const bool canUndoBefore = canUndo();
    const bool canRedoBefore = canRedo();
    Watches& w = *_watches;
    TacticEditorBuild next;

    const WorkspaceAccess& access = w.access.get()->state();
    next.sportId = access.sportId();
    const StartupSession& session = w.session.get()->state();
    next.live = w.live->state().state();

    if (const auto* tactic = w.tactic.get(); tactic && tactic->state().value) {
        next.tactic = *tactic->state().value;
    }
    if (next.tactic) {
        queueSyncStatus();
    }
    next.kitLooks = w.kitLooks.get()->state();
    const auto* placements = loadedRows(w.placements);
    const auto* arrows = loadedRows(w.arrows);
    const auto* notes = loadedRows(w.notes);
    const auto* frames = loadedRows(w.frames);
    const auto* poses = loadedRows(w.poses);
    // The snapshot is filled once all five lists are in. Until then it stays empty, so frames
    // without their poses, say, do not reach the playback or the bake.
    next.rowsLoaded = placements && arrows && notes && frames && poses;
    if (next.rowsLoaded) {
        next.snapshot = {*placements, *arrows, *notes, *frames, *poses};
    }
    next.views = w.views;
    next.availability = w.availability->state();
    next.access =
        w.sharing->accessFor(_tacticId, next.tactic ? std::optional(next.tactic->workspaceId) : std::nullopt,
                             access, session.signedIn);
    next.canEdit = next.access.canEdit;
    next.unreadComments = w.comments->unreadCount(_tacticId).state();
    next.tacticSportId = w.tacticSport.get()->state();
    next.gate = editorGateOf(next, access, session.localMode, *w.tacticSport.get());
    // While a gate holds the state stays as it is: nothing is attached or baked.
    next.showsBoard = next.gate == sharing::ContentGate::open;

    if (next.showsBoard) {
        // Relies on an open gate to mean that the tactic's row and at least one field view are
        // there: both are read below without a further check.
        const db::Tactic& tactic = *next.tactic;
        const TacticBoardSnapshot& rows = next.snapshot;

        // The clip and the bake, on every build that shows the board.
        TacticClip clip{rows.frames,
                        rows.poses,
                        rows.placements,
                        rows.arrows,
                        geometry::OrbitCameraState::tryDecode(tactic.cameraConfig),
                        next.sportId};
        // The clip is left alone in one case: nothing it is made of has changed and the playback
        // is busy. Selecting a player during playback thus does not disturb the run, while an
        // edited row or camera is attached even then. An idle playback gets the clip on each pass.
        const bool unchanged = _playback->playback() && _build.showsBoard && _build.snapshot == rows &&
                               _build.tactic && _build.tactic->cameraConfig == tactic.cameraConfig &&
                               _build.sportId == next.sportId;
        if (!unchanged || !playbackBusy()) {
            _playback->attach(std::move(clip));
        }
        // The request waits until the rows contain the frame: index 3 needs at least four frames.
        // It is then used up, but the snap happens only if moves() still equals the value stored
        // with the request, so a position changed in the meantime is kept.
        if (_frameToShow && static_cast<std::size_t>(_frameToShow->index) < rows.frames.size()) {
            if (_playback->moves() == _frameToShow->moves) {
                _playback->snapToFrame(_frameToShow->index);
            }
            _frameToShow.reset();
        }
        scheduleBake(rows, next.canEdit, next.sportId);

        // Once per screen: a shared tactic with more than one frame opens animated.
        if (next.access.viaShare && rows.frames.size() > 1 && !_autoAnimateApplied) {
            _autoAnimateApplied = true;
            _animateMode = true;
        }

        // Chosen once and then kept, so a later change of the tactic's preferred view does not
        // switch the board under the coach. If the chosen id is missing from the list, this build
        // shows the first view, but the id stays and applies again once the view is back.
        if (!_selectedViewId) {
            _selectedViewId =
                tactic.preferredFieldViewId ? tactic.preferredFieldViewId : std::optional(next.views[0].id);
        }
        const auto viewIt = std::find_if(next.views.begin(), next.views.end(),
                                         [&](const db::FieldView& v) { return v.id == *_selectedViewId; });
        next.view = viewIt != next.views.end() ? *viewIt : next.views[0];
        next.procedural = isProceduralView(*next.view);
        next.viewCamera = viewCamera(*next.view);
        // Resolved only while there is no camera yet; later rebuilds keep the one set since, for
        // example by the playback.
        if (next.procedural && !_camera) {
            _camera = TacticBoardCamera::resolve(tactic.cameraConfig, tactic.preferredFieldViewId, true,
                                                 next.view->id, next.viewCamera, true);
        }

        if (next.procedural && _camera) {
            // The mapping is kept with the camera it was made from, so a rebuild for a selection
            // or a tool reuses it and a moved camera makes a new one.
            if (!_grassMapping || !(_grassMapping->first == *_camera)) {
                _grassMapping.emplace(
                    *_camera, mapping::mappingFromGrass(sports::cameraForSport(*_camera, next.sportId)));
            }
            next.mapping = _grassMapping->second;
        }
        if (!next.mapping) {
            next.mapping = w.fieldViews->mappingFor(*next.view);
        }
        // Last resort after the camera's mapping and the view's own: the identity over the unit
        // square, so that the board has a mapping whenever it is shown.
        if (!next.mapping) {
            next.mapping.emplace(mapping::Matrix3x3::identity(), mapping::Matrix3x3::identity(),
                                 std::vector<geometry::Point2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                 next.view->orientation);
        }

        _playback->setSpeed(w.speed.get()->state());

        next.playing = _playback->isPlaying();
        // A scrub resting exactly on a frame's start counts as still. With starts at 0, 1000 and
        // 2000, an elapsed time of 1000 keeps the notes on the board, while 1001 counts as moving
        // and hides them.
        const bool scrubbedBetweenFrames = [&] {
            if (!_playback->isScrubbing()) {
                return false;
            }
            const auto starts = _playback->frameStartsMs();
            return std::find(starts.begin(), starts.end(), _playback->elapsedMs()) == starts.end();
        }();
        next.moving = next.playing || _playback->isStepping() || scrubbedBetweenFrames;
        next.selectedFrameId = _animateMode ? selectedFrameId(rows.frames) : std::nullopt;

        // What the board draws.
        std::vector<db::TacticPlacement> drawn = rows.placements;
        if (_animateMode) {
            std::unordered_map<std::string, BoardPose> posed;
            for (const auto& pose : _playback->poses()) {
                posed.emplace(pose.placementId, pose);
            }
            drawn = posedPlacements(drawn, posed);
        }
        next.placements =
            TacticLivePresenter::placementsWithGestures(drawn, next.live.gestures, next.selectedFrameId);
        // Arrows disappear during playback but stay while stepping or scrubbing; notes go in all
        // three cases, because they depend on `moving`.
        if (!next.playing) {
            next.arrows =
                FrameArrows::visible(rows.arrows, _playback->selectedFrame(), rows.frames, _animateMode);
        }
        if (!next.moving) {
            next.notes = TacticLivePresenter::notesWithGestures(rows.notes, next.live.gestures);
        }
        next.overlay = TacticLivePresenter::overlay(next.live);

        // The AI coach's short references, shown only while its panel is open.
        std::vector<std::pair<std::string, std::string>> players;
        // A role code such as "object:cone" marks equipment, which gets no reference; a placement
        // without a role code counts as a player.
        for (const auto& placement : rows.placements) {
            if (!(placement.roleCode && placement.roleCode->starts_with("object:"))) {
                players.emplace_back(placement.id, placement.side);
            }
        }
        // Synced on each build of the board, even with the panel closed, so that the references
        // follow players added or removed meanwhile; only handing them to the build depends on the
        // panel.
        auto references = _playsageReferences.sync(std::move(players));
        if (_playsageOpen) {
            next.playerReferences = std::move(references);
        }

        const TacticMode mode = tacticModeFromString(tactic.playType);
        for (const auto& placement : rows.placements) {
            if (PossessionEngine::isRunOnly(mode, placement)) {
                next.runOnlyPlacementIds.insert(placement.id);
            }
        }
    }

    // The tool in force, the mode shown and the callbacks the canvas gets.
    if (next.canEdit) {
        // The camera tool needs a procedural view. On another view the build falls back to players
        // but _tool is left as it was, so the camera tool returns with the next procedural view. A
        // reader's tool ignores _tool and follows the view and _readOnlyOrbitOff.
        next.tool = _tool == EditorTool::camera && !next.procedural ? EditorTool::players : _tool;
    } else {
        next.tool = next.procedural && !_readOnlyOrbitOff ? EditorTool::camera : EditorTool::players;
    }
    // During playback the canvas behaves as with the players tool, while next.tool still holds the
    // tool in force for the rest of the screen.
    next.canvasTool = next.playing ? EditorTool::players : next.tool;
    // The first match wins: with the arrows tool in hand and animate mode on, the mode is animate,
    // and an open playsage panel comes before both.
    next.mode = _playsageOpen                     ? EditorMode::playsage
                : _animateMode                    ? EditorMode::animate
                : next.tool == EditorTool::arrows ? EditorMode::draw
                                                  : EditorMode::select;
    EditorBoardCallbacks& callbacks = next.callbacks;
    // Most editing callbacks need both the right to edit and a still playback. Moving a note and
    // erasing need the right alone and so stay available while playing; resetting the camera and
    // saving a preset depend on the view, not on the playback.
    const bool still = !next.playing;
    const bool edit = next.canEdit;
    callbacks.beforeEdit = still;
    callbacks.catalogDrop = callbacks.noteDrop = callbacks.blockedZone = edit && still;
    callbacks.createArrow = callbacks.moveArrow = callbacks.arrowMenu = edit && still;
    callbacks.arrowNotice = still;
    callbacks.stepT = callbacks.noteStyle = edit && still;
    callbacks.noteMoved = callbacks.eraseStart = callbacks.eraseArrow = callbacks.eraseNote = edit;
    callbacks.cameraChanged = next.procedural && still;
    callbacks.cameraReset = next.procedural && next.viewCamera.has_value();
    callbacks.saveCameraPreset = next.procedural;
    callbacks.liveGesture = next.live.canWrite();
    callbacks.cursor = next.live.status == TacticSessionStatus::joined;

    _build = std::move(next);
    publishSelection(_build.live);
    // Lowered before the signals below, so that a slot that changes something can queue the next
    // rebuild; with the flag still up its request would be dropped.
    _inRebuild = false;

    // The sheet asked for at the start opens once, after the first frame that knows the tactic:
    // its access (may the coach comment?) follows the tactic's workspace.
    if (_openCommentsOnStart && _build.tactic) {
        // Cleared before the call is queued, so that a further rebuild does not open the sheet
        // again. The queued call runs from the event loop, outside this pass; Qt discards it if
        // this object is destroyed first, and mounted() covers an editor disposed of but not yet
        // deleted.
        _openCommentsOnStart = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (mounted()) {
                    openComments(_build.access);
                }
            },
            Qt::QueuedConnection);
    }

    if (canEditBefore != _build.canEdit) {
        Q_EMIT canEditChanged();
    }
    if (canUndoBefore != canUndo() || canRedoBefore != canRedo()) {
        Q_EMIT historyChanged();
    }
    Q_EMIT rebuilt();
}

void TacticEditorScreenState::scheduleBake(const TacticBoardSnapshot& rows, bool canEdit,
                                           const std::string& sportId) {
    // Returns before _lastBakeRequest is touched, so rows changed during playback still differ
    // from the last request and are baked by the first rebuild after it ends.
    if (playbackBusy()) {
        return;
    }
    // A build that changed nothing the bake reads (a selection, a tool, the write's own echo) asks for
    // no new bake: it would only re-arm the debounce and save the same document again.
    BakeRequest request{rows.placements, rows.arrows, rows.frames, rows.poses, sportId, canEdit};
    // canEdit is part of the comparison because it decides what follows the bake: if the right to
    // edit arrives with the same rows, a new bake runs and its document gets stored.
    if (_lastBakeRequest == request) {
        return;
    }
    _lastBakeRequest = std::move(request);
    // The document is made once changes pause: an edit, or a burst of them, adapts no rows itself.
    std::function<TacticDocument()> makeDocument = [request = *_lastBakeRequest, tacticId = _tacticId] {
        return LegacyTacticAdapter::fromRows(request.arrows, request.frames, request.placements,
                                             request.sportId, tacticId, request.poses);
    };
    _bakeService->schedule(
        std::move(makeDocument), [this, alive = _alive, canEdit, frames = rows.frames](
                                     const BakeResultPtr& result, const TacticDocument& document) {
            if (!*alive || !result) {
                return;
            }
            // Points at the timeline inside the result but shares ownership of the whole result,
            // so the result stays alive as long as the playback holds the timeline.
            const BakedTimelinePtr timeline(result, &result->timeline);
            // While playing, the playback's own ticks already lead to rebuilds through
            // onPlayback(); a resting board needs this one to show the new timeline.
            if (_playback->setBaked(timeline) && !_playback->isPlaying()) {
                scheduleRebuild();
            }
            // Follow-ups of a bake, not of a coach's action: their failures are only logged.
            if (canEdit) {
                // Uses the frames captured with the request, since the diagnostics describe those
                // and the current rows may have moved on.
                runQuietly(autoStretchFrames(result->diagnostics, frames), "Stretching the frames after a bake");
                // The lambda captures nothing and takes everything as parameters, which are copied
                // into the coroutine's frame. Captures would belong to the temporary lambda and be
                // gone once the coroutine resumed after its first suspension.
                runQuietly([](std::shared_ptr<TacticRepository> repository, TacticDocument doc,
                       std::string tacticId) -> QFuture<void> {
                    co_await awaitFuture(
                        repository->saveDocument(TacticBakeService::hashOf(doc), doc, std::move(tacticId)));
                }(repository(), document, _tacticId), "Storing the baked document");
            }
        });
}

// While playing, the board's camera follows the clip's and stays where the run left it. On the
// first notice after playback has stopped, the chrome hidden for it is shown again.
void TacticEditorScreenState::onPlayback() {
    if (!mounted()) {
        return;
    }
    if (_playback->isPlaying()) {
        if (auto camera = _playback->camera()) {
            _camera = camera;
        }
    } else if (_chromeHiddenForPlayback) {
        _chromeHiddenForPlayback = false;
    }
    scheduleRebuild();
}

// Resets the fields without emitting anything; a caller has to follow it with selectionChanged and
// a rebuild, as onEscape() does.
void TacticEditorScreenState::clearSelection() {
    _selectedPlacementId.reset();
    _selectedPlacementIds.clear();
    _selectedArrowId.reset();
    _selectedNoteId.reset();
}

// Modes.

void TacticEditorScreenState::setMode(EditorMode mode) {
    // The playsage case returns early: it opens a panel as an action of its own and leaves the
    // tool and animate mode as they are. Animate mode gives up the camera tool for the one used
    // before it, while select and draw set their own tool.
    switch (mode) {
        case EditorMode::playsage:
            run(openPlaysage());
            return;
        case EditorMode::select:
            _tool = EditorTool::players;
            _animateMode = false;
            break;
        case EditorMode::draw:
            _tool = EditorTool::arrows;
            _animateMode = false;
            break;
        case EditorMode::animate:
            if (_tool == EditorTool::camera) {
                _tool = _toolBeforeCamera;
            }
            _animateMode = true;
            break;
    }
    Q_EMIT animateModeChanged();
    scheduleRebuild();
}

void TacticEditorScreenState::toggleAnimateMode() {
    // A reader may switch only when there is more than one frame to play; an editor may do so with
    // a single frame, in order to add more. The facts come from the last build.
    const bool offered = _build.canEdit || _build.snapshot.frames.size() > 1;
    if (!offered) {
        return;
    }
    _animateMode = !_animateMode;
    Q_EMIT animateModeChanged();
    scheduleRebuild();
}

void TacticEditorScreenState::onEscape() {
    // One press takes one step. Leaving the select-players mode comes first, and the board is
    // asked to cancel a pending arrow only outside that mode. A cancelled arrow leaves the
    // selection untouched, hence the return without a signal.
    if (_selectPlayersMode) {
        _selectPlayersMode = false;
        _selectedPlacementIds.clear();
        _selectedPlacementId.reset();
    } else if (_deps.ui->cancelPendingCreate()) {
        return;
    } else {
        clearSelection();
    }
    Q_EMIT selectionChanged();
    scheduleRebuild();
}

// Invokables.

void TacticEditorScreenState::undo() {
    run(applyHistory(true));
}
void TacticEditorScreenState::redo() {
    run(applyHistory(false));
}
void TacticEditorScreenState::saveNow() {
    if (_build.tactic && _build.canEdit) {
        run(save(*_build.tactic));
    }
}
void TacticEditorScreenState::back() {
    if (_build.tactic) {
        run(leave(*_build.tactic));
    }
}
void TacticEditorScreenState::retrySyncNow() {
    run(retrySync());
}
void TacticEditorScreenState::deleteSelectionNow() {
    run(deleteSelection());
}
void TacticEditorScreenState::pasteNow() {
    run(pastePlayers());
}
void TacticEditorScreenState::addFrameNow() {
    // showsBoard is checked besides the right to edit because the action works on the last build's
    // snapshot, which is empty until the rows have loaded. deleteFrameNow() has the same
    // condition.
    if (_build.showsBoard && _build.canEdit) {
        run(addFrame(_build.snapshot, _build.sportId));
    }
}
void TacticEditorScreenState::deleteFrameNow() {
    if (_build.showsBoard && _build.canEdit) {
        run(deleteFrame(_build.snapshot));
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_editor_screen_state.cpp"
