/*
 * Provides the teams of the current workspace: a repository bound to one user, workspace and
 * sport, live streams read from it, two stored team ids, and the home club and active team
 * resolved from the list and those ids. A change of scope or of the sync revision invalidates the
 * repository provider on a later turn of the event loop. Subscriptions taken in the provider
 * functions are held until the value is disposed, and delayed callbacks check a liveness flag
 * before they act.
 */
#include "features/teams/data/team_providers.h"

#include <QTimer>

#include "core/async/future_failure.h"
#include "core/database/app_database.h"
#include "core/errors/error_text.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/teams/domain/team_selection.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::teams {

namespace {

// The session and workspace values a repository is built from. Comparing two scopes tells whether
// a change of either state matters to it.
struct TeamScope {
    std::optional<std::string> userId;
    std::optional<std::string> workspaceId;
    std::string sportId;

    bool operator==(const TeamScope&) const = default;
};

TeamScope scopeOf(const SessionState& session, const WorkspaceAccess& access) {
    std::string sport = access.sportId();
    // An empty sport id falls back to football, so a scope never carries an empty sport.
    return TeamScope{session.userId(),
                     access.workspace() ? std::optional(access.workspace()->id) : std::nullopt,
                     sport.empty() ? std::string("football") : std::move(sport)};
}

/// Subscriptions that end with the provider's value.
std::shared_ptr<std::vector<Subscription>> heldUntilDisposed(ProviderRef& ref) {
    auto held = std::make_shared<std::vector<Subscription>>();
    // The callback shares ownership of the list, so subscriptions the caller adds after this
    // function returns are ended on disposal too.
    ref.onDispose([held] { held->clear(); });
    return held;
}

std::vector<db::Team> listedTeams(const StreamValue<std::vector<db::Team>>& teams) {
    // While no list has arrived, the teams count as none, and a resolver simply runs on an empty
    // list.
    return teams.state().value.value_or(std::vector<db::Team>{});
}

std::optional<std::string> storedId(const StoredTeamId& id) {
    // The state holds an optional of an optional: the outer one is empty until a read succeeds,
    // the inner one when no id is stored. Both come out as no id.
    return id.state().value.value_or(std::nullopt);
}

/// A resolved team kept in step with the team list and the stored ids it depends on.
template <typename Resolve, typename... Sources>
std::shared_ptr<ResolvedTeam> resolvedTeam(ProviderRef& ref, Resolve resolve,
                                           const std::shared_ptr<Sources>&... sources) {
    // Resolved once right away, so the value is usable before any source notifies.
    auto resolved = std::make_shared<ResolvedTeam>(resolve());
    auto held = heldUntilDisposed(ref);
    // Listeners refer to the result weakly: a subscription does not keep it alive, and a
    // notification that comes after it is gone sets nothing.
    std::weak_ptr<ResolvedTeam> weak = resolved;
    const auto update = [weak, resolve] {
        if (auto target = weak.lock()) {
            target->set(resolve());
        }
    };
    (held->push_back(sources->listen([update](const auto&) { update(); })), ...);
    return resolved;
}

}  // namespace

const Provider<TeamRepository> teamRepositoryProvider("teamRepositoryProvider", [](ProviderRef& ref) {
    const auto session = ref.watch(sessionProvider);
    const auto access = ref.watch(workspaceAccessProvider);
    const auto revision = ref.watch(syncRevisionProvider);
    // The scope is fixed for the life of this repository; rescope compares later states with this
    // copy.
    const TeamScope scope = scopeOf(session->state(), access->state());
    auto repository =
        std::make_shared<TeamRepository>(TeamRepository::Options{.database = ref.watch(appDatabaseProvider),
                                                                 .writer = ref.watch(mutationWriterProvider),
                                                                 .userId = scope.userId,
                                                                 .workspaceId = scope.workspaceId,
                                                                 .workspaceSportId = scope.sportId});

    // The rebuild waits for the event loop: it must not run inside the notification that asks for
    // it, whose sender may be in the middle of a change of its own.
    auto alive = std::make_shared<bool>(true);
    ProviderContainer* container = &ref.container();
    auto rebuild = [container, weak = std::weak_ptr<bool>(alive)] {
        QTimer::singleShot(0, [container, weak] {
            // The value may be disposed between the request and this turn of the event loop. The
            // flag is then false or gone, and the container, held as a plain pointer, is not
            // touched.
            if (auto still = weak.lock(); still && *still) {
                container->invalidate(teamRepositoryProvider);
            }
        });
    };
    auto held = heldUntilDisposed(ref);
    ref.onDispose([alive] { *alive = false; });
    const auto rescope = [session, access, scope, rebuild] {
        // Session and workspace states can also change without touching user, workspace or sport;
        // the repository and its streams are kept then.
        if (scopeOf(session->state(), access->state()) != scope) {
            rebuild();
        }
    };
    held->push_back(session->listen([rescope](const SessionState&) { rescope(); }));
    held->push_back(access->listen([rescope](const WorkspaceAccess&) { rescope(); }));
    // A new sync revision rebuilds without comparing scopes, since it says nothing about them.
    held->push_back(revision->listen([rebuild](const std::int64_t&) { rebuild(); }));
    return repository;
});

