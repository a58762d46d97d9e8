/*
 * Drives the calibration editor from marks on the photo through fitting to what is stored, against
 * the fixture's repository and database. Each test builds its editor with the same helper, places
 * landmarks by screen position, saves, and then compares toasts, navigations and stored rows. A
 * save with false keeps a draft and stays on the page, while one with true asks for a validated
 * calibration and leaves only when that succeeds. Rows and points a test needs must be stored
 * before the editor is built, because the helper loads them at once.
 */
#include "features/field_views/presentation/calibration_editor_controller.h"

#include <gtest/gtest.h>

#include "tests/features/field_views/presentation/screen_fixture.h"

namespace corvane::field_views::testing {
namespace {

class CalibrationEditorControllerTest : public FieldViewScreensTest {
protected:
    // Returns an editor that is ready for marks: row given, canvas laid out, stored points read.
    // The ports capture the fixture, so the controller must not outlive it; as a local of the test
    // body it is destroyed first.
    std::unique_ptr<CalibrationEditorController> editor(const std::string& id) {
        CalibrationEditorController::Ports ports{
            screenPorts(), [this](std::string viewId) { return repository->pointsFor(viewId); },
            [this](std::vector<mapping::ReferencePoint> points, db::FieldView row) {
                return repository->savePoints(std::move(points), std::move(row));
            },
            [this, id]() -> std::optional<db::FieldView> {
                // Searches the live views anew on every call, so the controller gets the row as it
                // stands after earlier saves, or nothing once the view is no longer among them.
                for (const db::FieldView& row : liveViews()) {
                    if (row.id == id) {
                        return row;
                    }
                }
                return std::nullopt;
            }};
        auto controller = std::make_unique<CalibrationEditorController>(std::move(ports), id);
        controller->refresh(view(id));
        // mark() depends on this size: with a margin of 44 the photo is drawn one to one, so its
        // pixels map to the canvas by adding 44.
        controller->state().layOut({1688.0, 1288.0});  // the 1600 × 1200 photo less 44 each side
        await(controller->load());
        return controller;
    }
    /// Places the landmarks where the stand photo shows them.
    static void mark(CalibrationEditorController& controller, const std::vector<std::string>& codes,
                     std::optional<geometry::Point2> nudgeLast = std::nullopt) {
        // Image positions are fractions of the photo. The middle, (0.5, 0.5), lands at 44 + 800 =
        // 844 and 44 + 600 = 644. Selecting comes before placing, since place() is given only a
        // position and not a landmark.
        for (const auto& point : markedOnPhoto(codes, nudgeLast)) {
            controller.state().select(point.landmarkCode);
            controller.state().place({44.0 + point.image.x * 1600.0, 44.0 + point.image.y * 1200.0});
        }
    }
    const std::vector<std::string> corners = {"football.corner_sw", "football.corner_se",
                                              "football.corner_ne", "football.corner_nw"};
};

TEST_F(CalibrationEditorControllerTest, StoredPointsLoadAndADraftSaveStaysWithItsToast) {
    const db::FieldView row = addPhotoView("p1");
    await(repository->savePoints(markedOnPhoto({"football.corner_sw", "football.corner_se"}), row));
    auto controller = editor("p1");
    EXPECT_TRUE(controller->state().loaded());
    EXPECT_EQ(controller->state().points().size(), 2U);
    // With two landmarks already placed, the selection starts at the third required one, index 2.
    EXPECT_EQ(controller->state().selectedCode(), controller->state().requiredLandmarks()[2].code);

    mark(*controller, {"football.corner_ne"});
    await(controller->save(false));
    // Three points are enough for a draft: it is stored with a plain toast, and no navigation
    // follows.
    EXPECT_EQ(toasts, (std::vector<FieldViewsToast>{{"View saved", false}}));
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(pointsOf("p1").size(), 3U);
    EXPECT_EQ(view("p1").calibrationStatus, "draft");
}

TEST_F(CalibrationEditorControllerTest, AValidationLeavesForMyViewsOnlyWhenTheFitHolds) {
    addPhotoView("p1");
    auto controller = editor("p1");
    // Four corners always fit exactly; a fifth point far off its place spoils the fit.
    mark(*controller, corners);
    // The list holds one code, so the nudge can only move the centre spot and the four corners
    // stay exact.
    mark(*controller, {"football.centre_spot"}, geometry::Point2{0.2, 0.0});
    await(controller->save(true));
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_TRUE(toasts[0].error);
    EXPECT_NE(toasts[0].text.find("Average mapping error is "), std::string::npos);
    EXPECT_TRUE(navigations.empty());

    // Taking the point off and marking it again without the nudge shows that the same editor
    // recovers after a refused validation.
    controller->state().unmap("football.centre_spot");
    mark(*controller, {"football.centre_spot"});
    await(controller->save(true));
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"Calibration looks valid", false}));
    ASSERT_EQ(navigations.size(), 1U);
    EXPECT_EQ(navigations[0].location, "/field-views?tab=mine&selected=p1");
    EXPECT_EQ(view("p1").calibrationStatus, "validated");
    // A camera is stored along with the validated status; the refused calibration in the next test
    // leaves this field empty.
    EXPECT_TRUE(view("p1").cameraConfig);
}

