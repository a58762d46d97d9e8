#pragma once

// Small database files as older versions of the app left them, written with a raw sqlite3
// connection (as another program would), and raw reads of a file without opening the app's
// database on it.
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/database/tables/app_schema.h"

namespace corvane::testing {

/// Runs `sql` on the file with a raw connection; throws with SQLite's message.
inline void runRaw(const std::string& path, const std::string& sql) {
    sqlite3* handle = nullptr;
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) {
        sqlite3_close(handle);
        throw std::runtime_error("cannot open " + path);
    }
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "?";
        sqlite3_free(error);
        sqlite3_close(handle);
        throw std::runtime_error(message + " in: " + sql);
    }
    sqlite3_close(handle);
}

/// The rows of a query as texts (NULL as nothing), read with a raw connection.
inline std::vector<std::vector<std::optional<std::string>>> queryRaw(const std::string& path,
                                                                     const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open(path.c_str(), &handle);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::vector<std::optional<std::string>>> rows;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(handle);
        sqlite3_close(handle);
        throw std::runtime_error(message);
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::optional<std::string>> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = sqlite3_column_text(statement, i);
            row.push_back(text == nullptr ? std::nullopt
                                          : std::optional<std::string>(reinterpret_cast<const char*>(text)));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return rows;
}

inline int storedVersion(const std::string& path) {
    return std::stoi(*queryRaw(path, "PRAGMA user_version").front().front());
}

/// The schema as version `version` (33 to 38) left it: today's tables and indexes, where version
/// 33 lacks the two content tables of version 34, 34 to 36 lack target_removed_at on
/// content_notifications and every version below 38 lacks tactic_notes.zone_vertices (unless
/// `withZoneVertices`). No reference data: an upgrade does not reseed.
inline void writeSchemaOfVersion(const std::string& path, int version, bool withZoneVertices = false) {
    std::string sql;
    for (const db::SchemaEntity& entity : db::AppSchema::allSchemaEntities()) {
        sql += entity.createStatement + ";\n";
    }
    for (const db::IndexInfo& index : db::AppSchema::externalIdIndexes()) {
        sql += index.createStatement;
    }
    if (version < 38 && !withZoneVertices) {
        sql += "ALTER TABLE tactic_notes DROP COLUMN zone_vertices;\n";
    }
    if (version == 33) {
        sql += "DROP TABLE content_thread_reads; DROP TABLE content_notifications;\n";
    } else if (version >= 34 && version <= 36) {
        sql += "ALTER TABLE content_notifications DROP COLUMN target_removed_at;\n";
    }
    sql += "PRAGMA user_version = " + std::to_string(version) + ";";
    runRaw(path, sql);
}

/// A file of a version before 33, whose schema the app no longer knows: settings (one of them a
/// pull_merge key), a parent and a child table whose foreign key does not cascade (dropping the
/// parent with foreign keys on fails), a view, a trigger, an index and a table whose name holds a
/// double quotation mark.
inline void writeLegacyFile(const std::string& path, int version) {
    runRaw(path, R"sql(
        CREATE TABLE app_settings (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL);
        INSERT INTO app_settings VALUES ('active_workspace_id', 'w1'), ('pull_merge_cursor', '17'),
                                        ('last_sync_at', '2024-01-01T00:00:00.000Z'), ('pull_mergeX', 'y');
        CREATE TABLE tactics (id TEXT PRIMARY KEY, name TEXT);
        CREATE TABLE frames (id TEXT PRIMARY KEY, tactic_id TEXT REFERENCES tactics (id));
        INSERT INTO tactics VALUES ('t1', 'Old tactic');
        INSERT INTO frames VALUES ('f1', 't1');
        CREATE INDEX frames_tactic ON frames (tactic_id);
        CREATE VIEW tactic_names AS SELECT name FROM tactics;
        CREATE TRIGGER frames_touch AFTER INSERT ON frames BEGIN SELECT 1; END;
        CREATE TABLE "we""ird" (x INTEGER);
        CREATE VIEW "odd""view" AS SELECT x FROM "we""ird";
    )sql" + std::string("PRAGMA user_version = ") +
                     std::to_string(version) + ";");
}

}  // namespace corvane::testing
