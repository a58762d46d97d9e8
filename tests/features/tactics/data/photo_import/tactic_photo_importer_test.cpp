/*
 * Runs TacticPhotoImporter against a temporary database and reads back the rows it wrote. The
 * fixture prepares a workspace, a parsed football scene and a request that import successfully as
 * they stand; a test changes the scene, the request or the database and then calls create() or
 * refusal(). The success tests check how photo coordinates, teams and colours end up in tactics,
 * placements, actions and notes. The failure tests check the error code and that no partial import
 * remains.
 */
#include "features/tactics/data/photo_import/tactic_photo_importer.h"

#include <gtest/gtest.h>

#include "core/database/tables/all_tables.h"
#include "core/errors/coded_error.h"
#include "core/mapping/camera_from_calibration.h"
#include "shared/models/marker_appearance.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/photo_scenes.h"

namespace corvane::tactics {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::topViewImage;
using ::corvane::testing::topViewPoint;

const Timestamp kStart = time::fromDatabaseSeconds(1'750'000'000);

class TacticPhotoImporterTest : public ::testing::Test {
public:
    // The order matters: the writer needs the open database, the importer needs both, and
    // workspace w1 must exist before an import names it. The refusal table calls this again to
    // start each row afresh.
    void SetUp() override {
        temp = std::make_unique<::corvane::testing::TempDatabase>();
        database = temp->open(std::nullopt, clock);
        writer =
            std::make_shared<MutationWriter>(MutationWriter::Options{database,
                                                                     [] {},
                                                                     clock,
                                                                     {},
                                                                     [](std::chrono::milliseconds) {
                                                                         // Already finished, so a delay requested by the
                                                                         // writer costs the test no real time.
                                                                         return QtFuture::makeReadyFuture();
                                                                     }});
        importer = std::make_shared<TacticPhotoImporter>(database, writer);
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kStart, kStart)));
        scene = PhotoScene::parse(testing::smallPhotoScene(), "football", 1.0);
        // A request that passes validation. The blanks around the name are deliberate: the stored
        // name is expected to be trimmed.
        request = {.camera = {270.0, 30.0, 60.0, 34.0, 52.5, 40.0},
                   .includeAnnotations = true,
                   .includeBall = true,
                   .name = "  Build-up  ",
                   .ownTeam = "a",
                   .playType = "attack",
                   .workspaceId = "w1"};
    }

    std::string create() { return await(importer->create(request, scene)); }

    /// The code the import fails with, after checking that it left nothing behind.
    std::string refusal() {
        // A marker that is not an error code, so an import that unexpectedly succeeds shows up as
        // a mismatch in the caller.
        std::string code = "(no failure)";
        try {
            create();
        } catch (const CodedError& error) {
            code = error.code();
        } catch (const AppException& error) {
            // The code is optional here; without one, the message is returned so that a failed
            // comparison still shows the cause.
            code = error.code().value_or(error.message());
        } catch (const std::exception& error) {
            // The prefix keeps an unexpected exception from being mistaken for an expected code.
            code = std::string("other: ") + error.what();
        }
        // These are non-fatal checks, so the code is still returned when rows were left behind.
        // They expect empty tables, so refusal() must not follow a successful create() on the same
        // database.
        EXPECT_TRUE(await(database->select(db::Query<db::TacticsTable>())).empty());
        EXPECT_TRUE(await(database->select(db::Query<db::TacticPlacementsTable>())).empty());
        EXPECT_TRUE(await(database->select(db::Query<db::SyncOutboxTable>())).empty());
        return code;
    }

    // Works for tables with a tacticId column. The query sets no order, so callers sort the rows
    // or pick them by kind.
    template <typename Table>
    std::vector<typename Table::Row> rowsOf(const std::string& tacticId) {
        return await(database->select(db::Query<Table>().where(Table::tacticId.equals(tacticId))));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
    // Members are destroyed in reverse order of declaration, so importer, writer and database let
    // go before the temporary database goes.
    std::unique_ptr<::corvane::testing::TempDatabase> temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<MutationWriter> writer;
    std::shared_ptr<TacticPhotoImporter> importer;
    PhotoScene scene;
    TacticPhotoImportRequest request;
};

