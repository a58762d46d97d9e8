/*
 * Builds the player repository and derives two keyed streams from it. Each family member watches
 * the repository provider, so replacing the repository also replaces the member's stream. The
 * chain starts at the sync revision: its listener invalidates the repository provider, and the
 * families follow.
 */
#include "features/roster/data/player_providers.h"

#include "core/database/app_database.h"
#include "core/sync/mutation_writer.h"
#include "core/sync/sync_revision.h"

namespace corvane::roster {

const Provider<PlayerRepository> playerRepositoryProvider("playerRepositoryProvider", [](ProviderRef& ref) {
    const auto revision = ref.watch(syncRevisionProvider);
    auto repository = std::make_shared<PlayerRepository>(
        PlayerRepository::Options{ref.watch(appDatabaseProvider), ref.watch(mutationWriterProvider)});
    ProviderContainer* container = &ref.container();
    // Listens to the revision's value and discards this repository when it changes. The callback
    // keeps the container's address rather than ref, which is only the argument of this build.
    auto subscription = std::make_shared<Subscription>(revision->listen(
        [container](const std::int64_t&) { container->invalidate(playerRepositoryProvider); }));
    // The shared pointer keeps the subscription alive until disposal; without the cancel, a
    // discarded build would go on invalidating its successor.
    ref.onDispose([subscription] { subscription->cancel(); });
    return repository;
});

namespace {

template <typename Read>
ProviderFamily<StreamValue<std::vector<db::Player>>, std::string> playerStreamFamily(const char* name,
                                                                                     Read read) {
    return ProviderFamily<StreamValue<std::vector<db::Player>>, std::string>(
        name, [read](ProviderRef& ref, const std::string& key) {
            return std::make_shared<StreamValue<std::vector<db::Player>>>(
                read(*ref.watch(playerRepositoryProvider), key));
        });
}

}  // namespace

const ProviderFamily<StreamValue<std::vector<db::Player>>, std::string> rosterProvider = playerStreamFamily(
    "rosterProvider",
    [](const PlayerRepository& r, const std::string& teamId) { return r.watchRoster(teamId); });
const ProviderFamily<StreamValue<std::vector<db::Player>>, std::string> workspaceRostersProvider =
    playerStreamFamily("workspaceRostersProvider",
                       [](const PlayerRepository& r, const std::string& workspaceId) {
                           return r.watchWorkspaceRosters(workspaceId);
                       });

}  // namespace corvane::roster
