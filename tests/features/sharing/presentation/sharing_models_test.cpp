/*
 * Runs the notification, share-dialog and comments-panel models against real repositories over a
 * temporary database file, with no backend. The tests write rows through the fixture's helpers,
 * the models pick them up asynchronously, and the tests wait for a visible state before they
 * compare it. Actions that only touch the device, such as marking as read, succeed; those that
 * need the backend end in the sign-in text and must leave the user's input and selection as they
 * were. One manual clock, started at `kNow`, makes ages and read marks repeatable.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/database/tables/all_tables.h"
#include "features/sharing/presentation/comments_panel_model.h"
#include "features/sharing/presentation/notifications_screen_model.h"
#include "features/sharing/presentation/share_dialog_model.h"
#include "l10n/app_localizations.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qt_wait.h"

namespace corvane::sharing {
namespace {

using testing::await;
using testing::waitUntil;

// Row times are set relative to this value, which is also where the manual clock starts, so an age
// such as "5 min ago" comes out exact.
const Timestamp kNow = time::fromDatabaseSeconds(1'765'000'000);
constexpr const char* kMe = "me";

// Owns the texts and hands out a plain pointer to them, so the scope must outlive the models that
// use it. As a fixture member it does, since the models are locals of the test bodies.
struct EnglishTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

/// A signed-in user's device in local mode (no backend): the repositories over a real file.
class SharingModelsTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the profiles need the database, the other repositories
    // need the profiles, and the comments also take the notifications, which must exist by then.
    void SetUp() override {
        database = file.open();
        profiles = std::make_shared<ProfileRepository>(ProfileRepository::Options{nullptr, database, kMe});
        notifications = std::make_shared<ContentNotificationRepository>(
            ContentNotificationRepository::Options{nullptr, database, profiles, kMe, clock});
        shares = std::make_shared<ShareRepository>(
            ShareRepository::Options{nullptr, database, profiles, kMe, clock});
        comments = std::make_shared<CommentRepository>(
            CommentRepository::Options{{nullptr, database, profiles, kMe, clock}, notifications});
    }
    // The models are destroyed at the end of the test body, before this runs, so none of them
    // still reads from the database when it closes.
    void TearDown() override { database->close(); }

    // Waits until the statement is done, so the row exists when the helper returns. `writes` names
    // the tables that the statement changes; nothing here checks it against the SQL, so the two
    // must be kept in step by hand.
    void sql(const std::string& statement, std::vector<db::SqlValue> args, db::TableSet writes) {
        await(database->customStatement(statement, std::move(args), std::move(writes)));
    }
    // A deleted tactic keeps its row and its name and only gets a `deleted_at`. That makes it
    // different from a tactic that was never stored, and the tests below expect different results
    // for the two.
    void tactic(const std::string& id, const std::string& name, bool deleted = false) {
        sql("INSERT INTO tactics (id, workspace_id, name, created_at, updated_at, deleted_at) VALUES (?, "
            "'w', ?, ?, ?, ?)",
            {id, name, time::toDatabaseSeconds(kNow), time::toDatabaseSeconds(kNow),
             deleted ? db::SqlValue(time::toDatabaseSeconds(kNow)) : db::SqlValue()},
            {"tactics"});
    }
    // The recipient is `kMe` each time. The read and removed marks reuse the creation instant, as
    // only their presence matters to these tests.
    void notification(const std::string& id, const std::string& kind, const std::string& type,
                      const std::string& entity, const std::string& actor, int minutesAgo, bool read = false,
                      bool removed = false) {
        const Timestamp at = kNow - std::chrono::minutes(minutesAgo);
        await(database->insertRow(db::ContentNotification{id, kMe, kind, type, entity, actor, "r-" + id, at,
                                                          read ? std::optional(at) : std::nullopt,
                                                          removed ? std::optional(at) : std::nullopt}));
    }
    void profile(const std::string& id, const std::string& nickname, const std::string& name) {
        await(profiles->upsertLocal(id, nickname, ProfileLocalFields{name}));
    }
    NotificationsScreenModel::Ports ports() {
        NotificationsScreenModel::Ports p{notifications, shares, database, clock};
        // Records the target location instead of navigating, so a test can tell an opened item
        // from a refused one.
        p.openItem = [this](const ContentNotification& n) {
            opened.push_back(n.location());
        };
        // Answers yes although there is no backend, so an action gets past this question and its
        // failure comes from the repository.
        p.ensureOnline = [] {
            return true;
        };
        return p;
    }
    // Reads the list through its roles, as a view would. An empty subtitle becomes an empty
    // optional, which lets the tests wait on `subtitle` until the item's text has been filled in.
    std::vector<NotificationTile> tiles(NotificationsScreenModel& model) {
        std::vector<NotificationTile> rows;
        NotificationListModel* list = model.notifications();
        for (int i = 0; i < list->rowCount(); ++i) {
            const QModelIndex at = list->index(i);
            // The values are positional and must follow the field order of `NotificationTile`.
            rows.push_back(
                {list->data(at, NotificationListModel::IdRole).toString().toStdString(),
                 list->data(at, NotificationListModel::CommentRole).toBool(),
                 list->data(at, NotificationListModel::HeadlineRole).toString().toStdString(),
                 list->data(at, NotificationListModel::SubtitleRole).toString().isEmpty()
                     ? std::nullopt
                     : std::optional(
                           list->data(at, NotificationListModel::SubtitleRole).toString().toStdString()),
                 list->data(at, NotificationListModel::AgeRole).toString().toStdString(),
                 list->data(at, NotificationListModel::UnreadRole).toBool()});
        }
        return rows;
    }
    // Asks the database and not a model, so a test can prove that a read mark was stored and not
    // merely shown.
    int unreadStored() {
        return static_cast<int>(await(database->select(db::Query<db::ContentNotificationsTable>().where(
                                          db::ContentNotificationsTable::readAt.isNull())))
                                    .size());
    }

    // Declared before the database and therefore destroyed after it, so the file outlives its
    // user.
    testing::TempDatabase file;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kNow);
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ProfileRepository> profiles;
    std::shared_ptr<ContentNotificationRepository> notifications;
    std::shared_ptr<ShareRepository> shares;
    std::shared_ptr<CommentRepository> comments;
    EnglishTexts texts;
    std::vector<std::string> opened;
};

TEST_F(SharingModelsTest, TilesNameTheActorTheItemAndWhetherItIsGone) {
    profile("ana", "ana", "Ana Lopez");
    // The spaces around the name are deliberate: the subtitle is expected to be trimmed to "High
    // press".
    tactic("t-press", "  High press ");
    tactic("t-gone", "Old", true);
    sql("INSERT INTO teams (id, workspace_id, sport_id, name, created_at, updated_at) VALUES ('lions', 'w', "
        "'football', "
        "'Lions', 0, 0)",
        {}, {"teams"});
    sql("INSERT INTO matches (id, workspace_id, home_team_id, away_team_id, created_at, updated_at) VALUES "
        "('m1', 'w', "
        "'lions', 'unknown', 0, 0)",
        {}, {"matches"});
    notification("n1", "share", "tactic", "t-press", "ana", 5);
    // 90 minutes shows as "1 hour ago", so the age is rounded down. The tactic is deleted while
    // the notification has no removed mark: the item's own state is enough to call it gone.
    notification("n2", "comment", "tactic", "t-gone", "ana", 90, true);
    // 60 * 30 minutes are 30 hours, which falls on the day before and reads "Yesterday". The actor
    // has no profile row.
    notification("n3", "share", "match", "m1", "ghost", 60 * 30);
    // This one is 60 * 24 * 3 minutes old, that is 3 days, and has the removed mark set but not
    // the read mark, so it is gone and still counts as unread.
    notification("n4", "comment", "match", "m-missing", "ana", 60 * 24 * 3, false, true);

    NotificationsScreenModel model(ports(), texts);
    // The rows alone are not enough to compare: the first subtitle must be there too, as the
    // expected list includes the item names.
    ASSERT_TRUE(waitUntil([&] { return tiles(model).size() == 4 && tiles(model)[0].subtitle; }));
    const std::vector<NotificationTile> expected{
        {"n1", false, "@ana shared a tactic", "High press", "5 min ago", true},
        {"n2", true, "@ana commented", "No longer available", "1 hour ago", false},
        // An actor without a profile is "Member"; a team that is not stored is "Away".
        {"n3", false, "Member shared a match", "Lions vs Away", "Yesterday", true},
        {"n4", true, "@ana commented", "No longer available", "3 days ago", true},
    };
    EXPECT_EQ(tiles(model), expected);
    // n1, n3 and n4 count; n2 was stored as read. This is checked before `select`, which marks a
    // notification as read.
    EXPECT_EQ(model.unreadCount(), 3);

    // The match has one stored team and an actor without a profile, so the detail must fall back
    // for the sharer and the initials while the item can still be opened.
    model.select("n3");
    EXPECT_EQ(model.detail().sharedBy, "Shared by Member");
    EXPECT_EQ(model.detail().initials, "?");
    EXPECT_EQ(model.detail().title, "Lions vs Away");
    EXPECT_EQ(model.detail().kindLabel, "SHARED MATCH");
    EXPECT_EQ(model.detail().openLabel, "Open match");
    model.open();
    EXPECT_EQ(opened, std::vector<std::string>{"/matches/m1"});
}

TEST_F(SharingModelsTest, ARemovedItemCannotBeOpenedAndOffersNoRemoval) {
    profile("ana", "ana", "Ana Lopez");
    tactic("t-gone", "Old", true);
    // The share is still active, so the removed state comes from the deleted tactic and not from a
    // revoked share.
    await(database->insertRow(
        db::ContentShare{"s1", "tactic", "t-gone", "w", "ana", kMe, "active", kNow, std::nullopt}));
    notification("n1", "comment", "tactic", "t-gone", "ana", 5);
    NotificationsScreenModel model(ports(), texts);
    ASSERT_TRUE(waitUntil([&] { return model.notifications()->count() == 1; }));
    model.select("n1");
    ASSERT_TRUE(waitUntil([&] { return model.detail().removed; }));
    EXPECT_FALSE(model.detail().canRemoveAccess);
    // The stored name stays the title of a deleted tactic.
    EXPECT_EQ(model.detail().title, "Old");
    EXPECT_EQ(model.detail().openLabel, "View comment");
    // The spy must exist before `open` is called, as it records only the signals emitted after its
    // creation.
    QSignalSpy snackbar(&model, &NotificationsScreenModel::snackbar);
    model.open();
    ASSERT_EQ(snackbar.count(), 1);
    EXPECT_EQ(snackbar[0][0].toString(),
              "This tactic is no longer available. It was deleted or is no longer shared with you.");
    EXPECT_TRUE(opened.empty());
}

TEST_F(SharingModelsTest, RemoveAccessIsOfferedWhileTheItemIsInTheSharedInbox) {
    tactic("t1", "Press");
    await(database->insertRow(
        db::ContentShare{"s1", "tactic", "t1", "w", "ana", kMe, "active", kNow, std::nullopt}));
    notification("n-share", "share", "tactic", "t1", "ana", 5);
    // Both notifications point at the same shared tactic, yet removal is expected for the share
    // notification and not for the comment.
    notification("n-comment", "comment", "tactic", "t1", "ana", 4);
    NotificationsScreenModel model(ports(), texts);
    ASSERT_TRUE(waitUntil([&] { return model.notifications()->count() == 2; }));
    model.select("n-comment");
    EXPECT_FALSE(model.detail().canRemoveAccess);
    model.select("n-share");
    // The offer also depends on the inbox of shares, which loads on its own, so it is waited for
    // and not read right after the selection.
    ASSERT_TRUE(waitUntil([&] { return model.detail().canRemoveAccess; }));
    // Offline here (no backend): the revoke fails with the sign-in text and nothing changes.
    QSignalSpy snackbar(&model, &NotificationsScreenModel::snackbar);
    model.removeAccess();
    ASSERT_TRUE(waitUntil([&] { return snackbar.count() == 1; }));
    EXPECT_EQ(snackbar[0][0].toString(), "Sign in online to share.");
    // A failed revoke keeps the offer and the selection, so the user can try again from the same
    // place.
    EXPECT_TRUE(model.detail().canRemoveAccess);
    EXPECT_TRUE(model.hasSelection());
}

TEST_F(SharingModelsTest, WithTheUnreadFilterASelectedNotificationLeavesOnceRead) {
    notification("n1", "share", "tactic", "t1", "ana", 5);
    notification("n2", "share", "tactic", "t2", "ana", 6, true);
    NotificationsScreenModel model(ports(), texts);
    ASSERT_TRUE(waitUntil([&] { return model.notifications()->count() == 2; }));
    // n2 is already read, so the filter leaves one row at once, without a wait.
    model.setUnreadOnly(true);
    EXPECT_EQ(model.notifications()->count(), 1);
    // Selecting starts the read mark, but the write is asynchronous: the selection still holds
    // right after the call, and goes when the row drops out of the filtered list.
    model.select("n1");
    EXPECT_TRUE(model.hasSelection());
    ASSERT_TRUE(waitUntil([&] { return model.notifications()->count() == 0; }));
    EXPECT_FALSE(model.hasSelection());
    // An empty filtered list is not an empty inbox: n1 and n2 are still stored as read, so the
    // text speaks of unread notifications only.
    EXPECT_EQ(model.listEmptyText(), "No unread notifications");
    EXPECT_FALSE(model.inboxEmpty());

    // These rows are inserted while the model is alive, so they reach it through its watch on the
    // database and not through a reload.
    notification("n3", "share", "tactic", "t3", "ana", 1);
    notification("n4", "comment", "tactic", "t3", "ana", 2);
    ASSERT_TRUE(waitUntil([&] { return model.unreadCount() == 2; }));
    model.markAllRead();
    ASSERT_TRUE(waitUntil([&] { return model.unreadCount() == 0; }));
    // The model's count could fall without a write, so the stored rows are checked as well.
    EXPECT_EQ(unreadStored(), 0);
}

TEST_F(SharingModelsTest, TheBellShowsTheCountAsItsBadge) {
    // At 150 the badge is capped but the tooltip keeps the full number.
    for (const auto& [count, badge, tooltip] :
         {std::tuple{0, "0", "Notifications"}, std::tuple{7, "7", "7 unread notifications"},
          std::tuple{150, "99+", "150 unread notifications"}}) {
        SCOPED_TRACE(count);
        int pushed = 0;
        NotificationsBellModel bell(
            Stream<int>::value(count), [&pushed] { ++pushed; }, texts);
        // C++17 does not let a lambda capture a structured binding directly, so `count` is
        // captured through an initializer.
        ASSERT_TRUE(waitUntil([&, &count = count] { return bell.count() == count; }));
        EXPECT_EQ(bell.badge(), badge);
        EXPECT_EQ(bell.tooltip(), tooltip);
        bell.press();
        EXPECT_EQ(pushed, 1);
    }
}

TEST_F(SharingModelsTest, TheShareDialogListsWhoHasAccessAndExplainsRefusals) {
    // The first id leads and the others follow in the order of their first appearance: the second
    // "b" and the repeated "a" are dropped.
    EXPECT_EQ(uniqueShareIds("a", {"b", "a", "c", "b"}), (std::vector<std::string>{"a", "b", "c"}));
    profile("ana", "ana", "Ana Lopez");
    await(database->insertRow(
        db::ContentShare{"s-ana", "tactic", "t1", "w", kMe, "ana", "active", kNow, std::nullopt}));
    await(database->insertRow(
        db::ContentShare{"s-x", "tactic", "t1", "w", kMe, "nobody", "active", kNow, std::nullopt}));
    // Goes to the same user as s-ana but is revoked. If the list did not filter by status, this
    // share would add a third row and the wait for two would fail.
    await(database->insertRow(
        db::ContentShare{"s-old", "tactic", "t1", "w", kMe, "ana", "revoked", kNow, kNow}));

    // The item repeated among the others is one item: not bulk, with the access list.
    ShareDialogModel dialog({shares, profiles}, uniqueShareIds("t1", {"t1"}), ContentEntityType::tactic,
                            texts);
    EXPECT_FALSE(dialog.bulk());
    ASSERT_TRUE(waitUntil([&] { return dialog.access()->count() == 2; }));
    const auto row = [&](int i, int role) {
        return dialog.access()->data(dialog.access()->index(i), role).toString();
    };
    // A set leaves the order out of the comparison, as the shares have the same creation time. The
    // user without a profile appears as "Member" with "Has access" in place of a nickname.
    std::set<std::pair<QString, QString>> rows;
    for (int i = 0; i < 2; ++i) {
        rows.insert({row(i, ShareAccessListModel::TitleRole), row(i, ShareAccessListModel::SubtitleRole)});
    }
    EXPECT_EQ(rows, (std::set<std::pair<QString, QString>>{{"Ana Lopez", "@ana"}, {"Member", "Has access"}}));

    // Signed in only on the device: Find and Share say how to share; the text stays.
    dialog.setNickname("Ana");
    dialog.find();
    ASSERT_TRUE(waitUntil([&] { return !dialog.busy(); }));
    EXPECT_EQ(dialog.error(), "Sign in online to share.");
    // Any change of the text clears the old error; here it is a single trailing space.
    dialog.setNickname("Ana ");
    EXPECT_EQ(dialog.error(), "");
    dialog.share();
    ASSERT_TRUE(waitUntil([&] { return !dialog.busy(); }));
    EXPECT_EQ(dialog.error(), "Sign in online to share.");
    // The failed share leaves the field exactly as typed, including the space, so nothing has to
    // be entered again.
    EXPECT_EQ(dialog.nickname(), "Ana ");

    // Two different ids make the dialog a bulk one, which has no access list, since the rows would
    // belong to different items.
    ShareDialogModel bulk({shares, profiles}, {"t1", "t2"}, ContentEntityType::tactic, texts);
    EXPECT_TRUE(bulk.bulk());
    EXPECT_EQ(bulk.access()->count(), 0);
}

TEST_F(SharingModelsTest, TheDetailOfAStoredTacticCarriesItsPlayTypePlayersAndLastEdit) {
    tactic("t-def", "Low block");
    tactic("t-gone", "Old", true);
    // Only the edit time moves three hours back, while the model's clock stays at `kNow`, so the
    // label has a known distance to describe.
    sql("UPDATE tactics SET play_type = 'defense', updated_at = ? WHERE id = 't-def'",
        {time::toDatabaseSeconds(kNow - std::chrono::hours(3))}, {"tactics"});
    // Covers the three kinds of role code: a position, none at all and a field object. A placement
    // without a role still counts as a player, so p1 and p2 give "2 players".
    for (const auto& [id, role] : std::vector<std::pair<std::string, db::SqlValue>>{
             {"p1", db::SqlValue(std::string("GK"))},
             {"p2", db::SqlValue()},
             {"ball", db::SqlValue(std::string("object:ball"))}}) {
        sql("INSERT INTO tactic_placements (id, tactic_id, role_code, canonical_x, canonical_y, created_at, "
            "updated_at) VALUES (?, 't-def', ?, 0.5, 0.5, 0, 0)",
            {id, role}, {"tactic_placements"});
    }
    notification("n1", "share", "tactic", "t-def", "ana", 1);
    notification("n2", "share", "tactic", "t-gone", "ana", 2);
    notification("n3", "share", "tactic", "t-missing", "ana", 3);
    NotificationsScreenModel model(ports(), texts);
    ASSERT_TRUE(waitUntil([&] { return tiles(model).size() == 3 && tiles(model)[0].subtitle; }));

    model.select("n1");
    const NotificationDetail detail = model.detail();
    EXPECT_TRUE(detail.hasPills);
    EXPECT_EQ(detail.playType, "defense");
    EXPECT_EQ(detail.playTypeLabel, "Defense");
    // The ball is a field object, not a player.
    EXPECT_EQ(detail.playersLabel, "2 players");
    // The expected text comes from the label function with the same two instants, so this checks
    // which times the model passes on and not the wording.
    EXPECT_EQ(detail.editedLabel.toStdString(),
              CatalogLabels::matchEdited(*texts.en, kNow - std::chrono::hours(3), kNow));
    // A removed tactic and one not on the device show no pills.
    for (const char* id : {"n2", "n3"}) {
        SCOPED_TRACE(id);
        model.select(id);
        EXPECT_FALSE(model.detail().hasPills);
    }
}

TEST_F(SharingModelsTest, ThePreviewShowsAStoredTacticsBoardOrAMatchsCrests) {
    tactic("t-press", "High press");
    tactic("t-gone", "Old", true);
    // Both logo paths are set, but the local one points to a file that does not exist, so the
    // crest must fall back to `logo_path`.
    sql("INSERT INTO teams (id, workspace_id, sport_id, name, kit_color, logo_path, local_logo_path, "
        "created_at,"
        " updated_at) VALUES ('lions', 'w', 'football', 'City Lions', ?, 'team-logos/w/lions.png',"
        " '/nowhere/lions.png', 0, 0)",
        {std::int64_t{0xFF1A7F37}}, {"teams"});
    sql("INSERT INTO matches (id, workspace_id, home_team_id, away_team_id, created_at, updated_at) VALUES "
        "('m1', 'w', 'lions', 'unknown', 0, 0)",
        {}, {"matches"});
    notification("n1", "share", "tactic", "t-press", "ana", 1);
    notification("n2", "comment", "tactic", "t-gone", "ana", 2);
    notification("n3", "share", "tactic", "t-missing", "ana", 3);
    notification("n4", "share", "match", "m1", "ana", 4);
    notification("n5", "share", "match", "m-missing", "ana", 5);
    NotificationsScreenModel model(ports(), texts);
    ASSERT_TRUE(waitUntil([&] { return tiles(model).size() == 5 && tiles(model)[0].subtitle; }));

    // A deleted tactic is "removed", while one that was never stored is "blank". A match stays
    // "match" even without its row, because its crests have a fallback.
    const std::vector<std::pair<std::string, QString>> kinds{
        {"n1", "tactic"}, {"n2", "removed"}, {"n3", "blank"}, {"n4", "match"}, {"n5", "match"}};
    for (const auto& [id, kind] : kinds) {
        SCOPED_TRACE(id);
        model.select(QString::fromStdString(id));
        EXPECT_EQ(model.detail().preview, kind);
    }
    model.select("n1");
    EXPECT_EQ(model.detail().entityId, "t-press");

    // A stored team shows its logo (the stored path when the local file is gone), initials and kit
    // colour; a team that is not stored, and both teams of a match that is not, a shield.
    model.select("n4");
    // Copied by value, so it keeps the crest of n4 whatever is selected later. The initials come
    // from "City Lions", and the colour 0xFF1A7F37 loses its top byte to become "#1A7F37".
    const NotificationCrest home = model.detail().homeCrest;
    EXPECT_TRUE(home.stored);
    EXPECT_EQ(home.logo, "team-logos/w/lions.png");
    EXPECT_EQ(home.initials, "CL");
    EXPECT_EQ(home.kitColor, "#1A7F37");
    EXPECT_FALSE(model.detail().awayCrest.stored);
    model.select("n5");
    EXPECT_FALSE(model.detail().homeCrest.stored);
    EXPECT_FALSE(model.detail().awayCrest.stored);
}

TEST_F(SharingModelsTest, TheCommentsPanelMarksTheThreadReadAndChecksTheBody) {
    profile("ana", "ana", "Ana");
    await(database->insertRow(
        db::ContentComment{"c1", "tactic", "t1", "ana", "First", kNow, kNow, std::nullopt}));
    await(database->insertRow(db::ContentComment{"c2", "tactic", "t1", "ghost", "Second",
                                                 kNow + std::chrono::seconds(1), kNow, std::nullopt}));
    // Written by another user at the same instant as c1 but deleted, so it must be missing from
    // both the list and the unread count.
    await(database->insertRow(db::ContentComment{"c3", "tactic", "t1", "ana", "Hidden", kNow, kNow, kNow}));
    notification("n1", "comment", "tactic", "t1", "ana", 1);
    // Recording starts before a panel exists, so the count of 2 is seen first and its later fall
    // to 0 can be put down to opening the panel.
    auto unread = testing::record(comments->watchUnreadCount("t1", ContentEntityType::tactic));
    ASSERT_TRUE(waitUntil([&] { return !unread->values.empty() && unread->values.back() == 2; }));
    // c2 lies one second after `kNow`. A read mark taken from an unmoved clock would be earlier
    // than that comment and leave it unread, so the clock moves past both.
    clock->advance(std::chrono::minutes(1));

    // The `false` opens the panel without the right to comment; reading still marks the thread as
    // read.
    CommentsPanelModel viewer(comments, "t1", ContentEntityType::tactic, false, texts);
    ASSERT_TRUE(waitUntil([&] { return viewer.comments()->count() == 2; }));
    const auto at = [&](int i, int role) {
        return viewer.comments()->data(viewer.comments()->index(i), role).toString();
    };
    EXPECT_EQ(at(0, CommentListModel::AuthorRole), "@ana");
    EXPECT_EQ(at(1, CommentListModel::AuthorRole), "Member");
    EXPECT_EQ(at(1, CommentListModel::BodyRole), "Second");
    // Opening marked the thread and its notification read on the device: two writes, the count falls
    // with the first.
    ASSERT_TRUE(waitUntil([&] { return unread->values.back() == 0 && unreadStored() == 0; }));
    // Without the right to comment, `send` starts nothing even for a valid body.
    viewer.setBody("hello");
    viewer.send();
    EXPECT_FALSE(viewer.sending());

    CommentsPanelModel member(comments, "t1", ContentEntityType::tactic, true, texts);
    // A blank body is refused on the spot, so the error is there without a wait and no sending
    // begins.
    member.setBody("   ");
    member.send();
    EXPECT_EQ(member.error(), "Comment must be between 1 and 2000 characters.");
    EXPECT_FALSE(member.sending());
    // Exactly at the limit, so the body check passes and the failure that follows is the
    // repository's, for lack of a backend.
    member.setBody(QString(2000, 'a'));
    member.send();
    ASSERT_TRUE(waitUntil([&] { return !member.sending(); }));
    EXPECT_EQ(member.error(), "Sign in online to share.");
    // The body survives the failed send, so a long comment is not lost.
    EXPECT_EQ(member.body().size(), 2000);
}

}  // namespace
}  // namespace corvane::sharing
