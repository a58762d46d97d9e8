/*
 * Starts the whole app twice on one database file and follows its routes. The first start goes
 * from "/launch" to the sport choice, picks football and ends at "/matches"; the second has to
 * find the saved workspace and skip the choice. Afterwards the file is opened directly to check
 * the stored rows.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "tests/app/app_start.h"
#include "tests/core/database/database_test_support.h"

namespace corvane {
namespace {

using testing::AppStart;
using testing::waitUntil;

TEST(FirstRunFlow, AFirstStartChoosesTheSportAndASecondStartGoesStraightToTheMatches) {
    ::corvane::testing::TempDatabase file;
    {
        // The enclosing block destroys the first app before the second one opens the file, so what
        // the second start knows comes from the file.
        AppStart first(file.path());
        ASSERT_NE(first.root, nullptr);
        EXPECT_EQ(first.locations.front(), "/launch");
        ASSERT_TRUE(waitUntil([&] { return first.visible("first-run-sport-screen") != nullptr; }));
        EXPECT_EQ(first.router().location(), "/onboarding/sport");

        QQuickItem* proceed = first.visible("first-run-continue");
        ASSERT_NE(proceed, nullptr);
        // Nothing is picked yet, so the button has to refuse a press.
        EXPECT_FALSE(proceed->isEnabled());
        EXPECT_EQ(proceed->property("text").toString(), "Continue");

        QQuickItem* football = first.visible("sport-card-football");
        ASSERT_NE(football, nullptr);
        first.click(football);
        ASSERT_TRUE(waitUntil([&] { return proceed->isEnabled(); }));
        EXPECT_EQ(proceed->property("text").toString(), "Continue with Football");

        // Its width follows the label over 120 ms; click once it has settled.
        ASSERT_TRUE(waitUntil([&] { return proceed->width() == proceed->property("naturalWidth").toDouble(); }));
        first.click(proceed);
        ASSERT_TRUE(waitUntil([&] { return first.router().location() == "/matches"; }));
        ASSERT_TRUE(waitUntil([&] { return first.visible("page-shell") != nullptr; }));
        EXPECT_EQ(first.visible("first-run-sport-screen"), nullptr);
        EXPECT_TRUE(first.warnings.empty()) << first.warnings.front();
    }
    {
        AppStart second(file.path());
        ASSERT_TRUE(waitUntil([&] { return second.router().location() == "/matches"; }));
        ASSERT_TRUE(waitUntil([&] { return second.visible("page-shell") != nullptr; }));
        // Checks the whole route history, because a brief detour through the sport choice would no
        // longer show once "/matches" is reached.
        for (const std::string& location : second.locations) {
            EXPECT_NE(location, "/onboarding/sport") << "the second start never shows the sport choice";
        }
    }
    // What the first start left: the personal football workspace, active, with its owner role.
    auto database = file.open();
    // The personal workspace carries the user's id, so this one text names both.
    EXPECT_EQ(testing::await(database->setting("active_workspace_id")), "local-dev-user");
    EXPECT_EQ(testing::await(database->setting("active_workspace_role")), "owner");
    const auto rows = testing::await(database->customSelect("SELECT name, sport_id FROM workspaces"));
    ASSERT_EQ(rows.size(), 1U);
    // The default name for a user whose display name is missing or blank.
    EXPECT_EQ(rows.front().text("name"), "My workspace");
    EXPECT_EQ(rows.front().text("sport_id"), "football");
}

}  // namespace
}  // namespace corvane
