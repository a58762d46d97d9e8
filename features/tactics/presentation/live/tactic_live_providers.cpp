/*
 * Provides one live session controller per tactic id and connects it to the rest of the app. The
 * controller gets its dependencies as callbacks that read the repository and the own peer at the
 * time of the call, so it stays in place when those providers are rebuilt. `SelfInputs` follows
 * the tactic, the session, the workspace access and the profile, and a change in one of them
 * computes the own peer anew and hands it to the controller. Editors reach the same controller
 * through an override of their own provider.
 */
#include "features/tactics/presentation/live/tactic_live_providers.h"

#include <QGuiApplication>

#include "core/backend/backend_client.h"
#include "core/text/utf16.h"
#include "features/authentication/data/session_provider.h"
#include "features/profiles/data/profile_repository.h"
#include "features/tactics/data/live/supabase_tactic_session_channel.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::tactics {

// The user as a peer of this tactic's session, or none when they cannot take part. It takes a user
// id, a cloud session outside local mode, a tactic, and an active membership in the workspace that
// owns the tactic, which need not be the current workspace of `access`.
std::optional<TacticPeer> tacticSessionSelf(const SessionState& session,
                                            const std::optional<db::Tactic>& tactic,
                                            const WorkspaceAccess& access,
                                            const std::optional<db::Profile>& profile) {
    if (!session.userId() || session.localMode() || !session.cloudSession() || !tactic) {
        return std::nullopt;
    }
    const std::vector<WorkspaceMembership>& memberships = access.memberships();
    const auto membership =
        std::find_if(memberships.begin(), memberships.end(), [&](const WorkspaceMembership& m) {
            return m.status == "active" && m.workspace.id == tactic->workspaceId;
        });
    if (membership == memberships.end()) {
        return std::nullopt;
    }
    // A blank nickname trims to none, and the label made from the session's and the profile's
    // names is used instead.
    const std::optional<std::string> nickname =
        profile ? text::trimmedOrNone(profile->nickname) : std::nullopt;
    const std::string name =
        nickname ? *nickname
                 : workspacePersonLabel(session.userId(), session.displayName(),
                                        profile ? profile->displayName : std::nullopt, *session.userId());
    // A local revocation counts only for the workspace it concerns: one in workspace A leaves a
    // tactic of workspace B writable. The peer is still returned, but without the right to write.
    const bool revokedHere =
        access.revokedLocally() && access.workspace() && access.workspace()->id == membership->workspace.id;
    return TacticPeer{.userId = *session.userId(),
                      .displayName = name,
                      .canWrite = membership->role != WorkspaceRole::viewer && !revokedHere};
}

const Provider<TacticLiveSessionTiming> tacticLiveSessionTimingProvider("tacticLiveSessionTimingProvider",
                                                                        [](ProviderRef&) {
                                                                            return TacticLiveSessionTiming{};
                                                                        });

namespace {

/// The inputs of the own peer, followed across their providers' rebuilds (a sync pass rebuilds the
/// repositories and what reads them). A rebuilt value that is still loading says nothing about the
/// peer, so only its own changes count, never its arrival.
struct SelfInputs {
    // The container is borrowed and must outlive this object. The listeners made in `follow()`
    // capture `this`, so the object must also stay at one address.
    explicit SelfInputs(ProviderContainer& owner, std::string tactic, std::function<void()> onChange)
        : container(&owner), tacticId(std::move(tactic)), changed(std::move(onChange)) {}

    // Listens on two levels: the container reports when the provider yields a new object, and
    // `bind` then moves the subscription onto that object. Without the second level the listener
    // would stay with the object from before the rebuild.
    template <typename T>
    void follow(const Provider<T>& provider) {
        // Shared between `listenings` and the copies of `bind`, so every rebuild replaces the same
        // subscription instead of adding one.
        auto listening = std::make_shared<Subscription>();
        const auto bind = [this, listening](const std::shared_ptr<T>& value) {
            *listening = value->listen([this](const auto&) { changed(); });
        };
        listenings.push_back(listening);
        providers.push_back(container->listen<T>(provider, bind));
        // Binds the object that exists now; the container's listener takes care of its successors.
        bind(container->read(provider));
    }

    /// The own peer now; none while the tactic is still loading (`known` false then).
    std::optional<TacticPeer> current(bool& known) {
        const auto tactic = container->read(tacticByIdProvider(tacticId));
        // Tells two kinds of none apart: still loading, which says nothing yet, and loaded without
        // a right to take part, which is a real answer.
        known = tactic->state().hasData();
        if (!known) {
            return std::nullopt;
        }
        const SessionState session = container->read(sessionProvider)->state();
        std::optional<db::Profile> profile = container->read(myProfileProvider)->state();
        // A rebuilt profile notifier starts empty until its read ends: the last row stands in.
        if (profile) {
            lastProfile = profile;
        } else if (lastProfile && session.userId() == lastProfile->id) {
            // Only for the same user: after a change of account the ids differ, and the former
            // user's nickname is not carried over.
            profile = lastProfile;
        }
        // The loaded value is itself optional: a tactic that was looked up and not found gives no
        // peer.
        return tacticSessionSelf(session, *tactic->state().value,
                                 container->read(workspaceAccessProvider)->state(), profile);
    }

