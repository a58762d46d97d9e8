#include <gtest/gtest.h>

#include "core/database/app_database.h"
#include "core/database/tables/all_tables.h"
#include "tests/core/database/database_test_support.h"
#include "tests/core/database/unusable_files.h"
#include "tests/support/test_values.h"

namespace corvane {
namespace {

using namespace db;
using testing::at;
using testing::await;

/// A lock of another program is waited for this long here, not the app's 15 s.
constexpr int kShortBusyTimeoutMs = 300;

std::shared_ptr<AppDatabase> openAt(const std::string& path) {
    return std::make_shared<AppDatabase>(
        AppDatabase::Options{.filePath = path, .busyTimeoutMs = kShortBusyTimeoutMs});
}

std::optional<DatabaseFailure> openFailure(AppDatabase& database) {
    try {
        await(database.select(Query<TacticsTable>()));
    } catch (...) {
        return databaseFailureOf(std::current_exception());
    }
    return std::nullopt;
}

// Each state a coach's file can be found in fails the open with its own cause and leaves the file
// byte for byte as it was; once the cause goes, the next open finds the coach's tactic.
TEST(UnusableFile, EachCauseFailsTheOpenLeavesTheFileAndAnOpenAfterItGoesFindsTheData) {
    for (const testing::UnusableFile& file : testing::unusableFiles()) {
        SCOPED_TRACE(file.name);
        testing::TempDatabase temp;
        {
            auto database = temp.open();
            await(database->insert(TacticsCompanion::insert("t1", "Press high", at(0), at(0))));
        }
        std::shared_ptr<void> cause = file.make(temp.path());
        const std::string before = testing::fileBytes(temp.path());
        {
            auto database = openAt(temp.path());
            EXPECT_EQ(openFailure(*database), file.cause);
            EXPECT_EQ(openFailure(*database), file.cause) << "a later query fails alike";
        }
        cause.reset();
        EXPECT_EQ(testing::fileBytes(temp.path()), before);
        auto reopened = openAt(temp.path());
        if (file.causeCanGo) {
            const auto tactics = await(reopened->select(Query<TacticsTable>()));
            ASSERT_EQ(tactics.size(), 1U);
            EXPECT_EQ(tactics[0].name, "Press high");
        } else {
            EXPECT_EQ(openFailure(*reopened), file.cause);
            EXPECT_EQ(testing::fileBytes(temp.path()), before);
        }
    }
}

}  // namespace
}  // namespace corvane
