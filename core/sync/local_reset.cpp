/*
 * Saves the roots still waiting in the outbox to a JSON file and empties the synchronised tables.
 * Both jobs run as one database transaction and report through a future. The export finds its
 * roots through sync_outbox, a table the wipe deletes, so it has to finish first; the wipe neither
 * calls it nor checks that it ran. The export job works on copies of the folder function and the
 * clock, so it does not touch the LocalReset object once queued.
 */
#include "core/sync/local_reset.h"

#include <QCoreApplication>
#include <fstream>
#include <map>
#include <system_error>

#include "core/database/tables/all_tables.h"
#include "core/ids/uuid_v7.h"
#include "core/sync/root_serializer.h"
#include "core/sync_codec/sync_root.h"

namespace corvane {

namespace {

/// The tables the wipe empties, children before parents.
constexpr const char* kWipeStatements[] = {
    "DELETE FROM match_assignments",
    "DELETE FROM match_slots",
    "DELETE FROM match_tactics",
    "DELETE FROM matches",
    "DELETE FROM tactic_frame_poses",
    "DELETE FROM tactic_frames",
    "DELETE FROM tactic_actions",
    "DELETE FROM tactic_notes",
    "DELETE FROM tactic_placements",
    "DELETE FROM tactics",
    ("DELETE FROM field_view_reference_points WHERE field_view_id IN "
     "(SELECT id FROM field_views WHERE workspace_id IS NOT NULL)"),
    "DELETE FROM field_views WHERE workspace_id IS NOT NULL",
    "DELETE FROM players",
    "DELETE FROM teams",
    "DELETE FROM content_shares",
    "DELETE FROM content_comments",
    "DELETE FROM content_thread_reads",
    "DELETE FROM content_notifications",
    "DELETE FROM local_drafts",
    "DELETE FROM sync_outbox",
    "DELETE FROM sync_state",
    // The boards last agreed with the cloud belong to the rows just wiped.
    "DELETE FROM app_settings WHERE key LIKE 'pull_merge%'",
};

// Handed to customStatement with each wipe statement as the set of touched tables. A table added
// to the statements above belongs here too.
constexpr const char* kWipedTables[] = {
    "match_assignments",
    "match_slots",
    "match_tactics",
    "matches",
    "tactic_frame_poses",
    "tactic_frames",
    "tactic_actions",
    "tactic_notes",
    "tactic_placements",
    "tactics",
    "field_view_reference_points",
    "field_views",
    "players",
    "teams",
    "content_shares",
    "content_comments",
    "content_thread_reads",
    "content_notifications",
    "local_drafts",
    "sync_outbox",
    "sync_state",
    "app_settings",
};

// Builds one entry per root, although a root can own several outbox rows, such as one of kind
// upsert and one of kind upload. Status and last error come from the first row met, and the query
// asks for no order. When no row yields an entry, the array is empty.
OrderedJson exportEntries(db::DatabaseSession& session) {
    using db::SyncOutboxTable;
    OrderedJson roots = OrderedJson::array();
    std::map<std::string, bool> seen;
    for (const db::SyncOutboxData& row : session.select(db::Query<SyncOutboxTable>())) {
        const auto table = syncRootTableFromWireName(row.rootTable);
        if (!table) {
            continue;
        }
        const std::string key = row.rootTable + "/" + row.rootId;
        if (seen.count(key) != 0) {
            continue;
        }
        auto serialized = RootSerializer::serialize(session, SyncRoot{*table, row.rootId});
        if (!serialized) {
            continue;
        }
        // Marked only after a successful serialization, so a root that gave nothing is tried again
        // at its next outbox row.
        seen[key] = true;
        OrderedJson entry = OrderedJson::object();
        entry["table"] = row.rootTable;
        entry["id"] = row.rootId;
        entry["status"] = row.status;
        entry["last_error"] = row.lastError ? OrderedJson(*row.lastError) : OrderedJson(nullptr);
        entry["row"] = std::move(serialized->row);
        roots.push_back(std::move(entry));
    }
    return roots;
}

/// Writes the whole text under a temporary name beside the target, then renames it, so that a
/// reader never finds half a file; the file is readable and writable by the user only.
void writeFileAtomically(const std::filesystem::path& target, const std::string& text) {
    namespace fs = std::filesystem;
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems, and the fresh UUID keeps two exports from sharing one name.
    const fs::path temporary =
        target.parent_path() / (target.filename().string() + "." + newUuidV7() + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw fs::filesystem_error("Cannot create the export file", temporary,
                                       std::make_error_code(std::errc::io_error));
        }
        // Narrowed while the file is still empty, so no text is written under the wider default
        // permissions.
        fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        out << text;
        // Pushes buffered text out now, so that a full disk shows in the stream state before the
        // rename. The end of this block then closes the file.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw fs::filesystem_error("Cannot write the export file", temporary,
                                       std::make_error_code(std::errc::io_error));
        }
    }
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) {
        std::error_code ignored;
        // The non-throwing remove keeps a failed clean-up from hiding the rename error reported
        // next.
        fs::remove(temporary, ignored);
        throw fs::filesystem_error("Cannot finish the export file", target, renamed);
    }
}

}  // namespace

LocalReset::LocalReset(Options options)
    : _database(std::move(options.database))
    , _documentsDirectory(std::move(options.documentsDirectory))
    , _clock(options.clock ? std::move(options.clock) : SystemClock::shared()) {}

// Replaces the colons, which Windows forbids in file names, and the dot before the milliseconds:
// 09:30:05.123Z becomes 09-30-05-123Z. The extension is added after the loop and so keeps its dot.
std::string LocalReset::exportFileName(Timestamp instant) {
    std::string name = time::toIso8601(instant);
    for (char& c : name) {
        if (c == ':' || c == '.') {
            c = '-';
        }
    }
    return name + ".json";
}

QFuture<std::optional<std::filesystem::path>> LocalReset::exportPendingWork() {
    return _database->transaction([documents = _documentsDirectory, clock = _clock](
                                      db::DatabaseSession& session) -> std::optional<std::filesystem::path> {
        OrderedJson roots = exportEntries(session);
        // Tested before the documents folder, so with nothing to export a missing folder function
        // is no error and no folder is created.
        if (roots.empty()) {
            return std::nullopt;
        }
        if (!documents) {
            throw std::filesystem::filesystem_error(
                "No documents folder for the export",
                std::make_error_code(std::errc::no_such_file_or_directory));
        }
        // The platform's own separator: the export folder is a folder of the documents folder.
        const std::filesystem::path folder = documents() / "sync-exports";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / exportFileName(clock->now());
        OrderedJson content = OrderedJson::object();
        content["exported_at"] = time::toIso8601(clock->now());
        content["roots"] = std::move(roots);
        writeFileAtomically(file, content.dump());
        return file;
    });
}

// One transaction covers the whole list, so a statement that fails leaves all the tables as they
// were.
QFuture<void> LocalReset::wipe() {
    return _database->transaction([](db::DatabaseSession& session) {
        const db::TableSet tables(std::begin(kWipedTables), std::end(kWipedTables));
        for (const char* statement : kWipeStatements) {
            session.customStatement(statement, {}, tables);
        }
    });
}

}  // namespace corvane
