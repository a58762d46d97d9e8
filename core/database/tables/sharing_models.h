#pragma once

// The sharing models that screens show, built from the content rows, and their display rules: the
// author label of a comment, and the actor label, location and removal test of a notification. They
// are distinct from the row classes of the same names in corvane::db.
#include <optional>
#include <string>

#include "core/database/tables/content_comments_table.h"
#include "core/database/tables/content_notifications_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/time/timestamp.h"

namespace corvane::sharing {

/// A shared or commented item's kind, stored as "tactic" and "match".
enum class ContentEntityType { tactic, match };
enum class ContentNotificationKind { share, comment };
/// Whether an item is available to the user.
enum class ContentAvailability { available, pending, removed };

/// Another user's public identity.
struct PublicProfile {
    std::string id;
    std::string nickname;  // empty when the profile has none
    std::optional<std::string> displayName;

    static PublicProfile fromRow(db::Profile row);
    /// The display name trimmed, or "@" and the nickname when the name is blank.
    std::string label() const;
    /// Of the display name, or the nickname when the name is blank: one word gives its first
    /// character, more give the first characters of the first and the last word, upper-cased; "?"
    /// when there is no word.
    std::string initials() const;
    bool operator==(const PublicProfile&) const = default;
};

/// A comment as shown.
struct ContentComment {
    std::optional<PublicProfile> author;  // none when the device has no profile of the author
    std::string id;
    std::string authorId;
    std::string body;
    Timestamp createdAt;
    std::optional<Timestamp> deletedAt;

    static ContentComment fromRow(const db::ContentComment& row, const std::optional<db::Profile>& author);

    /// "@" and the nickname; else the trimmed display name when not empty; else "Member".
    std::string authorLabel() const;
};

/// A notification as shown.
struct ContentNotification {
    std::optional<PublicProfile> actor;  // none when the device has no profile of the actor
    ContentNotificationKind kind = ContentNotificationKind::comment;
    ContentEntityType entityType = ContentEntityType::tactic;
    std::string entityId;
    std::string id;
    Timestamp createdAt;
    std::optional<Timestamp> readAt;
    std::optional<Timestamp> targetRemovedAt;

    /// The kind is share only for the stored "share" and the type match only for "match". The texts
    /// are moved from the rows.
    static ContentNotification fromRow(db::ContentNotification row, std::optional<db::Profile> actor);

    /// As the comment's author label, except that a display name of exactly "Deleted user" shows as
    /// "Member".
    std::string actorLabel() const;
    /// The route that opens the item: "/tactics/<id>" or "/matches/<id>", with "?comments=1" for a
    /// comment notification. The id is one percent-encoded path segment, so no stored text can lead
    /// the route elsewhere or add a query.
    std::string location() const;
    /// Whether the item is gone: a target-removed time, or an availability of removed.
    bool isRemovedGiven(ContentAvailability availability) const;
};

/// `text` as one path segment: every byte but ASCII letters, digits, "-", "_" and "~" as %XX.
std::string encodePathSegment(const std::string& text);

}  // namespace corvane::sharing