TEST_F(TacticPhotoImporterTest, OneWriteCreatesTheTacticItsPlayersBallArrowAndNotes) {
    // Differs from the fixture's "a" to show that sides are relative to the chosen team: team a
    // becomes the opposition and team b becomes own.
    request.ownTeam = "b";
    const std::string id = create();
    const db::Tactic tactic =
        await(database->selectSingle(db::Query<db::TacticsTable>().where(db::TacticsTable::id.equals(id))));
    EXPECT_EQ(tactic.name, "Build-up");
    EXPECT_EQ(tactic.workspaceId, "w1");
    EXPECT_EQ(tactic.category, scene.category);
    EXPECT_EQ(tactic.playType, "attack");
    EXPECT_EQ(tactic.status, "draft");
    EXPECT_TRUE(tactic.isDirty);
    EXPECT_TRUE(tactic.hasUnsavedDraft);
    EXPECT_EQ(
        tactic.notes,
        "AI photo import. Review estimated geometry and team assignments.\nShirt colours are estimated.");
    const auto appearance = models::MarkerAppearance::decode(tactic.markerAppearance);
    EXPECT_FALSE(appearance.showDirectionIndicator);
    EXPECT_TRUE(appearance.showNames);
    EXPECT_TRUE(geometry::OrbitCameraState::tryDecode(tactic.cameraConfig).has_value());

    // The tactic, its placements, its action and its notes share one outbox row, which names the
    // tactic as its root.
    const auto outbox = await(database->select(db::Query<db::SyncOutboxTable>()));
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].rootTable, "tactics");
    EXPECT_EQ(outbox[0].rootId, id);

    auto placements = rowsOf<db::TacticPlacementsTable>(id);
    // The scene's four players plus the ball.
    ASSERT_EQ(placements.size(), 5u);
    std::sort(placements.begin(), placements.end(), [](const auto& a, const auto& b) {
        return a.roleCode == "object:ball" ? false : a.displayOrder < b.displayOrder;
    });
    EXPECT_EQ(placements[0].side, "opposition") << "team a against own team b";
    EXPECT_EQ(placements[0].roleCode, "GK");
    EXPECT_EQ(placements[1].roleCode, std::nullopt);
    EXPECT_EQ(placements[2].side, "own");
    EXPECT_NEAR(placements[1].canonicalX, 0.3, 1e-9);
    EXPECT_NEAR(placements[1].canonicalY, 0.4, 1e-9);
    const db::TacticPlacement& ball = placements[4];
    ASSERT_EQ(ball.roleCode, "object:ball");
    EXPECT_EQ(ball.canonicalX, placements[1].canonicalX) << "at its carrier a2, not where it was detected";
    EXPECT_EQ(ball.canonicalY, placements[1].canonicalY);

    const auto actions = rowsOf<db::TacticActionsTable>(id);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, "pass");
    EXPECT_EQ(actions[0].strokeStyle, "solid");
    // The top byte is the alpha: arrows are stored opaque (FF), while zones further down carry 66.
    EXPECT_EQ(actions[0].strokeColor, 0xFFFFD400);
    EXPECT_EQ(actions[0].pathPoints, std::nullopt) << "a two-point path";
    // The arrow ends where its target stands, at the x of 0.3 checked for placements[1].
    EXPECT_NEAR(actions[0].endX, 0.3, 1e-9);
    EXPECT_EQ(actions[0].startPlacementId, placements[0].id);
    EXPECT_EQ(actions[0].endPlacementId, placements[1].id);

    const auto notes = rowsOf<db::TacticNotesTable>(id);
    ASSERT_EQ(notes.size(), 2u);
    // The rows come back in no set order, so each note is found by its kind.
    const auto& sticky = notes[0].kind == "sticky" ? notes[0] : notes[1];
    const auto& space = notes[0].kind == "space" ? notes[0] : notes[1];
    // Sticky notes live in the board frame. The photo's centre is therefore mapped with
    // containInAspect for the scene's aspect of 1.0, not through the pitch calibration.
    const Point2 boardCentre = mapping::CameraFromCalibration::containInAspect({0.5, 0.5}, 1.0);
    EXPECT_DOUBLE_EQ(sticky.canonicalX, boardCentre.x) << "a board point, not a pitch point";
    EXPECT_DOUBLE_EQ(sticky.canonicalY, boardCentre.y);
    EXPECT_EQ(sticky.paperColor, 0xFFFFF4A3);
    EXPECT_EQ(sticky.extentX, std::nullopt);
    // A square photo fitted by height into a 16:9 board fills 9/16 of its width, so 0.2 of the
    // photo becomes 0.1125 of the board.
    EXPECT_NEAR(sticky.width, 0.2 * 9.0 / 16.0, 1e-12) << "the photo's width in the board frame";
    EXPECT_EQ(space.paperColor, 0x662ECC71);
    // The box of 0.1 × 0.08 on the photo spans 0.125 × 0.1 of the pitch.
    EXPECT_NEAR(*space.extentX, 0.0625, 1e-9);
    EXPECT_NEAR(*space.extentY, 0.05, 1e-9);
    EXPECT_NEAR(space.canonicalX, 0.5, 1e-9);
    EXPECT_NEAR(space.canonicalY, 0.7, 1e-9);
}

