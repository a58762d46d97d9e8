/*
 * Describes the local database as data: which tables and indexes exist, in what order they are
 * created, and which tables hang from which. The table list is the base of the rest:
 * allSchemaEntities turns it into create statements followed by those of the plain indexes, table
 * searches it by name, and cascadeChildren walks the parent links of its entries. The unique
 * indexes on outside ids form a list of their own and are not among the schema entities, so a
 * caller has to create them separately.
 */
#include "core/database/tables/app_schema.h"

#include <algorithm>

#include "core/database/tables/all_tables.h"

namespace corvane::db {

namespace {

// For players_team_idx this gives "CREATE INDEX players_team_idx ON players (team_id)". Without IF
// NOT EXISTS, creating the same index twice fails.
IndexInfo plainIndex(std::string name, std::string table, std::string columns) {
    return {name, table, "CREATE INDEX " + name + " ON " + table + " (" + columns + ")"};
}

// The scope column decides where an outside id must be unique. Players are scoped by team_id, so
// the same source and id may appear once in each of two teams but not twice among the live players
// of one. Rows with deleted_at set, or without an external_id, stay out of the index, so a deleted
// import does not block a new one.
IndexInfo externalIdIndex(std::string name, std::string table, std::string scope) {
    return {name, table,
            "CREATE UNIQUE INDEX IF NOT EXISTS " + name + "\nON " + table + " (" + scope +
                ", external_source, external_id)\nWHERE deleted_at IS NULL AND external_id IS NOT NULL;\n"};
}

}  // namespace

// The list is built on the first call and kept, so callers share one vector. Its order is the
// creation order that allSchemaEntities passes on; a new table must be added here to be created,
// found by name or seen as a cascade child.
const std::vector<const TableInfo*>& AppSchema::tables() {
    static const std::vector<const TableInfo*> all = {
        &ProfilesTable::info(),
        &SportsTable::info(),
        &SportLandmarksTable::info(),
        &WorkspacesTable::info(),
        &WorkspaceMembersTable::info(),
        &WorkspaceInvitesTable::info(),
        &TeamsTable::info(),
        &PlayersTable::info(),
        &FieldViewsTable::info(),
        &FieldViewReferencePointsTable::info(),
        &TacticsTable::info(),
        &TacticPlacementsTable::info(),
        &TacticActionsTable::info(),
        &TacticNotesTable::info(),
        &TacticFramesTable::info(),
        &TacticFramePosesTable::info(),
        &MatchesTable::info(),
        &MatchTacticsTable::info(),
        &MatchSlotsTable::info(),
        &MatchAssignmentsTable::info(),
        &ContentSharesTable::info(),
        &ContentCommentsTable::info(),
        &ContentThreadReadsTable::info(),
        &ContentNotificationsTable::info(),
        &SyncOutboxTable::info(),
        &SyncStateTable::info(),
        &LocalDraftsTable::info(),
        &AppSettingsTable::info(),
    };
    return all;
}

// In the indexes over several columns the order counts: the one on content_notifications serves a
// search by user_id alone, or by user_id and read_at, but not one by created_at alone.
const std::vector<IndexInfo>& AppSchema::indexes() {
    static const std::vector<IndexInfo> all = {
        plainIndex("teams_workspace_idx", "teams", "workspace_id"),
        plainIndex("players_team_idx", "players", "team_id"),
        plainIndex("players_workspace_idx", "players", "workspace_id"),
        plainIndex("field_views_workspace_idx", "field_views", "workspace_id"),
        plainIndex("fv_points_view_idx", "field_view_reference_points", "field_view_id"),
        plainIndex("tactics_workspace_idx", "tactics", "workspace_id"),
        plainIndex("tactics_team_idx", "tactics", "team_id"),
        plainIndex("tactic_placements_tactic_idx", "tactic_placements", "tactic_id"),
        plainIndex("tactic_actions_tactic_idx", "tactic_actions", "tactic_id"),
        plainIndex("tactic_actions_frame_idx", "tactic_actions", "frame_id"),
        plainIndex("tactic_notes_tactic_idx", "tactic_notes", "tactic_id"),
        plainIndex("tactic_frames_tactic_idx", "tactic_frames", "tactic_id"),
        plainIndex("tactic_frame_poses_frame_idx", "tactic_frame_poses", "frame_id"),
        plainIndex("tactic_frame_poses_placement_idx", "tactic_frame_poses", "placement_id"),
        plainIndex("matches_workspace_idx", "matches", "workspace_id"),
        plainIndex("match_tactics_match_idx", "match_tactics", "match_id"),
        plainIndex("match_tactics_workspace_idx", "match_tactics", "workspace_id"),
        plainIndex("match_slots_tactic_idx", "match_slots", "match_tactic_id"),
        plainIndex("match_assignments_tactic_idx", "match_assignments", "match_tactic_id"),
        plainIndex("match_assignments_slot_idx", "match_assignments", "slot_id"),
        plainIndex("content_thread_reads_entity_idx", "content_thread_reads", "entity_type, entity_id"),
        plainIndex("content_notifications_inbox_idx", "content_notifications", "user_id, read_at, created_at"),
        plainIndex("sync_outbox_status_idx", "sync_outbox", "status, next_attempt_at"),
    };
    return all;
}

// Tables must come first, since an index can only be created on a table that exists.
std::vector<SchemaEntity> AppSchema::allSchemaEntities() {
    std::vector<SchemaEntity> all;
    for (const TableInfo* table : tables()) {
        all.push_back({SchemaEntity::Kind::table, table->sqlName, table->createStatement()});
    }
    for (const IndexInfo& index : indexes()) {
        all.push_back({SchemaEntity::Kind::index, index.name, index.createStatement});
    }
    return all;
}

const std::vector<IndexInfo>& AppSchema::externalIdIndexes() {
    static const std::vector<IndexInfo> all = {
        externalIdIndex("teams_workspace_external_uid", "teams", "workspace_id"),
        externalIdIndex("players_team_external_uid", "players", "team_id"),
        externalIdIndex("matches_workspace_external_uid", "matches", "workspace_id"),
    };
    return all;
}

// The name is compared exactly, case included; an unknown one gives a null pointer, which callers
// must check.
const TableInfo* AppSchema::table(std::string_view sqlName) {
    for (const TableInfo* candidate : tables()) {
        if (candidate->sqlName == sqlName) {
            return candidate;
        }
    }
    return nullptr;
}

// Walks down from the given table with a stack of parents still to be searched. If B lists A as a
// parent and C lists B, starting from A finds B, then C. The result follows the walk, not the
// creation order, and is empty for an unknown name.
std::vector<std::string> AppSchema::cascadeChildren(std::string_view sqlName) {
    std::vector<std::string> found;
    std::vector<std::string> pending{std::string(sqlName)};
    while (!pending.empty()) {
        const std::string parent = pending.back();
        pending.pop_back();
        for (const TableInfo* candidate : tables()) {
            const auto parents = candidate->parentTables();
            const bool child = std::find(parents.begin(), parents.end(), parent) != parents.end();
            // A table reached by two paths is added once, and this check also ends the walk when
            // parents form a loop. The starting table is not in found at first, so it appears in
            // the result if it is its own parent or part of such a loop.
            if (child && std::find(found.begin(), found.end(), candidate->sqlName) == found.end()) {
                found.push_back(candidate->sqlName);
                pending.push_back(candidate->sqlName);
            }
        }
    }
    return found;
}

}  // namespace corvane::db
