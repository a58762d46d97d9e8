/*
 * Applies cloud rows, written as JSON, to a local database and checks what ends up in the tables
 * and what serialises back out. Each row goes through RootApplier inside a transaction, and
 * RootSerializer or a plain query then shows the result. An apply ends either in an error or in a
 * list of diagnostics, so a row can succeed while parts of it are left out. Each test has its own
 * database, and rows applied earlier in a test are the state that the next apply meets.
 */
#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "core/sync/root_serializer.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using testing::await;

using testing::j;
const Timestamp kAt = time::fromDatabaseSeconds(1'740'000'000);

class RootApplyTest : public ::testing::Test {
protected:
    void SetUp() override { database = temp.open(); }

    // The row is moved into the closure, so it stays alive for as long as the transaction runs.
    ExplodeResult apply(SyncRootTable table, OrderedJson row) {
        return await(database->transaction([table, row = std::move(row)](db::DatabaseSession& session) {
            return RootApplier::apply(session, table, row);
        }));
    }
    // Gives no value when the root does not exist or is not one that gets serialised, such as the
    // built-in view used further down.
    std::optional<SerializedRoot> serialize(SyncRootTable table, const char* id) {
        return await(RootSerializer::serialize(*database, SyncRoot{table, id}));
    }
    // Reads the whole table, not the children of one root, so rows that belong to another tactic
    // show up as well.
    template <typename Table>
    std::vector<typename Table::Row> rows() {
        return await(database->select(db::Query<Table>()));
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
};

// The board can be any JSON value, which lets a test pass something that is not a board. The
// workspace "w" and version 4 are what the serialised root has to give back.
OrderedJson tacticRow(const char* id, OrderedJson board) {
    OrderedJson row = j(
        R"({"workspace_id":"w","name":"Press","version":4,"updated_at":"2025-03-01T10:00:00.123456+00:00"})");
    row["id"] = id;
    row["board"] = std::move(board);
    return row;
}

TEST_F(RootApplyTest, AnAppliedTacticSerialisesBackToTheSameBoard) {
    // Optional fields are given on some entries and left out on others: placement a has a role and
    // no ord, b has ord 1 and no role. The comparison is exact, so the serialiser must not add
    // fields that were absent.
    const OrderedJson board =
        j(R"({"v":1,"placements":[{"id":"a","role":"GK","x":0.25,"y":0.5},{"id":"b","x":0.1,"y":0.2,"ord":1}],
        "frames":[{"id":"f","i":0,"cam":{"azimuth":10},"poses":[{"id":"p","p":"a","x":0.3,"y":0.4,"rot":45}]}],
        "actions":[{"id":"x","f":"f","x1":0.1,"y1":0.2,"x2":0.3,"y2":0.4,"path":[[0.1,0.2]],"sp":"a","hidden_in_matches":true}],
        "notes":[{"id":"n","body":"Hi","x":0.5,"y":0.5,"vertices":"[[0,0]]"}]})");
    const ExplodeResult applied = apply(SyncRootTable::tactics, tacticRow("t", board));
    ASSERT_TRUE(applied.ok()) << applied.error();
    // Success alone is not enough here: an empty list means that no part of the board was skipped.
    EXPECT_TRUE(applied->empty());

    const auto serialized = serialize(SyncRootTable::tactics, "t");
    ASSERT_TRUE(serialized);
    EXPECT_EQ(serialized->row.at("board"), board);
    EXPECT_EQ(serialized->baseVersion, 4);
    EXPECT_EQ(serialized->workspaceId, "w");
    // The hidden flag of action x is also gathered into this list on the root.
    EXPECT_EQ(serialized->row.at("layer_visibility").at("hidden_match_arrow_ids"), j(R"(["x"])"));
    // A row that came from the cloud is not a local change, so it must not be marked for sending.
    EXPECT_FALSE(rows<db::TacticsTable>().at(0).isDirty);
}

// A pulled row takes the write path of a local edit: its name is stored on one line, without the
// NUL the backend would refuse on the way back or an override that would draw it reversed.
TEST_F(RootApplyTest, APulledTacticIsStoredWithItsNameOnOneLineAndItsNotesLines) {
    // A note may span lines: its line break has to survive, while the override character at its
    // end is dropped.
    OrderedJson row = tacticRow("t", j(R"({"notes":[{"id":"n","body":"First\nsecond\u202e","x":0.5,"y":0.5}]})"));
    // The explicit length of 7 keeps the NUL, at which a plain C string would end. The line break
    // after it becomes a single space, and the accented letter at the end comes through unchanged.
    row["name"] = std::string("Pulled\0", 7) + "\r\nname\xE2\x81\xA6\xE2\x80\xAE \xC3\xA9";
    row["tags"] = j(R"([{"key":"Corner\u0000\r\nleft","value":"\u202eshort"}])");
    const ExplodeResult applied = apply(SyncRootTable::tactics, row);
    ASSERT_TRUE(applied.ok()) << applied.error();
    EXPECT_EQ(rows<db::TacticsTable>().at(0).name, "Pulled name \xC3\xA9");
    // Tags are stored as JSON text, and both the keys and the values in it are cleaned like the
    // name.
    EXPECT_EQ(rows<db::TacticsTable>().at(0).tags, R"([{"key":"Corner left","value":"short"}])");
    EXPECT_EQ(rows<db::TacticNotesTable>().at(0).body, "First\nsecond");
}

TEST_F(RootApplyTest, ABoardNeverTakesOverRowsOfAnotherTactic) {
    // This tactic comes first and so owns the ids shared, of, op and on. The second board then
    // tries to use three of them again.
    ASSERT_TRUE(
        apply(SyncRootTable::tactics, tacticRow("other", j(R"({"placements":[{"id":"shared","x":0.9,"y":0.9}],
                          "frames":[{"id":"of","poses":[{"id":"op","p":"shared","x":0.9,"y":0.9}]}],
                          "notes":[{"id":"on","body":"mine"}]})")))
            .ok());
    const ExplodeResult applied = apply(
        SyncRootTable::tactics,
        tacticRow("t", j(R"({"placements":[{"id":"shared","x":0.1,"y":0.1},{"id":"own","x":0.2,"y":0.2}],
            "frames":[{"id":"f","poses":[{"id":"p1","p":"shared"},{"id":"p2","p":"own"}]},{"id":"of"}],
            "actions":[{"id":"x","sp":"shared","ep":"own"},{"id":"x","k":"pass"}],
            "notes":[{"id":"on","body":"theirs"}]})")));
    ASSERT_TRUE(applied.ok()) << applied.error();
    // One diagnostic for each id that belongs to the other tactic: placement shared, frame of and
    // note on. Pose p1 is dropped too but adds none. The apply as a whole still succeeds.
    ASSERT_EQ(applied->size(), 3u);
    for (const SyncDiagnostic& diagnostic : *applied) {
        // The diagnostics name the tactic being applied, not the one that owns the row.
        EXPECT_EQ(diagnostic.root, (SyncRoot{SyncRootTable::tactics, "t"}));
        EXPECT_EQ(diagnostic.code, "foreign_child_row");
    }

    const auto placements = rows<db::TacticPlacementsTable>();
    ASSERT_EQ(placements.size(), 2u);
    for (const auto& placement : placements) {
        EXPECT_EQ(placement.tacticId, placement.id == "shared" ? "other" : "t");
    }
    const auto poses = rows<db::TacticFramePosesTable>();
    // Pose op keeps its place in the first tactic, and p2 is stored for the second. Pose p1 refers
    // to a placement that t could not take, so it is left out.
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].id, "op");
    EXPECT_EQ(poses[1].id, "p2");
    EXPECT_EQ(rows<db::TacticNotesTable>().at(0).body, "mine");
    const auto actions = rows<db::TacticActionsTable>();
    // The board lists action x twice and one row remains. The later entry decides, so the kind is
    // pass, and it names no start placement.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, "pass");
    EXPECT_EQ(actions[0].startPlacementId, std::nullopt);
}

TEST_F(RootApplyTest, AnUnreadableCloudRowIsAnErrorValueAndWritesNothing) {
    ASSERT_TRUE(apply(SyncRootTable::tactics, tacticRow("t", j(R"({"placements":[{"id":"a"}]})"))).ok());
    // The first row is bad in a child, with a number as placement id, and the second in the root
    // itself, with a number as name.
    for (OrderedJson bad : {tacticRow("t", j(R"({"placements":[{"id":7}]})")),
                            j(R"({"id":"t","name":3,"workspace_id":"w"})")}) {
        // Renames the row whose fault lies in the board, so that a root written before its
        // children were checked would show. The other row keeps its name, as that is its fault.
        bad["name"] = bad.contains("board") ? OrderedJson("Renamed") : bad["name"];
        const ExplodeResult applied = apply(SyncRootTable::tactics, bad);
        EXPECT_FALSE(applied.ok());
        // The error is returned and not thrown, so the old name and the single placement are what
        // show that no part of the row was written.
        EXPECT_EQ(rows<db::TacticsTable>().at(0).name, "Press");
        EXPECT_EQ(rows<db::TacticPlacementsTable>().size(), 1u);
    }
}

TEST_F(RootApplyTest, DeletedOrBoardlessRowsClearTheBoard) {
    const OrderedJson board = j(R"({"placements":[{"id":"a"}],"frames":[{"id":"f"}]})");
    // Two ways to lose a board: a deletion date, although the row still carries a full board, and
    // a board value that is only text.
    for (OrderedJson row : {[&] {
                                OrderedJson deleted = tacticRow("t", board);
                                deleted["deleted_at"] = "2025-03-02T00:00:00Z";
                                return deleted;
                            }(),
                            tacticRow("t", "not a board")}) {
        // Puts the board back for each case, as the second would otherwise start with tables that
        // are already empty.
        ASSERT_TRUE(apply(SyncRootTable::tactics, tacticRow("t", board)).ok());
        ASSERT_TRUE(apply(SyncRootTable::tactics, row).ok());
        EXPECT_TRUE(rows<db::TacticPlacementsTable>().empty());
        EXPECT_TRUE(rows<db::TacticFramesTable>().empty());
    }
    // Only the children are gone. The root is still there and still serialises.
    EXPECT_TRUE(serialize(SyncRootTable::tactics, "t"));
}

TEST_F(RootApplyTest, CloudRowsKeepLocalOnlyColumnsAndMissingRootsDoNotSerialise) {
    // The local logo path exists only on this device, and the dirty flag is set so that the apply
    // has something to clear.
    await(database->insert(db::TeamsCompanion{.id = std::string("team"),
                                              .workspaceId = std::string("w"),
                                              .sportId = std::string("football"),
                                              .name = std::string("Old"),
                                              .createdAt = kAt,
                                              .updatedAt = kAt,
                                              .localLogoPath = std::optional<std::string>("/cache/logo.png"),
                                              .isDirty = true}));
    ASSERT_TRUE(
        apply(SyncRootTable::teams, j(R"({"id":"team","workspace_id":"w","sport_id":"football","name":"New",
                                                  "logo_path":"w/team.png","logo_version":3,"version":9})"))
            .ok());
    // Columns present in the cloud row are overwritten, while the local logo path, which that row
    // does not mention, keeps its value.
    const db::Team team = rows<db::TeamsTable>().at(0);
    EXPECT_EQ(team.name, "New");
    EXPECT_EQ(team.localLogoPath, "/cache/logo.png");
    EXPECT_EQ(team.logoVersion, 3);
    EXPECT_EQ(team.version, 9);
    EXPECT_FALSE(team.isDirty);

    EXPECT_FALSE(serialize(SyncRootTable::players, "gone"));
    // This view is inserted without a workspace id. It exists in the table and yet gives no
    // serialised root.
    await(database->insert(db::FieldViewsCompanion::insert("builtin", "football", "Broadcast", kAt, kAt)));
    EXPECT_FALSE(serialize(SyncRootTable::fieldViews, "builtin"));
}

TEST_F(RootApplyTest, FieldViewsAndLineupsReplaceTheirChildren) {
    ASSERT_TRUE(apply(SyncRootTable::fieldViews,
                      j(R"({"id":"fv","workspace_id":"w","sport_id":"football","name":"Photo",
                            "reference_points":[{"code":"c","u":0.5,"err":0},{"code":"d","ord":0}]})"))
                    .ok());
    const auto view = serialize(SyncRootTable::fieldViews, "fv");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->row.at("reference_points").size(), 2u);
    // The points arrive without ids, so one is built from the view id, the code and a number:
    // point c of view fv becomes fv:c:0.
    EXPECT_EQ(view->row.at("reference_points")[0].at("id"), "fv:c:0");
    // A row without reference points means that there are none, not that the stored ones should
    // stay.
    ASSERT_TRUE(apply(SyncRootTable::fieldViews,
                      j(R"({"id":"fv","workspace_id":"w","sport_id":"football","name":"Photo"})"))
                    .ok());
    EXPECT_TRUE(rows<db::FieldViewReferencePointsTable>().empty());

    const OrderedJson lineup = j(
        R"({"v":1,"slots":[{"id":"s","role":"GK","x":0.5,"y":0.1}],"assignments":[{"id":"a","s":"s","p":"pl"}]})");
    OrderedJson row = j(R"({"id":"mt","workspace_id":"w","match_id":"m","name":"Kick-off"})");
    row["lineup"] = lineup;
    ASSERT_TRUE(apply(SyncRootTable::matchTactics, row).ok());
    const auto matchTactic = serialize(SyncRootTable::matchTactics, "mt");
    ASSERT_TRUE(matchTactic);
    // Slots and assignments go into the database and come back as equal JSON, with no field added
    // or lost.
    EXPECT_EQ(matchTactic->row.at("lineup"), lineup);
}

}  // namespace
}  // namespace corvane
