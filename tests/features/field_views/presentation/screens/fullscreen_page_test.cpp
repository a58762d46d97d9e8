/*
 * Drives the fullscreen model through tool choice, reset, dragging, keys and closing, and checks
 * its state together with what it sends back. The Page struct wires the model's callbacks into one
 * list of reports and a close counter, so a test can assert order as well as content. Each test
 * builds its own pages from a sport, a stored camera text, an optional starting camera and a tool.
 */
#include "features/field_views/presentation/screens/field_view_fullscreen_model.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "core/json/json_read.h"
#include "core/sports/sport_camera.h"

namespace corvane::field_views {
namespace {

using geometry::OrbitCameraState;

/// What the page hands back to the library, in order.
using Report = std::variant<OrbitCameraState, FieldViewPreviewTool>;

struct Page {
    // Tool and camera reports share one list because their relative order is part of what the
    // tests check.
    std::vector<Report> reports;
    int closed = 0;
    FieldViewFullscreenModel model;

    // The callbacks capture this, so a Page must stay at the address where it was built. The
    // reports and closed members are declared before the model and therefore exist before it can
    // call back.
    Page(const std::string& sportId, const std::string& stored, std::optional<OrbitCameraState> camera,
         FieldViewPreviewTool tool)
        : model(selection(sportId, stored), camera, tool,
                {.camera = [this](const OrbitCameraState& c) { reports.emplace_back(c); },
                 .tool = [this](FieldViewPreviewTool t) { reports.emplace_back(t); },
                 .saveAngle = nullptr,
                 .closed = [this] { ++closed; }}) {}

    static FieldViewSelectionValue selection(const std::string& sportId, const std::string& stored) {
        FieldViewSelectionValue value;
        value.present = true;
        value.viewId = QStringLiteral("view-1");
        value.sportId = QString::fromStdString(sportId);
        value.cameraConfig = QString::fromStdString(stored);
        return value;
    }
};

// Far down a football pitch: other sports' limits pull the look-at point onto their own surface.
constexpr OrbitCameraState kLow{30, 30, 90, 34, 100, 40};

TEST(FieldViewFullscreenPage, TopLooksStraightDownAtOnceWithinTheViewsOwnSport) {
    for (const std::string sport : {"football", "handball", "basketball", "rugby"}) {
        SCOPED_TRACE(sport);
        Page page(sport, "", kLow, FieldViewPreviewTool::orbit);
        page.model.chooseTool(QStringLiteral("top"));
        // The expected camera repeats the two steps in order: raise the elevation to 88, then
        // clamp to the limits of the sport in the loop. The result can therefore differ from sport
        // to sport.
        const OrbitCameraState wanted = kLow.copyWith({.elevationDeg = 88}).clamped(sports::SportCameraLimits::of(sport));
        ASSERT_EQ(page.reports.size(), 2U);
        EXPECT_EQ(std::get<FieldViewPreviewTool>(page.reports[0]), FieldViewPreviewTool::top);
        EXPECT_EQ(std::get<OrbitCameraState>(page.reports[1]), wanted);
        EXPECT_EQ(page.model.camera(), wanted);
        EXPECT_EQ(page.model.selection().tool, QStringLiteral("top"));
        // Looking down must not turn the view: the clamp leaves the azimuth of kLow untouched.
        EXPECT_DOUBLE_EQ(wanted.azimuthDeg, kLow.azimuthDeg);
    }
}

TEST(FieldViewFullscreenPage, ResetTakesTheStoredCameraOnlyWhenItDecodes) {
    const OrbitCameraState stored{10, 40, 70, 34, 52.5, 40};
    Page readable("football", json::compact(stored.toJson()), kLow, FieldViewPreviewTool::orbit);
    readable.model.resetPreview();
    EXPECT_EQ(readable.model.camera(), stored);
    ASSERT_EQ(readable.reports.size(), 1U);

    // Text that does not parse leaves the starting camera in place, and the reset then reports
    // nothing at all.
    Page broken("football", "{not a camera", kLow, FieldViewPreviewTool::orbit);
    broken.model.resetPreview();
    EXPECT_EQ(broken.model.camera(), kLow);
    EXPECT_TRUE(broken.reports.empty());
}

TEST(FieldViewFullscreenPage, ADragOnTopReportsOrbitBeforeTheCameraAndCloseReportsOnce) {
    Page page("football", "", kLow.copyWith({.elevationDeg = 88}), FieldViewPreviewTool::top);
    page.model.previewCamera(board::CameraValue::of(kLow));
    ASSERT_EQ(page.reports.size(), 2U);
    // The tool change comes first, so a listener has already left top when the tilted camera
    // arrives.
    EXPECT_EQ(std::get<FieldViewPreviewTool>(page.reports[0]), FieldViewPreviewTool::orbit);
    EXPECT_EQ(std::get<OrbitCameraState>(page.reports[1]), kLow);
    // A held key changes nothing; a page without a camera takes no keys.
    EXPECT_FALSE(page.model.previewKey(Qt::Key_Equal, true));
    Page still("football", "", std::nullopt, FieldViewPreviewTool::orbit);
    EXPECT_FALSE(still.model.previewKey(Qt::Key_Equal, false));
    EXPECT_FALSE(still.model.selection().offersSaveAngle);

    // Both calls go to the same page, and together they may raise the counter by one at most.
    page.model.close();
    page.model.fullscreen(QString());
    EXPECT_EQ(page.closed, 1);
}

}  // namespace
}  // namespace corvane::field_views
