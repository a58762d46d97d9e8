/*
 * Supplies the services the tactic editor reaches through its ports, each handed out by a provider
 * at the end. Live session, sync, comments and coach get quiet implementations that answer at once
 * and contact nobody, so the editor can call them without asking whether a real service is there.
 * Sharing and field views work from the local repositories and turn their streams into
 * observables. Kit looks follow the active team in the same way. The free functions between them
 * decide who may do what with a tactic and whether a view has a camera of its own.
 */
#include "features/tactics/presentation/editor/editor_ports.h"

#include "core/async/stream_value.h"
#include "core/errors/app_exception.h"
#include "core/json/json.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/tactics/data/repository/tactic_providers.h"

namespace corvane::tactics {

namespace {

// Takes part in no session: the calls send nothing, and the class itself never changes the state
// it exposes.
class IdleLiveSession final : public EditorLiveSession {
public:
    Observable<TacticLiveSessionState>& state() override { return _state; }
    void broadcastEdit(const BoardEdit&) override {}
    void broadcastDelta(const BoardDelta&, TacticOpVerb) override {}
    // Claims are granted because there is no peer to compete with.
    bool tryClaim(const std::string&) override { return true; }
    void release(const std::string&) override {}
    void sendGesture(const std::string&, const std::optional<std::string>&, TacticGestureKind,
                     geometry::Point2) override {}
    void updateSelections(const std::set<std::string>&) override {}
    void updateCursor(const std::optional<geometry::Point2>&) override {}
    void retryJoin() override {}
    void leave() override {}

private:
    Observable<TacticLiveSessionState> _state;
};

// The futures are already finished, so a caller that awaits them goes on without delay.
class NoEngineSync final : public EditorSync {
public:
    QFuture<void> syncNow() override { return QtFuture::makeReadyFuture(); }
    QFuture<SyncStatusKind> statusFor() override {
        return QtFuture::makeReadyFuture(SyncStatusKind::onDevice);
    }
    void refreshShared() override {}
};

class NoComments final : public EditorComments {
public:
    QFuture<void> pullThread(const std::string&) override { return QtFuture::makeReadyFuture(); }
    // All tactics share this one counter, which starts at 0 and is not changed here. It is a
    // member because callers receive a reference to it.
    Observable<std::int64_t>& unreadCount(const std::string&) override { return _none; }

private:
    Observable<std::int64_t> _none{0};
};

/// The availability of a tactic from its local row.
class PresenceAvailability final : public Observable<EditorContentAvailability> {
public:
    // Reports the tactic as available until the first presence arrives, so the editor does not
    // start out as pending or removed. After that, any presence other than present or deleted
    // counts as pending.
    explicit PresenceAvailability(const Stream<ContentPresence>& presence)
        : Observable<EditorContentAvailability>(EditorContentAvailability::available) {
        _subscription = presence.listen([this](const ContentPresence& value) {
            set(value == ContentPresence::present   ? EditorContentAvailability::available
                : value == ContentPresence::deleted ? EditorContentAvailability::removed
                                                    : EditorContentAvailability::pending);
        });
    }

private:
    // As a member of the derived class it is destroyed before the observable base, so the listener
    // cannot write to a base that is already gone.
    Subscription _subscription;
};

// Judges access by workspace alone; the tactic's id plays no part in it.
class OwnWorkspaceSharing final : public EditorSharing {
public:
    explicit OwnWorkspaceSharing(std::shared_ptr<TacticRepository> repository)
        : _repository(std::move(repository)) {}

