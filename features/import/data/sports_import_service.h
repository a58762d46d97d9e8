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

#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "features/import/domain/sports_catalog_item.h"

namespace corvane::roster {
class PlayerRepository;
}

namespace corvane::import {

class SportsProxyClient;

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
    /// The next fixtures of a team linked to the service (football only); empty without a client or
    /// a link, and then nothing is asked.
    QFuture<std::vector<SportsFixtureItem>> upcomingFixturesFor(db::Team team);

private:
    QFuture<SportsCatalogItem> enrich(SportsCatalogItem item);
    QFuture<db::Player> persistPlayer(SportsCatalogItem item, std::string teamId);
    QFuture<std::optional<std::string>> cached(std::optional<std::string> address);

    std::shared_ptr<roster::PlayerRepository> _players;
    std::shared_ptr<SportsProxyClient> _client;
    EnsureCached _ensureCached;
};

/// The service over the player repository and the proxy client, rebuilt when either changes.
extern const Provider<SportsImportService> sportsImportServiceProvider;
/// The image cache's download seam the import uses; yields none until the cache is wired in.
extern const Provider<SportsImportService::EnsureCached> importImageCacheProvider;

}  // namespace corvane::import
