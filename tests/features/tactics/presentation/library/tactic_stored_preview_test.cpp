/*
 * Runs a stored preview on a temporary database and checks that it builds its item and board from
 * the rows and follows later writes to them. The fixture seeds a workspace with an owner, then
 * builds a provider container whose overrides hand out that database and a fixed startup session.
 * Tests write rows, open the preview and wait for a condition, because its results arrive on later
 * turns of the event loop.
 */
#include "features/tactics/presentation/library/tactic_stored_preview.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics::testing {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using ::corvane::testing::waitUntil;

const Timestamp kStoredAt = time::fromDatabaseSeconds(1'750'000'000);

class StoredPreviewTest : public ::testing::Test {
protected:
    // The workspace and the role are written before the container is built, so the providers find
    // them at their first read. The container's override holds its own shared pointer to the
    // database.
    void SetUp() override {
        database = temp.open();
        await(database->insert(db::WorkspacesCompanion::insert("w1", "Club", "coach", kStoredAt, kStoredAt)));
        await(database->setSetting("active_workspace_role", "owner"));
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appConfigProvider.overrideWithValue(AppConfig::fromValues("", "")),
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner))),
            startupSessionProvider.overrideWithValue(
                Observable<StartupSession>(StartupSession{"u1", "Coach", false, true, true})),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
        });
        // Work scheduled by the container goes to the Qt event loop through a zero timer. It runs
        // while a test waits or drains events, not inside the call that scheduled it.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    // The preview goes first because it was built on a reference to the container. The drain then
    // lets work already queued run while the fixture's other members still exist.
    void TearDown() override {
        preview.reset();
        container.reset();
        drainEvents();
    }
    // A raw statement is passed together with the set of tables it writes. Keep that set in step
    // with the SQL when a statement changes.
    void sql(const std::string& statement, std::vector<db::SqlValue> args, db::TableSet writes) {
        await(database->customStatement(statement, std::move(args), std::move(writes)));
    }
    // The callback only counts, so a test can wait for notices even when there is no item to look
    // at.
    void open(const std::string& tacticId) {
        preview = std::make_unique<TacticStoredPreview>(*container, tacticId, [this] { ++changes; });
    }

    ::corvane::testing::TempDatabase temp;
    // Members are destroyed in reverse order, so the container and this handle are gone before the
    // temporary database declared above them.
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TacticStoredPreview> preview;
    int changes = 0;
};

TEST_F(StoredPreviewTest, ATacticIsDrawnFromItsRowsAndFollowsThem) {
    await(database->insert(db::TacticsCompanion{.id = std::string("t1"),
                                                .workspaceId = std::string("w1"),
                                                .name = std::string("Press"),
                                                .createdAt = kStoredAt,
                                                .updatedAt = kStoredAt}));
    // The three rows share one spot and differ by role: a goalkeeper, a player whose role is null,
    // and the ball, which is stored as a placement too.
    for (const auto& [id, role] : std::vector<std::pair<std::string, db::SqlValue>>{
             {"p1", db::SqlValue(std::string("GK"))},
             {"p2", db::SqlValue()},
             {"ball", db::SqlValue(std::string("object:ball"))}}) {
        sql("INSERT INTO tactic_placements (id, tactic_id, role_code, canonical_x, canonical_y, created_at, "
            "updated_at) VALUES (?, 't1', ?, 0.5, 0.5, 0, 0)",
            {id, role}, {"tactic_placements"});
    }
    open("t1");
    // Waits for the item and for all three placements, since an item alone does not show that the
    // board has been read.
    ASSERT_TRUE(waitUntil([&] { return preview->item() && preview->board().placements.size() == 3; }));
    EXPECT_EQ(preview->item()->tactic.name, "Press");
    EXPECT_EQ(preview->item()->usageCount, 0);
    // The library's own plan: players only, the ball left out.
    const TacticPreviewPlan plan = TacticLibraryPreview::plan(*preview->item(), preview->board(), preview->kits(), {320, 180});
    EXPECT_EQ(plan.markers.size(), 2u);
    // The tactic was stored without a team, so its kits must equal the looks made from a null one.
    EXPECT_EQ(preview->kits(), TacticPreviewKits::of(teams::TeamKitLooks::of(nullptr)));

    // A preferred field view that is stored gives the preview its sport.
    sql("INSERT INTO field_views (id, workspace_id, sport_id, name, created_at, updated_at) VALUES ('v1', "
        "'w1', "
        "'futsal', 'Hall', 0, 0)",
        {}, {"field_views"});
    // The field view is stored first and the tactic pointed at it second, so the reference has a
    // row to find.
    sql("UPDATE tactics SET preferred_field_view_id = 'v1' WHERE id = 't1'", {}, {"tactics"});
    ASSERT_TRUE(waitUntil([&] { return preview->item() && preview->item()->previewView != nullptr; }));
    EXPECT_EQ(preview->item()->sportId, "futsal");

    // Deleted: nothing to draw.
    sql("UPDATE tactics SET deleted_at = 1 WHERE id = 't1'", {}, {"tactics"});
    // The row stays in the table with deleted_at set. The preview must treat it as gone all the
    // same.
    ASSERT_TRUE(waitUntil([&] { return !preview->item().has_value(); }));
}

TEST_F(StoredPreviewTest, ATacticThatIsNotStoredDrawsNothing) {
    open("missing");
    // An item that has not been read yet may be empty as well, so a check right after open() would
    // prove little. Two notices and a drain give the reads time to finish.
    ASSERT_TRUE(waitUntil([&] { return changes >= 2; }));
    drainEvents();
    EXPECT_FALSE(preview->item().has_value());
}

}  // namespace
}  // namespace corvane::tactics::testing
