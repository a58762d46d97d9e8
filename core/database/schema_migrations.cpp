/*
 * Creates, rebuilds and upgrades the local database schema through a session. A rebuild drops what
 * is there, creates the declared schema again and puts back the settings it could read beforehand,
 * then seeds the reference data. An upgrade keeps the data and runs the steps that the starting
 * version calls for. Both work from the current table declarations, so a table created here
 * already has its newest columns, and the upgrade steps have to allow for that.
 */
#include "core/database/schema_migrations.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/database/reference_data.h"
#include "core/database/setting_keys.h"
#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"

namespace corvane::db {

namespace {

// One rewrite of a position code within one sport. The stored code must be written in upper case
// here, because the SQL upper-cases only the column.
struct CodeRemap {
    const char* sport;
    const char* stored;  // compared upper-cased
    const char* replacement;
};

// Retired position codes, in the order the upgrade rewrites them.
constexpr CodeRemap kPositionRemaps[] = {
    {"futsal", "WNG", "LW"}, {"rugby", "HK", "HO"}, {"rugby", "LF", "BL"},
    {"rugby", "FL", "BL"},   {"rugby", "RF", "OP"},
};

// Retired football tactic categories, in order.
constexpr std::pair<const char*, const char*> kCategoryRemaps[] = {
    {"press", "defensive_transition"},
    {"transition", "offensive_transition"},
};

// Binds replacement, stamp, stored code and sport, in that order. A rugby player with "hk" gets
// "HO", while a player without a team matches no sport and is left alone. No replacement in the
// list is itself a retired code, so rewrites do not chain and a second run changes no row.
constexpr const char* kPositionRemapSql =
    "UPDATE players SET primary_position_code = ?, is_dirty = 1, version = version + 1, updated_at = ? "
    "WHERE upper(primary_position_code) = ? AND team_id IN (SELECT id FROM teams WHERE sport_id = ?)";

// The category is compared whole and case-sensitively, so "transition" does not match the
// "defensive_transition" written by the remap before it.
constexpr const char* kTacticCategoryRemapSql =
    "UPDATE tactics SET category = ?, is_dirty = 1, version = version + 1, updated_at = ? "
    "WHERE category = ? AND workspace_id IN (SELECT id FROM workspaces WHERE sport_id = ?)";

constexpr const char* kMatchTacticCategoryRemapSql =
    "UPDATE match_tactics SET category = ?, is_dirty = 1, version = version + 1, updated_at = ? "
    "WHERE category = ? AND workspace_id IN (SELECT id FROM workspaces WHERE sport_id = ?)";

// A table that does not exist yields no names, so the answer is false rather than an error.
bool hasColumn(DatabaseSession& session, std::string_view table, std::string_view column) {
    const auto names = columnNamesOf(session, table);
    return std::find(names.begin(), names.end(), column) != names.end();
}

// Adds a column of the current declaration unless the table already has it: a re-run after a
// partial failure, or a file that already carries it, must not fail on a duplicate column.
void addColumnWhereMissing(DatabaseSession& session, const TableInfo& table, std::string_view fieldName) {
    // Callers pass the declared field name, such as "zoneVertices"; the comparison with the file
    // needs the column's SQL name, which is looked up here.
    const ColumnInfo* column = table.column(fieldName);
    if (column == nullptr) {
        throw std::logic_error(table.sqlName + " declares no column " + std::string(fieldName));
    }
    if (!hasColumn(session, table.sqlName, column->sqlName)) {
        session.execute(table.addColumnStatement(fieldName));
    }
}

// The settings a rebuild carries over, in the order read; nothing when they cannot be read (no
// table, a NULL key or value).
std::optional<std::vector<std::pair<std::string, std::string>>> readKeptSettings(DatabaseSession& session) {
    // A failed read must not stop a rebuild, so any standard exception, also one from decoding a
    // value, ends as "no settings".
    try {
        std::vector<std::pair<std::string, std::string>> kept;
        for (const ResultRow& row :
             session.customSelect("SELECT key, value FROM app_settings WHERE key NOT LIKE ?",
                                  {std::string(setting_keys::kPullMergePattern)})) {
            const SqlValue* key = row.find("key", 0);
            const SqlValue* value = row.find("value", 1);
            if (key == nullptr || value == nullptr || isNull(*key) || isNull(*value)) {
                // All or nothing: one NULL value also discards the pairs already collected.
                return std::nullopt;
            }
            kept.emplace_back(decodeValue(kinds::Text{}, *key), decodeValue(kinds::Text{}, *value));
        }
        return kept;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> columnNamesOf(DatabaseSession& session, std::string_view table) {
    std::vector<std::string> names;
    for (const ResultRow& row : session.customSelect("PRAGMA table_info(" + quoteIdentifier(table) + ")")) {
        names.push_back(row.text("name"));
    }
    return names;
}

void createAll(DatabaseSession& session) {
    // Runs in list order, so an index has to come after its table in that list.
    for (const SchemaEntity& entity : AppSchema::allSchemaEntities()) {
        session.execute(entity.createStatement);
    }
}

void createExternalIdIndexes(DatabaseSession& session) {
    for (const IndexInfo& index : AppSchema::externalIdIndexes()) {
        session.execute(index.createStatement);
    }
}

void rebuildSchema(DatabaseSession& session, const Clock& clock) {
    // Has to come before the drops, which remove app_settings along with the other tables.
    const auto kept = readKeptSettings(session);

    std::vector<std::pair<std::string, std::string>> objects;  // type, name
    // The names are gathered before the first drop, so the schema is not changed while it is being
    // listed. SQLite's own sqlite_ tables are left out because they cannot be dropped.
    for (const ResultRow& row :
         session.customSelect("SELECT type, name FROM sqlite_master WHERE type IN ('table', "
                              "'view') AND name NOT LIKE 'sqlite_%'")) {
        objects.emplace_back(row.text("type"), row.text("name"));
    }
    for (const auto& [type, name] : objects) {
        if (type == "view") {
            session.execute("DROP VIEW IF EXISTS " + quoteIdentifier(name));
        }
    }
    for (const auto& [type, name] : objects) {
        if (type == "table") {
            // IF EXISTS lets a listed table that already went with an earlier drop pass without an
            // error.
            session.execute("DROP TABLE IF EXISTS " +
                            quoteIdentifier(name));  // its indexes and triggers go too
        }
    }

    createAll(session);
    if (kept) {
        for (const auto& [key, value] : *kept) {
            session.upsert(AppSettingsCompanion::insert(key, value));
        }
    }
    seedReferenceData(session, clock);
    createExternalIdIndexes(session);
}

// Each step tests the starting version by itself, so their order need not follow the numbers. From
// 33 all run but the last; from 35 the zone column, the category remap and the last; from 37 only
// the zone column; from 38 none. The new version number is not recorded here.
void upgradeFromVersion(DatabaseSession& session, int from, const Clock& clock) {
    // One time for both remaps: every row they change carries the same stamp.
    const SqlValue now = time::toDatabaseSeconds(clock.now());
    if (from < 38) {
        addColumnWhereMissing(session, TacticNotesTable::info(), "zoneVertices");
    }
    if (from < 34) {
        session.execute(ContentThreadReadsTable::info().createStatement());
        session.execute(ContentNotificationsTable::info().createStatement());
    }
    if (from < 35) {
        // LF and FL both become BL in rugby, so the old codes cannot be told apart afterwards.
        for (const CodeRemap& remap : kPositionRemaps) {
            session.customStatement(
                kPositionRemapSql,
                {std::string(remap.replacement), now, std::string(remap.stored), std::string(remap.sport)},
                tablesOf<PlayersTable>());
        }
    }
    if (from < 36) {
        for (const auto& [stored, replacement] : kCategoryRemaps) {
            // One argument list serves both statements because their placeholders stand in the
            // same order; keep them alike.
            const std::vector<SqlValue> args{std::string(replacement), now, std::string(stored),
                                             std::string("football")};
            session.customStatement(kTacticCategoryRemapSql, args, tablesOf<TacticsTable>());
            session.customStatement(kMatchTacticCategoryRemapSql, args, tablesOf<MatchTacticsTable>());
        }
    }
    // Below 34 the step above has just created this table from the current declaration, with the
    // column in it, so only files that already had the table need it added.
    if (from >= 34 && from <= 36) {
        addColumnWhereMissing(session, ContentNotificationsTable::info(), "targetRemovedAt");
    }
}

}  // namespace corvane::db
