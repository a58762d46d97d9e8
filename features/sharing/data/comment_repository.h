#pragma once

// The comment threads of tactics and matches: the backend stores a comment only through
// `add_content_comment`; pulls mirror each thread and the user's read marker into the local tables,
// from which the thread and its unread count are read.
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
#include "features/sharing/data/content_notification_repository.h"

namespace corvane::sharing {

class CommentRepository {
public:
    struct Options : SharingSources {
        /// Marks the thread's notifications read with it.
        std::shared_ptr<ContentNotificationRepository> notifications{};
    };

    explicit CommentRepository(Options options) : _options(std::move(options)) {}

    /// Refreshes the thread and the read marker; nothing without a signed-in client. Errors that
    /// `ignorePullError` accepts end it quietly.
    QFuture<void> pullThread(std::string entityId, ContentEntityType type) const;
    /// Validates, stores the comment at the backend, then pulls the thread. Nothing is written on
    /// the device before the backend accepted it.
    QFuture<void> addComment(std::string body, std::string entityId, ContentEntityType type) const;
    /// Marks the thread and its notifications read on the device at once, then at the backend.
    QFuture<void> markRead(std::string entityId, ContentEntityType type) const;

    /// Oldest first, deleted comments left out.
    Stream<std::vector<ContentComment>> watchThread(std::string entityId, ContentEntityType type) const;
    /// 0 at once, then the count after every change of the thread or the marker once the thread
    /// has been read; 0 once without a user.
    Stream<int> watchUnreadCount(std::string entityId, ContentEntityType type) const;

    /// Backend query errors and what the sync classifier rates transient.
    static bool ignorePullError(const std::exception_ptr& error);

    const Options& options() const { return _options; }

private:
    Options _options;
};

}  // namespace corvane::sharing
