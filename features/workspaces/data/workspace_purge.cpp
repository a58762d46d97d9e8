// The purge of `WorkspaceRepository`: a workspace removed from the device (rows, outbox, settings,
// image files) and, before a deletion, its image objects removed from the backend's storage.
#include <QStandardPaths>
#include <QtGlobal>
#include <algorithm>
#include <set>
#include <system_error>

#include "core/coroutines/future_task.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/errors/error_text.h"
#include "core/json/json.h"
#include "core/sync/image/synced_image.h"
#include "core/sync/remote_image_store.h"
#include "core/text/utf16.h"
#include "features/workspaces/data/workspace_repository.h"
#include "features/workspaces/data/workspace_repository_state.h"

namespace corvane {

using db::DatabaseSession;

namespace {

/// The purge's collected ids live in a temporary table that the statements read as sub-selects, so
/// no id is ever spliced into SQL text and no variable limit applies.
constexpr const char* kCreateIds =
    "CREATE TEMP TABLE IF NOT EXISTS workspace_purge_ids (kind TEXT NOT NULL, id TEXT NOT NULL, "
    "PRIMARY KEY (kind, id)) WITHOUT ROWID";

// `kinds` is pasted into the SQL as it stands, so it must arrive as quoted, comma-separated
// literals: "'tactic', 'match'" ends the sub-select with `kind IN ('tactic', 'match')`. The
// callers here pass constants only; the ids themselves stay in the table.
std::string idsOf(const char* kinds) {
    return std::string("(SELECT id FROM temp.workspace_purge_ids WHERE kind IN (") + kinds + "))";
}

// Has to run before the first delete. A child is found only through its parent's id, so once the
// teams were gone nothing would tie their players to the workspace any more.
void collectIds(DatabaseSession& s, const std::string& workspaceId) {
    s.customStatement(kCreateIds);
    // A temporary table lasts as long as its connection, and `IF NOT EXISTS` keeps the rows it
    // already holds. Ids left from an earlier purge would otherwise be deleted along with this
    // workspace.
    s.customStatement("DELETE FROM temp.workspace_purge_ids");
    struct Step {
        const char* sql;
        bool byWorkspace;
    };
    // Each kind reads the kinds collected before it: players of the teams, frames of the tactics…
    static constexpr Step kSteps[] = {
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'team', id FROM teams WHERE workspace_id = ?",
         true},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'tactic', id FROM tactics WHERE workspace_id "
         "= ?",
         true},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'match', id FROM matches WHERE workspace_id "
         "= ?",
         true},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'field_view', id FROM field_views WHERE "
         "workspace_id = ?",
         true},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'player', id FROM players WHERE team_id IN "
         "(SELECT id FROM temp.workspace_purge_ids WHERE kind = 'team')",
         false},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'match_tactic', id FROM match_tactics WHERE "
         "match_id IN "
         "(SELECT id FROM temp.workspace_purge_ids WHERE kind = 'match')",
         false},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'frame', id FROM tactic_frames WHERE "
         "tactic_id IN "
         "(SELECT id FROM temp.workspace_purge_ids WHERE kind = 'tactic')",
         false},
        {"INSERT OR IGNORE INTO temp.workspace_purge_ids SELECT 'placement', id FROM tactic_placements WHERE "
         "tactic_id "
         "IN (SELECT id FROM temp.workspace_purge_ids WHERE kind = 'tactic')",
         false},
    };
    // The array order is the dependency order: moving 'player' above 'team' would collect no
    // players. Steps marked `byWorkspace` hold one placeholder for the workspace id; the others
    // hold none and get an empty parameter list.
    for (const Step& step : kSteps) {
        s.customStatement(step.sql, step.byWorkspace ? std::vector<db::SqlValue>{workspaceId}
                                                     : std::vector<db::SqlValue>{});
    }
}