// A one-pixel photo shown full size: four corners clicked far apart on screen all lie on its only
// pixel, and such a calibration is neither shown nor stored as valid.
TEST_F(CalibrationEditorControllerTest, FourMarksOnAOnePixelPhotoAreNotAValidCalibration) {
    addPhotoView("p1");
    // Written straight to the table, and before the editor is built, because the helper hands the
    // row with its image size to the controller.
    await(database->update(db::FieldViewsCompanion{.imageWidth = 1, .imageHeight = 1, .aspectRatio = 1.0},
                           db::FieldViewsTable::id.equals(std::string("p1"))));
    auto controller = editor("p1");
    mark(*controller, corners);
    ASSERT_EQ(controller->state().points().size(), 4U);
    // The result has to exist before it is dereferenced below; a fit that fails still yields one,
    // with the status invalid.
    ASSERT_TRUE(controller->state().result());
    EXPECT_EQ(controller->state().result()->status, mapping::CalibrationStatus::invalid);
    await(controller->save(true));
    EXPECT_EQ(toasts.back(), (FieldViewsToast{"Reference points must be unique.", true}));
    EXPECT_TRUE(navigations.empty());
    // Asking for validation stores the failed outcome too: the row becomes invalid, has no camera,
    // and the page stays open.
    EXPECT_EQ(view("p1").calibrationStatus, "invalid");
    EXPECT_FALSE(view("p1").cameraConfig);
}

TEST_F(CalibrationEditorControllerTest, AFailedSaveKeepsTheWorkingPoints) {
    addPhotoView("p1");
    auto controller = editor("p1");
    mark(*controller, corners);
    // The role changes after the marking, so the edits go through and only the write is refused.
    setRole("viewer");
    // const auto makes a copy, so the later comparison is with the points as they were and not
    // with the controller's own list.
    const auto points = controller->state().points();
    await(controller->save(true));
    EXPECT_TRUE(toasts.back().error);
    EXPECT_EQ(controller->state().points(), points);
    EXPECT_TRUE(pointsOf("p1").empty());
    EXPECT_TRUE(navigations.empty());
}

TEST_F(CalibrationEditorControllerTest, AFailedReadOfTheStoredPointsShowsItsErrorAndSavesNothing) {
    const db::FieldView row = addPhotoView("p1");
    await(repository->savePoints(markedOnPhoto({"football.corner_sw", "football.corner_se"}), row));
    // Hiding the table makes the read of the points fail. It gets its name back before the final
    // check, which has to read the two points again.
    await(database->customStatement("ALTER TABLE field_view_reference_points RENAME TO hidden_points"));
    auto controller = editor("p1");
    EXPECT_FALSE(controller->state().loaded());
    ASSERT_TRUE(controller->loadError());
    EXPECT_FALSE(controller->loadError()->empty());

    // No placing and no saving: an empty list must not replace the two stored points.
    controller->state().place({844.0, 644.0});
    EXPECT_TRUE(controller->state().points().empty());
    // Both kinds of save are tried, and neither writes, shows a toast or navigates while the load
    // has failed.
    await(controller->save(false));
    await(controller->save(true));
    await(database->customStatement("ALTER TABLE hidden_points RENAME TO field_view_reference_points"));
    EXPECT_EQ(pointsOf("p1").size(), 2U);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(navigations.empty());
}

}  // namespace
}  // namespace corvane::field_views::testing
