/*
 * Runs the share, comment and notification repositories of several users against one shared test
 * backend and checks what each side ends up with. A Scene creates fresh accounts, a workspace and
 * a tactic there; a Device then signs in as one of those users with its own local database, so the
 * Scene has to exist first. Devices share no local state: a change goes to the backend through one
 * repository and shows on another device after that device pulls. Some checks query the backend
 * directly, which tests its access rules apart from the repositories.
 */
#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "core/text/utf16.h"
#include "features/sharing/data/comment_repository.h"
#include "features/sharing/data/content_notification_repository.h"
#include "features/sharing/data/share_repository.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/qt_wait.h"
#include "tests/support/standin_client.h"
#include "tests/tools/backend/server/standin_test_support.h"

namespace corvane::sharing {
namespace {

using standin_tests::freshId;
using standin_tests::pushOp;
using standin_tests::pushResults;
using testing::await;
using testing::failureCode;
using testing::record;
using testing::StandInClient;
using testing::StandInUser;
using testing::waitUntil;

/// One user's device: a database of its own and the repositories over a client signed in as them.
struct Device {
    // Builds the parts in dependency order: the signed-in client and the open database first, then
    // the profiles the other repositories take, then the notifications the comments take. The
    // argument is moved from, so the body reads `user` instead.
    explicit Device(StandInUser signedIn) : user(std::move(signedIn)) {
        StandInClient& standIn = StandInClient::shared();
        client = std::make_shared<BackendClient>(
            BackendClient::Options{AppConfig::fromValues(standIn.url(), standIn.publishableKey())});
        // Sign-in is awaited before a repository exists, so their requests go out as this user.
        await(client->signInWithPassword(user.email, user.password));
        database = file.open();
        profiles = std::make_shared<ProfileRepository>(ProfileRepository::Options{client, database, user.id});
        notifications = std::make_shared<ContentNotificationRepository>(
            ContentNotificationRepository::Options{client, database, profiles, user.id});
        shares =
            std::make_unique<ShareRepository>(ShareRepository::Options{client, database, profiles, user.id});
        // The comments get the same notification repository that the tests watch, so marking a
        // thread read can also lower the unread notification count seen there.
        comments = std::make_unique<CommentRepository>(
            CommentRepository::Options{{client, database, profiles, user.id}, notifications});
    }
    // The repositories hold the database as well, so it is closed here explicitly, before any
    // member is destroyed.
    ~Device() { database->close(); }

    // Reads the table without a filter, so revoked shares appear here even when the inbox stream
    // leaves them out.
    std::vector<db::ContentShare> localShares() {
        return await(database->select(db::Query<db::ContentSharesTable>()));
    }
    // Waits for the stream to deliver something and returns the latest value recorded by then. If
    // nothing arrives, the expectation fails without stopping the test, and the caller gets an
    // empty value such as 0 or an empty list.
    template <typename T>
    T first(const Stream<T>& stream) {
        auto seen = record(stream);
        EXPECT_TRUE(waitUntil([&] { return !seen->values.empty(); }));
        return seen->values.empty() ? T{} : seen->values.back();
    }

    StandInUser user;
    // Declared before the database and therefore destroyed after it, so the file outlives what was
    // opened from it.
    testing::TempDatabase file;
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ProfileRepository> profiles;
    std::shared_ptr<ContentNotificationRepository> notifications;
    std::unique_ptr<ShareRepository> shares;
    std::unique_ptr<CommentRepository> comments;
};

/// An owner with a tactic in a workspace that also has a viewer, a guest and a stranger outside it,
/// each with a nickname.
struct Scene {
    // The backend is shared between tests, so eight characters of a fresh id go into each nickname
    // to keep them from clashing.
    Scene() : suffix(freshId().substr(0, 8)) {
        StandInClient& standIn = StandInClient::shared();
        owner = standIn.createUser("owner", "ow" + suffix);
        viewer = standIn.createUser("viewer", "vi" + suffix);
        guest = standIn.createUser("guest", "gu" + suffix);
        stranger = standIn.createUser("stranger", "st" + suffix);
        // The viewer is the only added member. The guest and the stranger stay outside, so the
        // guest's access to the tactic can come only from a share.
        workspace = standIn.createWorkspace(owner, {{&viewer, "viewer", "active"}});
        tactic = freshId();
        // The row is new, so it is pushed with version 0; a later change to it has to pass the
        // version the backend holds.
        pushResults(owner, nlohmann::json::array({pushOp(freshId(), "tactics", tactic, 0,
                                                         {{"workspace_id", workspace}, {"name", "Press"}})}));
    }
    // Rebuilds the nickname from the user's id with the prefixes used in the constructor, so the
    // two must stay in step. With the suffix "1a2b3c4d" the guest is "gu1a2b3c4d"; an id that
    // matches none of the first three gets "st".
    std::string nick(const StandInUser& user) const {
        const std::string prefix = user.id == owner.id    ? "ow"
                                   : user.id == viewer.id ? "vi"
                                   : user.id == guest.id  ? "gu"
                                                          : "st";
        return prefix + suffix;
    }

