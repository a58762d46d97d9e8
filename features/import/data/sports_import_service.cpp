/*
 * Stores picked catalog items as players, teams and matches, looking for an existing row by
 * external id first so that a repeated import does not add a second one. A player goes through
 * enrich and then persistPlayer; importTeam and linkTeam share lookUpClub and refreshTeam;
 * importFixture imports both clubs before the match that refers to them. The picture and the
 * player's profile are extras whose failure is swallowed. Each coroutine holds shared_from_this,
 * so the service must be owned by a shared_ptr, and takes its arguments by value because they must
 * outlive the waits.
 */
#include "features/import/data/sports_import_service.h"

#include "core/coroutines/future_task.h"
#include "core/errors/app_exception.h"
#include "core/text/utf16.h"
#include "features/import/data/sports_proxy_provider.h"
#include "features/import/domain/sports_catalog.h"
#include "features/matches/data/match_repository.h"
#include "features/roster/data/player_providers.h"
#include "features/roster/data/player_repository.h"

namespace corvane::import {

namespace {

roster::PlayerRepository::NewPlayer newImportedPlayer(const SportsCatalogItem& item,
                                                      const std::string& teamId,
                                                      const std::optional<std::string>& photo,
                                                      const std::optional<std::string>& localPhoto) {
    // An item without a position gets the fallback one. The refresh of a stored player does not
    // use the fallback, so it cannot overwrite a known position.
    roster::PlayerRepository::NewPlayer player{
        .teamId = teamId,
        .displayName = item.name,
        .primaryPositionCode = item.positionCode.value_or(SportsImportService::kFallbackPosition),
        .dateOfBirth = item.dateOfBirth ? roster::PlayerProfile::DateInput(*item.dateOfBirth)
                                        : roster::PlayerProfile::DateInput(),
        .heightCm = item.heightCm,
        .weightKg = item.weightKg,
        .localPhotoPath = localPhoto,
        .photoPath = photo,
        .externalSource = std::string(roster::PlayerRepository::kExternalSource),
        .externalId = item.externalId};
    player.shirtNumber = item.shirtNumber;
    return player;
}

// The stored row refreshed from the catalog: its values where the item has none; the team, nickname
// and preferred foot stay, and an archived player returns.
db::Player refreshedImportedPlayer(db::Player row, const SportsCatalogItem& item,
                                   const std::optional<std::string>& photo,
                                   const std::optional<std::string>& localPhoto) {
    row.displayName = item.name;
    if (item.positionCode) {
        row.primaryPositionCode = *item.positionCode;
    }
    // The item wins where it has a value: a stored number 9 becomes 10 when the item says 10, and
    // stays 9 when it says nothing. The same holds for the lines below down to the local photo.
    row.shirtNumber = item.shirtNumber ? item.shirtNumber : row.shirtNumber;
    row.heightCm = item.heightCm ? item.heightCm : row.heightCm;
    row.weightKg = item.weightKg ? item.weightKg : row.weightKg;
    row.dateOfBirth = item.dateOfBirth ? item.dateOfBirth : row.dateOfBirth;
    row.photoPath = photo ? photo : row.photoPath;
    row.localPhotoPath = localPhoto ? localPhoto : row.localPhotoPath;
    row.externalSource = std::string(roster::PlayerRepository::kExternalSource);
    row.externalId = item.externalId;
    row.isArchived = false;
    return row;
}

}  // namespace

SportsImportService::SportsImportService(Options options)
    : _players(std::move(options.players))
    , _client(std::move(options.client))
    , _ensureCached(std::move(options.ensureCached))
    , _teams(std::move(options.teams))
    , _matches(std::move(options.matches))
    , _clock(std::move(options.clock)) {}

QFuture<std::optional<std::string>> SportsImportService::cached(std::optional<std::string> address) {
    auto self = shared_from_this();
    // The cache function is optional: without it, or without an address, there is no local copy
    // and no failure.
    if (!_ensureCached || !address) {
        co_return std::nullopt;
    }
    try {
        co_return co_await awaitFuture(_ensureCached(std::move(address)));
    } catch (...) {
        // A picture that does not come keeps only its remote address.
        co_return std::nullopt;
    }
}

QFuture<std::vector<db::Player>> SportsImportService::importPlayers(std::vector<SportsCatalogItem> items,
                                                                    std::string teamId) {
    auto self = shared_from_this();
    std::vector<db::Player> stored;
    stored.reserve(items.size());
    for (SportsCatalogItem& item : items) {
        // One at a time, in the order given: a failing item ends the run, and the players stored
        // before it stay. An item listed twice finds the row of its first turn and refreshes it.
        stored.push_back(co_await awaitFuture(importPlayer(std::move(item), teamId)));
    }
    co_return stored;
}

QFuture<db::Player> SportsImportService::importPlayer(SportsCatalogItem item, std::string teamId) {
    auto self = shared_from_this();
    SportsCatalogItem enriched = co_await awaitFuture(enrich(std::move(item)));
    co_return co_await awaitFuture(persistPlayer(std::move(enriched), std::move(teamId)));
}

QFuture<SportsCatalogItem> SportsImportService::enrich(SportsCatalogItem item) {
    auto self = shared_from_this();
    // Only a player whose item still lacks profile detail costs a request; other levels and
    // complete players pass unchanged.
    if (!_client || item.level != SportsCatalogLevel::player || SportsCatalog::hasProfileDetail(item)) {
        co_return item;
    }
    std::optional<SportsCatalogItem> profile;
    try {
        profile = co_await awaitFuture(_client->playerProfile(item.externalId, item.sportId));
    } catch (...) {
        // The profile only adds detail: without it the item is imported as it is.
        co_return item;
    }
    // The lookup may succeed and still give none, so the optional itself is handed on.
    co_return SportsCatalog::mergeProfile(item, profile);
}

QFuture<db::Player> SportsImportService::persistPlayer(SportsCatalogItem item, std::string teamId) {
    auto self = shared_from_this();
    const std::optional<std::string> photo = text::trimmedOrNone(item.photoUrl);
    // cached turns a failed download into none, so a missing picture cannot keep the player from
    // being stored.
    const std::optional<std::string> localPhoto = co_await awaitFuture(cached(photo));
    const std::optional<db::Player> found =
        co_await awaitFuture(_players->findByExternal(item.externalId, teamId));
    if (found) {
        co_await awaitFuture(_players->update(refreshedImportedPlayer(*found, item, photo, localPhoto)));
        // Read again so that the caller gets the row as stored, not the copy built for the update.
        const std::optional<db::Player> refreshed =
            co_await awaitFuture(_players->findByExternal(item.externalId, teamId));
        if (!refreshed) {
            throw AppException("The imported player could not be read back.", "player_not_found");
        }
        co_return *refreshed;
    }
    roster::PlayerRepository::NewPlayer player = newImportedPlayer(item, teamId, photo, localPhoto);
    try {
        // Passed without a move, because the same player is needed again if the number turns out
        // to be taken.
        co_return co_await awaitFuture(_players->create(player));
    } catch (const ValidationException& error) {
        // Only a taken number is forgiven; any other validation failure goes on to the caller. The
        // second try stands after the handler because a catch block cannot contain co_await.
        if (!error.hasCode("duplicate_number")) {
            throw;
        }
    }
    // The number is taken on this team: the player comes without one.
    player.shirtNumber = std::nullopt;
    // With number 7 taken, for instance, the player is stored with no number. A failure of this
    // second try is not caught.
    co_return co_await awaitFuture(_players->create(std::move(player)));
}

QFuture<SportsImportService::ClubLookup> SportsImportService::lookUpClub(SportsCatalogItem item) {
    auto self = shared_from_this();
    ClubLookup lookup;
    lookup.logo = text::trimmedOrNone(item.logoUrl);
    lookup.cachedLogo = co_await awaitFuture(cached(lookup.logo));
    // A service built without the team callbacks fails here with a telling error instead of the
    // bad_function_call that an empty function would throw.
    if (!_teams.findByExternal) {
        throw UnimplementedError("The team writes of the import are not wired.");
    }
    lookup.found = co_await awaitFuture(_teams.findByExternal(item.externalId));
    co_return lookup;
}

QFuture<db::Team> SportsImportService::importTeam(SportsCatalogItem item, std::string kind) {
    auto self = shared_from_this();
    const ClubLookup club = co_await awaitFuture(lookUpClub(item));
    // The kind asked for is used only for a new team.
    if (club.found) {
        co_return co_await awaitFuture(refreshTeam(*club.found, std::move(item), club.logo, club.cachedLogo));
    }
    // Filled by position, the remote logo before the local copy, in the same order as in linkTeam
    // and refreshTeam.
    CatalogTeamValues values{item.name,      item.sportId, club.logo,  club.cachedLogo,
                             item.shortCode, item.venue,   item.season};
    co_return co_await awaitFuture(_teams.create(std::move(kind), std::move(values), item.externalId));
}

QFuture<db::Team> SportsImportService::linkTeam(SportsCatalogItem item, std::string teamId) {
    auto self = shared_from_this();
    const ClubLookup club = co_await awaitFuture(lookUpClub(item));
    // A club belongs to one team: when it is found on team "a" and the link is asked for "b", no
    // team is written. Asked for "a" itself, the call goes on to the refresh below.
    if (club.found && club.found->id != teamId) {
        throw ValidationException("This API-Sports club is already linked to another team.",
                                  "catalog_already_linked");
    }
    if (club.found) {
        co_return co_await awaitFuture(refreshTeam(*club.found, std::move(item), club.logo, club.cachedLogo));
    }
    CatalogTeamValues values{item.name,      item.sportId, club.logo,  club.cachedLogo,
                             item.shortCode, item.venue,   item.season};
    // Reached only when no team was found for the club, so the link is made together with the
    // club's values.
    co_return co_await awaitFuture(_teams.linkCatalog(std::move(teamId), item.externalId, std::move(values)));
}

// The club's values over an imported team's: its own local crest, code and venue where the club has
// none; its kind stays.
QFuture<db::Team> SportsImportService::refreshTeam(db::Team team, SportsCatalogItem item,
                                                   std::optional<std::string> logo,
                                                   std::optional<std::string> cachedLogo) {
    auto self = shared_from_this();
    CatalogTeamValues values{item.name,
                             item.sportId,
                             logo,
                             cachedLogo ? cachedLogo : team.localLogoPath,
                             item.shortCode ? item.shortCode : team.shortCode,
                             item.venue ? item.venue : team.venue,
                             item.season};
    co_return co_await awaitFuture(_teams.updateCatalog(team.id, std::move(values)));
}

QFuture<db::Matche> SportsImportService::importFixture(SportsFixtureItem fixture) {
    auto self = shared_from_this();
    if (!_matches) {
        throw UnimplementedError("The match repository of the import is not wired.");
    }
    // A fixture imported before is returned as it stands; neither the match nor its clubs are
    // refreshed.
    if (std::optional<db::Matche> earlier =
            co_await awaitFuture(_matches->findByExternal(fixture.externalId))) {
        co_return *earlier;
    }
    // The clubs are stored before the match, which needs their ids. They go one after the other,
    // so a failure at the away club comes when the home club is already stored.
    const db::Team home = co_await awaitFuture(importTeam(fixture.home, "opponent"));
    const db::Team away = co_await awaitFuture(importTeam(fixture.away, "opponent"));
    // Without a kickoff time the match counts as upcoming, and so does one that starts at this
    // very moment, since only an earlier time counts as played.
    const bool played = fixture.kickoffAt && *fixture.kickoffAt < _clock->now();
    // Where the fixture names no venue, the home team's is taken from the row that importTeam has
    // just returned.
    matches::MatchRepository::NewMatch match{home.id,
                                             away.id,
                                             fixture.kickoffAt,
                                             fixture.venue ? fixture.venue : home.venue,
                                             fixture.competition,
                                             played ? "done" : "upcoming",
                                             std::string(matches::MatchRepository::kExternalSource),
                                             fixture.externalId};
    co_return co_await awaitFuture(_matches->create(std::move(match)));
}

QFuture<std::vector<SportsFixtureItem>> SportsImportService::upcomingFixturesFor(db::Team team) {
    auto self = shared_from_this();
    const std::optional<std::string> externalId = text::trimmedOrNone(team.externalId);
    // A team with no external id, or a blank one, has nothing to ask the catalog for; the caller
    // gets an empty list, not a failure.
    if (!_client || !externalId) {
        co_return std::vector<SportsFixtureItem>{};
    }
    co_return co_await awaitFuture(_client->upcomingFixtures(team.sportId, *externalId));
}

const Provider<SportsImportService> sportsImportServiceProvider(
    "sportsImportServiceProvider", [](ProviderRef& ref) {
        // The dependencies are watched, so a change in one of them builds a new service, while a
        // running import keeps the old one alive through its own self.
        return std::make_shared<SportsImportService>(SportsImportService::Options{
            ref.watch(roster::playerRepositoryProvider), *ref.watch(sportsProxyClientProvider),
            *ref.watch(importImageCacheProvider), *ref.watch(catalogTeamWritesProvider),
            ref.watch(matches::matchRepositoryProvider)});
    });

}  // namespace corvane::import
