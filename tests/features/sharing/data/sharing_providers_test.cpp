/*
 * Checks what the sharing providers and the inbox watch deliver as rows in a local database
 * change. Rows are written straight to the tables, and the tests then wait until the watched value
 * matches, since updates arrive asynchronously. Teams, comments and notifications that must not
 * show are mixed in with those that must, so a missing filter changes the expected list or count.
 * The base fixture is set up before the container is made, and the tests read their providers from
 * that container.
 */
#include "features/sharing/data/sharing_providers.h"

#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "tests/features/sharing/local_sharing_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane::sharing {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

// A fixed moment that the rows are placed around by seconds or minutes, so order and ties do not
// depend on the clock.
const Timestamp kNow = time::fromDatabaseSeconds(1'765'000'000);
const std::string kMe = SessionState::kLocalUserId;

/// The sharing providers of a local user over a real file, without a backend.
class SharingProvidersTest : public testing::LocalSharingFixture {
protected:
    void SetUp() override {
        LocalSharingFixture::SetUp();
        makeContainer();
    }

    // A deleted team gets 1 in deleted_at; otherwise the default SqlValue leaves the column NULL,
    // which marks the team as live.
    void team(const std::string& id, const std::string& name, bool deleted = false) {
        sql("INSERT INTO teams (id, workspace_id, sport_id, name, created_at, updated_at, deleted_at) VALUES "
            "(?, 'w9', 'football', ?, 0, 0, ?)",
            {id, name, deleted ? db::SqlValue(std::int64_t{1}) : db::SqlValue()}, {"teams"});
    }
    void sharedMatch(const std::string& id, const std::string& home, const std::string& away) {
        sql("INSERT INTO matches (id, workspace_id, home_team_id, away_team_id, created_at, updated_at) "
            "VALUES "
            "(?, 'w9', ?, ?, 0, 0)",
            {id, home, away}, {"matches"});
        // The share goes from "ana" to the local user and is active, with no revocation time. Its
        // id is "s-" plus the match id, so "m1" gives "s-m1", the id a later UPDATE relies on to
        // revoke it.
        await(database->insertRow(
            db::ContentShare{"s-" + id, "match", id, "w9", "ana", kMe, "active", kNow, std::nullopt}));
    }
    // Keeps the provider's own order, so comparing the result also checks the sorting. A state
    // that has no value gives an empty list.
    std::vector<std::string> teamNames() {
        const auto& value = container->read(inboxMatchTeamsProvider)->state();
        std::vector<std::string> names;
        for (const db::Team& row : value.value_or(std::vector<db::Team>{})) {
            names.push_back(row.name);
        }
        return names;
    }
};

TEST_F(SharingProvidersTest, TheInboxMatchTeamsAreBothSidesOfTheSharedMatches) {
    team("lions", "Lions");
    team("bears", "Bears");
    team("owls", "Owls");
    team("gone", "Gone", true);
    // Held to the end of the test so the provider keeps a listener while teamNames only reads its
    // current state.
    ProviderSubscription held = container->listen(inboxMatchTeamsProvider);
    // No shared match yet: an empty list at once.
    EXPECT_TRUE(teamNames().empty());

    sharedMatch("m1", "lions", "bears");
    // Lions is the home side and was inserted first, yet Bears leads: the list is ordered by name.
    ASSERT_TRUE(waitUntil([&] { return teamNames() == std::vector<std::string>{"Bears", "Lions"}; }));
    // A deleted team and a match of the user's own (not shared) add nothing.
    sharedMatch("m2", "owls", "gone");
    // No content_shares row points at m3, and "unknown" has no team row.
    sql("INSERT INTO matches (id, workspace_id, home_team_id, away_team_id, created_at, updated_at) VALUES "
        "('m3', 'w1', 'lions', 'unknown', 0, 0)",
        {}, {"matches"});
    // Only Owls is new, because the other side of m2, "gone", has deleted_at set.
    ASSERT_TRUE(waitUntil([&] { return teamNames() == std::vector<std::string>{"Bears", "Lions", "Owls"}; }));

    // A renamed team shows under its new name.
    sql("UPDATE teams SET name = 'Young Owls' WHERE id = 'owls'", {}, {"teams"});
    ASSERT_TRUE(waitUntil([&] {
        return teamNames() == std::vector<std::string>{"Bears", "Lions", "Young Owls"};
    }));
    // Once the share is revoked its teams leave the list.
    sql("UPDATE content_shares SET status = 'revoked', revoked_at = 1 WHERE id = 's-m1'", {},
        {"content_shares"});
    // Bears and Lions came in through m1 alone. Match m3 still names Lions, so this also shows
    // that an unshared match keeps no team in the list.
    ASSERT_TRUE(waitUntil([&] { return teamNames() == std::vector<std::string>{"Young Owls"}; }));
}

TEST_F(SharingProvidersTest, TheUnreadCountTakesOtherUsersLiveCommentsAfterTheMarker) {
    // The offset from kNow sets both the created and the updated time, and a deleted comment uses
    // the same moment as its deletion time.
    const auto comment = [&](const std::string& id, const std::string& type, const std::string& entity,
                             const std::string& author, int seconds, bool deleted = false) {
        const Timestamp at = kNow + std::chrono::seconds(seconds);
        await(database->insertRow(db::ContentComment{id, type, entity, author, "Body", at, at,
                                                     deleted ? std::optional(at) : std::nullopt}));
    };
    // Three of these seven count at first: offsets 0, 1 and 2. The others each fail one condition:
    // written by the user, deleted, on another match, or on a tactic that shares the id m1.
    comment("at-marker", "match", "m1", "ana", 0);
    comment("after", "match", "m1", "ana", 1);
    comment("later", "match", "m1", "ben", 2);
    comment("own", "match", "m1", kMe, 3);
    comment("deleted", "match", "m1", "ana", 4, true);
    comment("other-thread", "match", "m2", "ana", 5);
    comment("other-kind", "tactic", "m1", "ana", 6);
    const auto count =
        container->read(contentUnreadCommentCountProvider(ContentKey{"m1", ContentEntityType::match}));
    // Without a marker every live comment of another user counts.
    ASSERT_TRUE(waitUntil([&] { return count->state() == 3; }));
    // Strictly after the marker: the comment of the marker's own second is read.
    await(database->insertRow(db::ContentThreadRead{kMe, "match", "m1", kNow}));
    // The marker at offset 0 drops "at-marker" and leaves offsets 1 and 2.
    ASSERT_TRUE(waitUntil([&] { return count->state() == 2; }));
    // This marker belongs to the tactic with the same id and lies an hour ahead. Matched by id
    // alone it would hide "newest" at 7 seconds; kept apart by type, the count goes from 2 to 3.
    await(database->insertRow(db::ContentThreadRead{kMe, "tactic", "m1", kNow + std::chrono::hours(1)}));
    comment("newest", "match", "m1", "ana", 7);
    ASSERT_TRUE(waitUntil([&] { return count->state() == 3; }));
}

TEST_F(SharingProvidersTest, TheInboxIsTheUsersNotificationsNewestFirstWithTheirActors) {
    await(database->transaction([](db::DatabaseSession& s) {
        s.upsert(db::ProfilesCompanion{.id = "ana",
                                       .displayName = std::optional<std::string>("Ana Ruiz"),
                                       .nickname = std::optional<std::string>("ana"),
                                       .createdAt = kNow,
                                       .updatedAt = kNow});
        // Ben's profile exists but holds no names, which is a different case from "gone" below,
        // who has no profile row at all.
        s.upsert(db::ProfilesCompanion{.id = "ben",
                                       .displayName = std::nullopt,
                                       .nickname = std::nullopt,
                                       .createdAt = kNow,
                                       .updatedAt = kNow});
        const auto at = [](int minutes) {
            return kNow + std::chrono::minutes(minutes);
        };
        // The user's rows go in at minutes 1, 3 and 2, so insertion order cannot pass for newest
        // first. "old" carries a read time and "new" a removal time, which covers both optional
        // fields.
        s.insertRow(db::ContentNotification{"old", kMe, "share", "match", "m1", "ana", "r1", at(1), at(2),
                                            std::nullopt});
        s.insertRow(db::ContentNotification{"new", kMe, "comment", "tactic", "a tactic/with?odd id", "ben",
                                            "r2", at(3), std::nullopt, at(4)});
        // An actor the device has no profile of, and kinds the device does not know.
        s.insertRow(db::ContentNotification{"mid", kMe, "mention", "drill", "d1", "gone", "r3", at(2),
                                            std::nullopt, std::nullopt});
        // Addressed to ana and the latest of all at minute 5, so it would come first if the inbox
        // did not filter by recipient.
        s.insertRow(db::ContentNotification{"theirs", "ana", "share", "tactic", "t9", "ben", "r4", at(5),
                                            std::nullopt, std::nullopt});
    }));
    const auto repository = container->read(contentNotificationRepositoryProvider);
    const auto inbox = testing::record(repository->watchInbox());
    ASSERT_TRUE(waitUntil([&] { return !inbox->values.empty(); }));
    // Refers to the list recorded last at this point; the checks after the next write call back()
    // again to get the newer one.
    const std::vector<ContentNotification>& read = inbox->values.back();
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[0].id, "new");
    EXPECT_EQ(read[0].kind, ContentNotificationKind::comment);
    EXPECT_EQ(read[0].entityType, ContentEntityType::tactic);
    EXPECT_EQ(read[0].entityId, "a tactic/with?odd id");
    // A missing nickname reads as an empty string, while a missing display name stays unset.
    EXPECT_EQ(read[0].actor, (PublicProfile{"ben", "", std::nullopt}));
    EXPECT_EQ(read[0].createdAt, kNow + std::chrono::minutes(3));
    EXPECT_EQ(read[0].readAt, std::nullopt);
    EXPECT_EQ(read[0].targetRemovedAt, kNow + std::chrono::minutes(4));
    EXPECT_EQ(read[1].id, "mid");
    // The stored kind "mention" falls back to comment and the type "drill" to tactic, so the row
    // is still listed.
    EXPECT_EQ(read[1].kind, ContentNotificationKind::comment);
    EXPECT_EQ(read[1].entityType, ContentEntityType::tactic);
    EXPECT_EQ(read[1].actor, std::nullopt);
    EXPECT_EQ(read[1].actorLabel(), "Member");
    EXPECT_EQ(read[2].id, "old");
    EXPECT_EQ(read[2].kind, ContentNotificationKind::share);
    EXPECT_EQ(read[2].entityType, ContentEntityType::match);
    EXPECT_EQ(read[2].actor, (PublicProfile{"ana", "ana", std::string("Ana Ruiz")}));
    EXPECT_EQ(read[2].readAt, kNow + std::chrono::minutes(2));
    EXPECT_EQ(read[2].targetRemovedAt, std::nullopt);

    // The missing actor's profile arrives: the inbox reads again and shows it.
    await(database->upsert(db::ProfilesCompanion{.id = "gone",
                                                 .displayName = std::optional<std::string>("Cleo"),
                                                 .nickname = std::nullopt,
                                                 .createdAt = kNow,
                                                 .updatedAt = kNow}));
    // The size is checked before index 1 is touched, and a list still lacking the actor just keeps
    // the wait going.
    ASSERT_TRUE(waitUntil([&] { return inbox->values.back().size() == 3 && inbox->values.back()[1].actor; }));
    EXPECT_EQ(inbox->values.back()[1].actorLabel(), "Cleo");
}

}  // namespace
}  // namespace corvane::sharing