    std::string suffix;
    StandInUser owner, viewer, guest, stranger;
    std::string workspace;
    std::string tactic;
};

// Follows one share through its whole life: shared, seen, commented on, read and revoked. The
// steps build on each other, and the pulls between them are what carries a change to the other
// device.
TEST(SharingWithTheStandIn, AShareACommentAndARevocationReachTheOtherSide) {
    Scene scene;
    Device owner(scene.owner);
    Device guest(scene.guest);

    // Typed with blanks and capitals, sent trimmed and lower-cased.
    const std::string typed = "  " + text::upperAscii(scene.nick(scene.guest)) + " ";
    const std::string shareId = await(owner.shares->share(scene.tactic, ContentEntityType::tactic, typed));
    ASSERT_FALSE(shareId.empty());
    // The share is stored before `share` completes, with the recipient's profile.
    const std::vector<SharedContent> outgoing =
        owner.first(owner.shares->watchOutgoing(scene.tactic, ContentEntityType::tactic));
    ASSERT_EQ(outgoing.size(), 1u);
    EXPECT_EQ(outgoing[0].shareId, shareId);
    ASSERT_TRUE(outgoing[0].profile);
    EXPECT_EQ(outgoing[0].profile->nickname, scene.nick(scene.guest));

    // The guest's database is empty until this pull brings in the share and the sender's profile.
    await(guest.shares->pullMine());
    const std::vector<SharedContent> inbox = guest.first(guest.shares->watchInbox(ContentEntityType::tactic));
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].entityId, scene.tactic);
    ASSERT_TRUE(inbox[0].profile);
    // The profile is that of the other party: the sender here, the recipient in the outgoing list
    // above.
    EXPECT_EQ(inbox[0].profile->id, scene.owner.id);
    EXPECT_EQ(await(guest.shares->inboxShareId(scene.tactic, ContentEntityType::tactic)), shareId);

    await(guest.notifications->pullInbox());
    const std::vector<ContentNotification> told = guest.first(guest.notifications->watchInbox());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, ContentNotificationKind::share);
    EXPECT_EQ(told[0].actorLabel(), "@" + scene.nick(scene.owner));
    EXPECT_EQ(told[0].location(), "/tactics/" + scene.tactic);

    // The guest comments; the owner's badge counts it until the thread is read.
    auto ownerUnread = record(owner.comments->watchUnreadCount(scene.tactic, ContentEntityType::tactic));
    await(guest.comments->addComment("  Nice press  ", scene.tactic, ContentEntityType::tactic));
    // No pull comes before this read: addComment has already stored the comment locally, with the
    // outer blanks trimmed.
    const auto guestThread =
        guest.first(guest.comments->watchThread(scene.tactic, ContentEntityType::tactic));
    ASSERT_EQ(guestThread.size(), 1u);
    EXPECT_EQ(guestThread[0].body, "Nice press");
    await(owner.comments->pullThread(scene.tactic, ContentEntityType::tactic));
    ASSERT_TRUE(waitUntil([&] { return !ownerUnread->values.empty() && ownerUnread->values.back() == 1; }));
    // The comment reaches the owner in two ways, as an unread comment in the thread and as a
    // notification. Each has its own count and its own pull.
    await(owner.notifications->pullInbox());
    EXPECT_EQ(owner.first(owner.notifications->watchUnreadCount()), 1);
    // One call clears both counts, the thread's and the notification's.
    await(owner.comments->markRead(scene.tactic, ContentEntityType::tactic));
    ASSERT_TRUE(waitUntil([&] { return ownerUnread->values.back() == 0; }));
    EXPECT_EQ(owner.first(owner.notifications->watchUnreadCount()), 0);
    // The backend holds the marks too: a fresh pull keeps them.
    await(owner.notifications->pullInbox());
    EXPECT_EQ(owner.first(owner.notifications->watchUnreadCount()), 0);

    // The owner withdraws; the guest's next pulls revoke the share and mark the item removed.
    await(owner.shares->revoke(shareId));
    // The owner's own row changes before `revoke` completes, with no pull needed.
    EXPECT_EQ(owner.localShares().front().status, "revoked");
    await(guest.shares->pullMine());
    EXPECT_TRUE(guest.first(guest.shares->watchInbox(ContentEntityType::tactic)).empty());
    // The row is kept with its new status and a revocation time instead of being deleted; only the
    // inbox stream drops it.
    ASSERT_EQ(guest.localShares().size(), 1u);
    EXPECT_EQ(guest.localShares().front().status, "revoked");
    EXPECT_TRUE(guest.localShares().front().revokedAt.has_value());
    await(guest.notifications->pullInbox());
    EXPECT_TRUE(
        guest.first(guest.notifications->watchTargetRemoved(scene.tactic, ContentEntityType::tactic)));

    // Revoked, the guest can neither comment nor read the thread.
    EXPECT_EQ(
        failureCode(guest.comments->addComment("Still there?", scene.tactic, ContentEntityType::tactic)),
        "42501");
    EXPECT_EQ(
        StandInClient::shared()
            .asUser(scene.guest, "GET", "/rest/v1/content_comments?select=id&entity_id=eq." + scene.tactic)
            .json()
            .size(),
        0u);
}

