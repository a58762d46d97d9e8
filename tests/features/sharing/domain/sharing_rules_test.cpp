/*
 * Pins the pure sharing rules with tables and direct calls, without a database or an event loop:
 * what a user may do with an item, how a backend refusal turns into a code and a text, which
 * comment bodies pass, how unread comments are counted and which gate a content page shows.
 * `memberOf` and `shareTo` build the inputs around the fixed instant `kAt`, so no case depends on
 * the real clock. The user under test is "me" wherever one is needed. The table tests name the
 * failing case through the trace or the message of their loop.
 */
#include <gtest/gtest.h>

#include "features/sharing/domain/content_access.h"
#include "features/sharing/domain/content_availability.h"
#include "features/sharing/domain/content_comments.h"

namespace corvane::sharing {
namespace {

// The unread test places comments at whole-second offsets from this instant, before and after the
// read marker, so the comparison comes out the same in each run.
const Timestamp kAt = time::fromDatabaseSeconds(1'760'000'000);

// The status is a plain string next to the role, so a test can build a membership that is in the
// list with a strong role and still must not count, such as a "revoked" owner.
WorkspaceMembership memberOf(const std::string& id, WorkspaceRole role, const std::string& sport = "football",
                             const std::string& status = "active") {
    return {Workspace{id, "Club " + id, "creator", sport, 1, kAt, kAt, std::nullopt, false}, role, status};
}

// Each share is for tactic t1 from "w-other", a workspace that no membership in these tests has.
// Access to such an item can therefore come from the share alone.
db::ContentShare shareTo(const std::string& id, const std::string& to, const std::string& status = "active") {
    return {id, "tactic", "t1", "w-other", "sharer", to, status, kAt, std::nullopt};
}

TEST(ResolveAccess, FollowsTheActiveWorkspaceTheUsersOtherWorkspacesAndSharesInThatOrder) {
    // The next two values hold the same two workspaces with the roles swapped. An item of w2 is
    // thus seen once by an editor and once by a viewer while w1 stays active.
    const WorkspaceAccess viewerOfFirst = WorkspaceAccess::resolve(
        {memberOf("w1", WorkspaceRole::viewer), memberOf("w2", WorkspaceRole::editor)}, "w1");
    const WorkspaceAccess editorOfFirst = WorkspaceAccess::resolve(
        {memberOf("w1", WorkspaceRole::editor), memberOf("w2", WorkspaceRole::viewer)}, "w1");
    // The second membership is an owner's, so when an item of w2 gives nothing the cause is the
    // revoked status and not a weak role.
    const WorkspaceAccess revokedSecond = WorkspaceAccess::resolve(
        {memberOf("w1", WorkspaceRole::owner), memberOf("w2", WorkspaceRole::owner, "football", "revoked")},
        "w1");
    struct Case {
        const char* name;
        std::vector<db::ContentShare> shares;
        std::optional<std::string> workspaceId;
        WorkspaceAccess access;
        ContentAccess expected;
    };
    ContentAccess viewAndComment;
    viewAndComment.canView = viewAndComment.canComment = true;
    ContentAccess writer = viewAndComment;
    writer.canShare = writer.canEdit = true;
    // `canEdit` stays unset on purpose: with w1 active, an editor of w2 may view, comment on and
    // share an item of w2, but not edit it.
    ContentAccess otherWriter = viewAndComment;
    otherWriter.canShare = true;
    // The result carries the id of the share that granted it. In the case below, s-other goes to
    // someone else and s-old is revoked, so the third entry, s-me, is the one expected.
    ContentAccess viaShare = viewAndComment;
    viaShare.viaShare = true;
    viaShare.shareId = "s-me";
    const std::vector<Case> cases{
        {"a viewer of the active workspace opens and comments only", {}, "w1", viewerOfFirst, viewAndComment},
        {"an editor of the active workspace does everything", {}, "w1", editorOfFirst, writer},
        // An item of the user's second workspace is the user's own, not "no longer available".
        {"an editor's item in another workspace of the user", {}, "w2", viewerOfFirst, otherWriter},
        {"a viewer's item in another workspace of the user", {}, "w2", editorOfFirst, viewAndComment},
        {"a revoked membership gives nothing", {}, "w2", revokedSecond, ContentAccess::none()},
        {"a share to the user, the first active one",
         {shareTo("s-other", "someone"), shareTo("s-old", "me", "revoked"), shareTo("s-me", "me")},
         "w-other",
         viewerOfFirst,
         viaShare},
        {"no stored workspace and no share",
         {shareTo("s-other", "someone")},
         std::nullopt,
         viewerOfFirst,
         ContentAccess::none()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolveAccess(c.shares, c.workspaceId, "me", c.access), c.expected);
    }
}

// A known phrase in the message outranks the backend's code: "ALREADY SHARED" gives
// share.already_shared although 23505 came with it. Without a phrase the code passes through
// unchanged with the raw message, as 42501 does, and without either the code is share.unknown.
TEST(ShareRefusals, TheFirstPhraseFoundInAnyCaseDecidesElseTheBackendsCode) {
    struct Case {
        const char* message;
        std::optional<std::string> code;
        const char* expectedCode;
        const char* expectedMessage;
    };
    // The order of the phrases matters where a message holds two of them: "no user: deleted"
    // matches both the missing user and the deleted account, and the missing user must win.
    const std::vector<Case> cases{
        {"no user with this nickname", "P0001", "share.no_user", "No user with that nickname."},
        {"ALREADY SHARED with this user", "23505", "share.already_shared", "Already shared with that user."},
        {"you cannot share with yourself", std::nullopt, "share.yourself", "You cannot share with yourself."},
        {"this item is no longer available", "P0001", "share.unavailable",
         "That account is no longer available."},
        {"account deleted", std::nullopt, "share.unavailable", "That account is no longer available."},
        {"no user: deleted", std::nullopt, "share.no_user", "No user with that nickname."},
        {"not allowed to share from this workspace", "42501", "42501",
         "not allowed to share from this workspace"},
        {"something else", std::nullopt, "share.unknown", "something else"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(shareErrorCode(c.message, c.code), c.expectedCode);
        EXPECT_EQ(shareErrorMessage(c.message, c.code), c.expectedMessage);
    }
}

TEST(ContentCommentRules, AcceptOneToTwoThousandCharactersAfterTrimming) {
    const std::string full(2000, 'a');
    // The raw string has 2 + 2000 + 2 = 2004 characters and passes, because the spaces and the
    // newline are trimmed before the length is measured. An empty optional means accepted; a
    // refusal returns the text to show.
    EXPECT_EQ(ContentCommentRules::validate("  " + full + "\n "), std::nullopt);
    EXPECT_EQ(ContentCommentRules::validate("x"), std::nullopt);
    // Two UTF-16 units each: 1000 of them fill the limit, one more breaks it.
    std::string emoji;
    // Each emoji takes four bytes in UTF-8, so this string is 4000 bytes long and still exactly at
    // the limit. Measuring `std::string::size()` instead would refuse it.
    for (int i = 0; i < 1000; ++i) {
        emoji += "\xF0\x9F\x98\x80";
    }
    EXPECT_EQ(ContentCommentRules::validate(emoji), std::nullopt);
    // The lengths after trimming are 2001, 0, 0 and 2001, so both ends of the range are crossed by
    // the smallest step.
    for (const std::string& refused : {full + "b", std::string("   "), std::string(), emoji + "a"}) {
        EXPECT_EQ(ContentCommentRules::validate(refused), "Comment must be between 1 and 2000 characters.");
    }
}

TEST(UnreadComments, CountOnlyOtherUsersLiveCommentsAfterTheMarker) {
    // Any value in `deletedAt` makes the comment a deleted one; the instant itself plays no part
    // in the counts expected below.
    const auto comment = [](const std::string& author, int secondsAfter, bool deleted = false) {
        ContentComment c;
        c.id = author + std::to_string(secondsAfter);
        c.authorId = author;
        c.createdAt = kAt + std::chrono::seconds(secondsAfter);
        if (deleted) {
            c.deletedAt = kAt;
        }
        return c;
    };
    const std::vector<ContentComment> thread{comment("other", -5),       comment("other", 0),
                                             comment("other", 5),        comment("me", 10),
                                             comment("other", 20, true), comment("third", 30)};
    // Only +5 by "other" and +30 by "third" count. The one at the marker itself is already read,
    // since the comparison is strict, and the user's own and the deleted comment are left out.
    EXPECT_EQ(UnreadComments::count(thread, kAt, "me"), 2);
    // Without a marker nothing has been read, so the comments at -5 and 0 join in and the count is
    // 4. The user's own and the deleted one still stay out.
    EXPECT_EQ(UnreadComments::count(thread, std::nullopt, "me"), 4);
    EXPECT_EQ(UnreadComments::count({}, std::nullopt, "me"), 0);

    // 99 is the largest number shown as it is; from 100 on the label stays "99+", which keeps the
    // badge narrow.
    EXPECT_EQ(UnreadComments::badgeLabel(0), "0");
    EXPECT_EQ(UnreadComments::badgeLabel(99), "99");
    EXPECT_EQ(UnreadComments::badgeLabel(100), "99+");
    EXPECT_EQ(UnreadComments::badgeLabel(150), "99+");
}

// The removal mark wins even while the row is present. A missing row without the mark is only
// pending, because it may still arrive; treating it as removed would call a fresh share gone.
TEST(ContentAvailability, RemovedByTheMarkOrADeletionAndPendingUntilTheRowArrives) {
    EXPECT_EQ(availabilityOf(true, ContentPresence::present), ContentAvailability::removed);
    EXPECT_EQ(availabilityOf(true, ContentPresence::missing), ContentAvailability::removed);
    EXPECT_EQ(availabilityOf(false, ContentPresence::deleted), ContentAvailability::removed);
    EXPECT_EQ(availabilityOf(false, ContentPresence::present), ContentAvailability::available);
    EXPECT_EQ(availabilityOf(false, ContentPresence::missing), ContentAvailability::pending);
}

TEST(SharedSportWorkspaceStatus, ReadySwitchingOrNeedingAWorkspace) {
    // A default access has no memberships, yet it is ready for football and for no other sport
    // tried here.
    const WorkspaceAccess none;
    EXPECT_EQ(sharedSportWorkspaceStatus(none, "football"), SharedSportWorkspaceStatus::ready);
    EXPECT_EQ(sharedSportWorkspaceStatus(none, "futsal"), SharedSportWorkspaceStatus::needsWorkspace);
    // w2 has only the viewer role, which is enough to switch to it. The revoked w3 is no workspace
    // to switch to, so handball needs a new one, and a blank sport matches none.
    const WorkspaceAccess two = WorkspaceAccess::resolve(
        {memberOf("w1", WorkspaceRole::owner), memberOf("w2", WorkspaceRole::viewer, "rugby"),
         memberOf("w3", WorkspaceRole::owner, "handball", "revoked")},
        "w1");
    EXPECT_EQ(sharedSportWorkspaceStatus(two, "rugby"), SharedSportWorkspaceStatus::switching);
    EXPECT_EQ(sharedSportWorkspaceStatus(two, "handball"), SharedSportWorkspaceStatus::needsWorkspace);
    EXPECT_EQ(sharedSportWorkspaceStatus(two, "  "), SharedSportWorkspaceStatus::needsWorkspace);
}

TEST(ContentGate, DecidesRemovedThenArrivalThenViewThenSportInThatOrder) {
    using A = ContentAvailability;
    using G = ContentGate;
    using S = SharedSportWorkspaceStatus;
    // An empty status means that the sport question has no answer yet. Outside the active
    // workspace the gate then waits instead of guessing.
    const std::optional<S> unknown;
    struct Case {
        const char* name;
        // The facts are positional, so a new field must be added to each row below in the same
        // place. Each row makes one step decide: for example, a removed item with all else in its
        // favour is unavailable, and an item outside the workspace that may not be viewed is
        // refused although its sport is ready.
        ContentGateFacts facts;
        G expected;
    };
    // availability, row arrived, loaded, local mode, can view, in the active workspace, sport status
    const Case cases[] = {
        {"removed wins over everything", {A::removed, true, true, false, true, true, S::ready}, G::unavailable},
        {"removed before its row", {A::removed, false, false, false, false, false, unknown}, G::unavailable},
        {"not pulled yet waits", {A::pending, false, false, false, false, false, unknown}, G::loading},
        {"pending in local mode is gone", {A::pending, false, false, true, false, false, unknown}, G::unavailable},
        {"row here, rows loading", {A::available, true, false, false, true, true, S::ready}, G::loading},
        {"local mode, row here, rows loading", {A::pending, true, false, true, true, true, S::ready}, G::loading},
        {"not viewable outside", {A::available, true, true, false, false, false, S::ready}, G::shareUnavailable},
        {"not viewable but own workspace", {A::available, true, true, false, false, true, S::needsWorkspace},
         G::open},
        {"outside, sport not known yet", {A::available, true, true, false, true, false, unknown}, G::loading},
        {"outside, another membership", {A::available, true, true, false, true, false, S::switching},
         G::sharedSport},
        {"outside, no workspace of the sport", {A::available, true, true, false, true, false, S::needsWorkspace},
         G::sharedSport},
        {"outside, sport ready", {A::available, true, true, false, true, false, S::ready}, G::open},
        {"own workspace, sport unknown", {A::available, true, true, false, true, true, unknown}, G::open},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contentGate(c.facts), c.expected) << c.name;
    }
    // Being in the active workspace opens the content whatever the sport status says. Outside it,
    // the status alone decides, and an unknown one means loading.
    EXPECT_EQ(sportGate(true, S::needsWorkspace), G::open);
    EXPECT_EQ(sportGate(false, unknown), G::loading);
    EXPECT_EQ(sportGate(false, S::switching), G::sharedSport);
    EXPECT_EQ(sportGate(false, S::ready), G::open);
}

// Reading is not strict: a string other than exactly "match", including "Match" and the empty one,
// becomes a tactic instead of an error. A new type would therefore be read as a tactic until the
// reader knows it.
TEST(ContentEntityTypeWire, OnlyMatchReadsAsAMatch) {
    EXPECT_EQ(wireName(ContentEntityType::tactic), "tactic");
    EXPECT_EQ(wireName(ContentEntityType::match), "match");
    EXPECT_EQ(entityTypeFromWire("match"), ContentEntityType::match);
    for (const char* other : {"tactic", "Match", "", "team"}) {
        EXPECT_EQ(entityTypeFromWire(other), ContentEntityType::tactic) << other;
    }
}

}  // namespace
}  // namespace corvane::sharing
