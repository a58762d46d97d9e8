/*
 * Builds the workspace context as a chain: backend, repository, the two streams of memberships and
 * active id, and the access resolved from both. A change of user or a raised sync revision
 * invalidates the repository, and the providers that watch it start over with new subscriptions.
 * What has to outlast such a rebuild, the last stream values and the pull queue, lives in
 * providers that watch nothing. Stream callbacks hold their notifiers weakly, and the
 * subscriptions are dropped when the value is disposed.
 */
#include "features/workspaces/data/workspace_providers.h"

#include <QTimer>
#include <QtGlobal>

#include "core/async/future_failure.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/errors/error_text.h"
#include "core/sync/remote_image_store.h"
#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/client_workspace_backend.h"

namespace corvane {

namespace {

/// Subscriptions that end with the provider's value.
struct Held {
    std::vector<Subscription> subscriptions;
};

// The dispose callback shares ownership of the holder, which keeps the subscriptions alive after
// the provider's build function has returned. Callers may therefore add to the holder after this
// call.
std::shared_ptr<Held> holdUntilDisposed(ProviderRef& ref) {
    auto held = std::make_shared<Held>();
    ref.onDispose([held] { held->subscriptions.clear(); });
    return held;
}

/// The last values of the two streams for a user. A rebuild for the same user (after a sync) starts
/// from them rather than from nothing, so that the router and the screens do not see the
/// memberships vanish while the new query runs.
struct CarriedValues {
    std::optional<std::string> userId;
    // None means that no list has arrived yet, which is different from an empty list.
    std::optional<std::vector<WorkspaceMembership>> memberships;
    std::optional<std::string> activeId;
};

// Watches nothing, so invalidating the repository leaves this value in place; that is what lets it
// carry over.
const Provider<CarriedValues> carriedValuesProvider("workspaceCarriedValuesProvider",
                                                    [](ProviderRef&) { return CarriedValues(); });

/// The carried values, forgotten when they belong to another user.
std::shared_ptr<CarriedValues> carriedFor(ProviderRef& ref, const std::optional<std::string>& userId) {
    auto carried = ref.watch(carriedValuesProvider);
    // The reset is done in place because both stream providers share this object. After a change
    // from user "a" to "b", the first of them to ask clears both values and records "b"; the
    // second finds "b" and keeps what is there.
    if (carried->userId != userId) {
        *carried = CarriedValues{userId, std::nullopt, std::nullopt};
    }
    return carried;
}

}  // namespace

const Provider<std::shared_ptr<WorkspaceBackend>> workspaceBackendProvider(
    "workspaceBackendProvider", [](ProviderRef& ref) -> std::shared_ptr<WorkspaceBackend> {
        const std::shared_ptr<BackendClient> client = *ref.watch(supabaseClientProvider);
        // Null stands for local mode: `rename` then works on the device alone, while operations
        // that need the backend throw.
        if (!client) {
            return nullptr;
        }
        return std::make_shared<ClientWorkspaceBackend>(client);
    });

const Provider<WorkspaceRepository> workspaceRepositoryProvider("workspaceRepositoryProvider", [](ProviderRef& ref) {
    const std::shared_ptr<AppDatabase> database = ref.watch(appDatabaseProvider);
    const std::shared_ptr<WorkspaceBackend> client = *ref.watch(workspaceBackendProvider);
    const std::shared_ptr<SessionNotifier> session = ref.watch(sessionProvider);
    const std::shared_ptr<SyncRevision> revision = ref.watch(syncRevisionProvider);
    const std::shared_ptr<WorkspacePullQueue> pullQueue = ref.watch(workspacePullQueueProvider);
    const std::optional<std::string> userId = session->state().userId();

    auto held = holdUntilDisposed(ref);
    // The rebuild waits for the event loop: it must not run inside the notification that asks
    // for it, whose sender may be in the middle of a change of its own.
    auto alive = std::make_shared<bool>(true);
    // The timer may fire after this value has been disposed. The flag is then false or gone, and
    // the container pointer is not touched. The same check drops a second queued rebuild once the
    // first has disposed of the value.
    ref.onDispose([alive] { *alive = false; });
    ProviderContainer* container = &ref.container();
    auto rebuild = [container, weak = std::weak_ptr<bool>(alive)] {
        QTimer::singleShot(0, [container, weak] {
            if (auto still = weak.lock(); still && *still) {
                container->invalidate(workspaceRepositoryProvider);
            }
        });
    };
    // Compared with the id this repository was built for: other session changes of the same user
    // cause no rebuild, while a sign-out or another user does.
    held->subscriptions.push_back(session->listen([userId, rebuild](const SessionState& next) {
        if (next.userId() != userId) {
            rebuild();
        }
    }));
    held->subscriptions.push_back(revision->listen([rebuild](const std::int64_t&) { rebuild(); }));
    return std::make_shared<WorkspaceRepository>(
        WorkspaceRepository::Options{database, client, userId, SystemClock::shared(), pullQueue,
                                     WorkspaceRepository::applicationImageFolders(), &RemoteImageStore::instance()});
});

const Provider<MembershipsNotifier> workspaceMembershipsProvider("workspaceMembershipsProvider", [](ProviderRef& ref) {
    const std::shared_ptr<WorkspaceRepository> repository = ref.watch(workspaceRepositoryProvider);
    const std::shared_ptr<CarriedValues> carried = carriedFor(ref, repository->userId());
    // Starts from the carried list, so after a rebuild for the same user readers see the last
    // memberships until the new query delivers.
    auto notifier = std::make_shared<MembershipsNotifier>(carried->memberships);
    auto held = holdUntilDisposed(ref);
    std::weak_ptr<MembershipsNotifier> weak = notifier;
    std::weak_ptr<WorkspaceRepository> weakRepository = repository;
    held->subscriptions.push_back(repository->watchMemberships().listen(
        [weak, weakRepository, carried](const std::vector<WorkspaceMembership>& memberships) {
            // Stored before the notifier is set, so anything that reacts to the new list already
            // finds it carried.
            carried->memberships = memberships;
            if (auto target = weak.lock()) {
                target->set(memberships);
            }
            // The write path checks the stored role: keep it the role these memberships give.
            if (auto source = weakRepository.lock()) {
                // Nobody awaits this write, so its failure is logged instead of being lost.
                logFailure(source->syncStoredRole(), "Storing the workspace role");
            }
        },
        [](const std::exception_ptr& error) {
            // An error leaves the notifier on its last value.
            qWarning("Reading the memberships failed: %s", describeError(error).c_str());
        }));
    return notifier;
});

const Provider<ActiveWorkspaceIdNotifier> activeWorkspaceIdProvider("activeWorkspaceIdProvider", [](ProviderRef& ref) {
    const std::shared_ptr<WorkspaceRepository> repository = ref.watch(workspaceRepositoryProvider);
    // Shares the carried object with the memberships provider, so both streams start from values
    // of the same user.
    const std::shared_ptr<CarriedValues> carried = carriedFor(ref, repository->userId());
    auto notifier = std::make_shared<ActiveWorkspaceIdNotifier>(carried->activeId);
    auto held = holdUntilDisposed(ref);
    std::weak_ptr<ActiveWorkspaceIdNotifier> weak = notifier;
    held->subscriptions.push_back(repository->watchActiveId().listen(
        [weak, carried](const std::optional<std::string>& id) {
            carried->activeId = id;
            if (auto target = weak.lock()) {
                target->set(id);
            }
        },
        [](const std::exception_ptr& error) {
            qWarning("Reading the active workspace failed: %s", describeError(error).c_str());
        }));
    return notifier;
});

const Provider<WorkspaceAccessNotifier> workspaceAccessProvider("workspaceAccessProvider", [](ProviderRef& ref) {
    const std::shared_ptr<MembershipsNotifier> memberships = ref.watch(workspaceMembershipsProvider);
    const std::shared_ptr<ActiveWorkspaceIdNotifier> activeId = ref.watch(activeWorkspaceIdProvider);
    // Reads the current state of both streams, so the order in which they deliver does not matter.
    // A list that has not arrived counts as empty. If a new active id comes before the list that
    // contains it, access is first resolved against the old list and then again when the new one
    // arrives.
    const auto resolve = [memberships, activeId] {
        return WorkspaceAccess::resolve(memberships->state().value_or(std::vector<WorkspaceMembership>{}),
                                        activeId->state());
    };
    auto notifier = std::make_shared<WorkspaceAccessNotifier>(resolve());
    auto held = holdUntilDisposed(ref);
    std::weak_ptr<WorkspaceAccessNotifier> weak = notifier;
    const auto update = [weak, resolve] {
        if (auto target = weak.lock()) {
            target->set(resolve());
        }
    };
    // The delivered value is ignored, since `update` reads both states again.
    held->subscriptions.push_back(memberships->listen([update](const auto&) { update(); }));
    held->subscriptions.push_back(activeId->listen([update](const auto&) { update(); }));
    return notifier;
});

}  // namespace corvane
