// The notifications road through the whole application over one database file: the bell of the
// matches library opens the notifications, and the back control, Escape, the system's back and the
// mouse's back button each return to the library with the shell's navigation around it, on the
// desktop, a tablet, a phone held either way and a short desktop window. On a single pane the way
// back first closes a notification's detail.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "core/database/tables/all_tables.h"
#include "features/authentication/domain/session_state.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/app/coach_road/coach_road.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::CoachRoad;
using testing::FormFactor;
using testing::waitUntil;

/// The personal football workspace with one tactic and one unread comment about it.
void seedInbox(ProviderContainer& container) {
    testing::darkWhenShotsAre(container);
    testing::await(container.read(workspaceRepositoryProvider)
                       ->ensurePersonal(std::nullopt, SessionState::kLocalUserId, "football"));
    AppDatabase& database = *container.read(appDatabaseProvider);
    const std::string workspace =
        testing::await(database.customSelect("SELECT id FROM workspaces LIMIT 1")).front().text("id");
    const Timestamp at = SystemClock::shared()->now();
    db::TacticsCompanion tactic{.id = "t1",
                                .workspaceId = workspace,
                                .name = "High press",
                                .playType = std::string("attack"),
                                .createdAt = at,
                                .updatedAt = at};
    tactic.category = std::string("open_play");
    testing::await(database.insert(tactic));
    testing::await(database.insertRow(db::ContentNotification{"n1", SessionState::kLocalUserId, "comment", "tactic",
                                                               "t1", "ana", "r-n1", at - std::chrono::minutes(5),
                                                               std::nullopt, std::nullopt}));
}

/// The platform of a form factor, set before the start and restored after it.
class FormPlatform {
public:
    explicit FormPlatform(const FormFactor& form) { setTargetPlatformOverride(form.platform); }
    ~FormPlatform() { setTargetPlatformOverride(std::nullopt); }
    FormPlatform(const FormPlatform&) = delete;
    FormPlatform& operator=(const FormPlatform&) = delete;
};

class NotificationsRoad : public ::testing::TestWithParam<FormFactor> {
protected:
    ::corvane::testing::TempDatabase file;
};

TEST_P(NotificationsRoad, EveryWayBackLeavesForTheLibraryWithItsNavigation) {
    const FormFactor form = GetParam();
    const FormPlatform platform(form);
    AppStart app(file.path(), form.size, {}, {}, seedInbox);
    CoachRoad road(app);
    ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; }));
    const bool desktop = !form.platform.has_value();
    const bool singlePane = std::min(form.size.width(), form.size.height()) < 600 && !desktop;

    const auto open = [&] {
        ASSERT_NO_FATAL_FAILURE(road.press("notifications-bell"));
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/notifications"; }));
        ASSERT_TRUE(road.waitFor("notifications-screen"));
        ASSERT_TRUE(road.waitFor("notification-n1"));
        // Above the shell: the screen is the page, its back control in sight.
        EXPECT_TRUE(road.insideWindow("notifications-back"));
    };
    // Back in the library, inside the shell's rail or bottom bar.
    const auto backInTheLibrary = [&](const char* how) {
        ASSERT_TRUE(waitUntil([&] { return app.router().location() == "/matches"; })) << how;
        ASSERT_TRUE(waitUntil([&] {
            return road.find("notifications-screen") == nullptr &&
                   (road.find("phone-navigation-bar") != nullptr || road.find("nav-matches") != nullptr);
        })) << how;
        EXPECT_TRUE(road.find("notifications-bell") != nullptr) << how;
    };

    ASSERT_NO_FATAL_FAILURE(open());
    road.shot("notifications", std::string(form.label) + "-list");
    if (singlePane) {
        // A phone's detail takes the whole screen; its way back returns to the list first.
        ASSERT_NO_FATAL_FAILURE(road.press("notification-n1"));
        ASSERT_TRUE(road.waitFor("notification-detail"));
        road.shot("notifications", std::string(form.label) + "-detail");
        ASSERT_NO_FATAL_FAILURE(road.press("notifications-back"));
        ASSERT_TRUE(road.waitFor("notifications-list-pane"));
        EXPECT_EQ(app.router().location(), "/notifications");
        ASSERT_NO_FATAL_FAILURE(road.press("notification-n1"));
        ASSERT_TRUE(road.waitFor("notification-detail"));
        road.pressKey(Qt::Key_Back);
        ASSERT_TRUE(road.waitFor("notifications-list-pane"));
        EXPECT_EQ(app.router().location(), "/notifications");
    } else {
        ASSERT_NO_FATAL_FAILURE(road.press("notification-n1"));
        ASSERT_TRUE(road.waitFor("notification-detail"));
        road.shot("notifications", std::string(form.label) + "-detail");
    }
    ASSERT_NO_FATAL_FAILURE(road.press("notifications-back"));
    ASSERT_NO_FATAL_FAILURE(backInTheLibrary("the back control"));

    ASSERT_NO_FATAL_FAILURE(open());
    road.pressKey(Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(backInTheLibrary("Escape"));

    ASSERT_NO_FATAL_FAILURE(open());
    road.pressKey(Qt::Key_Back);
    ASSERT_NO_FATAL_FAILURE(backInTheLibrary("the system's back"));

    if (desktop) {
        ASSERT_NO_FATAL_FAILURE(open());
        road.nextFrame();
        QTest::mouseClick(&app.window(), Qt::BackButton, {}, app.centreOf(road.find("notifications-screen")));
        ASSERT_NO_FATAL_FAILURE(backInTheLibrary("the mouse's back button"));
    }

    // The settings, from the rail or the phone header's button of the same name.
    ASSERT_NO_FATAL_FAILURE(road.press("nav-settings"));
    ASSERT_TRUE(road.waitFor("settings-screen"));
    road.shot("settings", std::string(form.label) + "-overview");
    EXPECT_TRUE(app.warnings.empty()) << app.warnings.front();
}

INSTANTIATE_TEST_SUITE_P(Forms, NotificationsRoad,
                         ::testing::Values(FormFactor{"desktop", {1440, 900}, std::nullopt}, testing::kTablet,
                                           testing::kPhone, testing::kPhoneLandscape,
                                           FormFactor{"short-desktop", {844, 390}, std::nullopt},
                                           FormFactor{"narrow-desktop", {390, 844}, std::nullopt}),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace corvane
