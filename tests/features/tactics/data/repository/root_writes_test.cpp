/*
 * Checks writes to the tactic itself rather than to single placements: creating, cloning, storing
 * the document, catalogue edits, tags, removal, archiving, revisions and cameras. Besides the
 * stored values the tests look at what a write leaves behind. `writes` and `isDirty` show whether
 * it was queued, and `hasUnsavedDraft` whether the tactic counts as edited. Several cases pin down
 * calls that must write nothing, such as a repeated document hash, an empty selection or an
 * unchanged camera.
 */
#include "tests/features/tactics/data/repository/repository_fixture.h"

#include "core/sync_codec/board_layer_visibility.h"

namespace corvane::tactics::testing {
namespace {

using namespace std::chrono_literals;

class RootWritesTest : public RepositoryTest {};

TEST_F(RootWritesTest, ANewTacticIsATrimmedDraftWithTheDefaults) {
    // The name is stored without its outer spaces, and although "zone" is passed in, the play type
    // comes back as "attack".
    const auto created = await(repository->create(std::nullopt, std::nullopt, "  Low block  ", "zone", "w1"));
    EXPECT_EQ(created.name, "Low block");
    EXPECT_EQ(created.playType, "attack");
    EXPECT_EQ(created.status, "draft");
    EXPECT_TRUE(created.hasUnsavedDraft);
    EXPECT_TRUE(created.isDirty);
    EXPECT_EQ(created.category, "open_play");
    EXPECT_EQ(created.phaseSide, "centre");
    EXPECT_EQ(created.style, "mixed");
    EXPECT_EQ(created.tags, "[]");
    EXPECT_EQ(created.layerVisibility, BoardLayerVisibility{}.encode());
    // Compared as text, so key order and number format count: 1.0 written as 1 would fail.
    EXPECT_EQ(created.markerAppearance,
              R"({"player_display":"jersey","number_scale":1.0,"name_scale":1.0,"jersey_scale":1.0,"show_names":true,)"
              R"("show_heights":false,"show_direction_indicator":true,"direction_indicator_scale":1.0,)"
              R"("number_placement":"inside"})");
}

TEST_F(RootWritesTest, ACloneCopiesTheBoardUnderNewIdsWithoutRosterLinks) {
    // "press" is replaced by "defensive_transition" in the clone, while the source keeps its
    // stored value. Cloning therefore converts the category without touching the original.
    await(database->update(db::TacticsCompanion{.category = std::string("press"), .rating = 4,
                                                .cameraConfig = std::optional<std::string>("{}")},
                           db::TacticsTable::id.equals("t1")));
    auto linked = addPlacement("p1", {0.2, 0.3});
    await(database->update(db::TacticPlacementsCompanion{.playerId = std::optional<std::string>("roster")},
                           db::TacticPlacementsTable::id.equals("p1")));
    addFrame("f0", 0);
    addPose("pose", "f0", "p1", {0.2, 0.3});
    auto arrow = addArrow("a1", "f0");
    await(database->update(db::TacticActionsCompanion{.startPlacementId = std::optional<std::string>("p1")},
                           db::TacticActionsTable::id.equals("a1")));
    (void)linked;
    (void)arrow;

    // The tactic is read again here so that the clone starts from the row with the updates made
    // above.
    const auto copy = await(repository->clone(tactic("t1"), "Tactic t1 - Copy"));
    EXPECT_EQ(copy.clonedFromTacticId, std::optional<std::string>("t1"));
    EXPECT_EQ(copy.category, "defensive_transition");
    EXPECT_EQ(tactic("t1").category, "press");
    EXPECT_EQ(copy.rating, 4);
    EXPECT_EQ(copy.teamId, std::nullopt);
    const auto board = await(repository->boardSnapshot(copy.id));
    ASSERT_EQ(board.placements.size(), 1u);
    EXPECT_NE(board.placements[0].id, "p1");
    EXPECT_EQ(board.placements[0].playerId, std::nullopt);
    ASSERT_EQ(board.poses.size(), 1u);
    // References inside the board must point at the new ids. A pose or arrow still naming p1 or f0
    // would tie the copy to the original's rows.
    EXPECT_EQ(board.poses[0].placementId, board.placements[0].id);
    ASSERT_EQ(board.arrows.size(), 1u);
    EXPECT_EQ(board.arrows[0].startPlacementId, board.placements[0].id);
    EXPECT_EQ(board.arrows[0].frameId, board.frames[0].id);
}

TEST_F(RootWritesTest, TheDocumentIsStoredOncePerHashAndNeverOnADeletedTactic) {
    TacticDocument document;
    document.id = "t1";
    EXPECT_TRUE(await(repository->saveDocument("hash-1", document, "t1")));
    // The stored hash equals the given one, so the call returns false without looking for changes
    // in the document.
    EXPECT_FALSE(await(repository->saveDocument("hash-1", document, "t1")));
    EXPECT_EQ(tactic("t1").documentHash, std::optional<std::string>("hash-1"));
    // A local cache of the board: nothing is queued and the tactic stays as it was.
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(tactic("t1").isDirty);
    await(repository->remove("t2"));
    // t2 never held this hash, so the refusal does not come from the repeat check but from the
    // deletion.
    EXPECT_FALSE(await(repository->saveDocument("hash-1", document, "t2")));
}

TEST_F(RootWritesTest, CatalogueEditsKeepWhatIsNotGiven) {
    await(database->update(db::TacticsCompanion{.playType = std::string("zonal"), .rating = 3},
                           db::TacticsTable::id.equals("t1")));
    // A name of only spaces counts as not given and the old one stays. A rating of 0 is a real
    // value and replaces the 3. The play type is not given, yet the stored "zonal" is converted to
    // "attack" by the same save.
    await(repository->updateCatalog("t1", "[]", {.name = std::string("   "), .rating = 0}));
    const auto stored = tactic("t1");
    EXPECT_EQ(stored.name, "Tactic t1");
    EXPECT_EQ(stored.rating, 0);
    EXPECT_EQ(stored.playType, "attack");
}

TEST_F(RootWritesTest, ANewTagReplacesAnOlderOneOfTheSameKeyAndComesFirst) {
    await(database->update(db::TacticsCompanion{.tags = std::string(R"([{"key":"Shape","value":"4-4-2"},{"key":"x","value":"y"}])")},
                           db::TacticsTable::id.equals("t1")));
    // Keys are compared without regard to case, so "shape" removes "Shape" with its 4-4-2. The new
    // tag goes to the front and x follows, which leaves two tags on t1; t2 had none and ends up
    // with one.
    await(repository->addTagToMany({"t1", "t2"}, TacticTag{"shape", "3-5-2"}));
    const auto tags = TacticTags::decode(tactic("t1").tags);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].key, "shape");
    EXPECT_EQ(tags[0].value, "3-5-2");
    EXPECT_EQ(TacticTags::decode(tactic("t2").tags).size(), 1u);
}

