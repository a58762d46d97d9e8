#pragma once

// Turns the sports-data service's players into the team's own rows. Every imported player carries
// the source "api-sports" and the service's id, so a second import of the same record refreshes the
// player (bringing an archived one back) instead of adding another. Photos are copied into the local
// image cache at import time so that they show at once and offline. The service keeps no state; all
// writes go through the player repository and so through the write path. Runs on the UI thread, each
// operation one step after another.
#include <QFuture>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/matches_table.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"
#include "features/import/domain/sports_catalog_item.h"

namespace corvane::roster {
class PlayerRepository;
}
namespace corvane::matches {
class MatchRepository;
}

namespace corvane::import {

class SportsProxyClient;

/// A team's values from a catalog club, as the team repository's catalog writes take them.
struct CatalogTeamValues {
    std::string name;
    std::string sportId;
    /// The crest's address, trimmed.
    std::optional<std::string> logoPath;
    /// The crest's cached copy.
    std::optional<std::string> localLogoPath;
    std::optional<std::string> shortCode;
    std::optional<std::string> venue;
    std::optional<std::int64_t> externalSeason;
    bool operator==(const CatalogTeamValues&) const = default;
};

/// The team repository's writes the import needs, filled by the teams' providers: the team of the
/// active workspace carrying a club's external id, a new club or opponent, a refresh of an imported
/// team, and the link of an existing team to a club.
struct CatalogTeamWrites {
    std::function<QFuture<std::optional<db::Team>>(std::string externalId)> findByExternal;
    /// The kind ("club" or "opponent"), the values, and the external id with the source "api-sports".
    std::function<QFuture<db::Team>(std::string kind, CatalogTeamValues values, std::string externalId)>
        create;
    std::function<QFuture<db::Team>(std::string teamId, CatalogTeamValues values)> updateCatalog;
    std::function<QFuture<db::Team>(std::string teamId, std::string externalId, CatalogTeamValues values)>
        linkCatalog;
};

class SportsImportService : public std::enable_shared_from_this<SportsImportService> {
public:
    /// The local copy of a remote image (an http(s) address or a storage object path), downloaded
    /// when missing; none for any other text, for none and when the download fails.
    using EnsureCached = std::function<QFuture<std::optional<std::string>>(std::optional<std::string>)>;

    struct Options {
        std::shared_ptr<roster::PlayerRepository> players;
        /// None without sports-data access (local mode, offline).
        std::shared_ptr<SportsProxyClient> client;
        /// Without one nothing is cached and rows keep only the remote address.
        EnsureCached ensureCached{};
        /// Without them teams cannot be imported or linked.
        CatalogTeamWrites teams{};
        /// The match repository of the active workspace.
        std::shared_ptr<matches::MatchRepository> matches{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    /// The position code of a player item without one, in every sport.
    static constexpr const char* kFallbackPosition = "ST";

    explicit SportsImportService(Options options);

    /// The items one after another, in order; the first failure ends the import and is raised, the
    /// players stored before it stay. Yields the stored rows in the order of the items.
    QFuture<std::vector<db::Player>> importPlayers(std::vector<SportsCatalogItem> items, std::string teamId);
    /// The item's profile merged in when it lacks height or photo, then created or refreshed. A shirt
    /// number taken on the team drops the number of a new player; a refreshed one raises the clash.
    QFuture<db::Player> importPlayer(SportsCatalogItem item, std::string teamId);
    /// The club's team of the active workspace refreshed (its kind kept), else a new team of the
    /// kind, with the crest cached.
    QFuture<db::Team> importTeam(SportsCatalogItem item, std::string kind);
    /// Links the team to the club; fails with `catalog_already_linked` when another team carries
    /// it, and refreshes the team when it already does.
    QFuture<db::Team> linkTeam(SportsCatalogItem item, std::string teamId);
    /// The match of an earlier import of the fixture, else its two sides imported as opponents
    /// (a side imported before keeps its kind) and a new match between them: "done" once its
    /// kickoff has passed, else "upcoming".
    QFuture<db::Matche> importFixture(SportsFixtureItem fixture);
    /// The next fixtures of a team linked to the service (football only); empty without a client or
    /// a link, and then nothing is asked.
    QFuture<std::vector<SportsFixtureItem>> upcomingFixturesFor(db::Team team);

private:
    QFuture<SportsCatalogItem> enrich(SportsCatalogItem item);
    QFuture<db::Player> persistPlayer(SportsCatalogItem item, std::string teamId);
    QFuture<std::optional<std::string>> cached(std::optional<std::string> address);
    /// The club's crest (trimmed and cached) and the team already carrying it.
    struct ClubLookup {
        std::optional<std::string> logo;
        std::optional<std::string> cachedLogo;
        std::optional<db::Team> found;
    };
    QFuture<ClubLookup> lookUpClub(SportsCatalogItem item);
    QFuture<db::Team> refreshTeam(db::Team team, SportsCatalogItem item, std::optional<std::string> logo,
                                  std::optional<std::string> cachedLogo);

    std::shared_ptr<roster::PlayerRepository> _players;
    std::shared_ptr<SportsProxyClient> _client;
    EnsureCached _ensureCached;
    CatalogTeamWrites _teams;
    std::shared_ptr<matches::MatchRepository> _matches;
    std::shared_ptr<const Clock> _clock;
};

/// The team writes of the import, over the team repository of the active scope.
extern const Provider<CatalogTeamWrites> catalogTeamWritesProvider;
/// The service over the player repository and the proxy client, rebuilt when either changes.
extern const Provider<SportsImportService> sportsImportServiceProvider;
/// The image cache's download the import uses: the process's remote image store.
extern const Provider<SportsImportService::EnsureCached> importImageCacheProvider;

}  // namespace corvane::import
