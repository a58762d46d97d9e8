#pragma once

// The one place where the application writes player rows of its own accord: the player editor
// creates and edits players, the roster archives them and the sports-data import creates, refreshes
// and finds imported ones. Every change goes through the write path under the player's sync root; a
// photo picked on this device is queued for upload after the row's write. The repository keeps no
// rows of its own. Operations are started on the UI thread and complete there.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/database/tables/players_table.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"
#include "features/roster/domain/player_profile.h"

namespace corvane::roster {

class PlayerRepository : public std::enable_shared_from_this<PlayerRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// New player ids (UUID v7 text by default).
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    /// What `create` stores; every field but the last three must be given by the caller.
    struct NewPlayer {
        std::string teamId;
        std::string displayName;
        std::string primaryPositionCode;
        PlayerProfile::DateInput dateOfBirth;
        std::optional<std::int64_t> heightCm;
        std::optional<std::int64_t> weightKg;
        std::optional<std::string> localPhotoPath;
        std::optional<std::string> photoPath;
        std::optional<std::string> externalSource;
        std::optional<std::string> externalId;
        std::optional<std::string> nickname{};
        std::optional<std::string> preferredFoot{};
        std::optional<std::int64_t> shirtNumber{};
    };

    /// The source imported players carry in `external_source`.
    static constexpr const char* kExternalSource = "api-sports";
    /// Heights and weights outside these ranges (inclusive) are stored as none.
    static constexpr std::int64_t kMinHeightCm = 50, kMaxHeightCm = 300;
    static constexpr std::int64_t kMinWeightKg = 10, kMaxWeightKg = 400;

    explicit PlayerRepository(Options options);

    /// A new player of the team, in the team's workspace, returned as stored. Fails with
    /// `ValidationException` `duplicate_number` when an active player of the team wears the number,
    /// `team_without_workspace` for a missing team or one without a workspace, with the write path's
    /// refusal, or with the database's constraint error for a second live row of the same outside
    /// record; none of them writes anything.
    QFuture<db::Player> create(NewPlayer player);
    /// Writes the caller's copy of a stored row (its id, workspace, team, token flag, version and
    /// creation time stay as stored; a `photo_path` of none keeps the stored one). Fails before
    /// writing with `duplicate_number`, or with `player_not_found` for an unknown id.
    QFuture<void> update(db::Player player);
    /// `update` with the archived flag set: the row stays, readable by id, and synchronises.
    QFuture<void> archive(std::string playerId);
    /// Archives the ids one after another, each id once, in the given order; the first failure ends
    /// the call and the players archived before it stay archived.
    QFuture<void> archiveMany(std::vector<std::string> playerIds);
    /// The team's live, non-token player imported from that record of the sports-data service,
    /// archived or not.
    QFuture<std::optional<db::Player>> findByExternal(std::string externalId, std::string teamId) const;

    /// The team's live, active players without its token, by shirt number (players without one first).
    Stream<std::vector<db::Player>> watchRoster(const std::string& teamId) const;
    /// The live, active, non-token players of the workspace's live, active teams; in no set order.
    /// Runs again after every change of players or teams.
    Stream<std::vector<db::Player>> watchWorkspaceRosters(const std::string& workspaceId) const;

    /// Fails with `duplicate_number` when a live, active player of the team other than `excludeId`
    /// wears the number; none passes. Runs on the worker, inside the caller's transaction.
    static void assertUniqueNumber(db::DatabaseSession& session, const std::string& teamId,
                                   std::optional<std::int64_t> shirtNumber,
                                   const std::optional<std::string>& excludeId = std::nullopt);
    /// The remote path to store: as given without an upload; with one, only a URL or an object path.
    static std::optional<std::string> keptRemotePath(std::optional<std::string> remotePath, bool needsUpload);

private:
    QFuture<void> checkUniqueNumber(std::string teamId, std::optional<std::int64_t> shirtNumber,
                                    std::optional<std::string> excludeId) const;
    QFuture<std::string> workspaceIdOf(std::string teamId) const;
    QFuture<db::Player> storedPlayer(std::string playerId) const;
    QFuture<void> enqueuePhotoUpload(db::Player player);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane::roster