TEST_F(RootWritesTest, DeletedAndArchivedTacticsStayReadableByIdAndARevisionClearsTheDraft) {
    await(repository->removeMany({"t1"}));
    EXPECT_TRUE(tactic("t1").deletedAt.has_value());
    await(repository->archiveMany({"t2"}));
    EXPECT_EQ(tactic("t2").status, "archived");
    EXPECT_EQ(tactic("t2").deletedAt, std::nullopt);
    // The flag is raised by hand so that its clearing can be seen. Saving the revision also takes
    // the tactic out of the archive, as its status becomes "active".
    await(database->update(db::TacticsCompanion{.hasUnsavedDraft = true}, db::TacticsTable::id.equals("t2")));
    await(repository->saveRevision(tactic("t2")));
    EXPECT_EQ(tactic("t2").status, "active");
    EXPECT_FALSE(tactic("t2").hasUnsavedDraft);
    writes = 0;
    // An empty selection must not even use up an operation id.
    await(repository->removeMany({}));
    EXPECT_EQ(writes, 0);
}

class CameraTest : public RepositoryTest {
protected:
    // Only the elevation is chosen; the other camera values keep their defaults, so two cameras
    // differ in nothing else.
    static geometry::OrbitCameraState camera(double elevation) {
        geometry::OrbitCameraState state;
        state.elevationDeg = elevation;
        return state;
    }
};

TEST_F(CameraTest, TheTacticsCameraIsWrittenStraightToTheRowAndFrameZeroFollows) {
    // The elevation is limited to 88 degrees before it is encoded, so 89 is stored as 88.
    await(repository->updateCamera("t1", camera(89.0), std::string("view-1")));
    const auto stored = tactic("t1");
    EXPECT_EQ(stored.cameraConfig, TacticRepository::encodeCamera(camera(88.0)));
    EXPECT_EQ(stored.preferredFieldViewId, std::optional<std::string>("view-1"));
    EXPECT_TRUE(stored.hasUnsavedDraft);
    EXPECT_FALSE(stored.isDirty) << "the camera reaches the outbox with the tactic's next write";
    addFrame("f0", 0);
    // The tactic already has this camera, but f0 was added afterwards and has none. The call may
    // not stop at the unchanged tactic; it still has to bring frame 0 into line.
    await(repository->updateCamera("t1", camera(88.0), std::string("view-1")));
    const auto frames = await(repository->liveFrames("t1"));
    EXPECT_EQ(frames[0].cameraConfig, stored.cameraConfig);

    // Beyond the clamp nothing differs: nothing is written.
    const auto updated = stored.updatedAt;
    writes = 0;
    // 88.5 is limited to 88 and equals the stored camera. As camera writes go straight to the row,
    // the operation count alone would not reveal one; with the clock moved on, a changed
    // `updatedAt` would.
    clock->advance(5s);
    await(repository->updateCamera("t1", camera(88.5), std::string("view-1")));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(tactic("t1").updatedAt, updated);
}

TEST_F(CameraTest, FrameCamerasAndDurations) {
    const auto zero = addFrame("f0", 0);
    const auto one = addFrame("f1", 1);
    // A later frame keeps its camera to itself. Frame 0 stands for the tactic's opening view, so
    // its camera is copied to the tactic as well.
    await(repository->updateFrameCamera(one, camera(40.0), std::nullopt));
    EXPECT_EQ(await(repository->liveFrames("t1"))[1].cameraConfig, TacticRepository::encodeCamera(camera(40.0)));
    EXPECT_EQ(tactic("t1").cameraConfig, std::nullopt);

    await(repository->updateFrameCamera(zero, camera(30.0), std::nullopt));
    EXPECT_EQ(tactic("t1").cameraConfig, TacticRepository::encodeCamera(camera(30.0)));

    // Durations have a lower limit: 150 is stored as 200.
    await(repository->updateFrameDuration(one, 150));
    EXPECT_EQ(await(repository->liveFrames("t1"))[1].durationMs, 200);
    writes = 0;
    // The frame is read again because `one` still holds the duration from before the edit. With
    // the same value nothing is written.
    await(repository->updateFrameDuration(await(repository->liveFrames("t1"))[1], 200));
    EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace corvane::tactics::testing
