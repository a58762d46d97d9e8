/*
 * Supplies the import with its team writes, as a set of callbacks over the team repository, and
 * with the function that caches images. The import hands over its own value struct, and the
 * writing callbacks turn it into what the repository takes, either creation options or a catalog
 * club. Each callback holds its own shared_ptr copy of the repository, which keeps it alive as
 * long as one of them exists.
 */
#include "core/sync/remote_image_store.h"
#include "features/import/data/sports_import_service.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/data/team_repository.h"

namespace corvane::import {

namespace {

teams::TeamRepository::CatalogClub catalogClubOf(std::string teamId, std::string externalId,
                                                 CatalogTeamValues values) {
    // The two logos must not be swapped: logoPath carries the remote address, localLogoPath the
    // copy on the device.
    return {.externalId = std::move(externalId),
            .season = values.externalSeason,
            .teamId = std::move(teamId),
            .localLogoPath = std::move(values.localLogoPath),
            .remoteLogoUrl = std::move(values.logoPath),
            .name = std::move(values.name),
            .shortCode = std::move(values.shortCode),
            .sportId = std::move(values.sportId),
            .venue = std::move(values.venue)};
}

}  // namespace

// The writes hold the repository of the scope they were built in; the service is rebuilt with them.
const Provider<CatalogTeamWrites> catalogTeamWritesProvider(
    "catalogTeamWritesProvider", [](ProviderRef& ref) {
        const std::shared_ptr<teams::TeamRepository> repository = ref.watch(teams::teamRepositoryProvider);
        CatalogTeamWrites writes;
        writes.findByExternal = [repository](std::string externalId) {
            return repository->findByExternal(std::move(externalId));
        };
        // The arguments come by value, so their texts can be moved on; the name is passed beside
        // the options and not in them.
        writes.create = [repository](std::string kind, CatalogTeamValues values, std::string externalId) {
            teams::NewTeamOptions options;
            options.externalId = std::move(externalId);
            options.externalSeason = values.externalSeason;
            options.externalSource = std::string(teams::TeamRepository::kExternalSource);
            options.localLogoPath = std::move(values.localLogoPath);
            options.logoPath = std::move(values.logoPath);
            options.shortCode = std::move(values.shortCode);
            options.sportId = std::move(values.sportId);
            options.venue = std::move(values.venue);
            return repository->create(std::move(kind), std::move(values.name), std::move(options));
        };
        writes.updateCatalog = [repository](std::string teamId, CatalogTeamValues values) {
            // No club id is passed on here: the team is named by its own id, and a link to a club
            // is made through linkCatalog.
            return repository->updateCatalog(catalogClubOf(std::move(teamId), {}, std::move(values)));
        };
        writes.linkCatalog = [repository](std::string teamId, std::string externalId,
                                          CatalogTeamValues values) {
            return repository->linkCatalog(
                catalogClubOf(std::move(teamId), std::move(externalId), std::move(values)));
        };
        return std::make_shared<CatalogTeamWrites>(std::move(writes));
    });

const Provider<SportsImportService::EnsureCached> importImageCacheProvider(
    "importImageCacheProvider", [](ProviderRef&) {
        // Watches no other provider, as the image store is one shared instance that is looked up
        // on each call.
        return std::make_shared<SportsImportService::EnsureCached>([](std::optional<std::string> key) {
            return RemoteImageStore::instance().ensureCached(std::move(key));
        });
    });

}  // namespace corvane::import
