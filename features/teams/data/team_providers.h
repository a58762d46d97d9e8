#pragma once

// The team repository in the provider container and the team streams and selections built on it.
// The repository is rebuilt when the session's user, the active workspace or its sport changes and
// on every raise of the sync revision, and with it every provider below reads again. None of them
// is disposed while the container lives.
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/async/stream_value.h"
#include "core/providers/provider_container.h"
#include "features/teams/data/team_repository.h"

namespace corvane::teams {

extern const Provider<TeamRepository> teamRepositoryProvider;

/// `watchActive` of the current repository.
extern const Provider<StreamValue<std::vector<db::Team>>> teamsProvider;
/// Keyed by team id: `watchById`.
extern const ProviderFamily<StreamValue<std::optional<db::Team>>, std::string> teamByIdProvider;

/// A stored team id, read again whenever the team list delivers. Writing the setting does not
/// notify it: the writer invalidates the provider itself.
class StoredTeamId : public Observable<AsyncValue<std::optional<std::string>>> {
public:
    StoredTeamId(std::function<QFuture<std::optional<std::string>>()> read,
                 const std::shared_ptr<StreamValue<std::vector<db::Team>>>& teams);
    ~StoredTeamId();
    StoredTeamId(const StoredTeamId&) = delete;
    StoredTeamId& operator=(const StoredTeamId&) = delete;

    /// Made again after a sync pass, it keeps the id read before until its own read answers.
    void carryOver(const StoredTeamId& previous) {
        if (state().isLoading() && !previous.state().isLoading()) {
            publish(previous.state());
        }
    }

private:
    void reread();

    std::function<QFuture<std::optional<std::string>>()> _read;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Subscription _subscription;
};

extern const Provider<StoredTeamId> activeTeamIdProvider;
extern const Provider<StoredTeamId> homeClubIdProvider;

/// A resolved team, none while there is none to resolve.
using ResolvedTeam = Observable<std::optional<db::Team>>;
/// The stored home club among the listed clubs, else the first listed club.
extern const Provider<ResolvedTeam> homeClubProvider;
/// The stored active team, else the home club, else the first club, else the first team.
extern const Provider<ResolvedTeam> activeTeamProvider;

}  // namespace corvane::teams
