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
    const std::optional<std::string> nickname =
        profile ? text::trimmedOrNone(profile->nickname) : std::nullopt;
    const std::string name =
        nickname ? *nickname
                 : workspacePersonLabel(session.userId(), session.displayName(),
                                        profile ? profile->displayName : std::nullopt, *session.userId());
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

// The own peer now, from the values the container holds.
std::optional<TacticPeer> currentSelf(ProviderContainer& container, const std::string& tacticId) {
    const auto tactic = container.read(tacticByIdProvider(tacticId));
    if (!tactic->state().hasData()) {
        return std::nullopt;
    }
    return tacticSessionSelf(container.read(sessionProvider)->state(), *tactic->state().value,
                             container.read(workspaceAccessProvider)->state(),
                             container.read(myProfileProvider)->state());
}

}  // namespace

const ProviderFamily<TacticLiveSessionController, std::string> tacticLiveSessionControllerProvider(
    "tacticLiveSessionControllerProvider",
    [](ProviderRef& ref, const std::string& tacticId) -> std::shared_ptr<TacticLiveSessionController> {
        ProviderContainer* container = &ref.container();
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        auto repository = ref.watch(tacticRepositoryProvider);
        auto liveSet = ref.watch(liveTacticSessionsProvider);
        auto tactic = ref.watch(tacticByIdProvider(tacticId));
        TacticLiveSessionController::Dependencies deps;
        deps.tacticId = tacticId;
        deps.timing = *ref.watch(tacticLiveSessionTimingProvider);
        deps.newSession = [container, client, tacticId]() -> std::shared_ptr<TacticSession> {
            const auto self = client ? currentSelf(*container, tacticId) : std::nullopt;
            if (!self) {
                return nullptr;
            }
            return std::make_shared<TacticSession>(
                tacticId,
                std::make_unique<SupabaseTacticSessionChannel>(client->realtime(), self->userId,
                                                               TacticSession::topicFor(tacticId)),
                *self);
        };
        deps.applyRemote = [repository, tacticId](BoardDelta delta, bool mirror) {
            return mirror ? repository->mirrorBoardDelta(tacticId, std::move(delta))
                          : repository->applyBoardDelta(tacticId, std::move(delta));
        };
        const std::weak_ptr<LiveTacticSessions> weakSet = liveSet;
        deps.registry = [weakSet]() -> LiveTacticSessions* {
            return weakSet.lock().get();
        };
        auto controller = std::make_shared<TacticLiveSessionController>(std::move(deps));
        // A new own peer (another user, name or write right, or the tactic loaded) needs a new session.
        const std::weak_ptr<TacticLiveSessionController> weak = controller;
        const auto follow = [container, weak, tacticId] {
            if (auto held = weak.lock()) {
                held->followSelf(currentSelf(*container, tacticId));
            }
        };
        auto subscriptions = std::make_shared<std::vector<Subscription>>();
        subscriptions->push_back(tactic->listen([follow](const auto&) { follow(); }));
        subscriptions->push_back(ref.read(sessionProvider)->listen([follow](const auto&) { follow(); }));
        subscriptions->push_back(
            ref.read(workspaceAccessProvider)->listen([follow](const auto&) { follow(); }));
        subscriptions->push_back(ref.read(myProfileProvider)->listen([follow](const auto&) { follow(); }));
        ref.onDispose([subscriptions] { subscriptions->clear(); });
        // The session leaves in the background and joins again on return.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            auto context = std::make_shared<QObject>();
            QObject::connect(app, &QGuiApplication::applicationStateChanged, context.get(),
                             [weak](Qt::ApplicationState state) {
                                 if (auto held = weak.lock()) {
                                     held->didChangeAppLifecycleState(lifecycleStateOf(state));
                                 }
                             });
            ref.onDispose([context]() mutable { context.reset(); });
        }
        return controller;
    },
    ProviderOptions{.autoDispose = true});

ProviderOverride liveSessionsForEditors() {
    return editorLiveSessionProvider.overrideWith([](ProviderRef& ref, const std::string& tacticId) {
        return std::shared_ptr<EditorLiveSession>(ref.watch(tacticLiveSessionControllerProvider(tacticId)));
    });
}

}  // namespace corvane::tactics
