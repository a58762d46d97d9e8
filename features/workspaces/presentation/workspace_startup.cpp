#include "features/workspaces/presentation/workspace_startup.h"

#include "core/sync/remote_image_store.h"
#include "features/authentication/presentation/provider_bridge.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane {

namespace {

std::vector<std::string> idsOf(const std::vector<WorkspaceMembership>& memberships) {
    std::vector<std::string> ids;
    ids.reserve(memberships.size());
    for (const WorkspaceMembership& membership : memberships) {
        ids.push_back(membership.workspace.id);
    }
    return ids;
}

MembershipList membershipListOf(const std::optional<std::vector<WorkspaceMembership>>& memberships) {
    return memberships ? MembershipList(idsOf(*memberships)) : std::nullopt;
}

/// The bootstrap's operations on the repository of the moment (it is rebuilt on every change of
/// user and every sync).
class RepositoryWorkspaces : public StartupWorkspaces {
public:
    explicit RepositoryWorkspaces(ProviderContainer& container) : _container(container) {}

    QFuture<std::vector<std::string>> listMemberships() override {
        return repository()->listMemberships().then(QtFuture::Launch::Sync, &idsOf);
    }
    QFuture<void> ensurePersonal(std::string displayName, std::string userId) override {
        return repositoryOf(userId)->ensurePersonal(nameOf(displayName), userId);
    }
    QFuture<void> hydrateSignedInUser(std::string displayName, std::string userId) override {
        return repositoryOf(userId)->hydrateSignedInUser(nameOf(displayName), userId);
    }

private:
    std::shared_ptr<WorkspaceRepository> repository() { return _container.read(workspaceRepositoryProvider); }
    /// The container rebuilds its repository a turn after the user changed, while the start-up acts
    /// at once: for another user than the current repository's, one of that user.
    std::shared_ptr<WorkspaceRepository> repositoryOf(const std::string& userId) {
        std::shared_ptr<WorkspaceRepository> current = repository();
        if (current->userId() == userId) {
            return current;
        }
        return std::make_shared<WorkspaceRepository>(WorkspaceRepository::Options{
            current->database(), current->client(), userId, SystemClock::shared(),
            _container.read(workspacePullQueueProvider), WorkspaceRepository::applicationImageFolders(),
            &RemoteImageStore::instance()});
    }
    /// The start-up passes an empty text for a missing name.
    static std::optional<std::string> nameOf(const std::string& displayName) {
        return displayName.empty() ? std::nullopt : std::optional(displayName);
    }

    ProviderContainer& _container;
};

}  // namespace

const Provider<WorkspaceHydrationReady> workspaceHydrationReadyProvider(
    "workspaceHydrationReadyProvider", [](ProviderRef&) { return WorkspaceHydrationReady(); });

std::vector<ProviderOverride> workspaceStartupOverrides() {
    return {
        startupHydrationProvider.overrideWith([](ProviderRef& ref) { return ref.watch(workspaceHydrationReadyProvider); }),
        startupMembershipsProvider.overrideWith([](ProviderRef& ref) {
            return followProvider<MembershipList>(ref, workspaceMembershipsProvider, &membershipListOf);
        }),
        startupWorkspacesProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<StartupWorkspaces>(std::make_shared<RepositoryWorkspaces>(ref.container()));
        }),
    };
}

}  // namespace corvane
