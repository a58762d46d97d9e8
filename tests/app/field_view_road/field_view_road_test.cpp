// The field-view road through the whole application over one database file, on the desktop and a
// phone held upright and sideways: a tactic made in the library, a built-in view of the
// field views library used on it from the card's menu, the tactic picked in the library; the editor
// opens with that view's camera and the notice says so.
#include <gtest/gtest.h>

#include "core/geometry/orbit_camera_state.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::await;
using testing::CoachRoad;
using testing::kRoadWaitMs;
using testing::waitUntil;

class FieldViewRoad : public ::testing::TestWithParam<QSize> {
protected:
    ::corvane::testing::TempDatabase file;
};

TEST_P(FieldViewRoad, ABuiltInViewUsedOnATacticOpensItsEditorWithThatCamera) {
    const QSize size = GetParam();
    const testing::RoadPlatform platform(size);
    AppStart app(file.path(), size, {}, {}, testing::darkWhenShotsAre);
    CoachRoad road(app);
    ASSERT_NO_FATAL_FAILURE(road.chooseFootball());
    const std::string tacticId = road.createInLibrary(QStringLiteral("Low block"));
    ASSERT_FALSE(tacticId.empty());
    ASSERT_NO_FATAL_FAILURE(road.press("editor-back"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/tactics"; }));

    // A built-in view of the sport other than the active one, used from its card's menu.
    const auto views = await(road.database()->customSelect(
        "SELECT id, name, camera_config FROM field_views WHERE workspace_id IS NULL AND sport_id = 'football' "
        "AND camera_config IS NOT NULL ORDER BY name",
        {}));
    ASSERT_GE(views.size(), 2U);
    const auto& view = views[1];
    const std::string viewId = view.text("id");
    ASSERT_NO_FATAL_FAILURE(road.press("nav-field-views"));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/field-views"; }));
    road.shot("field-view", "library");
    ASSERT_NO_FATAL_FAILURE(road.press(QString::fromStdString("field-view-card-menu-" + viewId)));
    road.shot("field-view", "menu");
    ASSERT_NO_FATAL_FAILURE(road.press("field-view-menu-use"));

    // The tactics library asks for the tactic; its card takes the view.
    ASSERT_TRUE(waitUntil([&] { return app.router().location().starts_with("/tactics?applyView="); }));
    ASSERT_TRUE(road.waitFor("tactics-apply-view-banner"));
    road.shot("field-view", "pick-tactic");
    ASSERT_NO_FATAL_FAILURE(road.press(QString::fromStdString("tactic-card-" + tacticId)));
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/tactics/" + tacticId; }));
    ASSERT_TRUE(road.waitFor("editor-canvas"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const db::Tactic row = road.tactic(tacticId);
            return row.preferredFieldViewId == std::optional<std::string>(viewId) && row.cameraConfig.has_value();
        }));
    const auto applied = geometry::OrbitCameraState::tryDecode(road.tactic(tacticId).cameraConfig);
    const auto wanted = geometry::OrbitCameraState::tryDecode(view.text("camera_config"));
    ASSERT_TRUE(applied.has_value());
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(*applied, *wanted);
    // The notice shows over the editor.
    ASSERT_TRUE(waitUntil(
        [&] {
            QQuickItem* toast = road.find("toast-message");
            return toast != nullptr && toast->property("text").toString() == QStringLiteral("View applied to tactic");
        }));
    road.shot("field-view", "applied");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FieldViewRoad, ::testing::Values(QSize(1440, 900), QSize(390, 844), QSize(844, 390)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
}  // namespace corvane