/// Deletes the rows of `table` whose `column` is among the ids of `kinds`.
void deleteByIds(DatabaseSession& s, const char* table, const char* column, const char* kinds,
                 const char* extraCondition = "") {
    // `extraCondition` sits directly before the column name, so it must end in "AND ". With the
    // condition used for comments the text becomes `DELETE FROM content_comments WHERE entity_type
    // IN ('tactic', 'match') AND entity_id IN (...)`.
    s.customStatement(
        std::string("DELETE FROM ") + table + " WHERE " + extraCondition + column + " IN " + idsOf(kinds), {},
        {table});
}

// Expects to run inside the caller's transaction, so a failing statement undoes the whole purge.
// Rows that refer to others go before the rows they refer to: assignments and slots, then match
// tactics, then matches.
void purgeRows(DatabaseSession& s, const std::string& workspaceId) {
    collectIds(s, workspaceId);
    const char* contentKinds = "'tactic', 'match'";
    // These tables keep an entity type beside the id, so both are compared; a row about another
    // type of entity stays even if its id were equal.
    for (const char* table : {"content_comments", "content_thread_reads", "content_notifications"}) {
        deleteByIds(s, table, "entity_id", contentKinds, "entity_type IN ('tactic', 'match') AND ");
    }
    // Shares are matched by the workspace they came from, so one whose source is another workspace
    // is kept.
    s.customStatement("DELETE FROM content_shares WHERE source_workspace_id = ?", {workspaceId},
                      {"content_shares"});
    deleteByIds(s, "match_assignments", "match_tactic_id", "'match_tactic'");
    deleteByIds(s, "match_slots", "match_tactic_id", "'match_tactic'");
    deleteByIds(s, "match_tactics", "id", "'match_tactic'");
    deleteByIds(s, "matches", "id", "'match'");
    deleteByIds(s, "tactic_frame_poses", "frame_id", "'frame'");
    deleteByIds(s, "tactic_frames", "id", "'frame'");
    // These four are cleared through their tactic, without ids of their own. The 'placement' ids
    // collected above are read only by the outbox delete further down.
    for (const char* table : {"tactic_actions", "tactic_notes", "tactic_placements", "local_drafts"}) {
        deleteByIds(s, table, "tactic_id", "'tactic'");
    }
    deleteByIds(s, "tactics", "id", "'tactic'");
    deleteByIds(s, "field_view_reference_points", "field_view_id", "'field_view'");
    deleteByIds(s, "field_views", "id", "'field_view'");
    deleteByIds(s, "players", "id", "'player'");
    deleteByIds(s, "teams", "id", "'team'");
    s.deleteWhere<db::WorkspaceInvitesTable>(db::WorkspaceInvitesTable::workspaceId.equals(workspaceId));
    s.deleteWhere<db::WorkspaceMembersTable>(db::WorkspaceMembersTable::workspaceId.equals(workspaceId));
    s.deleteWhere<db::WorkspacesTable>(db::WorkspacesTable::id.equals(workspaceId));
    // Takes the entries of the workspace itself and those of every collected id, whatever its
    // kind, which is why the sub-select has no kind filter. It must run before the temporary table
    // is emptied; an entry left behind would name a root that is gone from the device.
    s.customStatement(
        "DELETE FROM sync_outbox WHERE root_id = ? OR root_id IN (SELECT id FROM temp.workspace_purge_ids)",
        {workspaceId}, {"sync_outbox"});
    s.deleteWhere<db::SyncStateTable>(db::SyncStateTable::workspaceId.equals(workspaceId));
    // The key is built per workspace, so for the id "w1" only "home_club_id:w1" goes and the same
    // setting of other workspaces stays.
    s.customStatement("DELETE FROM app_settings WHERE key = ?", {"home_club_id:" + workspaceId},
                      {"app_settings"});
    // Leaves no ids on the connection between purges.
    s.customStatement("DELETE FROM temp.workspace_purge_ids");
}

