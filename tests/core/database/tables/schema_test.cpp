/*
 * Pins the schema that AppSchema and the table classes describe: SQL text, table order, index
 * positions, column counts and the reach of cascades. A table class hands out its TableInfo
 * through info(), whose ColumnInfo entries render their own definitions, and AppSchema gathers the
 * tables and adds the indexes. The tests compare these descriptions as plain values and strings;
 * no database is opened, so none of the SQL runs here. A deliberate change to a pinned column,
 * default, key or index has to be made in the expected text as well.
 */
#include "core/database/tables/app_schema.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/database/tables/all_tables.h"

namespace corvane::db {
namespace {

// The order matters as well as the content: an index can only be created once its table exists, so
// all 28 tables come before the first index.
TEST(AppSchema, CreatesTheTwentyEightTablesInOrderThenTheIndexes) {
    std::vector<std::string> names;
    for (const TableInfo* table : AppSchema::tables()) {
        names.push_back(table->sqlName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "profiles", "sports", "sport_landmarks", "workspaces", "workspace_members",
                         "workspace_invites", "teams", "players", "field_views", "field_view_reference_points",
                         "tactics", "tactic_placements", "tactic_actions", "tactic_notes", "tactic_frames",
                         "tactic_frame_poses", "matches", "match_tactics", "match_slots", "match_assignments",
                         "content_shares", "content_comments", "content_thread_reads", "content_notifications",
                         "sync_outbox", "sync_state", "local_drafts", "app_settings"}));
    const auto entities = AppSchema::allSchemaEntities();
    // Positions 0 to 27 are the tables and 28 to 50 the indexes, so 51 entities means 28 tables
    // and 23 indexes. The size is asserted, not just expected, because the lines below read up to
    // position 50 and would run past the end of a shorter list. A new table shifts every index
    // position here by one.
    ASSERT_EQ(entities.size(), 51U);
    EXPECT_EQ(entities[27].name, "app_settings");
    EXPECT_EQ(entities[28].createStatement, "CREATE INDEX teams_workspace_idx ON teams (workspace_id)");
    EXPECT_EQ(entities[48].createStatement,
              "CREATE INDEX content_thread_reads_entity_idx ON content_thread_reads (entity_type, entity_id)");
    EXPECT_EQ(entities[50].createStatement,
              "CREATE INDEX sync_outbox_status_idx ON sync_outbox (status, next_attempt_at)");
}

// The comparison is exact down to the line breaks and the final semicolon, which the index
// statements in the entity list do not have. The WHERE clause makes the uniqueness partial: a row
// with deleted_at set, or without an external_id, is not covered, so a deleted team's external id
// can be used again in the same workspace.
TEST(AppSchema, ExternalIdIndexesKeepTheirExactText) {
    const auto& indexes = AppSchema::externalIdIndexes();
    ASSERT_EQ(indexes.size(), 3U);
    EXPECT_EQ(indexes[0].createStatement,
              "CREATE UNIQUE INDEX IF NOT EXISTS teams_workspace_external_uid\nON teams (workspace_id, "
              "external_source, external_id)\nWHERE deleted_at IS NULL AND external_id IS NOT NULL;\n");
    EXPECT_EQ(indexes[1].createStatement,
              "CREATE UNIQUE INDEX IF NOT EXISTS players_team_external_uid\nON players (team_id, external_source, "
              "external_id)\nWHERE deleted_at IS NULL AND external_id IS NOT NULL;\n");
    EXPECT_EQ(indexes[2].name, "matches_workspace_external_uid");
}

TEST(AppSchema, CreateStatementsFollowTheColumnDeclarations) {
    EXPECT_EQ(ProfilesTable::info().createStatement(),
              "CREATE TABLE IF NOT EXISTS \"profiles\" (\"id\" TEXT NOT NULL, \"display_name\" TEXT NULL, "
              "\"nickname\" TEXT NULL, \"created_at\" INTEGER NOT NULL, \"updated_at\" INTEGER NOT NULL, "
              "PRIMARY KEY (\"id\"));");
    // A foreign key is rendered inside its column, with the referenced table and column unquoted,
    // while the primary key closes the statement as a clause of its own. That clause is what lets
    // content_thread_reads below have a key of three columns.
    EXPECT_EQ(TacticFramesTable::info().createStatement(),
              "CREATE TABLE IF NOT EXISTS \"tactic_frames\" (\"id\" TEXT NOT NULL, \"tactic_id\" TEXT NOT NULL "
              "REFERENCES tactics (id) ON DELETE CASCADE, \"frame_index\" INTEGER NOT NULL, \"duration_ms\" "
              "INTEGER NOT NULL DEFAULT 800, \"camera_config\" TEXT NULL, \"created_at\" INTEGER NOT NULL, "
              "\"updated_at\" INTEGER NOT NULL, PRIMARY KEY (\"id\"));");
    EXPECT_EQ(ContentThreadReadsTable::info().createStatement(),
              "CREATE TABLE IF NOT EXISTS \"content_thread_reads\" (\"user_id\" TEXT NOT NULL, \"entity_type\" "
              "TEXT NOT NULL, \"entity_id\" TEXT NOT NULL, \"last_read_at\" INTEGER NOT NULL, PRIMARY KEY "
              "(\"user_id\", \"entity_type\", \"entity_id\"));");
    EXPECT_EQ(AppSettingsTable::info().createStatement(),
              "CREATE TABLE IF NOT EXISTS \"app_settings\" (\"key\" TEXT NOT NULL, \"value\" TEXT NOT NULL, "
              "PRIMARY KEY (\"key\"));");
}

// Each case finds a column by its field name, such as "sportId", and expects the SQL name
// "sport_id" in the text. The table covers the shapes a definition can take: nullable, NOT NULL
// with and without a default, text, integer and real defaults, a two-value check, and a reference.
TEST(AppSchema, ColumnDefinitionsRenderDefaultsChecksAndKeys) {
    struct Case {
        const TableInfo& table;
        const char* field;
        const char* definition;
    };
    const Case cases[] = {
        {WorkspacesTable::info(), "isRevokedLocally",
         "\"is_revoked_locally\" INTEGER NOT NULL DEFAULT 0 CHECK (\"is_revoked_locally\" IN (0, 1))"},
        {WorkspacesTable::info(), "sportId", "\"sport_id\" TEXT NOT NULL DEFAULT 'football'"},
        {WorkspaceMembersTable::info(), "workspaceId", "\"workspace_id\" TEXT NOT NULL DEFAULT ''"},
        {TeamsTable::info(), "kitColor", "\"kit_color\" INTEGER NOT NULL DEFAULT 4278871768"},
        {TeamsTable::info(), "gkKitOutsideNumberColor", "\"gk_kit_outside_number_color\" INTEGER NOT NULL DEFAULT 0"},
        {TacticActionsTable::info(), "strokeWidth", "\"stroke_width\" REAL NOT NULL DEFAULT 2.0"},
        {TacticActionsTable::info(), "stepT", "\"step_t\" REAL NOT NULL DEFAULT 0.5"},
        {FieldViewsTable::info(), "aspectRatio", "\"aspect_ratio\" REAL NOT NULL DEFAULT 1.7778"},
        {FieldViewsTable::info(), "isActive", "\"is_active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"is_active\" IN (0, 1))"},
        {FieldViewReferencePointsTable::info(), "imageU", "\"image_u\" REAL NOT NULL"},
        {PlayersTable::info(), "dateOfBirth", "\"date_of_birth\" TEXT NULL"},
        {TacticFramePosesTable::info(), "placementId",
         "\"placement_id\" TEXT NOT NULL REFERENCES tactic_placements (id) ON DELETE CASCADE"},
        {MatchAssignmentsTable::info(), "slotId",
         "\"slot_id\" TEXT NOT NULL REFERENCES match_slots (id) ON DELETE CASCADE"},
        {SportsTable::info(), "configuration", "\"configuration\" TEXT NOT NULL DEFAULT '{}'"},
    };
    for (const Case& c : cases) {
        const ColumnInfo* column = c.table.column(c.field);
        // column() gives a null pointer for an unknown field name, so a misspelt case stops the
        // test here, with the field named, before the pointer is used.
        ASSERT_NE(column, nullptr) << c.field;
        EXPECT_EQ(column->definition(), c.definition);
    }
    // The new column is nullable, which SQLite accepts when adding to a table that already has
    // rows; a NOT NULL column would need a default other than NULL.
    EXPECT_EQ(TacticNotesTable::info().addColumnStatement("zoneVertices"),
              "ALTER TABLE \"tactic_notes\" ADD COLUMN \"zone_vertices\" TEXT NULL;");
}

// With a single quote left as it is, the literal would end after "it" and the rest would break the
// statement. Doubling gives 'it''s', which SQL reads back as it's.
TEST(AppSchema, TextDefaultsDoubleTheirQuotes) {
    const ColumnInfo column = describeColumn("label", ColumnKind::text, false, column_spec::Default("it's"));
    EXPECT_EQ(column.definition(), "\"label\" TEXT NOT NULL DEFAULT 'it''s'");
}

// The teams list shows the rule on one table: of its 36 columns, five have to be given on insert.
// The loop then holds every column of every table to it. A default lifts the requirement, so
// sportId is required for a team but not for a workspace, where it defaults to 'football'.
TEST(AppSchema, RequiredOnInsertIsNotNullWithoutDefault) {
    std::vector<std::string> required;
    for (const ColumnInfo& column : TeamsTable::info().columns) {
        if (column.requiredOnInsert) {
            required.push_back(column.fieldName);
        }
    }
    EXPECT_EQ(required, (std::vector<std::string>{"id", "sportId", "name", "createdAt", "updatedAt"}));
    for (const TableInfo* table : AppSchema::tables()) {
        for (const ColumnInfo& column : table->columns) {
            EXPECT_EQ(column.requiredOnInsert, !column.nullable && !column.defaultLiteral)
                << table->sqlName << "." << column.sqlName;
        }
    }
}

TEST(AppSchema, ColumnCountsMatchTheTables) {
    const std::pair<const char*, std::size_t> counts[] = {
        {"teams", 36}, {"players", 23}, {"field_views", 25}, {"tactics", 25}, {"tactic_actions", 23},
        {"tactic_notes", 24}, {"matches", 16}, {"match_tactics", 14}, {"sync_outbox", 12},
        {"content_notifications", 10}, {"workspace_invites", 9}, {"local_drafts", 4},
    };
    for (const auto& [name, count] : counts) {
        // table() takes the SQL name, unlike column(), which takes the field name. The assert
        // keeps an unknown name from being read through a null pointer.
        ASSERT_NE(AppSchema::table(name), nullptr) << name;
        EXPECT_EQ(AppSchema::table(name)->columns.size(), count) << name;
    }
}

TEST(AppSchema, CascadesFollowTheForeignKeysAllTheWayDown) {
    // The result reaches past direct children: tactic_frame_poses is found because its
    // placement_id refers to tactic_placements, which goes with the tactic. The lists are sorted
    // first, so the order of the walk is free, but a table listed twice would still fail the
    // comparison.
    auto children = AppSchema::cascadeChildren("tactics");
    std::sort(children.begin(), children.end());
    EXPECT_EQ(children, (std::vector<std::string>{"tactic_actions", "tactic_frame_poses", "tactic_frames",
                                                  "tactic_notes", "tactic_placements"}));
    children = AppSchema::cascadeChildren("match_tactics");
    std::sort(children.begin(), children.end());
    // match_assignments is reached through match_slots, by its slot_id.
    EXPECT_EQ(children, (std::vector<std::string>{"match_assignments", "match_slots"}));
    EXPECT_TRUE(AppSchema::cascadeChildren("profiles").empty());
}

TEST(AppSchema, TablesWithoutCompanionSaySo) {
    EXPECT_EQ(WorkspaceInvitesTable::info().companionName, "");
    EXPECT_EQ(LocalDraftsTable::info().companionName, "");
    // These names are compared as spelled: "matches" gives "Matche", losing just its last letter,
    // and sync_state gives "SyncStateData".
    EXPECT_EQ(MatchesTable::info().rowName, "Matche");
    EXPECT_EQ(SyncOutboxTable::info().companionName, "SyncOutboxCompanion");
    EXPECT_EQ(SyncStateTable::info().rowName, "SyncStateData");
}

}  // namespace
}  // namespace corvane::db