// A blocking zone over the centre of the pitch, with the given entries added.
OrderedJson blockedZone(const OrderedJson& entries) {
    OrderedJson note{{"kind", "blocked"},  {"text", ""},   {"image", topViewPoint(0.5, 0.5)},
                     {"color", "#E74C3C"}, {"width", 0.1}, {"height", 0.1}};
    // update() adds new keys and overwrites existing ones, so a test can replace a default as well
    // as extend the note.
    note.update(entries);
    return note;
}

TEST_F(TacticPhotoImporterTest, ABlockingTriangleIsStoredInItsOwnFrame) {
    // Replaces the scene's own notes, so exactly one row is expected.
    scene.notes = {blockedZone(
        {{"vertices",
          OrderedJson::array({topViewPoint(0.5, 0.4), topViewPoint(0.45, 0.6), topViewPoint(0.55, 0.6)})}})};
    const auto notes = rowsOf<db::TacticNotesTable>(create());
    ASSERT_EQ(notes.size(), 1u);
    const auto& zone = notes[0];
    EXPECT_NEAR(zone.canonicalX, 0.5, 1e-9);
    EXPECT_NEAR(zone.canonicalY, 0.5, 1e-9);
    // Folds a full turn onto zero, so a stored 360 passes like 0: 360 + 180 = 540, the remainder
    // by 360 is 180, and minus 180 leaves 0.
    EXPECT_NEAR(std::fmod(zone.rotationDegrees + 180.0, 360.0) - 180.0, 0.0, 1e-6);
    // With vertices, the extents are the full size of the bounding box, not half of it as for a
    // space note: x runs from 0.45 to 0.55 and y from 0.4 to 0.6.
    EXPECT_NEAR(*zone.extentX, 0.1, 1e-9);
    EXPECT_NEAR(*zone.extentY, 0.2, 1e-9);
    // The note's #E74C3C with the alpha byte 66 put in front, which is 102 of 255 or 40 percent.
    EXPECT_EQ(zone.paperColor, 0x66E74C3C);
    const OrderedJson local = OrderedJson::parse(*zone.zoneVertices);
    // Vertices are stored relative to the zone's centre and divided by its extents. The apex (0.5,
    // 0.4) gives (0.5 - 0.5) / 0.1 = 0 and (0.4 - 0.5) / 0.2 = -0.5.
    const double expected[3][2] = {{0.0, -0.5}, {-0.5, 0.5}, {0.5, 0.5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(local[i][0].get<double>(), expected[i][0], 1e-9);
        EXPECT_NEAR(local[i][1].get<double>(), expected[i][1], 1e-9);
    }
}

TEST_F(TacticPhotoImporterTest, ALaneBetweenTwoPlayersKeepsItsCoverRadius) {
    scene.notes = {blockedZone({{"sourcePlayerId", "a2"}, {"targetPlayerId", "b2"}})};
    const auto notes = rowsOf<db::TacticNotesTable>(create());
    ASSERT_EQ(notes.size(), 1u);
    // The note's box of 0.1 does not set this value; the same photo width gave a space note
    // 0.0625. A lane is tied to its two placements instead.
    EXPECT_EQ(notes[0].extentX, 0.045);
    EXPECT_TRUE(notes[0].sourcePlacementId.has_value());
    EXPECT_TRUE(notes[0].targetPlacementId.has_value());
}

TEST_F(TacticPhotoImporterTest, AnExcludedPlayerTakesItsArrowAndNotesAlong) {
    // The scene's one arrow starts at this player. Without the placement it would have no start,
    // so the action is dropped rather than refused.
    scene.players[0].included = false;
    request.includeBall = false;
    const std::string id = create();
    EXPECT_EQ(rowsOf<db::TacticPlacementsTable>(id).size(), 3u) << "no ball placement";
    EXPECT_TRUE(rowsOf<db::TacticActionsTable>(id).empty());
}

TEST_F(TacticPhotoImporterTest, EveryRefusalLeavesNoRowAndNoOutboxRow) {
    const struct {
        const char* name;
        // Receives the fixture after SetUp() and spoils one thing in it, so the expected code can
        // be traced to that change.
        std::function<void(TacticPhotoImporterTest&)> change;
        const char* code;
    } cases[] = {
        {"a blank name", [](auto& t) { t.request.name = "   "; }, "invalid_analysis"},
        {"own team c", [](auto& t) { t.request.ownTeam = "c"; }, "invalid_analysis"},
        {"play type", [](auto& t) { t.request.playType = "counter"; }, "invalid_analysis"},
        {"a deleted workspace",
         [](auto& t) {
             // No WHERE clause is needed, because the fixture inserts a single workspace.
             await(t.database->customStatement("UPDATE workspaces SET deleted_at = created_at", {}, {}));
         },
         "workspace_denied"},
        {"a revoked workspace",
         [](auto& t) {
             await(t.database->customStatement("UPDATE workspaces SET is_revoked_locally = 1", {}, {}));
         },
         "workspace_denied"},
        {"a handball workspace",
         [](auto& t) {
             await(t.database->customStatement("UPDATE workspaces SET sport_id = 'handball'", {}, {}));
         },
         "sport_mismatch"},
        {"mirrored landmarks",
         [](auto& t) {
             // Mirroring keeps the points consistent with one another but reverses their
             // orientation, so having enough landmarks is not sufficient for a calibration.
             for (auto& landmark : t.scene.landmarks) {
                 landmark.image.x = 1.0 - landmark.image.x;
             }
         },
         "calibration_required"},
        {"three landmarks", [](auto& t) { t.scene.landmarks.resize(3); }, "too_few_points"},
        {"an included player without a team", [](auto& t) { t.scene.players[3].team = "unknown"; },
         "team_required"},
        {"nobody included",
         [](auto& t) {
             for (auto& player : t.scene.players) {
                 player.included = false;
             }
         },
         "team_required"},
        {"a player off the pitch",
         [](auto& t) {
             // Pitch coordinates run from 0 to 1 on both axes, so an x of -0.2 lies outside, as
             // does the 1.1 in the rows below.
             t.scene.players[2].image = topViewImage({-0.2, 0.5});
         },
         "outside_pitch"},
        {"the detected ball off the pitch",
         [](auto& t) {
             // The ball is normally placed at its carrier, yet its detected position is still
             // checked when the ball is included.
             t.scene.ball = topViewImage({0.5, 1.1});
         },
         "outside_pitch"},
        {"an arrow off the pitch", [](auto& t) { t.scene.arrows[0]["points"][1] = topViewPoint(1.1, 0.5); },
         "outside_pitch"},
        {"a flat zone",
         [](auto& t) {
             // Three identical vertices enclose no area, so there is no extent to divide the local
             // coordinates by.
             t.scene.notes[1]["kind"] = "blocked";
             t.scene.notes[1]["vertices"] =
                 OrderedJson::array({topViewPoint(0.5, 0.4), topViewPoint(0.5, 0.4), topViewPoint(0.5, 0.4)});
         },
         "invalid_analysis"},
        {"a read-only workspace",
         [](auto& t) { await(t.database->setSetting("active_workspace_role", "viewer")); },
         "workspace_read_only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        database.reset();
        // Rebuilds database, scene and request so that no change leaks into the next row. The
        // change has to come afterwards, because SetUp() overwrites both scene and request.
        SetUp();
        c.change(*this);
        EXPECT_EQ(refusal(), c.code);
    }
}

TEST_F(TacticPhotoImporterTest, TheBallExcludedIsNeitherCheckedNorPlaced) {
    // The same position that the refusal table rejects with outside_pitch; leaving the ball out
    // makes it irrelevant.
    scene.ball = topViewImage({0.5, 1.1});
    request.includeBall = false;
    const auto placements = rowsOf<db::TacticPlacementsTable>(create());
    EXPECT_EQ(placements.size(), 4u);
}

TEST_F(TacticPhotoImporterTest, AFailureInsideTheWriteRollsEverythingBack) {
    // The trigger makes SQLite itself abort on the first note. The input is valid, so the failure
    // comes from within the write and not from a check before it.
    await(database->customStatement(
        "CREATE TRIGGER refuse_notes BEFORE INSERT ON tactic_notes BEGIN SELECT RAISE(ABORT, 'refused'); END",
        {}, {}));
    // The exact error is left open, since it comes from the database layer. refusal() checks three
    // tables, and the actions are checked separately below.
    EXPECT_NE(refusal(), "(no failure)");
    EXPECT_TRUE(await(database->select(db::Query<db::TacticActionsTable>())).empty());
}

}  // namespace
}  // namespace corvane::tactics
