#pragma once

// The matches of the active workspace. Every write goes through the write path under the match's
// sync root. Built anew with the workspace access and on every raise of the sync revision, so it
// always works on the workspace active when it was built.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/database/app_database.h"
#include "core/database/tables/matches_table.h"
#include "core/providers/provider_container.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"

namespace corvane::matches {

class MatchRepository : public std::enable_shared_from_this<MatchRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// None while no workspace is active.
        std::optional<std::string> activeWorkspaceId;
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    struct NewMatch {
        std::string homeTeamId;
        std::string awayTeamId;
        std::optional<Timestamp> kickoffAt;
        std::optional<std::string> venue;
        std::optional<std::string> competition;
        std::string status;
        std::optional<std::string> externalSource{};
        std::optional<std::string> externalId{};
    };

    static constexpr const char* kExternalSource = "api-sports";

    explicit MatchRepository(Options options);

    const std::optional<std::string>& activeWorkspaceId() const { return _workspaceId; }

    /// The live match of the active workspace imported from that fixture; none without a workspace.
    QFuture<std::optional<db::Matche>> findByExternal(std::string fixtureId) const;
    /// A new match of the active workspace, as stored. Fails with `AuthException` "Choose a
    /// workspace first." without one and `ValidationException` `same_teams` for one team twice.
    QFuture<db::Matche> create(NewMatch match);

private:
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::optional<std::string> _workspaceId;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
};

extern const Provider<MatchRepository> matchRepositoryProvider;

}  // namespace corvane::matches
