#include "features/workspaces/presentation/workspace_startup.h"

#include <stdexcept>

#include "core/database/app_database.h"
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

/// The container behind a seam, for as long as it lives: work that resumes after the container
/// went (a start-up step whose database reply came during the shutdown) finds it gone instead of
/// reading freed memory.
class ContainerLease {
public:
    explicit ContainerLease(ProviderRef& ref) : _container(&ref.container()) {
        ref.onDispose([alive = _alive] { *alive = false; });
    }

    ProviderContainer& container() const {
        if (!*_alive) {
            throw std::runtime_error("The application's services have been shut down");
        }
        return *_container;
    }
    bool alive() const { return *_alive; }

private:
    ProviderContainer* _container;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <typename Future>
struct FutureValue;
template <typename T>
struct FutureValue<QFuture<T>> {
    using type = T;
};

/// `work()`, or a future that failed with what it threw.
template <typename F>
auto guarded(F work) -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        return db::failedFuture<typename FutureValue<decltype(work())>::type>(std::current_exception());
    }
}

/// The bootstrap's operations on the repository of the moment (it is rebuilt on every change of
/// user and every sync).
class RepositoryWorkspaces : public StartupWorkspaces {
public:
    explicit RepositoryWorkspaces(ContainerLease lease) : _lease(std::move(lease)) {}

    QFuture<std::vector<std::string>> listMemberships() override {
        return guarded([this] { return repository()->listMemberships().then(QtFuture::Launch::Sync, &idsOf); });
    }
    QFuture<void> ensurePersonal(std::string displayName, std::string userId) override {
        return guarded([&] { return repositoryOf(userId)->ensurePersonal(nameOf(displayName), userId); });
    }
    QFuture<void> hydrateSignedInUser(std::string displayName, std::string userId) override {
        return guarded([&] { return repositoryOf(userId)->hydrateSignedInUser(nameOf(displayName), userId); });
    }

private:
    std::shared_ptr<WorkspaceRepository> repository() { return _lease.container().read(workspaceRepositoryProvider); }
    /// The container rebuilds its repository a turn after the user changed, while the start-up acts
    /// at once: for another user than the current repository's, one of that user.
    std::shared_ptr<WorkspaceRepository> repositoryOf(const std::string& userId) {
        std::shared_ptr<WorkspaceRepository> current = repository();
        if (current->userId() == userId) {
            return current;
        }
        return std::make_shared<WorkspaceRepository>(WorkspaceRepository::Options{
            current->database(), current->client(), userId, SystemClock::shared(),
            _lease.container().read(workspacePullQueueProvider), WorkspaceRepository::applicationImageFolders(),
            &RemoteImageStore::instance()});
    }
    /// The start-up passes an empty text for a missing name.
    static std::optional<std::string> nameOf(const std::string& displayName) {
        return displayName.empty() ? std::nullopt : std::optional(displayName);
    }

    ContainerLease _lease;
};

/// The process's database behind the start-up's seam.
class ContainerDatabase : public StartupDatabase {
public:
    explicit ContainerDatabase(ContainerLease lease) : _lease(std::move(lease)) {}

    /// The open database's file; nothing is opened for it.
    std::string filePath() override {
        return _lease.alive() && _lease.container().exists(appDatabaseProvider)
                   ? _lease.container().read(appDatabaseProvider)->filePath()
                   : std::string();
    }
    QFuture<std::optional<std::string>> keptAsideCopy() override {
        return guarded([this] { return _lease.container().read(appDatabaseProvider)->keptAsideCopy(); });
    }
    /// Everything over the failed database (repositories, their streams) is made again over the new one.
    void reopen() override {
        if (_lease.alive()) {
            _lease.container().invalidate(appDatabaseProvider);
        }
    }

private:
    ContainerLease _lease;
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
            return std::shared_ptr<StartupWorkspaces>(std::make_shared<RepositoryWorkspaces>(ContainerLease(ref)));
        }),
        startupDatabaseProvider.overrideWith([](ProviderRef& ref) {
            return std::shared_ptr<StartupDatabase>(std::make_shared<ContainerDatabase>(ContainerLease(ref)));
        }),
    };
}

}  // namespace corvane
