#include <gtest/gtest.h>

#include "features/field_views/presentation/rules/calibration_editor_state.h"

namespace corvane::field_views {
namespace {

using geometry::Point2;

// A 1600 × 900 photo in a 1688 × 988 viewer: the photo fills the viewer less 44 pixels each side.
class CalibrationEditorTest : public ::testing::Test {
protected:
    CalibrationEditorTest() {
        state.setView("football", 1600.0, 900.0);
        state.layOut({1688.0, 988.0});
        state.load({});
    }

    /// The viewer position of a photo point.
    static Point2 viewer(double x, double y) { return {44.0 + x * 1600.0, 44.0 + y * 900.0}; }
    void tap(double x, double y, int pointer = 1) {
        state.pointerDown(pointer, viewer(x, y), std::nullopt);
        state.pointerUp(pointer);
    }
    std::vector<std::string> order() const {
        std::vector<std::string> codes;
        for (const auto& p : state.points()) {
            codes.push_back(p.landmarkCode);
        }
        return codes;
    }

    CalibrationEditorState state;
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
};

TEST_F(CalibrationEditorTest, PressesPlaceTheRequiredCornersThenTheOptionalLandmarksInTurn) {
    const auto& required = state.requiredLandmarks();
    ASSERT_EQ(required.size(), 4U);
    EXPECT_EQ(state.selectedCode(), required[0].code);
    EXPECT_TRUE(state.placingLabel(*en));
    const Point2 photo[] = {{0.1, 0.9}, {0.9, 0.9}, {0.8, 0.2}, {0.2, 0.2}};
    for (std::size_t i = 0; i < 4; ++i) {
        tap(photo[i].x, photo[i].y);
    }
    EXPECT_EQ(state.points().size(), 4U);
    EXPECT_EQ(state.mappedRequired(), 4);
    EXPECT_EQ(state.selectedCode(), state.optionalLandmarks().front().code);
    EXPECT_NEAR(state.pointFor(required[2].code)->image.x, 0.8, 1e-12);
    ASSERT_TRUE(state.result());
    EXPECT_TRUE(state.result()->homography);
    EXPECT_TRUE(state.canValidate());
}

TEST_F(CalibrationEditorTest, ReplacingKeepsTheSelectionAndMovesThePointToTheEnd) {
    tap(0.1, 0.9);
    tap(0.9, 0.9);
    const std::string first = state.requiredLandmarks()[0].code;
    state.select(first);
    tap(0.15, 0.85);
    EXPECT_EQ(state.selectedCode(), first);
    EXPECT_EQ(order().back(), first);
    EXPECT_EQ(state.points().back().order, 1);
    EXPECT_NEAR(state.pointFor(first)->image.x, 0.15, 1e-12);
}

TEST_F(CalibrationEditorTest, APressInTheMarginPlacesOnThePhotosEdge) {
    state.pointerDown(1, {10.0, 2000.0}, std::nullopt);
    const auto* point = state.pointFor(state.requiredLandmarks()[0].code);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->image, (Point2{0.0, 1.0}));
}

TEST_F(CalibrationEditorTest, DraggingKeepsTheGrabOffsetAndStopsAtTheEdge) {
    tap(0.5, 0.5);
    const std::string code = state.requiredLandmarks()[0].code;
    // Grabbed 16 pixels right of its centre.
    state.pointerDown(1, viewer(0.5, 0.5) + Point2{16.0, 0.0}, code);
    EXPECT_EQ(state.dragCode(), code);
    EXPECT_NEAR(state.pointFor(code)->image.x, 0.5, 1e-12);  // the press itself placed nothing
    state.pointerMove(1, viewer(0.6, 0.5) + Point2{16.0, 0.0});
    EXPECT_NEAR(state.pointFor(code)->image.x, 0.6, 1e-12);
    state.pointerMove(1, viewer(1.5, 0.5));
    EXPECT_EQ(state.pointFor(code)->image.x, 1.0);
    state.pointerUp(1);
    EXPECT_FALSE(state.dragCode());
    EXPECT_EQ(state.points().size(), 1U);
}

TEST_F(CalibrationEditorTest, ASecondFingerNeitherPlacesNorDragsEvenOnAMarker) {
    tap(0.3, 0.3);
    tap(0.7, 0.3);
    const std::string firstCode = state.requiredLandmarks()[0].code;
    const std::string secondCode = state.requiredLandmarks()[1].code;
    const auto before = state.points();

    // The first finger lands on the photo, then a second one on the first marker: a pinch.
    state.pointerDown(1, viewer(0.5, 0.8), std::nullopt);
    const auto afterFirst = state.points();
    state.pointerDown(2, viewer(0.3, 0.3), firstCode);
    EXPECT_FALSE(state.dragCode());
    state.pointerMove(1, viewer(0.55, 0.85));
    state.pointerMove(2, viewer(0.25, 0.25));
    EXPECT_EQ(state.points(), afterFirst);
    state.pointerUp(2);
    state.pointerUp(1);
    EXPECT_FALSE(state.activePointer());
    // The first finger placed the selected landmark (one-finger presses place on phones); the
    // markers the second finger touched stayed where they were.
    EXPECT_EQ(state.pointFor(firstCode)->image, before[0].image);
    EXPECT_EQ(state.pointFor(secondCode)->image, before[1].image);
}

TEST_F(CalibrationEditorTest, WithEveryLandmarkPlacedNothingIsSelectedAndPressesPlaceNothing) {
    std::vector<mapping::ReferencePoint> all;
    for (const auto& landmark : state.landmarks()) {
        all.push_back(
            {landmark.code, landmark.point, {0.5, 0.5}, std::nullopt, static_cast<int>(all.size())});
    }
    CalibrationEditorState full;
    full.setView("football", 1600.0, 900.0);
    full.layOut({1688.0, 988.0});
    full.load(all);
    EXPECT_FALSE(full.selectedCode());
    const auto points = full.points();
    full.pointerDown(1, viewer(0.1, 0.1), std::nullopt);
    EXPECT_EQ(full.points(), points);
}

TEST_F(CalibrationEditorTest, CancelThenPressPlacesTheFirstUnmappedAndUnmapSelectsAgain) {
    tap(0.1, 0.9);
    tap(0.9, 0.9);
    state.cancelPlacement();
    EXPECT_FALSE(state.placingLabel(*en));
    tap(0.8, 0.2);
    EXPECT_TRUE(state.pointFor(state.requiredLandmarks()[2].code));

    const std::string first = state.requiredLandmarks()[0].code;
    state.unmap(first);
    EXPECT_EQ(state.selectedCode(), first);
    EXPECT_FALSE(state.pointFor(first));
    EXPECT_EQ(state.nextUnmappedLandmark(state.requiredLandmarks()[3].code),
              state.optionalLandmarks()[0].code);
    EXPECT_EQ(state.nextUnmappedLandmark(), first);
}

TEST_F(CalibrationEditorTest, TheStatusLinesAskForFourAndThePhoneCallsFourPlacedValid) {
    tap(0.1, 0.9);
    tap(0.9, 0.9);
    EXPECT_EQ(state.desktopStatusLine(*en), "Add 4 reference points to continue.");
    EXPECT_EQ(state.phoneStatusLine(*en, false), "Map 2 required points to continue.");
    EXPECT_EQ(state.phoneStatusLine(*en, true), "2 required points remaining");
    EXPECT_FALSE(state.canValidate());
    tap(0.9, 0.9);  // the same spot twice: a fit that cannot be made
    tap(0.1, 0.9);
    EXPECT_EQ(state.mappedRequired(), 4);
    ASSERT_TRUE(state.result());
    EXPECT_EQ(state.result()->status, mapping::CalibrationStatus::invalid);
    EXPECT_TRUE(state.statusIsError());
    EXPECT_EQ(state.phoneStatusLine(*en, false), "Calibration looks valid");
    EXPECT_EQ(state.desktopStatusLine(*en), *state.result()->message);
}

TEST_F(CalibrationEditorTest, ZoomPresetsAndImmersiveMode) {
    state.setZoom(CalibrationViewerZoom::actual);
    state.applyActualZoom({1688.0, 988.0});
    EXPECT_EQ(state.transform().scale, 1.0);  // a photo no wider than its rectangle

    CalibrationEditorState wide;
    wide.setView("football", 32000.0, 900.0);  // 20 times wider than it is drawn
    wide.layOut({1688.0, 988.0});
    wide.setZoom(CalibrationViewerZoom::actual);
    wide.applyActualZoom({1688.0, 988.0});
    EXPECT_EQ(wide.transform().scale, 8.0);
    EXPECT_EQ(wide.transform().toViewer({844.0, 494.0}), (Point2{844.0, 494.0}));  // about the centre
    wide.panBy(10.0, 0.0, false);
    EXPECT_EQ(wide.transform().scale, 8.0);
    wide.setImmersive(true);
    EXPECT_EQ(wide.zoom(), CalibrationViewerZoom::fit);
    EXPECT_EQ(wide.transform(), ViewerTransform{});
    // At the fit preset the desktop viewer zooms but does not pan; phones always pan.
    wide.zoomBy(2.0, {0.0, 0.0});
    wide.panBy(10.0, 0.0, false);
    EXPECT_EQ(wide.transform().dx, 0.0);
    wide.panBy(10.0, 0.0, true);
    EXPECT_EQ(wide.transform().dx, 10.0);
    // Markers live in the content: 44 pixels at scale 1, 352 at scale 8.
    EXPECT_EQ(calibrationMarkerRect({44, 44, 1600, 900}, {0.5, 0.5}).width * 8.0, 352.0);
}

// The content is a box of the viewer's size; every pan and scale step keeps the viewer inside it
// grown by 44 scaled pixels, and centres an axis where that grown box does not fill the viewer.
TEST_F(CalibrationEditorTest, PanAndScaleStepsKeepTheBoundaryMargin) {
    struct Case {
        const char* name;
        double scale;  // a scale step about the viewer's top left corner first
        CalibrationViewerZoom preset;
        Point2 drag;
        ViewerTransform expected;
    };
    const Case cases[] = {
        {"fit, no scale: the phone's pan stops at the margin", 1.0, CalibrationViewerZoom::fit, {300.0, -200.0},
         {1.0, 44.0, -44.0}},
        {"fit, no scale: a small pan stays", 1.0, CalibrationViewerZoom::fit, {-30.0, 20.0}, {1.0, -30.0, 20.0}},
        {"just under the fit: the margin still leaves slack", 0.96, CalibrationViewerZoom::fit, {300.0, 300.0},
         {0.96, 44.0 * 0.96, 44.0 * 0.96}},
        {"half size: centred on both axes", 0.5, CalibrationViewerZoom::fit, {300.0, 300.0}, {0.5, 422.0, 247.0}},
        {"double, a small drag stays", 2.0, CalibrationViewerZoom::fit, {-500.0, -300.0}, {2.0, -500.0, -300.0}},
        {"double, dragged far right and down: 88 past the edge", 2.0, CalibrationViewerZoom::fit, {5000.0, 5000.0},
         {2.0, 88.0, 88.0}},
        {"double, dragged far left and up", 2.0, CalibrationViewerZoom::actual, {-5000.0, -5000.0},
         {2.0, 1688.0 - 3376.0 - 88.0, 988.0 - 1976.0 - 88.0}},
        {"eight times at the actual preset", 8.0, CalibrationViewerZoom::actual, {1000.0, -99999.0},
         {8.0, 352.0, 988.0 - 7904.0 - 352.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationEditorState viewer;
        viewer.setView("football", 1600.0, 900.0);
        viewer.layOut({1688.0, 988.0});
        viewer.setZoom(c.preset);
        viewer.zoomBy(c.scale, {0.0, 0.0});
        viewer.panBy(c.drag.x, c.drag.y, true);
        EXPECT_EQ(viewer.transform(), c.expected);
    }

    // A scale step about a corner far off the content is pulled back at once.
    CalibrationEditorState viewer;
    viewer.setView("football", 1600.0, 900.0);
    viewer.layOut({1688.0, 988.0});
    viewer.zoomBy(2.0, {0.0, 0.0});
    viewer.zoomBy(1.5, {-10000.0, -10000.0});
    EXPECT_EQ(viewer.transform(), (ViewerTransform{3.0, 132.0, 132.0}));
}

}  // namespace
}  // namespace corvane::field_views
