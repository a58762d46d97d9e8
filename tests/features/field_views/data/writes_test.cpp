/*
 * Runs the repository's writes on a test database and compares the outcome with what was stored:
 * the field view row, its reference points and the queued outbox rows. A write to a workspace's
 * view marks the row dirty and queues it for the sync, a built-in view changes without being
 * queued, and a refused write leaves all of that untouched. The clock is moved by hand, so
 * timestamps can be compared exactly. Rows are read again after a write, because a row fetched
 * earlier is a copy that does not follow the database.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/json/json.h"
#include "core/json/json_read.h"
#include "tests/features/field_views/data/field_view_fixture.h"

namespace corvane::field_views::testing {
namespace {

using geometry::OrbitCameraState;

// Landmarks from both ends and the centre, more than the four pairs a homography needs, so the fit
// has points left over to measure an error on and spans the whole pitch.
const std::vector<std::string> kSixLandmarks = {"football.corner_sw",   "football.corner_se",
                                                "football.corner_nw",   "football.corner_ne",
                                                "football.centre_spot", "football.penalty_sw"};

using ::corvane::testing::failureCode;

// The row starts as a local draft with asset version 1, while the queued upload already names
// version 2 and the path field_v2.png. The extension is lower-cased for the object path, but the
// local path keeps its case, because it must still find the file North.PNG.
TEST_F(FieldViewRepositoryTest, ADraftIsWrittenThenItsPhotoUploadIsQueued) {
    const db::FieldView draft =
        await(repository->createDraft("  North stand ", "/photos/North.PNG", 1600, 1200));
    EXPECT_EQ(draft.id, "id-1");
    EXPECT_EQ(draft.workspaceId, "w1");
    EXPECT_EQ(draft.sportId, "football");
    EXPECT_EQ(draft.name, "North stand");
    EXPECT_EQ(draft.localImagePath, "/photos/North.PNG");
    EXPECT_EQ(draft.assetPath, "");
    // 1600 / 1200 and 4 / 3 are the same ratio, so both divisions round to the same double and an
    // exact comparison holds.
    EXPECT_EQ(draft.aspectRatio, 4.0 / 3.0);
    EXPECT_EQ(draft.calibrationStatus, "draft");
    EXPECT_EQ(draft.calibrationVersion, 1);
    EXPECT_EQ(draft.assetVersion, 1);
    EXPECT_EQ(draft.visiblePolygon, "[]");
    EXPECT_EQ(draft.orientation, "goal_a_to_goal_b");
    EXPECT_EQ(draft.sourceType, "custom");
    EXPECT_TRUE(draft.isDirty);

    const std::vector<db::SyncOutboxData> rows = outbox();
    ASSERT_EQ(rows.size(), 2U);
    // One root has two rows here because their kinds differ: the upload comes first, the upsert of
    // the row second.
    EXPECT_EQ(rows[0].kind, "upload");
    EXPECT_EQ(rows[1].kind, "upsert");
    for (const db::SyncOutboxData& row : rows) {
        EXPECT_EQ(row.rootTable, "field_views");
        EXPECT_EQ(row.rootId, "id-1");
        EXPECT_EQ(row.status, "pending");
    }
    EXPECT_EQ(rows[0].payload, R"({"id":"id-1","workspace_id":"w1","local_path":"/photos/North.PNG",)"
                               R"("object_path":"w1/id-1/field_v2.png","asset_version":2})");

    // Without a local photo nothing is uploaded.
    await(repository->createDraft("Sketch", "", 100, 50, "goal_b_near"));
    EXPECT_EQ(view("id-2").orientation, "goal_b_near");
    // Two rows from the first draft and one upsert from this one; a second upload would make it
    // four.
    EXPECT_EQ(outbox().size(), 3U);
}

// A refusal must leave no partial write behind, so the stored state is captured before and after
// each call in the table. The cases go from a missing user or workspace over bad sizes, names and
// cameras to a source that cannot be copied; the viewer role is tried last.
TEST_F(FieldViewRepositoryTest, RefusedWritesLeaveEveryRowAsItWas) {
    const db::FieldView photo = addPhotoView("p1");
    // This view has an uploaded asset but no local file, which is why the duplicate case below is
    // refused.
    const db::FieldView uploadedOnly = addPhotoView("p2", std::nullopt, "w1/p2/field_v2.jpg");
    const auto signedOut = repositoryFor(std::nullopt, "w1");
    const auto noWorkspace = repositoryFor("coach", std::nullopt);
    struct Case {
        const char* name;
        // Holds the call and not its result, so the write starts only after the snapshot has been
        // taken.
        std::function<std::string()> run;
        // Either a short code or, for the sign-in cases, the whole message.
        std::string code;
    };
    const std::vector<Case> cases = {
        {"draft signed out", [&] { return failureCode(signedOut->createDraft("A", "/a.jpg", 10, 10)); },
         "Sign in to create a field view."},
        {"draft without workspace",
         [&] { return failureCode(noWorkspace->createDraft("A", "/a.jpg", 10, 10)); },
         "Sign in to create a field view."},
        {"draft of zero width", [&] { return failureCode(repository->createDraft("A", "/a.jpg", 0, 10)); },
         "out_of_range"},
        {"draft of negative height",
         [&] { return failureCode(repository->createDraft("A", "/a.jpg", 10, -1)); }, "out_of_range"},
        {"preset signed out",
         [&] {
             return failureCode(signedOut->saveCameraPreset({270, 28, 85, 34, 52.5, 40}, "A"));
         },
         "Sign in to save a camera preset."},
        {"camera of blank name",
         [&] {
             return failureCode(repository->updateCamera({270, 28, 85, 34, 52.5, 40}, "p1", "  "));
         },
         "empty_name"},
        {"camera of no mapping",
         [&] {
             // Clamping cannot repair NaN, which compares false with both bounds. It is therefore
             // refused, whereas a distance of 500 is merely brought into range.
             return failureCode(repository->updateCamera({std::nan(""), 28, 85, 34, 52.5, 40}, "p1"));
         },
         "invalid_camera"},
        {"preset of no mapping",
         [&] {
             return failureCode(repository->saveCameraPreset({270, std::nan(""), 85, 34, 52.5, 40}, "A"));
         },
         "invalid_camera"},
        {"duplicate without a local photo",
         [&] { return failureCode(repository->duplicate(uploadedOnly, "B")); }, "nothing_to_duplicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredState before = stored();
        EXPECT_EQ(c.run(), c.code);
        EXPECT_EQ(stored(), before);
    }
    // An unknown id fails too, but here just a std::exception is required and no particular code.
    EXPECT_THROW(await(repository->updateCamera({270, 28, 85, 34, 52.5, 40}, "missing")), std::exception);

    // A viewer may write none of it.
    setRole("viewer");
    // Taken after the role change, so only the refused writes could make a difference; one
    // comparison at the end covers all five.
    const StoredState before = stored();
    EXPECT_EQ(failureCode(repository->createDraft("A", "/a.jpg", 10, 10)), "workspace_read_only");
    EXPECT_EQ(failureCode(repository->savePoints(markedOnPhoto(kSixLandmarks), photo)),
              "workspace_read_only");
    EXPECT_EQ(failureCode(repository->updateCamera({270, 28, 85, 34, 52.5, 40}, "p1")),
              "workspace_read_only");
    EXPECT_EQ(failureCode(repository->saveCameraPreset({270, 28, 85, 34, 52.5, 40}, "A")),
              "workspace_read_only");
    EXPECT_EQ(failureCode(repository->deleteView("p1")), "workspace_read_only");
    EXPECT_EQ(stored(), before);
}

// Every column of a calibration is written on every save, so a later draft or failure clears what an
// earlier validated save stored.
TEST_F(FieldViewRepositoryTest, SavedPointsStoreTheColumnsOfTheirStatus) {
    const db::FieldView photo = addPhotoView("p1");
    struct Case {
        const char* name;
        std::vector<mapping::ReferencePoint> points;
        mapping::CalibrationStatus status;
        bool matrices;
        bool camera;
        const char* orientation;
        const char* polygon;
    };
    // Three pairs are too few for a homography, so the result is a draft without matrices. Four
    // points on one goal line are enough in number but do not determine one, which is invalid,
    // again without matrices. The case with a high rms still has a fit, so its matrices and error
    // are kept, yet it gets no camera. Landmarks from end A alone give goal_a_near and a polygon
    // that stops at half height, even when the fit fails.
    const Case cases[] = {
        {"validated", markedOnPhoto(kSixLandmarks), mapping::CalibrationStatus::validated, true, true,
         "goal_a_to_goal_b", "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {"three points", markedOnPhoto({"football.corner_sw", "football.corner_nw", "football.centre_spot"}),
         mapping::CalibrationStatus::draft, false, false, "goal_a_to_goal_b",
         "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {"end A only",
         markedOnPhoto({"football.corner_sw", "football.corner_se", "football.penalty_sw",
                        "football.penalty_se", "football.goal_area_sw"}),
         mapping::CalibrationStatus::validated, true, true, "goal_a_near",
         "[[0.0,0.0],[1.0,0.0],[1.0,0.5],[0.0,0.5]]"},
        {"rms too high", markedOnPhoto(kSixLandmarks, Point2{0.12, -0.09}),
         mapping::CalibrationStatus::invalid, true, false, "goal_a_to_goal_b",
         "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]"},
        {"collinear",
         markedOnPhoto({"football.corner_sw", "football.goalpost_a_left", "football.goalpost_a_right",
                        "football.corner_se"}),
         mapping::CalibrationStatus::invalid, false, false, "goal_a_near",
         "[[0.0,0.0],[1.0,0.0],[1.0,0.5],[0.0,0.5]]"},
    };
    // Goes up by one with each save, whatever its status, so it ends five above the version of the
    // new photo.
    std::int64_t version = photo.calibrationVersion;
    // Counts the saves, not the rows in the outbox, and so gives the number in the expected op id.
    std::size_t outboxRows = 0;
    // The cases share one view and their order matters: the three-point draft follows a validated
    // save, so it finds matrices and a camera to clear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each save its own time, so an updatedAt left over from the case before would fail
        // the comparison.
        clock->advance(std::chrono::seconds(10));
        // The view is read again so that each save is handed the columns and version the last one
        // left.
        const mapping::CalibrationResult result = await(repository->savePoints(c.points, view("p1")));
        EXPECT_EQ(result.status, c.status);

        const db::FieldView row = view("p1");
        EXPECT_EQ(row.calibrationStatus, mapping::name(c.status));
        EXPECT_EQ(row.calibrationVersion, ++version);
        EXPECT_EQ(row.transformMatrix.has_value(), c.matrices);
        EXPECT_EQ(row.inverseTransformMatrix.has_value(), c.matrices);
        EXPECT_EQ(row.reprojectionError.has_value(), c.matrices);
        // An invalid calibration can still have a homography, so this check depends on the
        // matrices and not on the status.
        if (c.matrices) {
            EXPECT_EQ(*row.reprojectionError, result.homography->rmsError);
            EXPECT_EQ(*row.transformMatrix, json::compact(result.homography->matrix.toJson()));
        }
        EXPECT_EQ(row.cameraConfig.has_value(), c.camera);
        if (c.camera) {
            EXPECT_TRUE(OrbitCameraState::tryDecode(row.cameraConfig));
        }
        EXPECT_EQ(row.orientation, c.orientation);
        EXPECT_EQ(row.visiblePolygon, c.polygon);
        EXPECT_EQ(row.updatedAt, clock->now());
        EXPECT_TRUE(row.isDirty);

        const std::vector<db::FieldViewReferencePoint> points = pointsOf("p1");
        // New points replace the old ones instead of adding to them: the count goes from six to
        // three, five, six and four.
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].landmarkCode, c.points[i].landmarkCode);
            EXPECT_EQ(points[i].imageU, c.points[i].image.x);
            EXPECT_EQ(points[i].imageV, c.points[i].image.y);
            // The order restarts at 0 with each save and follows the sequence in which the points
            // were passed.
            EXPECT_EQ(points[i].displayOrder, static_cast<std::int64_t>(i));
            // The residual is an outcome of the fit, so it is compared with the returned result
            // and not with the points passed in.
            EXPECT_EQ(points[i].residualError, result.points[i].residualError);
        }
        // One outbox row for the root, refreshed by each save.
        const std::vector<db::SyncOutboxData> rows = outbox();
        ASSERT_EQ(rows.size(), 1U);
        // The op id moves from op-1 to op-5 while the row count stays at one: a save refreshes the
        // pending operation and does not queue behind it.
        EXPECT_EQ(rows[0].opId, "op-" + std::to_string(++outboxRows));
    }
}

TEST_F(FieldViewRepositoryTest, BuiltInViewsChangeOnThisDeviceOnly) {
    const db::FieldView builtIn = view(kFootballFullField);
    await(repository->savePoints(markedOnPhoto(kSixLandmarks), builtIn));
    EXPECT_EQ(view(kFootballFullField).calibrationStatus, "validated");
    EXPECT_EQ(pointsOf(kFootballFullField).size(), kSixLandmarks.size());

    await(repository->updateCamera({0, 60, 90, 34, 52.5, 40}, kFootballFullField));
    // No name was passed to updateCamera, so the view keeps its own; a given name would replace
    // it, and a blank one is refused.
    const db::FieldView updated = view(kFootballFullField);
    EXPECT_EQ(updated.name, "Full field");
    EXPECT_EQ(OrbitCameraState::tryDecode(updated.cameraConfig), (OrbitCameraState{0, 60, 90, 34, 52.5, 40}));
    EXPECT_TRUE(outbox().empty());
}

TEST_F(FieldViewRepositoryTest, ACameraChangeValidatesTheViewWithItsGrassMapping) {
    addPhotoView("p1");
    // Outside the pitch's limits: the distance and the look-at are clamped before anything is stored.
    await(repository->updateCamera({-90, 30, 500, 34, 200, 40}, "p1"));
    const db::FieldView kept = view("p1");
    EXPECT_EQ(kept.name, "Stand p1");
    const auto camera = OrbitCameraState::tryDecode(kept.cameraConfig);
    ASSERT_TRUE(camera);
    // -90 and 270 are the same direction: the azimuth wraps by a full turn, while distance and
    // look-at are cut off at a bound. The look-at of 200 along the pitch ends at the pitch length,
    // 105.
    EXPECT_EQ(camera->azimuthDeg, 270);
    EXPECT_LT(camera->distanceM, 500);
    EXPECT_EQ(camera->lookAtY, 105);
    EXPECT_EQ(kept.calibrationStatus, "validated");
    EXPECT_EQ(kept.visiblePolygon, "[[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]]");
    // The matrix rebuilt from the stored camera must equal the stored one, so both columns have to
    // come from the clamped camera. A matrix computed from the camera as passed in would describe
    // another view.
    const auto mapping = FieldViewRepository::mappingFor(kept);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(kept.transformMatrix, json::compact(mapping->homography().toJson()));
    EXPECT_EQ(kept.orientation, mapping->orientation());

    await(repository->updateCamera({270, 28, 85, 34, 52.5, 40}, "p1", "  Main stand "));
    EXPECT_EQ(view("p1").name, "Main stand");
    // Both camera changes to p1 share one outbox row; the preset saved next has a root of its own
    // and makes it two.
    EXPECT_EQ(outbox().size(), 1U);

    const db::FieldView preset = await(repository->saveCameraPreset({0, 95, 300, 34, 52.5, 40}, ""));
    EXPECT_EQ(preset.name, "");
    EXPECT_EQ(preset.calibrationStatus, "validated");
    EXPECT_TRUE(FieldViewRepository::isProcedural(preset));
    const auto stored = OrbitCameraState::tryDecode(preset.cameraConfig);
    ASSERT_TRUE(stored);
    // The elevation of 95 passed in comes back as the upper limit, 88.
    EXPECT_EQ(stored->elevationDeg, 88);
    EXPECT_EQ(outbox().size(), 2U);
}

// The source decides what the copy becomes: with a local photo it is a photo view with its own
// upload, and without one it is a preset made from the camera. Having a camera cannot be the test,
// because a calibrated photo has one too and its copy would lose the picture and the points.
TEST_F(FieldViewRepositoryTest, DuplicatesCopyACameraOrAPhotoWithItsPoints) {
    // A procedural view whose camera cannot be read becomes a preset of the fallback camera.
    await(database->update(db::FieldViewsCompanion{.cameraConfig = std::optional<std::string>("{not json")},
                           db::FieldViewsTable::id.equals(addPhotoView("broken", std::nullopt).id)));
    const db::FieldView copy = await(repository->duplicate(view("broken"), "Copy"));
    EXPECT_EQ(OrbitCameraState::tryDecode(copy.cameraConfig), (OrbitCameraState{0, 55, 80, 34, 52.5, 40}));

    const db::FieldView photo = addPhotoView("p1");
    await(repository->savePoints(markedOnPhoto(kSixLandmarks), photo));
    // The calibrated source now also carries its fitted camera; its duplicate is still a photo view.
    ASSERT_TRUE(FieldViewRepository::isProcedural(view("p1")));
    // The object photo was fetched before savePoints, so it lacks the matrices and the camera that
    // the twin is expected to copy.
    const db::FieldView twin = await(repository->duplicate(view("p1"), " Twin "));
    EXPECT_EQ(twin.name, "Twin");
    EXPECT_EQ(twin.localImagePath, "/photos/stand.jpg");
    EXPECT_EQ(twin.imageWidth, 1600);
    EXPECT_EQ(twin.calibrationStatus, "validated");
    EXPECT_EQ(twin.calibrationVersion, 2);
    EXPECT_EQ(twin.transformMatrix, view("p1").transformMatrix);
    EXPECT_EQ(twin.cameraConfig, view("p1").cameraConfig);
    const auto points = pointsOf(twin.id);
    ASSERT_EQ(points.size(), kSixLandmarks.size());
    // The copied points are stored under the twin's id and keep the order of the source.
    EXPECT_EQ(points.front().landmarkCode, kSixLandmarks.front());
    const auto rows = outbox();
    // The outbox also holds work for other views, so the count is limited to the twin's root.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const db::SyncOutboxData& row) {
                                return row.rootId == twin.id && row.kind == "upload";
                            }),
              1);
}

// Deleting changes the row and does not remove it: it is marked inactive, stamped and queued as an
// upsert, so the sync still has a row to send. The clock moves first, so the deletion time cannot
// be mistaken for the time of creation.
TEST_F(FieldViewRepositoryTest, ADeletedViewStaysForTheSync) {
    addPhotoView("p1");
    clock->advance(std::chrono::seconds(5));
    await(repository->deleteView("p1"));
    const db::FieldView gone = view("p1");
    EXPECT_FALSE(gone.isActive);
    EXPECT_EQ(gone.deletedAt, clock->now());
    EXPECT_EQ(gone.updatedAt, clock->now());
    EXPECT_TRUE(gone.isDirty);
    ASSERT_EQ(outbox().size(), 1U);
    EXPECT_EQ(outbox()[0].kind, "upsert");
}

}  // namespace
}  // namespace corvane::field_views::testing