    EditorContentAccess accessFor(const std::string&, const std::optional<std::string>& tacticWorkspaceId,
                                  const WorkspaceAccess& workspace, bool signedIn) override {
        return ownWorkspaceAccess(tacticWorkspaceId, workspace, signedIn);
    }
    std::shared_ptr<Observable<EditorContentAvailability>> availability(
        const std::string& tacticId) override {
        // Each call builds a new observable with its own subscription, which lasts as long as the
        // caller holds the pointer.
        return std::make_shared<PresenceAvailability>(_repository->watchPresence(tacticId));
    }

private:
    std::shared_ptr<TacticRepository> _repository;
};

// The three answers fit the editor's flows: a panel that closes at once, a capture that fails with
// an error the user can be shown, and an apply without an edit, after which applyPlaysage stops
// without an undo step.
class NoPlaysage final : public EditorPlaysage {
public:
    QFuture<void> openPanel(const std::string&, std::shared_ptr<EditorPlaysageSession>, ViewContext, ApplyPlay,
                            ApplyPlay) override {
        return QtFuture::makeReadyFuture();
    }
    QFuture<EditorPlaysageContext> capture(const std::string&, const std::string&, const OrderedJson&,
                                           const std::optional<std::string>&) override {
        return QtFuture::makeExceptionalFuture<EditorPlaysageContext>(
            std::make_exception_ptr(AppException("The AI coach is not available.", "invalid_proposal")));
    }
    QFuture<std::optional<BoardEdit>> apply(const EditorPlaysageContext&, const OrderedJson&,
                                            const EditorPlaysageProposal&) override {
        return QtFuture::makeReadyFuture(std::optional<BoardEdit>{});
    }
};

/// The field-view repository's selectable views (none while they load), its mapping and its presets.
class RepositoryFieldViews final : public EditorFieldViews {
public:
    // The stream is opened from _repository, not from the parameter, which has been moved from by
    // then. This relies on _repository being declared before _stream.
    explicit RepositoryFieldViews(std::shared_ptr<field_views::FieldViewRepository> repository)
        : _repository(std::move(repository)), _stream(_repository->watchSelectable()) {
        _subscription = _stream.listen([this](const AsyncValue<std::vector<db::FieldView>>& value) {
            // An update without a value, as while loading, is skipped, so the last known list
            // stays in place.
            if (value.value) {
                _views.publish(*value.value);
            }
        });
        // Covers a list that was already there when listening began.
        if (const auto& value = _stream.state().value) {
            _views.publish(*value);
        }
    }
    Observable<std::vector<db::FieldView>>& selectableViews() override { return _views; }
    std::optional<mapping::FieldMapping> mappingFor(const db::FieldView& view) override {
        return field_views::FieldViewRepository::mappingFor(view);
    }
    QFuture<void> saveCameraPreset(geometry::OrbitCameraState camera, std::string name) override {
        // The empty continuation drops the saved row to fit the port's void future; a failed save
        // still reaches the caller as a failure.
        return _repository->saveCameraPreset(camera, std::move(name)).then([](const db::FieldView&) {});
    }

private:
    std::shared_ptr<field_views::FieldViewRepository> _repository;
    StreamValue<std::vector<db::FieldView>> _stream;
    Observable<std::vector<db::FieldView>> _views;
    // Declared last and so destroyed first: the listening ends while _views and _stream still
    // exist.
    Subscription _subscription;
};

}  // namespace

// Grants rights only to a signed-in user whose open workspace is the tactic's own. A tactic of
// workspace "a" opened in workspace "b" gets the default access, as does a tactic without a
// workspace.
EditorContentAccess ownWorkspaceAccess(const std::optional<std::string>& tacticWorkspaceId,
                                       const WorkspaceAccess& workspace, bool signedIn) {
    EditorContentAccess access;
    if (!signedIn || !tacticWorkspaceId || !workspace.workspace() ||
        workspace.workspace()->id != *tacticWorkspaceId) {
        return access;
    }
    access.canView = true;
    access.canComment = true;
    // Viewing and commenting need no more than the matching workspace, while editing and sharing
    // also need the right to write in it.
    access.canEdit = workspace.canWrite();
    access.canShare = workspace.canWrite();
    return access;
}

// A view is procedural exactly when its camera decodes, so one with an unreadable camera is
// treated like a photo view.
bool isProceduralView(const db::FieldView& view) {
    return viewCamera(view).has_value();
}

std::optional<geometry::OrbitCameraState> viewCamera(const db::FieldView& view) {
    return geometry::OrbitCameraState::tryDecode(view.cameraConfig);
}

// The key is not read, since the idle session is the same for any string.
const ProviderFamily<std::shared_ptr<EditorLiveSession>, std::string> editorLiveSessionProvider(
    "editorLiveSessionProvider", [](ProviderRef&, const std::string&) {
        return std::shared_ptr<EditorLiveSession>(std::make_shared<IdleLiveSession>());
    },
    ProviderOptions{.autoDispose = true});

const Provider<std::shared_ptr<EditorSync>> editorSyncProvider("editorSyncProvider", [](ProviderRef&) {
    return std::shared_ptr<EditorSync>(std::make_shared<NoEngineSync>());
});

const Provider<std::shared_ptr<EditorComments>> editorCommentsProvider(
    "editorCommentsProvider",
    [](ProviderRef&) { return std::shared_ptr<EditorComments>(std::make_shared<NoComments>()); });

const Provider<std::shared_ptr<EditorSharing>> editorSharingProvider(
    "editorSharingProvider", [](ProviderRef& ref) {
        return std::shared_ptr<EditorSharing>(
            std::make_shared<OwnWorkspaceSharing>(ref.watch(tacticRepositoryProvider)));
    });

const Provider<std::shared_ptr<EditorPlaysage>> editorPlaysageProvider(
    "editorPlaysageProvider",
    [](ProviderRef&) { return std::shared_ptr<EditorPlaysage>(std::make_shared<NoPlaysage>()); });

const Provider<std::shared_ptr<EditorFieldViews>> editorFieldViewsProvider(
    "editorFieldViewsProvider", [](ProviderRef& ref) {
        return std::shared_ptr<EditorFieldViews>(
            std::make_shared<RepositoryFieldViews>(ref.watch(field_views::fieldViewRepositoryProvider)));
    });

const Provider<Observable<EditorKitLooks>> editorKitLooksProvider("editorKitLooksProvider", [](ProviderRef& ref) {
    const auto team = ref.watch(teams::activeTeamProvider);
    const auto looksOf = [](const std::optional<db::Team>& row) {
        // Without an active team a null pointer is passed on, and the looks carry an empty team.
        const teams::TeamKitLooks kits = teams::TeamKitLooks::of(row ? &*row : nullptr);
        return EditorKitLooks{
            .own = kits.main, .ownGoalkeeper = kits.goalkeeper, .opposition = kits.opposition, .team = row};
    };
    // Filled from the current team at once, so readers need not wait for the first change.
    auto looks = std::make_shared<Observable<EditorKitLooks>>(looksOf(team->state()));
    // Shared so that the dispose callback, which runs long after this function has returned, can
    // own the subscription.
    auto listening = std::make_shared<Subscription>(
        team->listen([weak = std::weak_ptr(looks), looksOf](const std::optional<db::Team>& row) {
            if (const auto target = weak.lock()) {
                target->set(looksOf(row));
            }
        }));
    // Assigning an empty subscription ends the listening when the provider is disposed.
    ref.onDispose([listening] { *listening = {}; });
    return looks;
});

}  // namespace corvane::tactics