/// The image references of a workspace's rows, trimmed, without blanks and duplicates, in the
/// order teams, players, field views. `localToo` adds the local-only columns.
std::vector<std::string> imageReferences(DatabaseSession& s, const std::string& workspaceId, bool localToo) {
    // The numbered parameter `?1` lets one bound id serve all three selects. The variant without
    // local columns selects NULL in their place, so both variants return two columns and the loop
    // below can read them the same way.
    const std::string sql =
        localToo ? "SELECT logo_path, local_logo_path FROM teams WHERE workspace_id = ?1 "
                   "UNION ALL SELECT p.photo_path, p.local_photo_path FROM players p "
                   "WHERE p.team_id IN (SELECT id FROM teams WHERE workspace_id = ?1) "
                   "UNION ALL SELECT asset_path, local_image_path FROM field_views WHERE workspace_id = ?1"
                 : "SELECT logo_path, NULL FROM teams WHERE workspace_id = ?1 "
                   "UNION ALL SELECT p.photo_path, NULL FROM players p "
                   "WHERE p.team_id IN (SELECT id FROM teams WHERE workspace_id = ?1) "
                   "UNION ALL SELECT asset_path, NULL FROM field_views WHERE workspace_id = ?1";
    std::vector<std::string> references;
    std::set<std::string> seen;
    for (const db::ResultRow& row : s.customSelect(sql, {workspaceId})) {
        for (int column = 0; column < 2; ++column) {
            const db::SqlValue& value = row.at(static_cast<std::size_t>(column));
            // A NULL, whether stored or selected as a filler, does not hold a string and is
            // skipped.
            if (!std::holds_alternative<std::string>(value)) {
                continue;
            }
            std::string reference = text::trim(std::get<std::string>(value));
            // `insert(...).second` is false for a reference met before. Trimming comes first, so "
            // a.png" and "a.png" count as one; the vector keeps the order of first appearance,
            // which the sorted set would lose.
            if (!reference.empty() && seen.insert(reference).second) {
                references.push_back(std::move(reference));
            }
        }
    }
    return references;
}

/// `candidate` resolved lies strictly inside `folder` resolved.
bool liesInside(const std::filesystem::path& candidate, const std::filesystem::path& folder) {
    // Compares whole path components, not characters. For the folder /data/logos,
    // /data/logos/a.png runs through the folder with one component left and passes;
    // /data/logos-old/a.png differs at "logos" and fails; the folder itself has nothing left and
    // fails too.
    auto [folderEnd, candidateAt] =
        std::mismatch(folder.begin(), folder.end(), candidate.begin(), candidate.end());
    return folderEnd == folder.end() && candidateAt != candidate.end();
}

/// Deletes a local image file only when it is a regular file that, with symbolic links followed,
/// lies inside one of the app's image folders; any other path is left alone.
void deleteOwnImageFile(const std::string& reference, const std::vector<std::filesystem::path>& folders) {
    std::error_code error;
    const std::filesystem::path path(reference);
    // A relative path would be resolved against the working directory of the process, so it is
    // refused before that can happen.
    if (!path.is_absolute()) {
        return;
    }
    // Follows symbolic links and removes "..", so the folder check below sees the real location.
    // It fails for a path that does not exist, which makes an already deleted file a silent no-op.
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(resolved, error)) {
        return;
    }
    for (const std::filesystem::path& folder : folders) {
        // The folder is resolved as well: were it reached through a link, its unresolved path
        // would not match the resolved file and the app's own image would be kept.
        const std::filesystem::path root = std::filesystem::canonical(folder, error);
        if (!error && liesInside(resolved, root)) {
            std::filesystem::remove(resolved, error);
            return;
        }
        // A folder that does not exist cannot be resolved; its error is dropped and the next
        // folder is tried.
        error.clear();
    }
}

