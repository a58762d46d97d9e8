/*
 * Finds the share id in the local table first and then revokes by that id, both through the one
 * `ShareRepository` read from the container.
 */
#include "features/sharing/data/inbox_access.h"

#include "core/coroutines/future_task.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane::sharing {

namespace {

QFuture<void> removeInboxAccessIn(ProviderContainer* container, std::string itemId, ContentEntityType type) {
    const std::shared_ptr<ShareRepository> shares = container->read(shareRepositoryProvider);
    const std::optional<std::string> shareId =
        co_await awaitFuture(shares->inboxShareId(std::move(itemId), type));
    // The lookup reads only the device, so a share not pulled yet ends here without a backend
    // call.
    if (shareId) {
        co_await awaitFuture(shares->revoke(*shareId));
    }
}

}  // namespace

QFuture<void> removeInboxAccess(ProviderContainer& container, std::string itemId, ContentEntityType type) {
    return removeInboxAccessIn(&container, std::move(itemId), type);
}

}  // namespace corvane::sharing
