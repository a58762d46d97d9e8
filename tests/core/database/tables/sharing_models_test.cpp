/*
 * Checks how the sharing models turn database rows into what a person sees: author and actor
 * labels, the route a notification opens, and whether its item counts as removed. Two helpers
 * build rows with fixed filler values, and fromRow() combines a row with an optional profile that
 * the caller passes in. The db:: types are the stored rows, and the unqualified types of the same
 * name are the models under test.
 */
#include "core/database/tables/sharing_models.h"

#include <gtest/gtest.h>

namespace corvane::sharing {
namespace {

// The nickname comes first here, although the display name comes first in the row. Both are
// optional strings, so swapped arguments would still compile.
db::Profile profile(std::optional<std::string> nickname, std::optional<std::string> displayName) {
    return db::Profile{.id = "u1", .displayName = std::move(displayName), .nickname = std::move(nickname),
                       .createdAt = {}, .updatedAt = {}};
}

TEST(SharingLabels, NicknameFirstThenTrimmedDisplayNameThenMember) {
    struct Case {
        std::optional<db::Profile> author;
        const char* comment;
        const char* notification;
    };
    const Case cases[] = {
        {profile("coach", "Ana Diaz"), "@coach", "@coach"},
        {profile(std::nullopt, "  Ana Diaz \t"), "Ana Diaz", "Ana Diaz"},
        {profile("", "Ana"), "Ana", "Ana"},
        {profile(std::nullopt, "   "), "Member", "Member"},
        {profile(std::nullopt, std::nullopt), "Member", "Member"},
        {std::nullopt, "Member", "Member"},
        {profile(std::nullopt, " Deleted user "), "Deleted user", "Member"},
        {profile(std::nullopt, "Deleted user 2"), "Deleted user 2", "Deleted user 2"},
    };
    for (const Case& c : cases) {
        const db::ContentComment commentRow{.id = "c", .entityType = "tactic", .entityId = "t", .authorId = "u1",
                                            .body = "b", .createdAt = {}, .updatedAt = {}, .deletedAt = {}};
        EXPECT_EQ(ContentComment::fromRow(commentRow, c.author).authorLabel(), c.comment);
        const db::ContentNotification notificationRow{.id = "n", .userId = "me", .kind = "share",
                                                      .entityType = "tactic", .entityId = "t", .actorId = "u1",
                                                      .recordId = "r", .createdAt = {}, .readAt = {},
                                                      .targetRemovedAt = {}};
        EXPECT_EQ(ContentNotification::fromRow(notificationRow, c.author).actorLabel(), c.notification);
    }
}

db::ContentNotification notification(std::string kind, std::string entityType, std::string entityId) {
    return db::ContentNotification{.id = "n", .userId = "me", .kind = std::move(kind),
                                   .entityType = std::move(entityType), .entityId = std::move(entityId),
                                   .actorId = "a", .recordId = "r", .createdAt = {}, .readAt = {},
                                   .targetRemovedAt = {}};
}

// The id is percent-encoded before the query is added, so the only "?" in a location is the
// model's own. Dots are encoded too, because a plain ".." would be read as a step up the path, and
// "é" becomes its two UTF-8 bytes, %C3%A9.
TEST(SharingLabels, LocationOpensTheItemAsOnePathSegment) {
    struct Case {
        const char* kind;
        const char* entityType;
        const char* entityId;
        const char* location;
    };
    const Case cases[] = {
        {"comment", "match", "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b",
         "/matches/0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b?comments=1"},
        {"share", "tactic", "t1", "/tactics/t1"},
        {"mention", "tactic", "t1", "/tactics/t1?comments=1"},  // any kind but "share" is a comment
        {"share", "folder", "t1", "/tactics/t1"},               // any type but "match" is a tactic
        // A stored id can neither leave the route nor add a query.
        {"share", "match", "../settings", "/matches/%2E%2E%2Fsettings"},
        {"share", "tactic", "a?comments=1#x", "/tactics/a%3Fcomments%3D1%23x"},
        {"share", "tactic", "..", "/tactics/%2E%2E"},
        {"share", "tactic", "é", "/tactics/%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentNotification::fromRow(notification(c.kind, c.entityType, c.entityId), std::nullopt).location(),
                  c.location)
            << c.entityId;
    }
}

TEST(SharingLabels, RemovedWhenMarkedOrWhenTheItemIsRemoved) {
    ContentNotification live = ContentNotification::fromRow(notification("share", "tactic", "t"), std::nullopt);
    EXPECT_FALSE(live.isRemovedGiven(ContentAvailability::available));
    // Pending is not removed: an item whose state is not yet known is still treated as there.
    EXPECT_FALSE(live.isRemovedGiven(ContentAvailability::pending));
    EXPECT_TRUE(live.isRemovedGiven(ContentAvailability::removed));
    ContentNotification marked = live;
    // The mark on the notification is enough by itself, even when the item is reported as
    // available.
    marked.targetRemovedAt = Timestamp{std::chrono::seconds{5}};
    EXPECT_TRUE(marked.isRemovedGiven(ContentAvailability::available));
}

TEST(PublicProfile, EmptyNicknameWhenNull) {
    const PublicProfile read = PublicProfile::fromRow(profile(std::nullopt, "Ana"));
    // A null nickname becomes an empty string, which the labels above also treat as no nickname.
    EXPECT_EQ(read.nickname, "");
    EXPECT_EQ(read.displayName, "Ana");
}

}  // namespace
}  // namespace corvane::sharing
