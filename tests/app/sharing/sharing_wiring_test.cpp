/*
 * Checks the sharing overrides over a real database: rows go in through the fixture's helpers, and
 * the editor and match ports answer with access, unread counts and availability. Those answers
 * follow the tables asynchronously, so a test writes, waits for the observable or the access to
 * change, and then compares. SetUp makes the container from `sharingWiringOverrides()`, and the
 * ports are read from it.
 */
#include "app/sharing/sharing_wiring.h"

#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "features/matches/presentation/workspace/match_workspace_ports.h"
#include "features/tactics/presentation/editor/editor_ports.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/sharing/presentation/comments_panel_model.h"
#include "core/time/clock.h"
#include "l10n/app_localizations.h"
#include "tests/features/sharing/local_sharing_fixture.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

using tactics::EditorContentAccess;
using tactics::EditorContentAvailability;
using testing::await;
using testing::waitUntil;

// Whole seconds, so the instant is unchanged after a trip through the second-based database
// columns.
const Timestamp kNow = time::fromDatabaseSeconds(1'765'000'000);
const std::string kMe = SessionState::kLocalUserId;

// Owns the English texts behind the raw pointer it returns, so it must outlive whatever keeps that
// pointer.
struct EnglishTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

// Resolves one active membership whose id is also the chosen workspace, so that workspace becomes
// the active one and `role` decides the rights.
WorkspaceAccess memberOf(const std::string& workspaceId, WorkspaceRole role) {
    db::Workspace workspace{};
    workspace.id = workspaceId;
    workspace.name = "Club " + workspaceId;
    workspace.sportId = "football";
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, workspaceId);
}

/// The app's sharing overrides over a real file, the local user and one workspace "w1".
class SharingWiringTest : public testing::LocalSharingFixture {
protected:
    void SetUp() override {
        LocalSharingFixture::SetUp();
        // The viewer is the default role; a test that needs another passes its own `memberOf`
        // result to `accessFor`.
        access = std::make_shared<WorkspaceAccessNotifier>(memberOf("w1", WorkspaceRole::viewer));
        makeContainer(sharingWiringOverrides());
    }

    // A second call with the same id changes `deleted_at` alone: `tactic("t1", "w9", true)` after
    // `tactic("t1", "w9")` marks the existing row removed instead of failing on the duplicate id.
    void tactic(const std::string& id, const std::string& workspaceId, bool deleted = false) {
        sql("INSERT INTO tactics (id, workspace_id, name, created_at, updated_at, deleted_at) VALUES (?, ?, "
            "'Press', ?, ?, ?) ON CONFLICT(id) DO UPDATE SET deleted_at = excluded.deleted_at",
            {id, workspaceId, time::toDatabaseSeconds(kNow), time::toDatabaseSeconds(kNow),
             deleted ? db::SqlValue(time::toDatabaseSeconds(kNow)) : db::SqlValue()},
            {"tactics"});
    }
    // The share comes from w9, where the user has no membership, so access to `entity` can come
    // from this row alone.
    void shareWithMe(const std::string& id, const std::string& type, const std::string& entity) {
        await(database->insertRow(
            db::ContentShare{id, type, entity, "w9", "ana", kMe, "active", kNow, std::nullopt}));
    }
    // `minutes` places the comment relative to `kNow`, which lets a read marker fall between two
    // comments.
    void comment(const std::string& id, const std::string& entity, const std::string& author, int minutes) {
        const Timestamp at = kNow + std::chrono::minutes(minutes);
        await(database->insertRow(
            db::ContentComment{id, "match", entity, author, "Nice", at, at, std::nullopt}));
    }

    std::shared_ptr<tactics::EditorSharing> editorSharing() {
        return *container->read(tactics::editorSharingProvider);
    }
    std::shared_ptr<matches::MatchWorkspaceContent> matchContent() {
        return *container->read(matches::matchWorkspaceContentProvider);
    }
};

