/*
 * Pins the content tables to written-out expectations: the SQL text of their columns and indexes,
 * the values an insert must bring, the JSON form of a tactic's child rows, and copying. It works
 * on descriptors, rows and companions in memory and opens no database. Small builder functions
 * return filled rows, which the JSON, copy and text tests share, so changing a value in one of
 * them can touch several tests. A companion differs from a row in that a slot is either absent or
 * present, and a present slot may itself hold null; many checks turn on that difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/database/tables/all_tables.h"
#include "core/database/tables/app_schema.h"
#include "core/database/tables/database_errors.h"
#include "core/json/json.h"
#include "tests/support/test_values.h"

// The seventeen content tables (tactics with their child rows and drafts; teams, players, sports,
// landmarks, matches, match tactics with their line-ups, field views with their points): their
// columns, the insert constructors, the JSON forms of the child rows that travel in board
// deltas, and the operations some rows and companions have (copyWith, the forks).
namespace corvane::db {
namespace {

using namespace std::chrono;

using testing::at;

// Expected shape of one table, held as SQL text so that it can be compared with what the schema
// generates without a parser; spacing, quoting and letter case all count.
struct TableColumns {
    const char* table;
    // Quoted column list as it goes between the brackets of PRIMARY KEY, which is why a key over
    // two columns, as in sport_landmarks, fits in one string.
    const char* primaryKey;
    std::vector<std::string> columns;
};

// Transcribed from the tables' documented columns: name, type, NULL, default and constraint.
// clang-format off
const TableColumns kContentTables[] = {
    {"sports", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("name" TEXT NOT NULL)sql",
         R"sql("standard_player_count" INTEGER NOT NULL)sql",
         R"sql("configuration" TEXT NOT NULL DEFAULT '{}')sql",
         R"sql("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)))sql",
     }},
    {"sport_landmarks", R"sql("sport_id", "code")sql",
     {
         R"sql("sport_id" TEXT NOT NULL)sql",
         R"sql("code" TEXT NOT NULL)sql",
         R"sql("label_key" TEXT NOT NULL)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("category" TEXT NOT NULL)sql",
         R"sql("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)))sql",
     }},
    {"teams", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NOT NULL DEFAULT '')sql",
         R"sql("created_by" TEXT NULL)sql",
         R"sql("sport_id" TEXT NOT NULL)sql",
         R"sql("name" TEXT NOT NULL)sql",
         R"sql("short_code" TEXT NULL)sql",
         R"sql("venue" TEXT NULL)sql",
         R"sql("kind" TEXT NOT NULL DEFAULT 'club')sql",
         R"sql("is_archived" INTEGER NOT NULL DEFAULT 0 CHECK ("is_archived" IN (0, 1)))sql",
         R"sql("preferred_formation" TEXT NULL)sql",
         R"sql("kit_color" INTEGER NOT NULL DEFAULT 4278871768)sql",
         R"sql("kit_style" TEXT NOT NULL DEFAULT 'plain')sql",
         R"sql("kit_secondary_color" INTEGER NOT NULL DEFAULT 4294967295)sql",
         R"sql("kit_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("kit_outside_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("opposition_kit_color" INTEGER NOT NULL DEFAULT 4292937216)sql",
         R"sql("opposition_kit_style" TEXT NOT NULL DEFAULT 'plain')sql",
         R"sql("opposition_kit_secondary_color" INTEGER NOT NULL DEFAULT 4294967295)sql",
         R"sql("opposition_kit_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("opposition_kit_outside_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("gk_kit_color" INTEGER NOT NULL DEFAULT 4294296576)sql",
         R"sql("gk_kit_style" TEXT NOT NULL DEFAULT 'plain')sql",
         R"sql("gk_kit_secondary_color" INTEGER NOT NULL DEFAULT 4294967295)sql",
         R"sql("gk_kit_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("gk_kit_outside_number_color" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("logo_path" TEXT NULL)sql",
         R"sql("logo_version" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("external_source" TEXT NULL)sql",
         R"sql("external_id" TEXT NULL)sql",
         R"sql("external_season" INTEGER NULL)sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("local_logo_path" TEXT NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
     }},
    {"players", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NOT NULL DEFAULT '')sql",
         R"sql("team_id" TEXT NOT NULL)sql",
         R"sql("display_name" TEXT NOT NULL)sql",
         R"sql("nickname" TEXT NULL)sql",
         R"sql("shirt_number" INTEGER NULL)sql",
         R"sql("primary_position_code" TEXT NOT NULL)sql",
         R"sql("height_cm" INTEGER NULL)sql",
         R"sql("weight_kg" INTEGER NULL)sql",
         R"sql("date_of_birth" TEXT NULL)sql",
         R"sql("preferred_foot" TEXT NULL)sql",
         R"sql("photo_path" TEXT NULL)sql",
         R"sql("photo_version" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("external_source" TEXT NULL)sql",
         R"sql("external_id" TEXT NULL)sql",
         R"sql("is_archived" INTEGER NOT NULL DEFAULT 0 CHECK ("is_archived" IN (0, 1)))sql",
         R"sql("is_token" INTEGER NOT NULL DEFAULT 0 CHECK ("is_token" IN (0, 1)))sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("local_photo_path" TEXT NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
     }},
    {"field_views", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NULL)sql",
         R"sql("sport_id" TEXT NOT NULL)sql",
         R"sql("name" TEXT NOT NULL)sql",
         R"sql("asset_path" TEXT NOT NULL DEFAULT '')sql",
         R"sql("image_width" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("image_height" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("asset_version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("calibration_version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("calibration_status" TEXT NOT NULL DEFAULT 'draft')sql",
         R"sql("aspect_ratio" REAL NOT NULL DEFAULT 1.7778)sql",
         R"sql("orientation" TEXT NOT NULL DEFAULT 'goal_a_to_goal_b')sql",
         R"sql("camera_config" TEXT NULL)sql",
         R"sql("transform_matrix" TEXT NULL)sql",
         R"sql("inverse_transform_matrix" TEXT NULL)sql",
         R"sql("reprojection_error" REAL NULL)sql",
         R"sql("visible_polygon" TEXT NOT NULL DEFAULT '[]')sql",
         R"sql("is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)))sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("source_type" TEXT NOT NULL DEFAULT 'custom')sql",
         R"sql("local_image_path" TEXT NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
     }},
    {"field_view_reference_points", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("field_view_id" TEXT NOT NULL REFERENCES field_views (id) ON DELETE CASCADE)sql",
         R"sql("landmark_code" TEXT NOT NULL)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("image_u" REAL NOT NULL)sql",
         R"sql("image_v" REAL NOT NULL)sql",
         R"sql("residual_error" REAL NULL)sql",
         R"sql("display_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"tactics", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NOT NULL DEFAULT '')sql",
         R"sql("team_id" TEXT NULL)sql",
         R"sql("name" TEXT NOT NULL)sql",
         R"sql("notes" TEXT NULL)sql",
         R"sql("category" TEXT NOT NULL DEFAULT 'open_play')sql",
         R"sql("play_type" TEXT NOT NULL DEFAULT 'attack')sql",
         R"sql("phase_side" TEXT NOT NULL DEFAULT 'centre')sql",
         R"sql("style" TEXT NOT NULL DEFAULT 'mixed')sql",
         R"sql("rating" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("tags" TEXT NOT NULL DEFAULT '[]')sql",
         R"sql("status" TEXT NOT NULL DEFAULT 'draft')sql",
         R"sql("preferred_field_view_id" TEXT NULL)sql",
         R"sql("cloned_from_tactic_id" TEXT NULL)sql",
         R"sql("camera_config" TEXT NULL)sql",
         R"sql("marker_appearance" TEXT NULL)sql",
         R"sql("layer_visibility" TEXT NULL)sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("document_json" TEXT NULL)sql",
         R"sql("document_hash" TEXT NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
         R"sql("has_unsaved_draft" INTEGER NOT NULL DEFAULT 0 CHECK ("has_unsaved_draft" IN (0, 1)))sql",
     }},
    {"tactic_placements", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("tactic_id" TEXT NOT NULL REFERENCES tactics (id) ON DELETE CASCADE)sql",
         R"sql("player_id" TEXT NULL)sql",
         R"sql("side" TEXT NOT NULL DEFAULT 'own')sql",
         R"sql("role_code" TEXT NULL)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("rotation_degrees" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("display_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"tactic_actions", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("tactic_id" TEXT NOT NULL REFERENCES tactics (id) ON DELETE CASCADE)sql",
         R"sql("frame_id" TEXT NULL)sql",
         R"sql("kind" TEXT NOT NULL DEFAULT 'run')sql",
         R"sql("stroke_style" TEXT NOT NULL DEFAULT 'dash')sql",
         R"sql("stroke_width" REAL NOT NULL DEFAULT 2.0)sql",
         R"sql("stroke_color" INTEGER NOT NULL DEFAULT 4294310140)sql",
         R"sql("start_x" REAL NOT NULL)sql",
         R"sql("start_y" REAL NOT NULL)sql",
         R"sql("end_x" REAL NOT NULL)sql",
         R"sql("end_y" REAL NOT NULL)sql",
         R"sql("path_points" TEXT NULL)sql",
         R"sql("mid_height" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("end_height" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("start_placement_id" TEXT NULL)sql",
         R"sql("start_anchor" TEXT NULL)sql",
         R"sql("end_placement_id" TEXT NULL)sql",
         R"sql("end_anchor" TEXT NULL)sql",
         R"sql("show_on_first_frame" INTEGER NOT NULL DEFAULT 0 CHECK ("show_on_first_frame" IN (0, 1)))sql",
         R"sql("display_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("step_t" REAL NOT NULL DEFAULT 0.5)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"tactic_notes", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("tactic_id" TEXT NOT NULL REFERENCES tactics (id) ON DELETE CASCADE)sql",
         R"sql("body" TEXT NOT NULL DEFAULT '')sql",
         R"sql("font" TEXT NOT NULL DEFAULT 'sans')sql",
         R"sql("font_size" TEXT NOT NULL DEFAULT 'md')sql",
         R"sql("ink_color" INTEGER NOT NULL DEFAULT 4279900698)sql",
         R"sql("paper_color" INTEGER NOT NULL DEFAULT 4294964144)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("width" REAL NOT NULL DEFAULT 0.2)sql",
         R"sql("orientation" TEXT NOT NULL DEFAULT 'upright')sql",
         R"sql("kind" TEXT NOT NULL DEFAULT 'sticky')sql",
         R"sql("source_placement_id" TEXT NULL)sql",
         R"sql("target_placement_id" TEXT NULL)sql",
         R"sql("frame_id" TEXT NULL)sql",
         R"sql("zone_vertices" TEXT NULL)sql",
         R"sql("extent_x" REAL NULL)sql",
         R"sql("extent_y" REAL NULL)sql",
         R"sql("height" REAL NULL)sql",
         R"sql("rotation_degrees" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("show_on_first_frame" INTEGER NOT NULL DEFAULT 0 CHECK ("show_on_first_frame" IN (0, 1)))sql",
         R"sql("display_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"tactic_frames", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("tactic_id" TEXT NOT NULL REFERENCES tactics (id) ON DELETE CASCADE)sql",
         R"sql("frame_index" INTEGER NOT NULL)sql",
         R"sql("duration_ms" INTEGER NOT NULL DEFAULT 800)sql",
         R"sql("camera_config" TEXT NULL)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"tactic_frame_poses", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("frame_id" TEXT NOT NULL REFERENCES tactic_frames (id) ON DELETE CASCADE)sql",
         R"sql("placement_id" TEXT NOT NULL REFERENCES tactic_placements (id) ON DELETE CASCADE)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("rotation_degrees" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"matches", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NOT NULL DEFAULT '')sql",
         R"sql("home_team_id" TEXT NOT NULL)sql",
         R"sql("away_team_id" TEXT NOT NULL)sql",
         R"sql("kickoff_at" INTEGER NULL)sql",
         R"sql("venue" TEXT NULL)sql",
         R"sql("competition" TEXT NULL)sql",
         R"sql("notes" TEXT NULL)sql",
         R"sql("status" TEXT NOT NULL DEFAULT 'draft')sql",
         R"sql("external_source" TEXT NULL)sql",
         R"sql("external_id" TEXT NULL)sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
     }},
    {"match_tactics", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("workspace_id" TEXT NOT NULL DEFAULT '')sql",
         R"sql("match_id" TEXT NOT NULL)sql",
         R"sql("source_tactic_id" TEXT NULL)sql",
         R"sql("name" TEXT NOT NULL)sql",
         R"sql("category" TEXT NOT NULL DEFAULT 'open_play')sql",
         R"sql("preferred_field_view_id" TEXT NULL)sql",
         R"sql("camera_config" TEXT NULL)sql",
         R"sql("sort_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("version" INTEGER NOT NULL DEFAULT 1)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
         R"sql("deleted_at" INTEGER NULL)sql",
         R"sql("is_dirty" INTEGER NOT NULL DEFAULT 0 CHECK ("is_dirty" IN (0, 1)))sql",
     }},
    {"match_slots", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("match_tactic_id" TEXT NOT NULL REFERENCES match_tactics (id) ON DELETE CASCADE)sql",
         R"sql("source_slot_id" TEXT NULL)sql",
         R"sql("side" TEXT NOT NULL DEFAULT 'own')sql",
         R"sql("role_code" TEXT NULL)sql",
         R"sql("canonical_x" REAL NOT NULL)sql",
         R"sql("canonical_y" REAL NOT NULL)sql",
         R"sql("rotation_degrees" REAL NOT NULL DEFAULT 0.0)sql",
         R"sql("display_order" INTEGER NOT NULL DEFAULT 0)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"match_assignments", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("match_tactic_id" TEXT NOT NULL REFERENCES match_tactics (id) ON DELETE CASCADE)sql",
         R"sql("slot_id" TEXT NOT NULL REFERENCES match_slots (id) ON DELETE CASCADE)sql",
         R"sql("player_id" TEXT NOT NULL)sql",
         R"sql("created_at" INTEGER NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
    {"local_drafts", R"sql("id")sql",
     {
         R"sql("id" TEXT NOT NULL)sql",
         R"sql("tactic_id" TEXT NOT NULL)sql",
         R"sql("payload" TEXT NOT NULL)sql",
         R"sql("updated_at" INTEGER NOT NULL)sql",
     }},
};
// clang-format on

TEST(ContentTables, ColumnsDefaultsKeysAndForeignKeysAreTheAgreedOnes) {
    // The loop below checks just the tables listed, so the count guards against an entry being
    // dropped from the list unnoticed.
    ASSERT_EQ(std::size(kContentTables), 17U);
    for (const TableColumns& expected : kContentTables) {
        SCOPED_TRACE(expected.table);
        const TableInfo* table = AppSchema::table(expected.table);
        ASSERT_NE(table, nullptr);
        std::vector<std::string> definitions;
        for (const ColumnInfo& column : table->columns) {
            // definition() renders name, type, nullability, default and constraint in one string,
            // so a changed default fails just as a changed type does.
            definitions.push_back(column.definition());
        }
        // Compares whole lists: a column that is missing, added or moved fails too, not only one
        // whose text differs.
        EXPECT_EQ(definitions, expected.columns);
        std::string statement = "CREATE TABLE IF NOT EXISTS \"" + std::string(expected.table) + "\" (";
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            statement += (i == 0 ? "" : ", ") + definitions[i];
        }
        // Rebuilt from the generated definitions instead of the expected ones, so a wrong column
        // is reported by the comparison above and this one speaks for the joining and the key. For
        // local_drafts the end reads "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id")); and the
        // key is a clause of its own even for a single column.
        EXPECT_EQ(table->createStatement(), statement + ", PRIMARY KEY (" + expected.primaryKey + "));");
    }
}

TEST(ContentTables, TheirIndexesAreTheAgreedOnes) {
    // Checked in one direction: each index here must exist with exactly this statement, while
    // further indexes in the schema do not fail the test. The statements carry no IF NOT EXISTS,
    // unlike those of the tables, so SQLite refuses them when the index is already there.
    const std::pair<const char*, const char*> expected[] = {
        {"tactics_workspace_idx", "CREATE INDEX tactics_workspace_idx ON tactics (workspace_id)"},
        {"tactics_team_idx", "CREATE INDEX tactics_team_idx ON tactics (team_id)"},
        {"tactic_placements_tactic_idx",
         "CREATE INDEX tactic_placements_tactic_idx ON tactic_placements (tactic_id)"},
        {"tactic_actions_tactic_idx", "CREATE INDEX tactic_actions_tactic_idx ON tactic_actions (tactic_id)"},
        {"tactic_actions_frame_idx", "CREATE INDEX tactic_actions_frame_idx ON tactic_actions (frame_id)"},
        {"tactic_notes_tactic_idx", "CREATE INDEX tactic_notes_tactic_idx ON tactic_notes (tactic_id)"},
        {"tactic_frames_tactic_idx", "CREATE INDEX tactic_frames_tactic_idx ON tactic_frames (tactic_id)"},
        {"tactic_frame_poses_frame_idx",
         "CREATE INDEX tactic_frame_poses_frame_idx ON tactic_frame_poses (frame_id)"},
        {"tactic_frame_poses_placement_idx",
         "CREATE INDEX tactic_frame_poses_placement_idx ON tactic_frame_poses (placement_id)"},
        {"teams_workspace_idx", "CREATE INDEX teams_workspace_idx ON teams (workspace_id)"},
        {"players_workspace_idx", "CREATE INDEX players_workspace_idx ON players (workspace_id)"},
        {"players_team_idx", "CREATE INDEX players_team_idx ON players (team_id)"},
        {"field_views_workspace_idx", "CREATE INDEX field_views_workspace_idx ON field_views (workspace_id)"},
        {"fv_points_view_idx",
         "CREATE INDEX fv_points_view_idx ON field_view_reference_points (field_view_id)"},
        {"matches_workspace_idx", "CREATE INDEX matches_workspace_idx ON matches (workspace_id)"},
        {"match_tactics_workspace_idx",
         "CREATE INDEX match_tactics_workspace_idx ON match_tactics (workspace_id)"},
        {"match_tactics_match_idx", "CREATE INDEX match_tactics_match_idx ON match_tactics (match_id)"},
        {"match_slots_tactic_idx", "CREATE INDEX match_slots_tactic_idx ON match_slots (match_tactic_id)"},
        {"match_assignments_tactic_idx",
         "CREATE INDEX match_assignments_tactic_idx ON match_assignments (match_tactic_id)"},
        {"match_assignments_slot_idx",
         "CREATE INDEX match_assignments_slot_idx ON match_assignments (slot_id)"},
    };
    const auto& indexes = AppSchema::indexes();
    for (const auto& [name, statement] : expected) {
        // Searched by name, so the order in which the schema lists its indexes is free. The
        // init-capture gives the lambda a plain reference, because not all compilers accept the
        // capture of a structured binding.
        const auto found =
            std::find_if(indexes.begin(), indexes.end(), [&name = name](const IndexInfo& i) { return i.name == name; });
        ASSERT_NE(found, indexes.end()) << name;
        EXPECT_EQ(found->createStatement, statement);
    }
}

// Lists the fields that an insert with a wholly empty companion is told to supply, in the order
// reported. The same empty companion must pass as an update, so the flag given to
// validateIntegrity is what separates the two cases.
template <typename Companion>
std::vector<std::string> missingOnInsert() {
    std::vector<std::string> names;
    for (const IntegrityFailure& failure : Companion{}.validateIntegrity(true)) {
        EXPECT_EQ(failure.message, kValueRequired);
        names.push_back(failure.fieldName);
    }
    EXPECT_TRUE(Companion{}.validateIntegrity(false).empty());  // an update may leave them out
    return names;
}

using Names = std::vector<std::string>;

TEST(ContentTables, AnInsertWithoutTheRequiredValuesNamesEachInColumnOrder) {
    // The expected names follow from the column list above: a field is required when its column is
    // NOT NULL without a DEFAULT. In tactics, workspace_id and status have defaults and team_id
    // may be NULL; in the end four of its 25 columns remain. The names are the camel-case fields,
    // not the columns.
    EXPECT_EQ(missingOnInsert<TacticsCompanion>(), (Names{"id", "name", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<TacticFramesCompanion>(),
              (Names{"id", "tacticId", "frameIndex", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<TacticPlacementsCompanion>(),
              (Names{"id", "tacticId", "canonicalX", "canonicalY", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<TacticFramePosesCompanion>(),
              (Names{"id", "frameId", "placementId", "canonicalX", "canonicalY", "createdAt", "updatedAt"}));
    // Both end points are needed, but the stroke, the heights and the links to placements may be
    // left out.
    EXPECT_EQ(missingOnInsert<TacticActionsCompanion>(),
              (Names{"id", "tacticId", "startX", "startY", "endX", "endY", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<TacticNotesCompanion>(),
              (Names{"id", "tacticId", "canonicalX", "canonicalY", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<TeamsCompanion>(), (Names{"id", "sportId", "name", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<PlayersCompanion>(),
              (Names{"id", "teamId", "displayName", "primaryPositionCode", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<SportsCompanion>(), (Names{"id", "name", "standardPlayerCount"}));
    // The key is the pair sport_id and code, so there is no id among the names.
    EXPECT_EQ(missingOnInsert<SportLandmarksCompanion>(),
              (Names{"sportId", "code", "labelKey", "canonicalX", "canonicalY", "category"}));
    EXPECT_EQ(missingOnInsert<MatchesCompanion>(),
              (Names{"id", "homeTeamId", "awayTeamId", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<MatchTacticsCompanion>(),
              (Names{"id", "matchId", "name", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<MatchSlotsCompanion>(),
              (Names{"id", "matchTacticId", "canonicalX", "canonicalY", "createdAt", "updatedAt"}));
    EXPECT_EQ(missingOnInsert<MatchAssignmentsCompanion>(),
              (Names{"id", "matchTacticId", "slotId", "playerId", "createdAt", "updatedAt"}));
    // workspaceId is not asked for here because the column may be NULL in field_views; in teams or
    // tactics it is NOT NULL and a default stands in.
    EXPECT_EQ(missingOnInsert<FieldViewsCompanion>(),
              (Names{"id", "sportId", "name", "createdAt", "updatedAt"}));
    // residualError may be NULL and displayOrder has a default; the two coordinate pairs, on the
    // field and in the image, are both required.
    EXPECT_EQ(missingOnInsert<FieldViewReferencePointsCompanion>(),
              (Names{"id", "fieldViewId", "landmarkCode", "canonicalX", "canonicalY", "imageU", "imageV",
                     "createdAt", "updatedAt"}));
}

// Collects the keys of a row's JSON object in the order they were written. This needs the ordered
// JSON type; one that sorts its keys would put createdAt ahead of id and hide a wrong order.
template <typename Row>
Names jsonKeys(const Row& row) {
    Names keys;
    // Kept in a variable because items() only refers to the object: iterating over items() of a
    // temporary could leave the loop with a dangling reference.
    const OrderedJson json = row.toJson();
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Filled by position, so the values follow the column order of tactic_placements and a field added
// in the middle shifts all that come after it. The nullable fields are set, and x and y differ, so
// an exchange of the two shows in a comparison.
TacticPlacement placement() {
    return {"p1", "t1", "player-9", "opposition", "ST", 0.25, 0.75, 90.0, 3, at(2000), at(5000)};
}

// The duration of 1800 is not the column default of 800, so a reader that fell back to the default
// would be noticed. cameraConfig holds JSON as text.
TacticFrame frame() {
    return {"t1_f_1", "t1", 0, 1800, R"({"azimuth":0.0})", at(1000), at(4000)};
}

// The ids link up with frame() and placement(): the pose belongs to frame t1_f_1 and placement p1.
// It has no nullable field, so one JSON form covers it.
TacticFramePose pose() {
    return {"t1_f_1_p1", "t1_f_1", "p1", 0.5, 0.25, 45.0, at(1000), at(1000)};
}

// Has a value in each of its six nullable fields and differs from the column defaults in kind,
// stroke style, width, heights and step, so a fallback to a default there would show. The colour
// is the exception: 0xFFF5F8FC is 4294310140, the default of stroke_color. The four coordinates
// are all different, which exposes a mixed-up start and end.
TacticAction arrow() {
    return {"a1",       "t1", "t1_f_1", "pass",   "solid", 3.0,
            0xFFF5F8FC, 0.1,  0.2,      0.3,      0.4,     "[[0.1,0.2],[0.3,0.4]]",
            1.5,        2.5,  "p1",     "left",   "p2",    "plant",
            true,       2,    0.32,     at(1000), at(2000)};
}

// All seven nullable fields are filled, whether or not one note would use them together, so that
// each passes through the JSON form. The ids p1, p2 and t1_f_1 match those in arrow().
TacticNote note() {
    return {"n1", "t1", "Press here", "marker",  "lg", 0xFF1A1A1A, 0xFFFFF3B0, 0.4,
            0.6,  0.25, "left",       "blocked", "p1", "p2",       "t1_f_1",   "[[0,0],[1,0],[0,1]]",
            0.1,  0.2,  0.12,         30.0,      true, 4,          at(1000),   at(3000)};
}

TEST(ChildRowJson, KeysAreTheFieldNamesInColumnOrder) {
    // Taken from the filled rows and compared as whole lists: an extra key fails as well as a
    // missing or renamed one. The names are the camel-case fields, such as tacticId for tactic_id;
    // a rename would also break the reading of JSON written before it.
    EXPECT_EQ(jsonKeys(placement()),
              (Names{"id", "tacticId", "playerId", "side", "roleCode", "canonicalX", "canonicalY",
                     "rotationDegrees", "displayOrder", "createdAt", "updatedAt"}));
    EXPECT_EQ(jsonKeys(frame()), (Names{"id", "tacticId", "frameIndex", "durationMs", "cameraConfig",
                                        "createdAt", "updatedAt"}));
    EXPECT_EQ(jsonKeys(pose()), (Names{"id", "frameId", "placementId", "canonicalX", "canonicalY",
                                       "rotationDegrees", "createdAt", "updatedAt"}));
    EXPECT_EQ(jsonKeys(arrow()), (Names{"id",
                                        "tacticId",
                                        "frameId",
                                        "kind",
                                        "strokeStyle",
                                        "strokeWidth",
                                        "strokeColor",
                                        "startX",
                                        "startY",
                                        "endX",
                                        "endY",
                                        "pathPoints",
                                        "midHeight",
                                        "endHeight",
                                        "startPlacementId",
                                        "startAnchor",
                                        "endPlacementId",
                                        "endAnchor",
                                        "showOnFirstFrame",
                                        "displayOrder",
                                        "stepT",
                                        "createdAt",
                                        "updatedAt"}));
    EXPECT_EQ(jsonKeys(note()), (Names{"id",
                                       "tacticId",
                                       "body",
                                       "font",
                                       "fontSize",
                                       "inkColor",
                                       "paperColor",
                                       "canonicalX",
                                       "canonicalY",
                                       "width",
                                       "orientation",
                                       "kind",
                                       "sourcePlacementId",
                                       "targetPlacementId",
                                       "frameId",
                                       "zoneVertices",
                                       "extentX",
                                       "extentY",
                                       "height",
                                       "rotationDegrees",
                                       "showOnFirstFrame",
                                       "displayOrder",
                                       "createdAt",
                                       "updatedAt"}));
}

TEST(ChildRowJson, EveryChildRowOfATacticComesBackFromItsJsonForm) {
    // Filled and with every nullable field unset: the two shapes board deltas carry.
    EXPECT_EQ(TacticPlacement::fromJson(placement().toJson()), placement());
    // A copy with its nullable fields cleared; comparing whole rows afterwards shows that a null
    // comes back as an unset field and not as an empty text.
    TacticPlacement unlinked = placement();
    unlinked.playerId = std::nullopt;
    unlinked.roleCode = std::nullopt;
    EXPECT_EQ(TacticPlacement::fromJson(unlinked.toJson()), unlinked);
    EXPECT_TRUE(unlinked.toJson()["playerId"].is_null());

    EXPECT_EQ(TacticFrame::fromJson(frame().toJson()), frame());
    TacticFrame noCamera = frame();
    noCamera.cameraConfig = std::nullopt;
    EXPECT_EQ(TacticFrame::fromJson(noCamera.toJson()), noCamera);

    EXPECT_EQ(TacticFramePose::fromJson(pose().toJson()), pose());

    EXPECT_EQ(TacticAction::fromJson(arrow().toJson()), arrow());
    // Clears the six nullable fields of an action. The chain runs from right to left and passes on
    // the emptied optional, which works because all six hold text.
    TacticAction free = arrow();
    free.frameId = free.pathPoints = free.startPlacementId = free.startAnchor = free.endPlacementId =
        free.endAnchor = std::nullopt;
    EXPECT_EQ(TacticAction::fromJson(free.toJson()), free);

    EXPECT_EQ(TacticNote::fromJson(note().toJson()), note());
    TacticNote sticky = note();
    sticky.sourcePlacementId = sticky.targetPlacementId = sticky.frameId = sticky.zoneVertices = std::nullopt;
    // A statement of its own: these three hold numbers, and an emptied optional text from the line
    // above cannot be assigned to them.
    sticky.extentX = sticky.extentY = sticky.height = std::nullopt;
    EXPECT_EQ(TacticNote::fromJson(sticky.toJson()), sticky);
}

TEST(ChildRowJson, ValuesTakeTheirJsonTypes) {
    const OrderedJson json = arrow().toJson();
    // 0xFFF5F8FC written as a decimal number. It is above 2147483647, the largest signed 32-bit
    // value, so a narrower integer on the way would turn it negative.
    EXPECT_EQ(json["strokeColor"], 4294310140);
    EXPECT_TRUE(json["showOnFirstFrame"].is_boolean());
    EXPECT_TRUE(json["pathPoints"].is_string());  // JSON text as a string, not nested
    // Times are written as whole milliseconds since the epoch: at(1000) is one second after it.
    EXPECT_EQ(json["createdAt"], 1000);
    // dump() shows the text itself: 0.32 must come out short, not as a long run of digits near it.
    EXPECT_EQ(json["stepT"].dump(), "0.32");
    // A whole-numbered real keeps its fraction part, so the text tells it from an integer.
    EXPECT_EQ(placement().toJson()["rotationDegrees"].dump(), "90.0");
    EXPECT_EQ(note().toJson()["inkColor"], 4279900698);
    EXPECT_EQ(note().toJson()["paperColor"], 4294964144);
}

TEST(ChildRowJson, FromJsonTakesTheLooserFormsAndRefusesMissingValues) {
    OrderedJson json = pose().toJson();
    json["canonicalX"] = 2;                           // an integer for a real
    json["createdAt"] = "1970-01-01T00:00:01+01:00";  // ISO text for a date-time
    json["extra"] = "ignored";
    const TacticFramePose read = TacticFramePose::fromJson(json);
    EXPECT_EQ(read.canonicalX, 2.0);
    // The text names 00:00:01 at one hour ahead of UTC, so the instant is 1000 - 3600 * 1000 =
    // -3599000 ms: an hour before the epoch, less a second. Dropping the offset would give 1000.
    EXPECT_EQ(read.createdAt, at(1000 - 3600 * 1000));

    OrderedJson noFrameId = arrow().toJson();
    // A key left out counts as null for a nullable field, so shorter objects can still be read;
    // the required fields below get no such leniency.
    noFrameId.erase("frameId");
    noFrameId.erase("pathPoints");
    noFrameId["stepT"] = 1;
    const TacticAction action = TacticAction::fromJson(noFrameId);
    EXPECT_EQ(action.frameId, std::nullopt);
    EXPECT_EQ(action.pathPoints, std::nullopt);
    EXPECT_EQ(action.stepT, 1.0);

    // Takes the object by value and returns the changed copy, so each case below starts from a
    // complete object with exactly one thing wrong.
    const auto without = [](OrderedJson object, const char* key) {
        object.erase(key);
        return object;
    };
    // nullptr converts to a JSON null here, so a case can set null, a text or a boolean through
    // the same parameter.
    const auto with = [](OrderedJson object, const char* key, OrderedJson value) {
        object[key] = std::move(value);
        return object;
    };
    // Each entry pairs a read that must throw with the column its message has to name: the
    // snake-case column, so a bad startX is reported as start_x. The cases are a missing key, a
    // null in a NOT NULL field, a text for an integer and a boolean for a real. kind and side are
    // refused when missing although their columns have defaults: defaults belong to inserts and do
    // not fill in for fromJson.
    const std::pair<std::function<void()>, const char*> refused[] = {
        {[&] { TacticAction::fromJson(without(arrow().toJson(), "kind")); }, "kind"},
        {[&] { TacticAction::fromJson(with(arrow().toJson(), "startX", nullptr)); }, "start_x"},
        {[&] { TacticNote::fromJson(without(note().toJson(), "kind")); }, "kind"},
        {[&] { TacticFrame::fromJson(with(frame().toJson(), "durationMs", "800")); }, "duration_ms"},
        {[&] { TacticFrame::fromJson(without(frame().toJson(), "createdAt")); }, "created_at"},
        {[&] { TacticPlacement::fromJson(without(placement().toJson(), "side")); }, "side"},
        {[&] { TacticFramePose::fromJson(with(pose().toJson(), "rotationDegrees", true)); },
         "rotation_degrees"},
    };
    for (const auto& [reading, column] : refused) {
        try {
            reading();
            // Reached only when the read returned without an exception. It records the failure and
            // lets the loop go on to the remaining cases.
            ADD_FAILURE() << column;
        } catch (const RowReadException& error) {
            // The name may stand anywhere in the message, so its wording can change as long as the
            // column is in it. An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(column), std::string::npos) << error.what();
        }
    }
}

TEST(RowCopyWith, ReplacesThePresentSlotsAndAPresentNullClears) {
    // Designated initialisers fill just the slots to change. playerId = nullopt makes a slot that
    // is present and holds null, which clears the field, while a slot not mentioned is absent and
    // keeps the source's value. Treating the two alike would make it impossible to unlink a
    // player.
    const TacticPlacement moved = placement().copyWith(
        {.playerId = std::nullopt, .canonicalX = 0.5, .canonicalY = 0.1, .updatedAt = at(9000)});
    TacticPlacement expected = placement();
    expected.playerId = std::nullopt;
    expected.canonicalX = 0.5;
    expected.canonicalY = 0.1;
    expected.updatedAt = at(9000);
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved.roleCode, "ST");  // absent: kept

    const TacticNote untargeted =
        note().copyWith({.targetPlacementId = std::nullopt, .rotationDegrees = 0.0});
    EXPECT_EQ(untargeted.targetPlacementId, std::nullopt);
    EXPECT_EQ(untargeted.sourcePlacementId, "p1");
    EXPECT_EQ(untargeted.rotationDegrees, 0.0);

    const TacticAction straightened =
        arrow().copyWith({.frameId = std::nullopt, .kind = "run", .pathPoints = std::nullopt});
    EXPECT_EQ(straightened.frameId, std::nullopt);
    EXPECT_EQ(straightened.pathPoints, std::nullopt);
    EXPECT_EQ(straightened.startAnchor, "left");

    const Matche match{"m1",         "w1",         "home",       "away",       at(7000), "Ground",
                       std::nullopt, std::nullopt, "upcoming",   "api-sports", "99",     3,
                       at(1000),     at(2000),     std::nullopt, false};
    const Matche done = match.copyWith({.status = "done", .updatedAt = at(8000)});
    Matche expectedMatch = match;
    expectedMatch.status = "done";
    expectedMatch.updatedAt = at(8000);
    EXPECT_EQ(done, expectedMatch);  // the other 14 fields are the source's

    Player player{};
    // 983750400000 ms is exactly 11386 days of 86400000 ms, so the time lies at midnight UTC, as
    // fits a birth date kept without a time of day.
    player.dateOfBirth = at(983750400000);
    EXPECT_EQ(player.copyWith({.dateOfBirth = std::nullopt}).dateOfBirth, std::nullopt);
    EXPECT_EQ(player.copyWith({.nickname = std::optional<std::string>("Ana")}).dateOfBirth, at(983750400000));
}

// A tactic in which the fields a fork has to reset hold something else: version 7, a document with
// its hash, and isDirty false. It is assigned by name, since the row has 25 fields; those left out
// keep what Tactic{} gives them. hasUnsavedDraft is true so that a copy losing it is noticed.
Tactic storedTactic() {
    Tactic tactic{};
    tactic.id = "t1";
    tactic.workspaceId = "w1";
    tactic.teamId = std::nullopt;
    tactic.name = "High press";
    tactic.category = "defensive_transition";
    tactic.tags = R"([{"key":"phase","value":"press"}])";
    tactic.status = "active";
    tactic.cameraConfig = R"({"azimuth":0.0})";
    tactic.version = 7;
    tactic.createdAt = at(1000);
    tactic.updatedAt = at(2000);
    tactic.documentJson = "{}";
    tactic.documentHash = "abc";
    tactic.isDirty = false;
    tactic.hasUnsavedDraft = true;
    return tactic;
}

TEST(TacticFork, ACopyStartsAtVersionOneWithoutADocumentAndDirty) {
    const Tactic source = storedTactic();
    const TacticsCompanion companion = source.toCompanion(false);
    EXPECT_TRUE(companion.teamId.present());  // nulls kept: the copy stores NULL there
    EXPECT_EQ(companion.teamId.value(), std::nullopt);

    // The arguments are id, name, the tactic it was cloned from, created and updated time.
    // Version, document, hash and the dirty flag are not passed: this copyWith sets them itself,
    // so a caller cannot forget them.
    const TacticsCompanion fork =
        companion.copyWith("t2", "High press (this device)", "t1", at(9000), at(9000));
    TacticsCompanion expected = companion;
    expected.id = "t2";
    expected.name = "High press (this device)";
    expected.clonedFromTacticId = std::optional<std::string>("t1");
    expected.createdAt = at(9000);
    expected.updatedAt = at(9000);
    expected.version = std::int64_t{1};
    // An empty optional assigned to a slot makes it present with null. An absent slot would leave
    // the column out of the write instead, and does not compare equal to this one.
    expected.documentJson = std::optional<std::string>();
    expected.documentHash = std::optional<std::string>();
    expected.isDirty = true;
    EXPECT_EQ(fork, expected);  // every other slot, hasUnsavedDraft and the camera included, is kept
    EXPECT_TRUE(fork.documentJson.present());
    // With rowid absent, SQLite gives the new row a number of its own; one copied from the source
    // could collide with the source's row.
    EXPECT_FALSE(fork.rowid.present());
    // The fork is complete: it passes the insert rules with nothing reported, so no required value
    // is left for the caller to add.
    EXPECT_TRUE(fork.validateIntegrity(true).empty());
}

TEST(MatchTacticFork, ToCompanionThenCopyWithChangesOnlyWhatTheForkNames) {
    // By position again, 14 values in column order: match m1, source tactic t1, sort order 2,
    // version 6. The three nulls are the field view, the camera and deletedAt.
    const MatchTactic source{"mt1",        "w1", "m1", "t1",     "Corners", "set_piece",  std::nullopt,
                             std::nullopt, 2,    6,    at(1000), at(2000),  std::nullopt, false};
    const MatchTacticsCompanion companion = source.toCompanion(false);
    EXPECT_TRUE(companion.cameraConfig.present());
    EXPECT_EQ(companion.cameraConfig.value(), std::nullopt);
    // Unlike the copyWith of TacticsCompanion above, this one takes named slots and the caller has
    // to pass version 1 and isDirty true. Leaving them out would give the fork the source's
    // version 6 and its isDirty of false.
    const MatchTacticsCompanion fork = companion.copyWith({.id = "mt2",
                                                           .name = "Corners (this device)",
                                                           .version = std::int64_t{1},
                                                           .createdAt = at(9000),
                                                           .updatedAt = at(9000),
                                                           .isDirty = true});
    EXPECT_EQ(fork.id.value(), "mt2");
    EXPECT_EQ(fork.name.value(), "Corners (this device)");
    EXPECT_EQ(fork.version.value(), 1);
    EXPECT_TRUE(fork.isDirty.value());
    EXPECT_EQ(fork.createdAt.value(), at(9000));
    // Works backwards: the six slots given to the fork are put back to the source's values, and
    // the result must equal the companion it came from. Another slot changed by copyWith would
    // remain and show up here. A new slot added to the call above needs its line here as well.
    MatchTacticsCompanion unchanged = fork;
    unchanged.id = source.id;
    unchanged.name = source.name;
    unchanged.version = source.version;
    unchanged.createdAt = source.createdAt;
    unchanged.updatedAt = source.updatedAt;
    unchanged.isDirty = source.isDirty;
    EXPECT_EQ(unchanged, companion);  // workspace, match, source tactic, category, view, camera, sort order
}

TEST(ContentRows, TextFormsCarryTheRecordNames) {
    // rfind with start 0 can match only at position 0, so it returns 0 when the text begins with
    // the prefix and npos otherwise. The rest of the text is left open; a plain find could also
    // match further in.
    EXPECT_EQ(placement().toString().rfind("TacticPlacement(id: p1, tacticId: t1, playerId: player-9", 0),
              0U);
    EXPECT_EQ(Matche{}.toString().rfind("Matche(id: ", 0), 0U);
    EXPECT_EQ(MatchesCompanion{}.toString().rfind("MatchesCompanion(id: ", 0), 0U);
    EXPECT_EQ(SportLandmark{}.toString().rfind("SportLandmark(sportId: ", 0), 0U);
    // The one text checked in full, which fixes the separators and the form of times: at(0) is
    // printed as ISO text in UTC with three digits of milliseconds. Text values are not quoted.
    const LocalDraft draft{"d", "t", "x", at(0)};
    EXPECT_EQ(draft.toString(),
              "LocalDraft(id: d, tacticId: t, payload: x, updatedAt: 1970-01-01T00:00:00.000Z)");
    const std::string companion = FieldViewReferencePointsCompanion{}.toString();
    EXPECT_EQ(companion.rfind("FieldViewReferencePointsCompanion(id: ", 0), 0U);
    // A slot without a value is printed as the word absent instead of being left out. rowid is the
    // last slot, after the columns of the table.
    EXPECT_NE(companion.find("updatedAt: absent, rowid: absent)"), std::string::npos);
}

TEST(ContentRows, EqualityAndHashCoverEveryField) {
    // One millisecond more than the 3000 of note(), in the last field of the row: an equality that
    // stopped early would miss it.
    TacticNote later = note();
    later.updatedAt = at(3001);
    EXPECT_NE(later, note());
    // Two rows built separately, so the hash must depend on the values and not on the object.
    EXPECT_EQ(note().hash(), note().hash());
    Team team{};
    Team other = team;
    // The last column but one of teams; two rows that differ in nothing else are still unequal, so
    // a change of this path alone is not taken for no change.
    other.localLogoPath = std::optional<std::string>("/logo.png");
    EXPECT_NE(team, other);
    Player player{};
    Player photo = player;
    photo.localPhotoPath = std::optional<std::string>("/p.png");
    EXPECT_NE(player, photo);
}

}  // namespace
}  // namespace corvane::db