// Works in three steps whose order matters. The image references are read first, because the rows
// holding them are deleted next; the files go last, so a failed transaction leaves both the rows
// and their images in place.
QFuture<void> runPurgeLocal(std::shared_ptr<WorkspaceRepository::Shared> sharedParameter,
                            std::string idParameter) {
    const std::shared_ptr<WorkspaceRepository::Shared> shared = sharedParameter;
    const std::string workspaceId = idParameter;
    const std::optional<std::string> userId = shared->userId;
    QFuture<std::vector<std::string>> read = shared->database->run(
        [workspaceId](DatabaseSession& s) { return imageReferences(s, workspaceId, true); });
    const std::vector<std::string> references = co_await awaitFuture(std::move(read));
    QFuture<void> purged = shared->database->transaction([workspaceId, userId](DatabaseSession& s) {
        purgeRows(s, workspaceId);
        // When the purged workspace was the active one, the personal workspace, whose id is the
        // user id, takes its place as owned and writable. Doing this in the same transaction means
        // the setting never names a workspace that has just been deleted. Without a user there is
        // no replacement and the settings stay.
        if (userId && AppDatabase::setting(s, setting_keys::kActiveWorkspaceId) == workspaceId) {
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceId, *userId);
            AppDatabase::setSetting(s, setting_keys::kActiveWorkspaceRole, "owner");
            AppDatabase::setSetting(s, setting_keys::kWritesFrozen, "false");
        }
    });
    co_await awaitFuture(std::move(purged));
    for (const std::string& reference : references) {
        // Three kinds of reference are told apart: a storage path has its cached copy removed if
        // there is an image store, a remote URL has nothing to delete here, and anything else is
        // treated as a local file path.
        if (SyncedImage::isStorageObjectPath(reference)) {
            if (shared->imageStore != nullptr) {
                QFuture<void> removed = shared->imageStore->removeCached(reference);
                co_await awaitFuture(std::move(removed));
            }
        } else if (!SyncedImage::isRemoteUrl(reference)) {
            deleteOwnImageFile(reference, shared->imageFolders);
        }
    }
}

/// The files of a storage folder, and of its sub-folders, each listing its first page only.
QFuture<std::vector<std::string>> listStoragePrefix(std::shared_ptr<WorkspaceBackend> clientParameter,
                                                    std::string bucketParameter,
                                                    std::string folderParameter) {
    // Calls itself for each sub-folder and returns full paths that start with `folder`. A failed
    // listing at any depth fails the whole call, so the files found until then are not returned.
    const std::shared_ptr<WorkspaceBackend> client = clientParameter;
    const std::string bucket = bucketParameter;
    const std::string folder = folderParameter;
    QFuture<OrderedJson> listed = client->listStorageFolder(bucket, folder);
    const OrderedJson entries = co_await awaitFuture(std::move(listed));
    std::vector<std::string> files;
    // An answer that is not an array counts as an empty folder.
    if (!entries.is_array()) {
        co_return files;
    }
    for (const OrderedJson& entry : entries) {
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        // Without a usable name no path can be formed; an empty one would give the folder itself
        // with a trailing slash.
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            continue;
        }
        const std::string path = folder + "/" + name->get<std::string>();
        const auto id = entry.find("id");
        // An entry without an id, or with a null one, is taken for a sub-folder. In the folder
        // "w1", the name "teams" without an id leads to a listing of "w1/teams", while "a.png"
        // with an id is returned as "w1/a.png".
        if (id == entry.end() || id->is_null()) {
            QFuture<std::vector<std::string>> nested = listStoragePrefix(client, bucket, path);
            for (std::string& file : co_await awaitFuture(std::move(nested))) {
                files.push_back(std::move(file));
            }
        } else {
            files.push_back(path);
        }
    }
    co_return files;
}