// Checks who may share, see and revoke, through the repositories and by direct requests as each
// user. The refused attempts come first, while no share exists, so the empty local table proves
// that none of the owner's attempts left a row.
TEST(SharingWithTheStandIn, OnlyWritersShareAndOnlyThePartiesSeeOrRevoke) {
    Scene scene;
    Device owner(scene.owner);
    Device viewer(scene.viewer);
    Device stranger(scene.stranger);
    StandInClient& standIn = StandInClient::shared();

    // A viewer of the owning workspace and a stranger cannot share.
    EXPECT_EQ(
        failureCode(viewer.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.guest))),
        "42501");
    EXPECT_EQ(
        failureCode(stranger.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.guest))),
        "42501");
    // Refusals carry their codes; nothing is stored.
    EXPECT_EQ(
        failureCode(owner.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.owner))),
        "share.yourself");
    // The prefix "zz" belongs to no user of the scene, and the fresh id makes a match with another
    // test's user unlikely.
    EXPECT_EQ(failureCode(owner.shares->share(scene.tactic, ContentEntityType::tactic,
                                              "zz" + freshId().substr(0, 8))),
              "share.no_user");
    // A single blank is trimmed to nothing and refused as an empty nickname.
    EXPECT_EQ(failureCode(owner.shares->share(scene.tactic, ContentEntityType::tactic, " ")),
              "nickname.empty");
    EXPECT_TRUE(owner.localShares().empty());

    const std::string shareId =
        await(owner.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.guest)));
    // The first share is still active, so a second one to the same recipient is refused.
    EXPECT_EQ(
        failureCode(owner.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.guest))),
        "share.already_shared");
    // The temporary device lives until the end of this statement, so the comment is sent before
    // its database closes. It has not pulled the share; the backend decides that the guest may
    // comment.
    await(Device(scene.guest).comments->addComment("Hello", scene.tactic, ContentEntityType::tactic));
    // Stores a read mark, so the loop below has a row to look for in content_thread_reads as well.
    // It also marks the owner's notification of the comment read on the backend, which is why the
    // owner's unread list is expected to be empty later.
    await(owner.comments->markRead(scene.tactic, ContentEntityType::tactic));

    // A stranger reads no shares, comments or read marks of the item, through the client or directly.
    await(stranger.shares->pullMine());
    EXPECT_TRUE(stranger.localShares().empty());
    for (const std::string table : {"content_shares", "content_comments", "content_thread_reads"}) {
        SCOPED_TRACE(table);
        const auto reply = standIn.asUser(
            scene.stranger, "GET", "/rest/v1/" + table + "?select=entity_id&entity_id=eq." + scene.tactic);
        // Rows the user may not see are left out rather than refused, so the reply is a success
        // with an empty list.
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json().size(), 0u);
    }

    // Nobody reads or marks another user's notifications.
    const nlohmann::json ownerInbox =
        standIn.asUser(scene.owner, "GET", "/rest/v1/content_notifications?select=id,read_at&read_at=is.null")
            .json();
    const nlohmann::json guestInbox =
        standIn.asUser(scene.guest, "GET", "/rest/v1/content_notifications?select=id").json();
    // The share is the guest's only notification; their own comment does not notify them.
    ASSERT_EQ(guestInbox.size(), 1u);
    const std::string guestNotification = guestInbox[0]["id"];
    EXPECT_EQ(standIn
                  .asUser(scene.stranger, "GET",
                          "/rest/v1/content_notifications?select=id&id=eq." + guestNotification)
                  .json()
                  .size(),
              0u);
    // The call itself succeeds even though the id belongs to someone else. What counts is that
    // read_at is still null afterwards, which is checked once the direct update has been tried
    // too.
    EXPECT_LT(standIn.rpc(scene.stranger, "mark_content_notifications_read", {{"p_ids", {guestNotification}}})
                  .status,
              300);
    standIn.asUser(scene.stranger, "PATCH", "/rest/v1/content_notifications?id=eq." + guestNotification,
                   {{"read_at", "2026-01-01T00:00:00Z"}});
    EXPECT_TRUE(standIn
                    .asUser(scene.guest, "GET",
                            "/rest/v1/content_notifications?select=read_at&id=eq." + guestNotification)
                    .json()[0]["read_at"]
                    .is_null());
    EXPECT_TRUE(ownerInbox.empty());

    // A third party's revoke is refused and changes nothing; the recipient may remove it.
    EXPECT_EQ(failureCode(stranger.shares->revoke(shareId)), "P0001");
    EXPECT_EQ(failureCode(viewer.shares->revoke(shareId)), "P0001");
    // This device starts with an empty database, so the share is pulled before it is revoked and
    // front() has a row to return.
    Device guest(scene.guest);
    await(guest.shares->pullMine());
    await(guest.shares->revoke(shareId));
    EXPECT_EQ(guest.localShares().front().status, "revoked");
    // The guest made the change, so the owner's copy stays active until this pull.
    await(owner.shares->pullMine());
    EXPECT_EQ(owner.localShares().front().status, "revoked");
}

