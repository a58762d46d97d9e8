/*
 * Tests the two halves of purging a workspace: the local one, which clears its rows, settings and
 * image files, and the remote one, which removes its stored objects through a backend. The fixture
 * seeds two workspaces with the same set of rows, their ids prefixed by the workspace id, so one
 * count shows what a purge removed and another that the neighbour kept its rows. For the remote
 * half a recording backend answers listings from a map and logs the calls, and the tests compare
 * those logs in order. The remote purge takes paths from database rows as well as from listings,
 * so the rows are written before it runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "features/workspaces/data/workspace_repository.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace purge_test {

using testing::await;

/// Inserts a row naming only the columns a test cares about; every other required column without a
/// default gets a plain value of its type, so fixtures do not restate whole tables.
void insertRow(db::DatabaseSession& s, const std::string& table,
               const std::map<std::string, db::SqlValue>& given) {
    // The three lists grow together, so the nth mark binds the nth value. With id and name as the
    // columns used, they become "id, name", "?, ?" and the two values.
    std::string columns;
    std::string marks;
    std::vector<db::SqlValue> values;
    for (const db::ResultRow& info :
         s.customSelect("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)", {table})) {
        const std::string name = info.text("name");
        db::SqlValue value;
        // A given value wins over the filler. Keys are looked up by column, so only those that
        // name a column of the table reach the statement.
        if (const auto found = given.find(name); found != given.end()) {
            value = found->second;
        } else if (info.integer("notnull") != 0 && info.isNull("dflt_value")) {
            const std::string type = info.text("type");
            // The filler only has to satisfy NOT NULL; a type other than TEXT or REAL gets the
            // integer 0.
            value = type == "TEXT"   ? db::SqlValue(std::string("x"))
                    : type == "REAL" ? db::SqlValue(0.0)
                                     : db::SqlValue(std::int64_t{0});
        } else {
            // Nullable columns and those with a default are left out, so the database fills them
            // in itself.
            continue;
        }
        columns += (columns.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    // SQL cannot bind table and column names, so these are joined into the text while the values
    // stay bound.
    s.customStatement("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", values, {table});
}

// The statement has to name its count `n` and return at least one row, since front() needs one. A
// COUNT(*) without GROUP BY gives a row even when nothing matches.
std::int64_t countOf(db::DatabaseSession& s, const std::string& sql,
                     const std::vector<db::SqlValue>& args = {}) {
    return s.customSelect(sql, args).front().integer("n");
}

/// Records what the storage purge asks of the backend; listings answer from `folders`.
class StorageBackend : public WorkspaceBackend {
public:
    // The session and membership calls give fixed answers at once, so a purge waits on nothing
    // outside the test.
    bool hasSession() const override { return true; }
    QFuture<void> ensurePersonalWorkspace(std::optional<std::string>) override {
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> acceptPendingInvites() override { return QtFuture::makeReadyFuture(); }
    QFuture<OrderedJson> fetchMemberships(std::string) override {
        return QtFuture::makeReadyFuture(OrderedJson::array());
    }
    QFuture<OrderedJson> fetchMembers(std::vector<std::string>) override {
        return QtFuture::makeReadyFuture(OrderedJson::array());
    }
    // Logs the request before deciding its outcome, so a listing that fails still shows in
    // `listed`. A folder without an entry in the map yields an empty array, not an error.
    QFuture<OrderedJson> listStorageFolder(std::string bucket, std::string prefix) override {
        listed.push_back(bucket + ":" + prefix);
        if (failListing.count(bucket) != 0) {
            return QtFuture::makeExceptionalFuture<OrderedJson>(
                std::make_exception_ptr(std::runtime_error("list failed")));
        }
        const auto found = folders.find(bucket + ":" + prefix);
        return QtFuture::makeReadyFuture(found == folders.end() ? OrderedJson::array() : found->second);
    }
    // The batch is logged before the failure is returned, so a refused call counts too.
    QFuture<void> removeStorageObjects(std::string bucket, std::vector<std::string> paths) override {
        removals.emplace_back(bucket, std::move(paths));
        if (failRemoval) {
            return QtFuture::makeExceptionalFuture(
                std::make_exception_ptr(std::runtime_error("remove failed")));
        }
        return QtFuture::makeReadyFuture();
    }

    // Keys are the bucket and the prefix joined by a colon, as in team-logos:w-1/w-1-team.
    std::map<std::string, OrderedJson> folders;
    // Holds bucket names; a bucket in this set fails for every prefix.
    std::set<std::string> failListing;
    bool failRemoval = false;
    std::vector<std::string> listed;
    std::vector<std::pair<std::string, std::vector<std::string>>> removals;
};

// A non-null id marks a file and a null id a folder, which is how the purge knows what to list in
// turn.
OrderedJson fileEntry(const std::string& name) {
    return {{"name", name}, {"id", "obj-" + name}};
}
OrderedJson folderEntry(const std::string& name) {
    return {{"name", name}, {"id", nullptr}};
}

class WorkspacePurgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open();
        ownFolder = std::filesystem::path(temp.pathOf("app")) / "team-logos";
        std::filesystem::create_directories(ownFolder);
        seed("w-1");
        seed("w-2");
        // These three values all differ from what a purge of the active workspace leaves behind
        // (u-1, owner and false), so a test can tell that each was rewritten.
        await(database->run([](db::DatabaseSession& s) {
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, "w-1");
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceRole, "editor");
            AppDatabase::setSetting(s, setting_keys::kWritesFrozen, "true");
        }));
    }

    // Builds a new repository for u-1, whose id is also that of the personal workspace. Without a
    // client it has no backend, which is enough for a local purge. `ownFolder` is the one folder
    // in which it may delete images.
    WorkspaceRepository repository(std::shared_ptr<WorkspaceBackend> client = nullptr) {
        WorkspaceRepository::Options options{database, std::move(client), std::string("u-1")};
        options.imageFolders = {ownFolder};
        return WorkspaceRepository(std::move(options));
    }

    /// One workspace holding a row in every table a purge empties; ids start with the workspace id.
    void seed(const std::string& w) {
        // Parents go in before the rows that refer to them, so an id built from `w` exists by the
        // time another row names it. The shared transaction means a failed insert leaves no
        // half-seeded workspace.
        await(database->transaction([w](db::DatabaseSession& s) {
            insertRow(s, "workspaces",
                      {{"id", w}, {"name", "Club " + w}, {"created_by", "owner"}, {"sport_id", "football"}});
            insertRow(s, "workspace_members",
                      {{"id", w + "-m"}, {"workspace_id", w}, {"user_id", "u-1"}, {"role", "editor"}});
            insertRow(s, "workspace_invites", {{"id", w + "-i"}, {"workspace_id", w}});
            insertRow(s, "teams",
                      {{"id", w + "-team"}, {"workspace_id", w}, {"sport_id", "football"}, {"name", "A"}});
            insertRow(s, "players", {{"id", w + "-player"}, {"workspace_id", w}, {"team_id", w + "-team"}});
            insertRow(s, "tactics", {{"id", w + "-tactic"}, {"workspace_id", w}});
            // From here to the draft the rows are given their tactic and not the workspace, and
            // the pose is a step further away, behind its frame and placement. A purge that
            // filtered by workspace id alone would not reach them.
            insertRow(s, "tactic_frames", {{"id", w + "-frame"}, {"tactic_id", w + "-tactic"}});
            insertRow(s, "tactic_placements", {{"id", w + "-placement"}, {"tactic_id", w + "-tactic"}});
            insertRow(s, "tactic_frame_poses",
                      {{"id", w + "-pose"}, {"frame_id", w + "-frame"}, {"placement_id", w + "-placement"}});
            insertRow(s, "tactic_notes", {{"id", w + "-note"}, {"tactic_id", w + "-tactic"}});
            insertRow(s, "tactic_actions", {{"id", w + "-action"}, {"tactic_id", w + "-tactic"}});
            insertRow(s, "local_drafts", {{"id", w + "-draft"}, {"tactic_id", w + "-tactic"}});
            insertRow(s, "matches",
                      {{"id", w + "-match"},
                       {"workspace_id", w},
                       {"home_team_id", w + "-team"},
                       {"away_team_id", w + "-team"}});
            insertRow(s, "match_tactics",
                      {{"id", w + "-mt"}, {"workspace_id", w}, {"match_id", w + "-match"}});
            // Slots and assignments are tied to the workspace through the match tactic, so that
            // row has to be known when they are deleted.
            insertRow(s, "match_slots", {{"id", w + "-slot"}, {"match_tactic_id", w + "-mt"}});
            insertRow(s, "match_assignments",
                      {{"id", w + "-assignment"},
                       {"match_tactic_id", w + "-mt"},
                       {"slot_id", w + "-slot"},
                       {"player_id", w + "-player"}});
            insertRow(s, "field_views", {{"id", w + "-view"}, {"workspace_id", w}, {"sport_id", "football"}});
            insertRow(s, "field_view_reference_points",
                      {{"id", w + "-point"}, {"field_view_id", w + "-view"}});
            // Comments, reads and notices point at their subject by type and id. Both tactic and
            // match occur, so a purge that handled just one type would leave a row behind.
            insertRow(s, "content_comments",
                      {{"id", w + "-comment"}, {"entity_type", "tactic"}, {"entity_id", w + "-tactic"}});
            insertRow(s, "content_thread_reads",
                      {{"user_id", "u-1"}, {"entity_type", "match"}, {"entity_id", w + "-match"}});
            insertRow(s, "content_notifications",
                      {{"id", w + "-notice"}, {"entity_type", "tactic"}, {"entity_id", w + "-tactic"}});
            insertRow(s, "content_shares", {{"id", w + "-share"}, {"source_workspace_id", w}});
            // One outbox entry has the tactic itself as its root and the other a placement, a
            // child that has to be traced back through its tactic.
            insertRow(s, "sync_outbox", {{"root_table", "tactics"}, {"root_id", w + "-tactic"}});
            insertRow(s, "sync_outbox", {{"root_table", "tactic_placements"}, {"root_id", w + "-placement"}});
            insertRow(s, "sync_state", {{"workspace_id", w}});
            // The workspace id is part of the key here, so the purge has to find this setting by
            // its name.
            AppDatabase::setSetting(s, "home_club_id:" + w, w + "-team");
        }));
    }

    /// Rows left of the workspace `w` across every table the purge empties.
    std::int64_t rowsOf(const std::string& w) {
        return await(database->run([w](db::DatabaseSession& s) {
            // The hyphen before the wildcard keeps similar ids apart: 'w-1-%' matches w-1-team but
            // not w-10-team. It also leaves out the bare w-1, which is why the workspace row is
            // counted by equality below.
            const std::string like = w + "-%";
            std::int64_t n = 0;
            for (const char* table : {"teams",
                                      "players",
                                      "tactics",
                                      "tactic_frames",
                                      "tactic_frame_poses",
                                      "tactic_placements",
                                      "tactic_notes",
                                      "tactic_actions",
                                      "local_drafts",
                                      "matches",
                                      "match_tactics",
                                      "match_slots",
                                      "match_assignments",
                                      "field_views",
                                      "field_view_reference_points",
                                      "content_comments",
                                      "content_notifications",
                                      "content_shares",
                                      "workspace_invites",
                                      "workspace_members"}) {
                n += countOf(s, std::string("SELECT COUNT(*) AS n FROM ") + table + " WHERE id LIKE ?",
                             {like});
            }
            n += countOf(s, "SELECT COUNT(*) AS n FROM workspaces WHERE id = ?", {w});
            // The rows from here on are matched by the column that ties them to the workspace, as
            // seeding gives them no prefixed id.
            n += countOf(s, "SELECT COUNT(*) AS n FROM content_thread_reads WHERE entity_id LIKE ?", {like});
            n += countOf(s, "SELECT COUNT(*) AS n FROM sync_outbox WHERE root_id LIKE ?", {like});
            n += countOf(s, "SELECT COUNT(*) AS n FROM sync_state WHERE workspace_id = ?", {w});
            n += countOf(s, "SELECT COUNT(*) AS n FROM app_settings WHERE key = ?", {"home_club_id:" + w});
            return n;
        }));
    }

    // Overwrites the image columns of every team and field view in the workspace, but only of
    // players in the seeded team. An argument left out is stored as an empty string, not as null,
    // so a purge also meets empty paths.
    void setImages(const std::string& w, const std::string& logo, const std::string& localLogo,
                   const std::string& photo = "", const std::string& asset = "") {
        await(database->transaction([=](db::DatabaseSession& s) {
            s.customStatement("UPDATE teams SET logo_path = ?, local_logo_path = ? WHERE workspace_id = ?",
                              {logo, localLogo, w}, {"teams"});
            s.customStatement("UPDATE players SET photo_path = ? WHERE team_id = ?", {photo, w + "-team"},
                              {"players"});
            s.customStatement("UPDATE field_views SET asset_path = ? WHERE workspace_id = ?", {asset, w},
                              {"field_views"});
        }));
    }

    // Creates missing parent folders and returns the path in the form the rows store. The content
    // is irrelevant, since the tests only ask whether the file exists. QFile closes the file when
    // it goes out of scope.
    std::string writeFile(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        QFile file(QString::fromStdString(path.string()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
        return path.string();
    }

    // Declared first and so destroyed last, after the fixture has let go of its database handle.
    testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::filesystem::path ownFolder;
};

TEST_F(WorkspacePurgeTest, RemovesEveryRowOfTheWorkspaceAndNothingOfAnother) {
    const std::int64_t before = rowsOf("w-1");
    // Seeding gives 26 rows: one in each of the 20 tables of the loop, the workspace, one thread
    // read, two outbox entries, one sync state and one setting. Asking for more than 25 therefore
    // fails if a single one is missing, which would otherwise make the zero below prove less.
    ASSERT_GT(before, 25);
    ASSERT_EQ(rowsOf("w-2"), before);

    // The temporary repository lives until the end of the full expression, so it outlasts the wait
    // for its own future.
    await(repository().purgeLocal("w-1"));

    EXPECT_EQ(rowsOf("w-1"), 0);
    EXPECT_EQ(rowsOf("w-2"), before);
}

TEST_F(WorkspacePurgeTest, PurgingTheActiveWorkspaceMovesToThePersonalOneAsOwner) {
    await(repository().purgeLocal("w-1"));

    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "u-1");
    // The role has to move along with the id: left at editor, it would still describe the purged
    // workspace.
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceRole)), "owner");
    EXPECT_EQ(await(database->setting(setting_keys::kWritesFrozen)), "false");
}

TEST_F(WorkspacePurgeTest, APurgeOfAMissingWorkspaceStillLeavesIt) {
    await(database->transaction([](db::DatabaseSession& s) {
        AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, "gone");
    }));
    // No row was ever seeded under this id, so the settings have to move even when the deletes
    // find nothing.
    await(repository().purgeLocal("gone"));
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "u-1");
}

TEST_F(WorkspacePurgeTest, ThePersonalWorkspaceAndAnEmptyIdAreNeverPurged) {
    // The workspace gets the user's own id, which is what makes it the personal one. Both calls
    // below have to finish without an error and without touching the active id, which stays w-1.
    seed("u-1");
    const std::int64_t before = rowsOf("u-1");
    for (const std::string id : {"u-1", ""}) {
        await(repository().purgeLocal(id));
    }
    EXPECT_EQ(rowsOf("u-1"), before);
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "w-1");
}

TEST_F(WorkspacePurgeTest, AFailureInsideTheTransactionRollsEverythingBack) {
    const std::int64_t before = rowsOf("w-1");
    await(database->run([](db::DatabaseSession& s) {
        // The trigger aborts the first delete of a field view, so the purge fails partway through.
        // It fires per row and needs a field view to exist, which seeding provides. Rows of other
        // tables deleted before that point have to come back.
        s.execute(
            "CREATE TRIGGER refuse BEFORE DELETE ON field_views BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    // This file lies inside the app's folder and is named by a row, so a successful purge would
    // delete it. That it survives shows that files are not removed ahead of a transaction that
    // fails.
    const std::string kept = writeFile(ownFolder / "kept.png");
    setImages("w-1", "", kept);

    EXPECT_NE(testing::failureOf(repository().purgeLocal("w-1")), "");

    EXPECT_EQ(rowsOf("w-1"), before);
    EXPECT_EQ(await(database->setting(setting_keys::kActiveWorkspaceId)), "w-1");
    EXPECT_TRUE(std::filesystem::exists(kept));
}

TEST_F(WorkspacePurgeTest, DeletesOnlyRegularFilesInsideTheAppsImageFolders) {
    const std::string own = writeFile(ownFolder / "logo.png");
    const std::string outside = writeFile(std::filesystem::path(temp.pathOf("documents")) / "thesis.png");
    // A link inside the app's folder to a file outside it: resolved, it lies outside.
    const std::filesystem::path link = ownFolder / "link.png";
    std::filesystem::create_symlink(outside, link);
    // A climb out of the folder that only a lexical test would take as inside.
    const std::string climbing = (ownFolder / ".." / ".." / "documents" / "thesis.png").string();
    // A subfolder still counts as inside the app's folder, at whatever depth the file lies.
    const std::string nested = writeFile(ownFolder / "old" / "logo.png");
    // This has to run before the extra teams are inserted: it updates all teams of w-1 and would
    // overwrite their local logo paths.
    setImages("w-1", "https://cdn.example/logo.png", own);
    await(database->transaction([&](db::DatabaseSession& s) {
        s.customStatement("UPDATE players SET local_photo_path = ? WHERE id = 'w-1-player'", {link.string()},
                          {"players"});
        s.customStatement("UPDATE field_views SET local_image_path = ? WHERE id = 'w-1-view'", {climbing},
                          {"field_views"});
        // The spaces around the path test trimming: the file is expected to be gone, so the purge
        // has to strip them before it looks for it.
        insertRow(s, "teams",
                  {{"id", "w-1-team2"},
                   {"workspace_id", "w-1"},
                   {"sport_id", "football"},
                   {"name", "B"},
                   {"local_logo_path", "  " + nested + "  "}});
        // This row names the image folder itself, which is within bounds but is a directory, so it
        // has to stay.
        insertRow(s, "teams",
                  {{"id", "w-1-team3"},
                   {"workspace_id", "w-1"},
                   {"sport_id", "football"},
                   {"name", "C"},
                   {"local_logo_path", ownFolder.string()}});
    }));

    await(repository().purgeLocal("w-1"));

    EXPECT_FALSE(std::filesystem::exists(own));
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // is_symlink looks at the link itself, whereas exists would follow it and only report on the
    // target already checked above.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_directory(ownFolder));
}

TEST_F(WorkspacePurgeTest, RemoteStorageTakesTheRowsPathsAndTheListedFilesOfThisWorkspaceOnly) {
    auto backend = std::make_shared<StorageBackend>();
    // Runs before the stray teams are added, since it sets the logo path of all teams in w-1 and
    // would replace theirs.
    setImages("w-1", "w-1/w-1-team/logo_v2.png", "", "w-1/w-1-team/w-1-player/profile_v1.jpg",
              "w-1/w-1-view/field_v3.jpg");
    // Another workspace's path in a row of this one is never removed through it.
    await(database->transaction([](db::DatabaseSession& s) {
        insertRow(s, "teams",
                  {{"id", "w-1-stray"},
                   {"workspace_id", "w-1"},
                   {"sport_id", "football"},
                   {"name", "S"},
                   {"logo_path", "w-2/w-2-team/logo_v1.png"}});
        // A full web address is not a path in the bucket, even though it contains w-1/w-1-team, so
        // it must not show up among the removals.
        insertRow(s, "teams",
                  {{"id", "w-1-web"},
                   {"workspace_id", "w-1"},
                   {"sport_id", "football"},
                   {"name", "W"},
                   {"logo_path", "https://cdn.example/w-1/w-1-team/logo_v1.png"}});
    }));
    // The folder entry leads to a second listing one level down, while stray.png, lying directly
    // under w-1, is absent from the expected removals.
    backend->folders["team-logos:w-1"] = {folderEntry("w-1-team"), fileEntry("stray.png")};
    backend->folders["team-logos:w-1/w-1-team"] = {fileEntry("logo_v1.png"), fileEntry("logo_v2.png")};
    // With this listing failing, the photo can only be found through its row. Its removal below
    // shows that a failed listing neither stops the purge nor loses the paths already known.
    backend->failListing = {"player-photos"};

    await(repository(backend).purgeRemoteStorage("w-1"));

    // The order is part of the check: photos, then logos with their subfolder, then field images.
    // The failed photo listing is in the log as well.
    EXPECT_EQ(backend->listed, (std::vector<std::string>{"player-photos:w-1", "team-logos:w-1",
                                                         "team-logos:w-1/w-1-team", "field-images:w-1"}));
    using Removal = std::pair<std::string, std::vector<std::string>>;
    // Paths from rows come before those from listings, and duplicates are merged: logo_v2.png is
    // known from both sources but is sent once, followed by logo_v1.png, which only the listing
    // knows.
    EXPECT_EQ(backend->removals,
              (std::vector<Removal>{{"player-photos", {"w-1/w-1-team/w-1-player/profile_v1.jpg"}},
                                    {"team-logos", {"w-1/w-1-team/logo_v2.png", "w-1/w-1-team/logo_v1.png"}},
                                    {"field-images", {"w-1/w-1-view/field_v3.jpg"}}}));
}

TEST_F(WorkspacePurgeTest, RemovalsGoInBatchesOfAThousandAndAFailureEndsThePurge) {
    auto backend = std::make_shared<StorageBackend>();
    await(database->transaction([](db::DatabaseSession& s) {
        // Each team has its own path under w-1/, so none is merged or filtered out. The 2500 paths
        // split into batches of 1000, 1000 and 500, and the backend has no folders that could add
        // more.
        for (int i = 0; i < 2500; ++i) {
            const std::string id = "w-1-t" + std::to_string(i);
            insertRow(s, "teams",
                      {{"id", id},
                       {"workspace_id", "w-1"},
                       {"sport_id", "football"},
                       {"name", "T"},
                       {"logo_path", "w-1/" + id + "/logo_v1.png"}});
        }
    }));

    await(repository(backend).purgeRemoteStorage("w-1"));
    ASSERT_EQ(backend->removals.size(), 3u);
    EXPECT_EQ(backend->removals[0].second.size(), 1000u);
    EXPECT_EQ(backend->removals[1].second.size(), 1000u);
    EXPECT_EQ(backend->removals[2].second.size(), 500u);

    // The remote purge leaves the rows in place, so a second run finds the same 2500 paths. The
    // log is cleared first, or the three earlier batches would be counted again.
    backend->removals.clear();
    backend->failRemoval = true;
    EXPECT_EQ(testing::failureOf(repository(backend).purgeRemoteStorage("w-1")), "remove failed");
    // The one entry is the refused batch itself; the other two are never sent.
    EXPECT_EQ(backend->removals.size(), 1u);
}

}  // namespace purge_test
}  // namespace corvane