    ProviderContainer* container;
    std::string tacticId;
    std::function<void()> changed;
    std::vector<ProviderSubscription> providers;
    std::vector<std::shared_ptr<Subscription>> listenings;
    std::optional<db::Profile> lastProfile;
};

}  // namespace

const ProviderFamily<TacticLiveSessionController, std::string> tacticLiveSessionControllerProvider(
    "tacticLiveSessionControllerProvider",
    [](ProviderRef& ref, const std::string& tacticId) -> std::shared_ptr<TacticLiveSessionController> {
        // Only a new backend client (or timing) makes a new controller: the repository and the
        // own peer's inputs are read when they are needed, so a sync pass leaves the session alone.
        ProviderContainer* container = &ref.container();
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        auto liveSet = ref.read(liveTacticSessionsProvider);
        // Starts with an empty callback because the controller to be told does not exist yet. The
        // real one is set below, before the first `follow()`.
        auto inputs = std::make_shared<SelfInputs>(*container, tacticId, [] {});
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = tacticId;
        deps.timing = *ref.watch(tacticLiveSessionTimingProvider);
        // Null means that no session can be made now: there is no backend client, the tactic is
        // still loading, or the user cannot take part. The peer is computed on each call, so a
        // later attempt sees the current name and rights.
        deps.newSession = [inputs, client, tacticId]() -> std::shared_ptr<TacticSession> {
            bool known = false;
            const auto self = client ? inputs->current(known) : std::nullopt;
            if (!self) {
                return nullptr;
            }
            return std::make_shared<TacticSession>(
                tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(client->realtime(), self->userId,
                                                               TacticSession::topicFor(tacticId)),
                *self);
        };
        deps.applyRemote = [container, tacticId](BoardDelta delta) {
            // The repository is read on each call and not captured, so after a rebuild the deltas
            // reach the new one.
            return container->read(tacticRepositoryProvider)->mirrorBoardDelta(tacticId, std::move(delta));
        };
        deps.noteSent = [container, tacticId](BoardDelta delta) {
            return container->read(tacticRepositoryProvider)->noteSentBoardDelta(tacticId, std::move(delta));
        };
        // Held weakly, so the controller does not keep the set alive and gets null once it is
        // gone.
        const std::weak_ptr<LiveTacticSessions> weakSet = liveSet;
        deps.registry = [weakSet]() -> LiveTacticSessions* {
            return weakSet.lock().get();
        };
        auto controller = std::make_shared<TacticLiveSessionController>(std::move(deps));
        // A new own peer (another user, name or write right, or the tactic loaded) needs a new session.
        const std::weak_ptr<TacticLiveSessionController> weak = controller;
        // Both captures are weak to avoid cycles: `inputs` would otherwise own itself through its
        // own callback, and the controller's `newSession` already holds `inputs`.
        inputs->changed = [followedInputs = std::weak_ptr<SelfInputs>(inputs), weak] {
            // The locked copies also keep both objects alive until the call ends.
            const auto held = weak.lock();
            const auto followed = followedInputs.lock();
            if (!held || !followed) {
                return;
            }
            bool known = false;
            const auto self = followed->current(known);
            // While the tactic loads, `self` is empty for lack of data; passing that on would look
            // like a lost right to take part.
            if (known) {
                held->followSelf(self);
            }
        };
        // Reports later changes only; the first peer is computed when the controller asks for a
        // session.
        inputs->follow(tacticByIdProvider(tacticId));
        inputs->follow(sessionProvider);
        inputs->follow(workspaceAccessProvider);
        inputs->follow(myProfileProvider);
        ref.onDispose([inputs, weak] {
            // The listeners go first, so no input change reaches the controller while it is being
            // disposed.
            inputs->providers.clear();
            inputs->listenings.clear();
            if (const auto held = weak.lock()) {
                held->dispose();
            }
        });
        // The session leaves in the background and joins again on return.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // Exists only to limit the connection: Qt disconnects the lambda when this object is
            // destroyed. Without it the connection would last as long as the application.
            auto context = std::make_shared<QObject>();
            QObject::connect(app, &QGuiApplication::applicationStateChanged, context.get(),
                             [weak](Qt::ApplicationState state) {
                                 if (auto held = weak.lock()) {
                                     held->didChangeAppLifecycleState(lifecycleStateOf(state));
                                 }
                             });
            // This capture is the last owner once the provider function has returned, so resetting
            // it ends the connection. The lambda is mutable because it changes its own copy.
            ref.onDispose([context]() mutable { context.reset(); });
        }
        return controller;
    },
    ProviderOptions{.autoDispose = true});

ProviderOverride liveSessionsForEditors() {
    return editorLiveSessionProvider.overrideWith([](ProviderRef& ref, const std::string& tacticId) {
        // Watched and not just read, so the editor gets the new controller after a change of
        // client, and the auto-disposed controller stays while the editor's provider is in use.
        return std::shared_ptr<EditorLiveSession>(ref.watch(tacticLiveSessionControllerProvider(tacticId)));
    });
}

}  // namespace corvane::tactics
