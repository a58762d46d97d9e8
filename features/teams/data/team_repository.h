#pragma once

// The one writer of team rows: the workspace's club and its opponents, their identity, three kits,
// logo and formation, their link to the sports-data service, archiving and deleting, and the two
// local settings that remember the home club and the active team. Every row change goes through the
// write path under the team's sync root; a logo picked on this device is queued for upload after
// the row's write. One instance serves one user in one workspace of one sport; the provider builds
// a new one when any of them changes. Operations are started on the UI thread and complete there.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/database/tables/teams_table.h"
#include "core/painting/kit_look.h"
#include "core/sync/mutation_writer.h"
#include "core/time/clock.h"

namespace corvane::teams {

/// The optional values of `TeamRepository::create`, stored as given.
struct NewTeamOptions {
    std::optional<std::string> externalId{};
    std::optional<std::int64_t> externalSeason{};
    std::optional<std::string> externalSource{};
    std::optional<std::string> localLogoPath{};
    std::optional<std::string> logoPath{};
    std::optional<std::string> shortCode{};
    std::optional<std::string> sportId{};
    std::optional<std::string> venue{};
};

class TeamRepository : public std::enable_shared_from_this<TeamRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// The session's user; none signed out.
        std::optional<std::string> userId{};
        /// The active workspace; none without one.
        std::optional<std::string> workspaceId{};
        /// The active workspace's sport; "football" without a workspace.
        std::string workspaceSportId = "football";
        /// New row ids (UUID v7 text by default): the team's, then its token player's.
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    using NewTeam = NewTeamOptions;

    /// The five stored values of one kit.
    struct KitColumns {
        std::int64_t color = 0;
        std::string style{};
        std::int64_t secondaryColor = 0;
        std::int64_t numberColor = 0;
        std::int64_t outsideNumberColor = 0;

        static KitColumns of(const KitLook& look);
    };

    /// A club of the sports-data service for `linkCatalog` (which also takes `externalId`) and
    /// `updateCatalog`.
    struct CatalogClub {
        std::string externalId;
        std::optional<std::int64_t> season;
        std::string teamId;
        std::optional<std::string> localLogoPath;
        std::optional<std::string> remoteLogoUrl;
        std::string name;
        std::optional<std::string> shortCode;
        std::string sportId;
        std::optional<std::string> venue;
    };

    static constexpr const char* kClubKind = "club";
    static constexpr const char* kOpponentKind = "opponent";
    static constexpr const char* kExternalSource = "api-sports";
    static constexpr const char* kActiveTeamKey = "active_team_id";
    static constexpr std::size_t kMaxShortCodeLength = 8;

    explicit TeamRepository(Options options);

    const std::optional<std::string>& userId() const { return _userId; }
    const std::optional<std::string>& workspaceId() const { return _workspaceId; }
    const std::string& workspaceSportId() const { return _workspaceSportId; }

    // Writes.

    /// A team of the workspace sport with its token player, both roots in one write; then its logo
    /// upload when the local logo needs one. Fails with `AuthException` without a user or workspace,
    /// `club_exists` for a second active club (checked again inside the write),
    /// `workspace_sport_mismatch` for another sport, or the write path's refusal.
    QFuture<db::Team> create(std::string kind, std::string name, NewTeam options = {});
    /// The trimmed name and the short code trimmed and upper-cased (blank clears it). Fails with
    /// `invalid_short_code` above eight characters before writing.
    QFuture<void> updateIdentity(std::string teamId, std::string name, std::string shortCode);
    /// All fifteen kit columns; a style other than the five names is stored as "plain".
    QFuture<void> updateKit(std::string teamId, KitColumns main, KitColumns opposition,
                            KitColumns goalkeeper);
    /// The five columns of one kit only, so that two quick edits of two kits never undo each other.
    QFuture<void> updateMainKit(const db::Team& team, KitLook look);
    QFuture<void> updateOppositionKit(const db::Team& team, KitLook look);
    QFuture<void> updateGkKit(const db::Team& team, KitLook look);
    /// The new local logo with a raised logo version (on every call), then its upload when needed.
    QFuture<void> updateLogo(std::string teamId, std::string localLogoPath);
    /// Fails with `invalid_formation` for a formation the workspace sport does not have; moves the
    /// team to the workspace sport as well.
    QFuture<void> setPreferredFormation(std::string formationId, std::string teamId);
    /// Gives the team the workspace sport and a formation of it; false when it had both.
    QFuture<bool> alignToWorkspaceSport(db::Team team);
    /// Links the team to the club; a value given as none keeps the team's own.
    QFuture<db::Team> linkCatalog(CatalogClub club);
    /// Refreshes a linked team exactly as given, none included.
    QFuture<db::Team> updateCatalog(CatalogClub club);
    QFuture<void> archive(std::string teamId);
    /// A soft delete with a deletion time that synchronises.
    QFuture<void> deleteTeam(std::string teamId);

    // Settings of this device (never synchronised).

    /// Stores the home club of the active workspace and makes it the active team; nothing without a
    /// workspace.
    QFuture<void> setHomeClub(std::string teamId);
    QFuture<void> setActiveTeam(std::string teamId);
    QFuture<std::optional<std::string>> homeClubId() const;
    QFuture<std::optional<std::string>> activeTeamId() const;
    /// "home_club_id:" followed by the workspace id.
    static std::string homeClubKey(const std::string& workspaceId);

    // Reads.

    /// The imported team of the workspace with that external id, archived or not; none when deleted
    /// or without a workspace.
    QFuture<std::optional<db::Team>> findByExternal(std::string externalId) const;
    /// The workspace's live, active teams by name in the database's binary text order.
    Stream<std::vector<db::Team>> watchActive() const;
    /// The live team with the id, of any workspace, archived or not; none for an empty id.
    Stream<std::optional<db::Team>> watchById(const std::string& teamId) const;
    /// The live teams among the non-empty ids, by name.
    Stream<std::vector<db::Team>> watchByIds(const std::set<std::string>& teamIds) const;

private:
    QFuture<db::Team> storedTeam(std::string teamId) const;
    QFuture<void> enqueueLogoUpload(db::Team team);
    QFuture<void> writeTeam(const std::string& teamId, db::TeamsCompanion changes);
    void assertWorkspaceSport(const std::string& sportId) const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::optional<std::string> _userId;
    std::optional<std::string> _workspaceId;
    std::string _workspaceSportId;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane::teams
