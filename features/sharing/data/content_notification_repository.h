#pragma once

// The user's inbox of share and comment notifications: the backend writes them, pulls mirror the
// newest into `content_notifications`, and screens read and mark them here.
#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/stream.h"
#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "core/database/tables/sharing_models.h"
#include "core/time/clock.h"
#include "features/profiles/data/profile_repository.h"
#include "features/sharing/data/sharing_sources.h"

namespace corvane::sharing {

/// `share` for "share", `comment` for every other text.
ContentNotificationKind contentNotificationKindFrom(std::string_view text);

/// Which unread rows a local read mark touches; all the user's unread rows when nothing is given.
struct NotificationSelection {
    std::optional<ContentEntityType> entityType{};
    std::optional<std::string> entityId{};
    std::vector<std::string> ids{};
};

class ContentNotificationRepository {
public:
    /// How many of the newest notifications the device keeps.
    static constexpr int kInboxLimit = 100;
    /// The columns the inbox pull asks for, with each actor's profile embedded.
    static constexpr const char* kPullColumns =
        "id, user_id, kind, entity_type, entity_id, actor_id, record_id, created_at, read_at, "
        "target_removed_at, "
        "profiles!actor_id(id, display_name, nickname, created_at, updated_at)";
    /// The inbox pull's order: the newest first.
    static constexpr const char* kPullOrder = "created_at.desc.nullslast";

    using Options = SharingSources;

    explicit ContentNotificationRepository(Options options) : _options(std::move(options)) {}

    /// Stores the newest notifications with their actors' profiles and deletes the user's other
    /// local ones. A backend refusal ends it quietly.
    QFuture<void> pullInbox() const;
    /// Newest first; one empty list without a user.
    Stream<std::vector<ContentNotification>> watchInbox() const;
    Stream<int> watchUnreadCount() const;
    /// Whether a notification of the user about the item carries the backend's removal mark.
    Stream<bool> watchTargetRemoved(std::string entityId, ContentEntityType type) const;

    QFuture<void> markRead(std::string id) const;
    /// Every unread notification of the user, in one backend call; none when nothing is unread.
    QFuture<void> markAllRead() const;
    /// Sets `read_at` on the selected unread rows of the user, without the backend.
    QFuture<void> markEntityReadLocally(Timestamp time, NotificationSelection selection) const;

    const Options& options() const { return _options; }

private:
    Options _options;
};

}  // namespace corvane::sharing