const Provider<StreamValue<std::vector<db::Team>>> teamsProvider("teamsProvider", [](ProviderRef& ref) {
    return std::make_shared<StreamValue<std::vector<db::Team>>>(
        ref.watch(teamRepositoryProvider)->watchActive());
});

const ProviderFamily<StreamValue<std::optional<db::Team>>, std::string> teamByIdProvider(
    "teamByIdProvider", [](ProviderRef& ref, const std::string& teamId) {
        return std::make_shared<StreamValue<std::optional<db::Team>>>(
            ref.watch(teamRepositoryProvider)->watchById(teamId));
    });

StoredTeamId::StoredTeamId(std::function<QFuture<std::optional<std::string>>()> read,
                           const std::shared_ptr<StreamValue<std::vector<db::Team>>>& teams)
    : _read(std::move(read)) {
    // The reader gives a single answer per call and no stream, so the id is read again whenever
    // the team list settles, with data or with an error. Loading states are skipped.
    _subscription = teams->listen([this](const AsyncValue<std::vector<db::Team>>& next) {
        if (!next.isLoading()) {
            reread();
        }
    });
    // The first read does not wait for the list to report.
    reread();
}

StoredTeamId::~StoredTeamId() {
    *_alive = false;
}

void StoredTeamId::reread() {
    // A read may finish after this object is gone. Both callbacks check the flag before they use
    // this, and drop the result if it is cleared.
    std::weak_ptr<bool> weak = _alive;
    // With a synchronous launch, a read that has already finished publishes before reread()
    // returns.
    whenFailed(_read().then(QtFuture::Launch::Sync,
                            [this, weak](const std::optional<std::string>& id) {
                                if (auto alive = weak.lock(); alive && *alive) {
                                    AsyncValue<std::optional<std::string>> next;
                                    next.state = AsyncValue<std::optional<std::string>>::State::data;
                                    next.value = id;
                                    publish(std::move(next));
                                }
                            }),
               [this, weak](const std::exception_ptr& error) {
                   if (auto alive = weak.lock(); alive && *alive) {
                       // Starts from the current state, so the id read last stays in value beside
                       // the error, and the teams resolved from it do not vanish because one read
                       // failed.
                       AsyncValue<std::optional<std::string>> next = state();
                       next.state = AsyncValue<std::optional<std::string>>::State::error;
                       next.error = error;
                       publish(std::move(next));
                   }
               });
}

const Provider<StoredTeamId> activeTeamIdProvider("activeTeamIdProvider", [](ProviderRef& ref) {
    const auto repository = ref.watch(teamRepositoryProvider);
    // The reader owns a share of the repository, so it stays valid for as long as the stored id
    // can ask for a read.
    return std::make_shared<StoredTeamId>([repository] { return repository->activeTeamId(); },
                                          ref.watch(teamsProvider));
});

const Provider<StoredTeamId> homeClubIdProvider("homeClubIdProvider", [](ProviderRef& ref) {
    const auto repository = ref.watch(teamRepositoryProvider);
    return std::make_shared<StoredTeamId>([repository] { return repository->homeClubId(); },
                                          ref.watch(teamsProvider));
});

const Provider<ResolvedTeam> homeClubProvider("homeClubProvider", [](ProviderRef& ref) {
    const auto teams = ref.watch(teamsProvider);
    const auto homeId = ref.watch(homeClubIdProvider);
    const auto resolve = [teams, homeId]() -> std::optional<db::Team> {
        const std::vector<db::Team> listed = listedTeams(*teams);
        const db::Team* club = TeamSelection::homeClub(listed, storedId(*homeId));
        // The team is copied out while the local list it was picked from still exists; null, when
        // none was found, becomes an empty optional.
        return club ? std::optional(*club) : std::nullopt;
    };
    return resolvedTeam(ref, resolve, teams, homeId);
});

const Provider<ResolvedTeam> activeTeamProvider("activeTeamProvider", [](ProviderRef& ref) {
    const auto teams = ref.watch(teamsProvider);
    const auto activeId = ref.watch(activeTeamIdProvider);
    const auto homeId = ref.watch(homeClubIdProvider);
    const auto resolve = [teams, activeId, homeId]() -> std::optional<db::Team> {
        const std::vector<db::Team> listed = listedTeams(*teams);
        // The home club's id takes part in the choice as well, which is why homeId is also among
        // the sources below: a change of the list or of either id resolves the team again.
        const db::Team* team = TeamSelection::activeTeam(listed, storedId(*activeId), storedId(*homeId));
        return team ? std::optional(*team) : std::nullopt;
    };
    return resolvedTeam(ref, resolve, teams, activeId, homeId);
});

}  // namespace corvane::teams
