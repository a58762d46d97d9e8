#pragma once

// The container's sharing services: the three repositories of the session's user, rebuilt when the
// user changes and after every synchronisation that raised the revision, and the streams that
// screens watch. None of them is disposed when nothing watches it any more.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/async/stream_value.h"
#include "core/database/tables/content_shares_table.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "features/sharing/data/comment_repository.h"
#include "features/sharing/data/content_notification_repository.h"
#include "features/sharing/data/share_repository.h"
#include "features/sharing/domain/content_availability.h"

namespace corvane::sharing {

/// A thread or item: its id and kind.
struct ContentKey {
    std::string id;
    ContentEntityType type = ContentEntityType::tactic;
    bool operator==(const ContentKey&) const = default;
};
std::string providerArgumentKey(const ContentKey& key);

/// An item with the workspace of its local row (none while the row is not loaded).
struct ContentAccessKey {
    std::string id;
    ContentEntityType type = ContentEntityType::tactic;
    std::optional<std::string> workspaceId;
    bool operator==(const ContentAccessKey&) const = default;
};
std::string providerArgumentKey(const ContentAccessKey& key);

/// The latest value of a stream; none before the first one.
template <typename T>
class StreamValue : public Observable<std::optional<T>> {
public:
    using Observable<std::optional<T>>::Observable;

    /// Made again for a new source, it shows `previous`'s value until its own first one.
    void carryOver(const StreamValue& previous) {
        if (!this->state() && previous.state()) {
            this->publish(previous.state());
        }
    }
};

extern const Provider<ShareRepository> shareRepositoryProvider;
extern const Provider<ContentNotificationRepository> contentNotificationRepositoryProvider;
extern const Provider<CommentRepository> commentRepositoryProvider;

/// The item's active shares, of any sender and recipient.
extern const ProviderFamily<StreamValue<std::vector<db::ContentShare>>, ContentKey> itemSharesProvider;
/// `resolveAccess` of those shares, the workspace access and the user; none without a user.
extern const ProviderFamily<Observable<ContentAccess>, ContentAccessKey> contentAccessProvider;
extern const Provider<StreamValue<std::vector<db::Tactic>>> sharedTacticsProvider;
/// The matches shared with the user: loading, their error (the matches library shows it) or the rows.
extern const Provider<corvane::StreamValue<std::vector<db::Matche>>> sharedMatchesProvider;
extern const Provider<StreamValue<std::vector<SharedContent>>> sharedTacticInboxProvider;
extern const Provider<StreamValue<std::vector<SharedContent>>> sharedMatchInboxProvider;
extern const ProviderFamily<StreamValue<std::vector<SharedContent>>, ContentKey> outgoingSharesProvider;
/// The teams of both sides of the shared matches, by name; an empty list while those load.
extern const Provider<StreamValue<std::vector<db::Team>>> inboxMatchTeamsProvider;

extern const ProviderFamily<StreamValue<std::vector<ContentComment>>, ContentKey> contentCommentsProvider;
extern const ProviderFamily<Observable<int>, ContentKey> contentUnreadCommentCountProvider;

extern const Provider<StreamValue<std::vector<ContentNotification>>> contentNotificationInboxProvider;
extern const Provider<Observable<int>> contentNotificationUnreadCountProvider;

/// The item's local row: missing, present or soft-deleted.
extern const ProviderFamily<Observable<ContentPresence>, ContentKey> contentPresenceProvider;
extern const ProviderFamily<Observable<bool>, ContentKey> contentTargetRemovedProvider;
/// `availabilityOf` the two above, again whenever either changes.
extern const ProviderFamily<Observable<ContentAvailability>, ContentKey> contentAvailabilityProvider;

/// The presence stream of an item's root row.
Stream<ContentPresence> watchContentPresence(const std::shared_ptr<AppDatabase>& database, ContentKey key);

}  // namespace corvane::sharing