// Seeds local rows the backend knows nothing about and pulls. Missing shares are kept but revoked,
// while missing notifications disappear.
TEST(SharingWithTheStandIn, PullsReplaceWhatTheBackendNoLongerReturns) {
    Scene scene;
    Device stranger(scene.stranger);
    const Timestamp old = time::fromDatabaseSeconds(1'700'000'000);
    // The stranger is the recipient of this share and the sender of the next, so both directions
    // are covered. Only the second already has a revocation time.
    await(stranger.database->insertRow(db::ContentShare{"gone", "tactic", "t-gone", "w-gone", "someone",
                                                        scene.stranger.id, "active", old, std::nullopt}));
    await(stranger.database->insertRow(db::ContentShare{"earlier", "tactic", "t-old", "w-gone",
                                                        scene.stranger.id, "x", "revoked", old, old}));
    await(stranger.database->insertRow(db::ContentNotification{"n-gone", scene.stranger.id, "share", "tactic",
                                                               "t-gone", "someone", "gone", old, std::nullopt,
                                                               std::nullopt}));

    await(stranger.shares->pullMine());
    await(stranger.notifications->pullInbox());
    const auto shares = stranger.localShares();
    ASSERT_EQ(shares.size(), 2u);
    for (const db::ContentShare& share : shares) {
        SCOPED_TRACE(share.id);
        EXPECT_EQ(share.status, "revoked");
        ASSERT_TRUE(share.revokedAt);
        // A revocation time already stored stays.
        EXPECT_EQ(share.id == "earlier", *share.revokedAt == old);
    }
    EXPECT_TRUE(stranger.first(stranger.notifications->watchInbox()).empty());
}

// Deletes the tactic itself and leaves the share alone, so the removed mark has to come from the
// item's deletion and not from a revocation.
TEST(SharingWithTheStandIn, DeletingASharedItemMarksItRemovedForTheRecipient) {
    Scene scene;
    Device owner(scene.owner);
    Device guest(scene.guest);
    await(owner.shares->share(scene.tactic, ContentEntityType::tactic, scene.nick(scene.guest)));
    // The change must be pushed with the row's current version, so it is fetched first; 1 is used
    // if the reply has no such field.
    const nlohmann::json row =
        StandInClient::shared()
            .rpc(scene.owner, "sync_fetch_row", {{"p_table", "tactics"}, {"p_id", scene.tactic}})
            .json();
    // Deletion is an ordinary push that sets deleted_at and sends the other fields along again.
    nlohmann::json body = {
        {"workspace_id", scene.workspace}, {"name", "Press"}, {"deleted_at", "2026-12-01T00:00:00Z"}};
    pushResults(scene.owner, nlohmann::json::array({pushOp(freshId(), "tactics", scene.tactic,
                                                           row.value("version", std::int64_t{1}), body)}));
    // Pulling notifications is enough: the mark arrives with them, and this device never pulls its
    // shares.
    await(guest.notifications->pullInbox());
    EXPECT_TRUE(
        guest.first(guest.notifications->watchTargetRemoved(scene.tactic, ContentEntityType::tactic)));
}

}  // namespace
}  // namespace corvane::sharing