TEST_F(SharingWiringTest, AccessComesFromTheWorkspaceAndFromSharesAddressedToTheUser) {
    shareWithMe("s-tactic", "tactic", "t-shared");
    shareWithMe("s-match", "match", "m-shared");
    const auto sharing = editorSharing();
    const auto content = matchContent();
    // The shares load after the first ask; the seam follows them.
    sharing->accessFor("t-shared", std::string("w9"), access->state(), true);
    content->accessFor("m-shared", std::string("w9"), access->state(), true);
    // Both loads must be over before the table below is built, since its entries are computed
    // right there. Earlier, the refusals could pass merely because no share is known yet.
    ASSERT_TRUE(waitUntil(
        [&] { return sharing->accessFor("t-shared", std::string("w9"), access->state(), true).viaShare; }));
    ASSERT_TRUE(waitUntil(
        [&] { return content->accessFor("m-shared", std::string("w9"), access->state(), true).viaShare; }));

    // A share gives the same view and comment rights as the viewer role; `viaShare` and `shareId`
    // tell the two apart. Fields left out keep their defaults and are compared as well.
    const EditorContentAccess shared{
        .canView = true, .canComment = true, .viaShare = true, .shareId = std::string("s-tactic")};
    const EditorContentAccess viewer{.canView = true, .canComment = true};
    const struct {
        const char* what;
        EditorContentAccess got;
        EditorContentAccess expected;
    } cases[] = {
        {"a tactic shared with the user",
         sharing->accessFor("t-shared", std::string("w9"), access->state(), true), shared},
        {"a match shared with the user",
         content->accessFor("m-shared", std::string("w9"), access->state(), true),
         EditorContentAccess{
             .canView = true, .canComment = true, .viaShare = true, .shareId = std::string("s-match")}},
        {"an item of the active workspace, as a viewer",
         sharing->accessFor("t-own", std::string("w1"), access->state(), true), viewer},
        {"a share of another kind of item",
         content->accessFor("t-shared", std::string("w9"), access->state(), true), EditorContentAccess{}},
        {"an item of a stranger's workspace",
         sharing->accessFor("t-other", std::string("w7"), access->state(), true), EditorContentAccess{}},
        {"nobody signed in", sharing->accessFor("t-shared", std::string("w9"), access->state(), false),
         EditorContentAccess{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }

    // An owner of the active workspace edits and shares its items.
    const EditorContentAccess owner =
        sharing->accessFor("t-own", std::string("w1"), memberOf("w1", WorkspaceRole::owner), true);
    // The role is taken from the access passed in, so the owner gets these rights although the
    // notifier still holds a viewer.
    EXPECT_TRUE(owner.canEdit);
    EXPECT_TRUE(owner.canShare);
    EXPECT_FALSE(owner.viaShare);
}

TEST_F(SharingWiringTest, TheMatchThreadsUnreadCountFollowsCommentsAndTheReadMarker) {
    const auto content = matchContent();
    Observable<std::int64_t>& unread = content->unreadCount("m1");
    EXPECT_EQ(unread.state(), 0);
    comment("c1", "m1", "ana", 1);
    comment("c2", "m1", "ana", 2);
    comment("c3", "m1", kMe, 3);    // the user's own
    comment("c4", "m2", "ana", 4);  // another thread
    ASSERT_TRUE(waitUntil([&] { return unread.state() == 2; }));
    // The same observable for the same match, also when asked again.
    EXPECT_EQ(&content->unreadCount("m1"), &unread);

    // The marker sits exactly on c1's minute, so a comment at the marker's time counts as read: of
    // c1 (minute 1) and c2 (minute 2), c2 is left and the count goes from 2 to 1.
    await(database->insertRow(db::ContentThreadRead{kMe, "match", "m1", kNow + std::chrono::minutes(1)}));
    ASSERT_TRUE(waitUntil([&] { return unread.state() == 1; }));
    // Without a backend the thread's pull ends quietly.
    EXPECT_NO_THROW(await(content->pullThread("m1")));
}

// Opening a tactic's comments marks its thread read: the editor's badge drops to 0 while the sheet
// is still open, and a comment arriving later counts again.
TEST_F(SharingWiringTest, OpeningATacticsCommentsClearsTheEditorsBadge) {
    const auto comments = *container->read(tactics::editorCommentsProvider);
    Observable<std::int64_t>& unread = comments->unreadCount("t1");
    const auto tacticComment = [&](const std::string& id, Timestamp at) {
        await(database->insertRow(db::ContentComment{id, "tactic", "t1", "ana", "Nice", at, at, std::nullopt}));
    };
    // Real time rather than `kNow`, because the marker written when the panel opens has to fall
    // after both comments: c1 is five minutes old and c2 four.
    const Timestamp before = SystemClock::shared()->now() - std::chrono::minutes(5);
    tacticComment("c1", before);
    tacticComment("c2", before + std::chrono::minutes(1));
    ASSERT_TRUE(waitUntil([&] { return unread.state() == 2; }));
    // What the comments sheet makes when it opens.
    EnglishTexts texts;
    sharing::CommentsPanelModel panel(container->read(sharing::commentRepositoryProvider), "t1",
                                      sharing::ContentEntityType::tactic, true, texts);
    EXPECT_TRUE(waitUntil([&] { return unread.state() == 0; }));
    // One minute ahead, so it falls after the marker even when both are written in the same
    // second.
    tacticComment("c3", SystemClock::shared()->now() + std::chrono::minutes(1));
    EXPECT_TRUE(waitUntil([&] { return unread.state() == 1; }));
}

TEST_F(SharingWiringTest, TheEditorsAvailabilityFollowsTheRowAndTheRemovalMark) {
    // Asked before the row exists: a missing row is pending, not removed.
    const auto availability = editorSharing()->availability("t1");
    EXPECT_EQ(availability->state(), EditorContentAvailability::pending);
    tactic("t1", "w9");
    ASSERT_TRUE(waitUntil([&] { return availability->state() == EditorContentAvailability::available; }));
    tactic("t1", "w9", true);
    ASSERT_TRUE(waitUntil([&] { return availability->state() == EditorContentAvailability::removed; }));
}

}  // namespace
}  // namespace corvane
