/*
 * Exercises the schema through the same typed companions, queries and row types that the app's
 * database offers, with raw SQL where a test needs to see or plant the stored text itself. Each
 * test gets its own fixture and fills the tables it needs, parents before children where a foreign
 * key is enforced. It then compares whole rows, counts what a delete left behind, or looks for
 * SQLite's wording in a refused insert. Several tests also pin what the schema lets through, so
 * tightening a constraint will fail here too.
 */
#include <gtest/gtest.h>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/test_values.h"

// The seventeen content tables in a real file: what an insert of only the required values reads
// back, the foreign keys and their cascades, and the keys and indexes that refuse rows.
namespace corvane {
namespace {

using namespace db;
using namespace std::chrono;
using testing::await;
using testing::failureOf;
using testing::TempDatabase;

using testing::at;
// A whole number of seconds, so it comes back equal from columns that keep seconds. A value with a
// fraction of a second would make the row comparisons fail.
const Timestamp t0 = at(5000);

class ContentTables : public ::testing::Test {
protected:
    TempDatabase temp;
    // Initialised after temp, which opens it, and released before temp is destroyed; swapping the
    // two members would break both.
    std::shared_ptr<AppDatabase> database = temp.open();

    // Reads with no filter, so it fits a table in which the test has stored a single row. Tests
    // that want one row among others pass a where clause to selectSingle instead.
    template <typename Table>
    typename Table::Row only() {
        return await(database->selectSingle(Query<Table>()));
    }
    // The name is pasted into the SQL as it stands, so pass a literal table name. COUNT gives one
    // row even for an empty table, which is why front() can be used.
    std::int64_t count(const std::string& table) {
        return await(database->customSelect("SELECT COUNT(*) AS n FROM " + table)).front().integer("n");
    }
    // For inserts that are expected to fail: it hands back the error text so that the caller can
    // check which constraint refused the row, and not merely that something went wrong.
    template <typename Companion>
    std::string refusal(const Companion& companion) {
        return failureOf(database->insert(companion));
    }
};

TEST_F(ContentTables, TacticTablesReadBackTheirDefaults) {
    // The order matters: frames and placements need the tactic, and a pose needs both its frame
    // and its placement. Stored the other way round, these rows would be refused by the foreign
    // keys.
    await(database->insert(TacticsCompanion::insert("t1", "Tactic", t0, t0)));
    await(database->insert(TacticFramesCompanion::insert("f1", "t1", 0, t0, t0)));
    await(database->insert(TacticPlacementsCompanion::insert("p1", "t1", 0.2, 0.3, t0, t0)));
    await(database->insert(TacticFramePosesCompanion::insert("pose", "f1", "p1", 0.4, 0.5, t0, t0)));
    await(database->insert(TacticActionsCompanion::insert("a1", "t1", 0.1, 0.2, 0.3, 0.4, t0, t0)));
    await(database->insert(TacticNotesCompanion::insert("n1", "t1", 0.6, 0.7, t0, t0)));

    // Starts with every field zero, empty or null, then names the ones that differ. As the whole
    // row is compared, a changed column default shows up here even if no line mentions that
    // column.
    Tactic tactic{};
    tactic.id = "t1";
    tactic.name = "Tactic";
    tactic.category = "open_play";
    tactic.playType = "attack";
    tactic.phaseSide = "centre";
    tactic.style = "mixed";
    tactic.tags = "[]";
    tactic.status = "draft";
    tactic.version = 1;
    tactic.createdAt = tactic.updatedAt = t0;
    EXPECT_EQ(only<TacticsTable>(), tactic);
    EXPECT_EQ(only<TacticFramesTable>(), (TacticFrame{"f1", "t1", 0, 800, std::nullopt, t0, t0}));
    EXPECT_EQ(only<TacticPlacementsTable>(),
              (TacticPlacement{"p1", "t1", std::nullopt, "own", std::nullopt, 0.2, 0.3, 0.0, 0, t0, t0}));
    EXPECT_EQ(only<TacticFramePosesTable>(), (TacticFramePose{"pose", "f1", "p1", 0.4, 0.5, 0.0, t0, t0}));
    EXPECT_EQ(
        only<TacticActionsTable>(),
        (TacticAction{
            "a1",  "t1", std::nullopt, "run", "dash", 2.0,          0xFFF5F8FC,   0.1,          0.2,
            0.3,   0.4,  std::nullopt, 0.0,   0.0,    std::nullopt, std::nullopt, std::nullopt, std::nullopt,
            false, 0,    0.5,          t0,    t0}));
    EXPECT_EQ(only<TacticNotesTable>(), (TacticNote{"n1",         "t1",
                                                    "",           "sans",
                                                    "md",         0xFF1A1A1A,
                                                    0xFFFFF3B0,   0.6,
                                                    0.7,          0.2,
                                                    "upright",    "sticky",
                                                    std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt,
                                                    std::nullopt, std::nullopt,
                                                    std::nullopt, 0.0,
                                                    false,        0,
                                                    t0,           t0}));
    // The JSON of a row read back carries the stored second in milliseconds.
    EXPECT_EQ(only<TacticNotesTable>().toJson()["createdAt"], 5000);
}

TEST_F(ContentTables, TeamMatchAndFieldViewTablesReadBackTheirDefaults) {
    await(database->insert(TeamsCompanion::insert("team", "football", "Club", t0, t0)));
    await(database->insert(PlayersCompanion::insert("player", "team", "Ana", "ST", t0, t0)));
    await(database->insert(SportsCompanion::insert("curling", "Curling", 4)));
    await(database->insert(
        SportLandmarksCompanion::insert("curling", "curling.tee", "curling.tee", 0.5, 0.9, "centre")));
    // The same id stands for both sides, so nothing in the table demands two different teams.
    await(database->insert(
        MatchesCompanion::insert("m1", "team", "team", t0, t0)));  // the same team twice is accepted
    await(database->insert(MatchTacticsCompanion::insert("mt", "m1", "Corners", t0, t0)));
    await(database->insert(MatchSlotsCompanion::insert("s1", "mt", 0.5, 0.5, t0, t0)));
    // The player id is held by value and may name nobody, while the match tactic and the slot must
    // exist. That is why the two inserts above come first.
    await(database->insert(MatchAssignmentsCompanion::insert("as", "mt", "s1", "no-such-player", t0, t0)));
    await(database->insert(FieldViewsCompanion::insert("fv", "football", "Photo", t0, t0)));
    await(database->insert(
        FieldViewReferencePointsCompanion::insert("rp", "fv", "football.corner_sw", 0, 0, 0.1, 0.9, t0, t0)));

    const Team team = only<TeamsTable>();
    EXPECT_EQ(team.workspaceId, "");
    EXPECT_EQ(team.kind, "club");
    EXPECT_FALSE(team.isArchived);
    EXPECT_EQ((std::vector<std::int64_t>{team.kitColor, team.oppositionKitColor, team.gkKitColor}),
              (std::vector<std::int64_t>{0xFF0A66D8, 0xFFE10600, 0xFFF5C400}));
    // The three kits differ only in their main colour, so one loop checks the other four defaults
    // for each of them. A new kit column has to be added to all three tuples.
    for (const auto& [style, secondary, number, outside] :
         {std::tuple(team.kitStyle, team.kitSecondaryColor, team.kitNumberColor, team.kitOutsideNumberColor),
          std::tuple(team.oppositionKitStyle, team.oppositionKitSecondaryColor, team.oppositionKitNumberColor,
                     team.oppositionKitOutsideNumberColor),
          std::tuple(team.gkKitStyle, team.gkKitSecondaryColor, team.gkKitNumberColor,
                     team.gkKitOutsideNumberColor)}) {
        EXPECT_EQ(style, "plain");
        EXPECT_EQ(secondary, 0xFFFFFFFF);
        EXPECT_EQ(number, 0);
        EXPECT_EQ(outside, 0);
    }
    EXPECT_EQ(team.logoVersion, 0);
    EXPECT_EQ(team.version, 1);
    EXPECT_FALSE(team.isDirty);
    // 0xFF0A66D8 is 4278190080 + 681688 = 4278871768. That is above the largest signed 32-bit
    // number, 2147483647, so colours need 64-bit integers here and in the JSON; narrowed, this one
    // would turn negative.
    EXPECT_EQ(team.toJson()["kitColor"], 4278871768);
    EXPECT_TRUE(team.toJson()["externalSeason"].is_null());

    Player player{};
    player.id = "player";
    player.teamId = "team";
    player.displayName = "Ana";
    player.primaryPositionCode = "ST";
    player.version = 1;
    player.createdAt = player.updatedAt = t0;
    EXPECT_EQ(only<PlayersTable>(), player);

    // Picked by id and not through only(), which would also take in any other sports in the table.
    const auto curling =
        await(database->selectSingle(Query<SportsTable>().where(SportsTable::id.equals("curling"))));
    EXPECT_EQ(curling, (Sport{"curling", "Curling", 4, "{}", true}));
    const auto tee = await(database->selectSingle(
        Query<SportLandmarksTable>().where(SportLandmarksTable::sportId.equals("curling"))));
    EXPECT_TRUE(tee.isActive);

    EXPECT_EQ(only<MatchesTable>(),
              (Matche{"m1", "", "team", "team", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      "draft", std::nullopt, std::nullopt, 1, t0, t0, std::nullopt, false}));
    EXPECT_EQ(only<MatchTacticsTable>(),
              (MatchTactic{"mt", "", "m1", std::nullopt, "Corners", "open_play", std::nullopt, std::nullopt,
                           0, 1, t0, t0, std::nullopt, false}));
    EXPECT_EQ(only<MatchSlotsTable>(),
              (MatchSlot{"s1", "mt", std::nullopt, "own", std::nullopt, 0.5, 0.5, 0.0, 0, t0, t0}));
    EXPECT_EQ(only<MatchAssignmentsTable>().playerId, "no-such-player");

    const auto photo =
        await(database->selectSingle(Query<FieldViewsTable>().where(FieldViewsTable::id.equals("fv"))));
    EXPECT_EQ(photo, (FieldView{"fv",
                                std::nullopt,
                                "football",
                                "Photo",
                                "",
                                0,
                                0,
                                1,
                                1,
                                "draft",
                                1.7778,
                                "goal_a_to_goal_b",
                                std::nullopt,
                                std::nullopt,
                                std::nullopt,
                                std::nullopt,
                                "[]",
                                true,
                                1,
                                t0,
                                t0,
                                std::nullopt,
                                "custom",
                                std::nullopt,
                                false}));
    EXPECT_TRUE(photo.toJson()["workspaceId"].is_null());
    EXPECT_EQ(only<FieldViewReferencePointsTable>(),
              (FieldViewReferencePoint{"rp", "fv", "football.corner_sw", 0.0, 0.0, 0.1, 0.9, std::nullopt, 0,
                                       t0, t0}));
}

// SQLite enforces foreign keys only on a connection that has them switched on, so this test also
// fails if the database is opened without that setting. The first inserts store valid parents,
// which leaves each refused row with a single bad reference; poses and assignments are tried
// twice, once for each of their two parents.
TEST_F(ContentTables, ChildRowsNamingNoParentAreRefused) {
    await(database->insert(TacticsCompanion::insert("t1", "Tactic", t0, t0)));
    await(database->insert(TacticFramesCompanion::insert("f1", "t1", 0, t0, t0)));
    await(database->insert(TacticPlacementsCompanion::insert("p1", "t1", 0.2, 0.3, t0, t0)));
    // No match "m" is stored, yet this succeeds: a match tactic's match id is not an enforced key.
    await(database->insert(MatchTacticsCompanion::insert("mt", "m", "M", t0, t0)));
    await(database->insert(MatchSlotsCompanion::insert("s1", "mt", 0.5, 0.5, t0, t0)));
    // A refused insert stores nothing, so the id "x" can be used again even within one table.
    const std::string refused[] = {
        refusal(TacticPlacementsCompanion::insert("x", "nope", 0, 0, t0, t0)),
        refusal(TacticActionsCompanion::insert("x", "nope", 0, 0, 1, 1, t0, t0)),
        refusal(TacticNotesCompanion::insert("x", "nope", 0, 0, t0, t0)),
        refusal(TacticFramesCompanion::insert("x", "nope", 0, t0, t0)),
        refusal(TacticFramePosesCompanion::insert("x", "nope", "p1", 0, 0, t0, t0)),
        refusal(TacticFramePosesCompanion::insert("x", "f1", "nope", 0, 0, t0, t0)),
        refusal(MatchSlotsCompanion::insert("x", "nope", 0, 0, t0, t0)),
        refusal(MatchAssignmentsCompanion::insert("x", "nope", "s1", "p", t0, t0)),
        refusal(MatchAssignmentsCompanion::insert("x", "mt", "nope", "p", t0, t0)),
        refusal(FieldViewReferencePointsCompanion::insert("x", "nope", "c", 0, 0, 0, 0, t0, t0)),
    };
    for (const std::string& failure : refused) {
        // Looks for the foreign key wording, since a missing value or a duplicate id would also
        // refuse the row and could hide a lost constraint.
        EXPECT_NE(failure.find("FOREIGN KEY constraint failed"), std::string::npos) << failure;
    }
    // Ids held by value only are accepted whatever they name.
    auto arrow = TacticActionsCompanion::insert("a1", "t1", 0, 0, 1, 1, t0, t0);
    // The explicit optional is the value of a nullable column. The companion wraps it once more to
    // tell a column that is absent from one that is present and null.
    arrow.frameId = std::optional<std::string>("gone");
    arrow.startPlacementId = std::optional<std::string>("gone");
    await(database->insert(arrow));
    auto note = TacticNotesCompanion::insert("n1", "t1", 0, 0, t0, t0);
    note.targetPlacementId = std::optional<std::string>("gone");
    note.frameId = std::optional<std::string>("gone");
    await(database->insert(note));
    // The table allows what the repositories prevent: two frames at one index, two poses of one
    // placement on one frame.
    await(database->insert(TacticFramesCompanion::insert("f2", "t1", 0, t0, t0)));
    await(database->insert(TacticFramePosesCompanion::insert("pose1", "f1", "p1", 0, 0, t0, t0)));
    await(database->insert(TacticFramePosesCompanion::insert("pose2", "f1", "p1", 0, 0, t0, t0)));
}

// Follows row counts through hard and soft deletes. A hard delete removes the row and lets SQLite
// cascade; a soft delete is a plain update of deletedAt, so no cascade runs and the children stay.
TEST_F(ContentTables, DeletingARootTakesItsChildRowsButASoftDeleteKeepsThem) {
    await(database->insert(TacticsCompanion::insert("t1", "Tactic", t0, t0)));
    await(database->insert(TacticFramesCompanion::insert("f1", "t1", 0, t0, t0)));
    await(database->insert(TacticFramesCompanion::insert("f2", "t1", 1, t0, t0)));
    await(database->insert(TacticPlacementsCompanion::insert("p1", "t1", 0, 0, t0, t0)));
    await(database->insert(TacticPlacementsCompanion::insert("p2", "t1", 0, 0, t0, t0)));
    // Two frames by two placements give four poses: f1p1, f1p2, f2p1 and f2p2. The counts below
    // depend on this full grid.
    for (const char* frame : {"f1", "f2"}) {
        for (const char* placement : {"p1", "p2"}) {
            await(database->insert(TacticFramePosesCompanion::insert(std::string(frame) + placement, frame,
                                                                     placement, 0, 0, t0, t0)));
        }
    }
    await(database->insert(TacticActionsCompanion::insert("a1", "t1", 0, 0, 1, 1, t0, t0)));
    await(database->insert(TacticNotesCompanion::insert("n1", "t1", 0, 0, t0, t0)));
    await(database->run([](DatabaseSession& s) {
        s.customStatement(
            "INSERT INTO local_drafts (id, tactic_id, payload, updated_at) VALUES ('d1', 't1', '{}', 0)", {},
            tablesOf<LocalDraftsTable>());
    }));

    // Takes f1p1 and f1p2 with it, leaving two poses.
    await(database->deleteWhere<TacticFramesTable>(TacticFramesTable::id.equals("f1")));
    EXPECT_EQ(count("tactic_frame_poses"), 2);
    // Takes f2p1 through the other parent, leaving only f2p2. Poses therefore cascade from frames
    // and from placements alike.
    await(database->deleteWhere<TacticPlacementsTable>(TacticPlacementsTable::id.equals("p1")));
    EXPECT_EQ(count("tactic_frame_poses"), 1);

    // Only deletedAt is set in the companion, so the tactic's other columns keep their values. The
    // note still counted afterwards shows that its parent row is there.
    await(database->update(TacticsCompanion{.deletedAt = std::optional<Timestamp>(t0)},
                           TacticsTable::id.equals("t1")));
    EXPECT_EQ(count("tactic_notes"), 1);
    // One statement clears five tables. The remaining pose goes as well, though it names no tactic
    // itself and hangs only on frame f2 and placement p2.
    await(database->deleteWhere<TacticsTable>(TacticsTable::id.equals("t1")));
    for (const char* table :
         {"tactic_frames", "tactic_placements", "tactic_frame_poses", "tactic_actions", "tactic_notes"}) {
        EXPECT_EQ(count(table), 0) << table;
    }
    EXPECT_EQ(count("local_drafts"), 1);  // held by value: a draft outlives its tactic

    await(database->insert(MatchTacticsCompanion::insert("mt", "m", "M", t0, t0)));
    await(database->insert(MatchSlotsCompanion::insert("s1", "mt", 0, 0, t0, t0)));
    await(database->insert(MatchSlotsCompanion::insert("s2", "mt", 0, 0, t0, t0)));
    await(database->insert(MatchAssignmentsCompanion::insert("x1", "mt", "s1", "p", t0, t0)));
    await(database->insert(MatchAssignmentsCompanion::insert("x2", "mt", "s2", "p", t0, t0)));
    await(
        database->insert(MatchAssignmentsCompanion::insert("x3", "mt", "s2", "p", t0, t0)));  // no uniqueness
    // Assignment x1 goes with slot s1, while x2 and x3 sit on s2 and stay, hence two. The same
    // player "p" fills all three, which the table does not mind.
    await(database->deleteWhere<MatchSlotsTable>(MatchSlotsTable::id.equals("s1")));
    EXPECT_EQ(count("match_assignments"), 2);
    await(database->update(MatchTacticsCompanion{.deletedAt = std::optional<Timestamp>(t0)}, everyRow()));
    EXPECT_EQ(count("match_slots"), 1);
    // The remaining slot s2 and its two assignments go with the match tactic, after the soft
    // delete above had left them alone.
    await(database->deleteWhere<MatchTacticsTable>(MatchTacticsTable::id.equals("mt")));
    EXPECT_EQ(count("match_slots"), 0);
    EXPECT_EQ(count("match_assignments"), 0);

    await(database->insert(FieldViewsCompanion::insert("fv", "football", "Photo", t0, t0)));
    await(database->insert(FieldViewReferencePointsCompanion::insert("rp", "fv", "c", 0, 0, 0, 0, t0, t0)));
    // Retiring a field view also switches it off, but the reference points stay until the row
    // itself is deleted.
    await(database->update(FieldViewsCompanion{.isActive = false, .deletedAt = std::optional<Timestamp>(t0)},
                           FieldViewsTable::id.equals("fv")));
    EXPECT_EQ(count("field_view_reference_points"), 1);
    await(database->deleteWhere<FieldViewsTable>(FieldViewsTable::id.equals("fv")));
    EXPECT_EQ(count("field_view_reference_points"), 0);
}

// Shows that writing a whole row cannot clear a column, and how to clear one on purpose. Code that
// unlinks a player from a placement must use a companion that keeps its nulls, otherwise the old
// link silently survives.
TEST_F(ContentTables, AWholePlacementRowWithNullsKeepsTheStoredValuesOnInsertOrUpdate) {
    await(database->insert(TacticsCompanion::insert("t1", "Tactic", t0, t0)));
    const TacticPlacement linked{"p1", "t1", "player", "own", "GK", 0.1, 0.1, 0.0, 0, t0, t0};
    await(database->insertRow(linked));
    // Passing nullopt to copyWith does set the field to null, unlike leaving it out, which keeps
    // the old value. The copy in memory has lost its player; the row stored next has not.
    const TacticPlacement moved = linked.copyWith(
        {.playerId = std::nullopt, .roleCode = std::nullopt, .canonicalX = 0.8, .canonicalY = 0.9});
    // The id p1 already exists, so this takes the update path: 0.8 replaces 0.1 for canonicalX,
    // while the two null fields never reach the statement.
    await(database->upsertRow(moved));
    const TacticPlacement stored = only<TacticPlacementsTable>();
    EXPECT_EQ(stored.playerId, "player");  // a null field is left out of a whole-row write
    EXPECT_EQ(stored.roleCode, "GK");
    EXPECT_EQ(stored.canonicalX, 0.8);
    // The companion with nulls absent says the same; written with nulls kept, it clears them.
    EXPECT_FALSE(moved.toCompanion(true).playerId.present());
    // With false, nulls are carried as present values, so the update writes them and the player
    // link is gone.
    await(database->upsert(moved.toCompanion(false)));
    EXPECT_EQ(only<TacticPlacementsTable>().playerId, std::nullopt);
}

// The key is the pair of sport and code. "tee" may appear under both curling and bowls, but a
// second curling "tee" is refused even though its coordinates differ. No curling row is added to
// the sports table first, so a landmark's sport id is held by value.
TEST_F(ContentTables, LandmarksAreKeyedBySportAndCode) {
    await(database->insert(SportLandmarksCompanion::insert("curling", "tee", "tee", 0.5, 0.5, "centre")));
    await(database->insert(SportLandmarksCompanion::insert("bowls", "tee", "tee", 0.5, 0.5, "centre")));
    EXPECT_NE(
        refusal(SportLandmarksCompanion::insert("curling", "tee", "tee", 0.1, 0.1, "centre")).find("UNIQUE"),
        std::string::npos);
}

// Uniqueness covers scope, outside source and outside id together, and counts only rows that are
// not soft deleted. The scope is the team for players and the workspace for matches. An import can
// therefore bring back a record whose earlier row was soft deleted, without touching that row.
TEST_F(ContentTables, PlayersAndMatchesAdmitOneLiveImportedRowPerScopeAndOutsideId) {
    const auto player = [](const char* id, const char* team) {
        auto companion = PlayersCompanion::insert(id, team, "Ana", "ST", t0, t0);
        companion.externalSource = std::optional<std::string>("api-sports");
        companion.externalId = std::optional<std::string>("7");
        return companion;
    };
    await(database->insert(player("a", "team1")));
    await(database->insert(player("b", "team2")));  // another team
    // Same team, source and outside id as the live row "a", so it is refused although its own id
    // is new.
    EXPECT_NE(refusal(player("c", "team1")).find("UNIQUE"), std::string::npos);
    await(database->update(PlayersCompanion{.deletedAt = std::optional<Timestamp>(t0)},
                           PlayersTable::id.equals("a")));
    // The very row refused above is accepted now, because "a" has left the set of live rows.
    await(database->insert(player("c", "team1")));

    const auto match = [](const char* id) {
        auto companion = MatchesCompanion::insert(id, "h", "a", t0, t0);
        companion.workspaceId = "w1";
        companion.externalSource = std::optional<std::string>("api-sports");
        companion.externalId = std::optional<std::string>("fixture-1");
        return companion;
    };
    await(database->insert(match("m1")));
    EXPECT_NE(refusal(match("m2")).find("UNIQUE"), std::string::npos);
    // Only m1 is stored at this point, so updating every row retires just that match and frees its
    // outside id for m2.
    await(database->update(MatchesCompanion{.deletedAt = std::optional<Timestamp>(t0)}, everyRow()));
    await(database->insert(match("m2")));
}

TEST_F(ContentTables, DatesOfBirthBeforeTheYear1000AndImpossibleDatesKeepTheirCalendarRules) {
    auto player = PlayersCompanion::insert("p1", "t1", "Ana", "ST", t0, t0);
    // The year is written with four digits. Without the leading zero the text would break the
    // fixed YYYY-MM-DD shape and sort after later years, as "987" comes after "2001" in text
    // order.
    player.dateOfBirth = std::optional<Timestamp>(Timestamp{sys_days{987y / 6 / 1}});
    await(database->insert(player));
    // Raw SQL returns the text as stored; a typed read would convert it back to a date and hide
    // its format.
    EXPECT_EQ(
        await(database->customSelect("SELECT date_of_birth FROM players")).front().text("date_of_birth"),
        "0987-06-01");
    // An impossible date written by another program rolls over as the converter says.
    await(database->customStatement("UPDATE players SET date_of_birth = '2024-02-30'", {}, {"players"}));
    // February 2024 has 29 days, so the 30th lies one day past its end and becomes 1 March.
    EXPECT_EQ(only<PlayersTable>().dateOfBirth, Timestamp{sys_days{2024y / 3 / 1}});
    await(database->customStatement("UPDATE players SET date_of_birth = '2001-03-05T10:30:00'", {},
                                    {"players"}));
    // The time of day is dropped, so 10:30 on 5 March reads back as midnight of that day.
    EXPECT_EQ(only<PlayersTable>().dateOfBirth, Timestamp{sys_days{2001y / 3 / 5}});
    // The update itself succeeds, as SQLite takes the text unchecked. The failure comes on
    // reading, where month and day without two digits are rejected and not guessed at.
    await(database->customStatement("UPDATE players SET date_of_birth = '2001-3-5'", {}, {"players"}));
    EXPECT_NE(failureOf(database->selectSingle(Query<PlayersTable>())).find("Invalid calendar date"),
              std::string::npos);
}

TEST_F(ContentTables, LocalDraftsAreDeletedByTacticOrAllTogether) {
    await(database->run([](DatabaseSession& s) {
        s.customStatement(
            "INSERT INTO local_drafts (id, tactic_id, payload, updated_at) VALUES ('d1', 't1', 'a', 0), "
            "('d2', 't2', 'b', 0), ('d3', 'gone', 'c', 0)",
            {}, tablesOf<LocalDraftsTable>());
    }));
    // Only d1 matches; "x" names no draft and is harmless. d3 stays although no tactic "gone"
    // exists, since drafts are not tied to the tactics table.
    await(database->deleteWhere<LocalDraftsTable>(LocalDraftsTable::tacticId.isIn({"t1", "x"})));
    // Sorted by id so that left[0] is surely d2; without an order SQLite promises none.
    const auto left = await(database->select(Query<LocalDraftsTable>().orderBy(LocalDraftsTable::id.asc())));
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(left[0].id, "d2");
    // Compares the exact text, so the order of the keys is part of what is checked, and the
    // payload must come out as a plain string.
    EXPECT_EQ(left[0].toJson().dump(), R"({"id":"d2","tacticId":"t2","payload":"b","updatedAt":0})");
    // Clearing the table has to be spelled out with everyRow(), the same marker the updates above
    // use.
    await(database->deleteWhere<LocalDraftsTable>(everyRow()));
    EXPECT_EQ(count("local_drafts"), 0);
}

}  // namespace
}  // namespace corvane