// Gathers the paths from two sources, then removes them bucket by bucket. The listing finds
// objects that no row refers to, and the rows add objects beyond the page a listing returns. After
// a local purge the rows no longer contribute anything.
QFuture<void> runPurgeRemote(std::shared_ptr<WorkspaceRepository::Shared> sharedParameter,
                             std::string idParameter) {
    const std::shared_ptr<WorkspaceRepository::Shared> shared = sharedParameter;
    const std::string workspaceId = idParameter;
    const std::shared_ptr<WorkspaceBackend> client = shared->client;
    const std::vector<std::string>& buckets = WorkspaceRepository::storageBuckets();
    // `paths` and `seen` run parallel to `buckets`: index 1 in each belongs to the second bucket.
    std::vector<std::vector<std::string>> paths(buckets.size());
    std::vector<std::set<std::string>> seen(buckets.size());
    // Only paths of this workspace's folders: the columns are synchronised and any member sets them.
    const std::string folder = workspaceId + "/";
    const auto add = [&](const std::string& path) {
        // `rfind` with position 0 is a prefix test. The slash at the end of `folder` matters:
        // "w1/" does not match "w10/a.png", which belongs to another workspace.
        if (!SyncedImage::isStorageObjectPath(path) || path.rfind(folder, 0) != 0) {
            return;
        }
        const std::string bucket = SyncedImage::bucketForPath(path);
        // If the path's bucket is not in the list, `at` equals the number of buckets and the path
        // is dropped by the bound check.
        const auto at = std::find(buckets.begin(), buckets.end(), bucket) - buckets.begin();
        if (static_cast<std::size_t>(at) < buckets.size() &&
            seen[static_cast<std::size_t>(at)].insert(path).second) {
            paths[static_cast<std::size_t>(at)].push_back(path);
        }
    };
    QFuture<std::vector<std::string>> read = shared->database->run(
        [workspaceId](DatabaseSession& s) { return imageReferences(s, workspaceId, false); });
    for (const std::string& path : co_await awaitFuture(std::move(read))) {
        add(path);
    }
    for (const std::string& bucket : buckets) {
        // A bucket that cannot be listed is only logged, so the other buckets and the paths known
        // from the rows are still handled. The removal below has no such guard: its failure
        // reaches the caller and the remaining batches are not sent.
        try {
            QFuture<std::vector<std::string>> listed = listStoragePrefix(client, bucket, workspaceId);
            for (const std::string& path : co_await awaitFuture(std::move(listed))) {
                add(path);
            }
        } catch (...) {
            qWarning("Listing the storage folder of a workspace in %s failed: %s", bucket.c_str(),
                     describeError(std::current_exception()).c_str());
        }
    }
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        // The batches of a bucket are sent one after the other, the last one cut to what remains.
        // With a batch size of 100, for instance, 250 paths would go as 0 to 99, 100 to 199 and
        // 200 to 249.
        for (std::size_t start = 0; start < paths[b].size();
             start += WorkspaceRepository::kStorageRemovalBatch) {
            const std::size_t end =
                std::min(paths[b].size(), start + WorkspaceRepository::kStorageRemovalBatch);
            std::vector<std::string> batch(paths[b].begin() + static_cast<std::ptrdiff_t>(start),
                                           paths[b].begin() + static_cast<std::ptrdiff_t>(end));
            QFuture<void> removed = client->removeStorageObjects(buckets[b], std::move(batch));
            co_await awaitFuture(std::move(removed));
        }
    }
}

}  // namespace

// One list serves both sides: the buckets emptied at the backend and the names of the local image
// folders. An entry added here therefore extends both. The static is built at the first call and
// lives until the program ends, so the returned reference stays valid.
const std::vector<std::string>& WorkspaceRepository::storageBuckets() {
    static const std::vector<std::string> buckets{"player-photos", "team-logos", "field-images"};
    return buckets;
}

// Only builds the paths, one per bucket plus "remote-images" under the app's data folder; it
// neither creates them nor checks that they exist.
std::vector<std::filesystem::path> WorkspaceRepository::applicationImageFolders() {
    const std::filesystem::path base =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    std::vector<std::filesystem::path> folders;
    for (const std::string& bucket : storageBuckets()) {
        folders.push_back(base / bucket);
    }
    folders.push_back(base / "remote-images");
    return folders;
}

// An empty id and the user's personal workspace, recognised by its id being the user id, are
// refused with a finished future, so the caller sees success and nothing is deleted. With no user
// set the comparison is false.
QFuture<void> WorkspaceRepository::purgeLocal(std::string workspaceId) const {
    if (workspaceId.empty() || workspaceId == _shared->userId) {
        return QtFuture::makeReadyFuture();
    }
    return runPurgeLocal(_shared, std::move(workspaceId));
}

// Does nothing without a backend client. Unlike the local purge, it accepts the id of the personal
// workspace.
QFuture<void> WorkspaceRepository::purgeRemoteStorage(std::string workspaceId) const {
    if (!_shared->client || workspaceId.empty()) {
        return QtFuture::makeReadyFuture();
    }
    return runPurgeRemote(_shared, std::move(workspaceId));
}

}  // namespace corvane
