/*
 * Checks that the field view providers are rebuilt when something they depend on changes. The
 * database, session and workspace access are overridden with objects the test holds, so a value
 * set on one of them travels through the container to a new repository and on to a restarted
 * stream. Each step keeps the previous repository, changes one dependency and waits until another
 * instance is delivered.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "core/sync/sync_revision.h"
#include "features/authentication/data/session_provider.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::field_views {
namespace {

using ::corvane::testing::waitUntil;

// Builds the access of an owner whose single active workspace is also the current one, so its
// sport is the one the repository should pick up.
WorkspaceAccess accessTo(const std::string& workspaceId, const std::string& sportId) {
    db::Workspace workspace{};
    workspace.id = workspaceId;
    workspace.name = "Club";
    workspace.sportId = sportId;
    return WorkspaceAccess::resolve({{workspace, WorkspaceRole::owner, "active"}}, workspaceId);
}

// The repository follows the user, the workspace context and the sync revision; its streams restart
// with it.
TEST(FieldViewProviders, RebuildOnTheUserTheWorkspaceAndTheSyncRevision) {
    ::corvane::testing::TempDatabase temp;
    auto database = temp.open();
    auto session = std::make_shared<SessionNotifier>(SessionState::localUser());
    auto access = std::make_shared<WorkspaceAccessNotifier>(WorkspaceAccess());
    ProviderContainer container({
        appDatabaseProvider.overrideWith([database](ProviderRef&) { return database; }),
        sessionProvider.overrideWith([session](ProviderRef&) { return session; }),
        workspaceAccessProvider.overrideWith([access](ProviderRef&) { return access; }),
    });
    // Rebuilds are posted to the Qt event loop instead of running inside set or bump, so their
    // effects have to be awaited.
    container.setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });

    std::shared_ptr<FieldViewRepository> current;
    auto repositories = container.listen<FieldViewRepository>(
        fieldViewRepositoryProvider,
        [&](const std::shared_ptr<FieldViewRepository>& next) { current = next; }, true);
    auto views = container.listen(allFieldViewsProvider);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->sportId(), "football");
    ASSERT_TRUE(waitUntil([&] {
        const auto& state = container.read(allFieldViewsProvider)->state();
        return state.hasData() && state.value->size() == 12U;
    }));

    // Holding the old pointer keeps that repository alive, so its address cannot be reused and a
    // differing pointer proves a new instance.
    const std::shared_ptr<FieldViewRepository> first = current;
    access->set(accessTo("w-futsal", "futsal"));
    ASSERT_TRUE(waitUntil([&] { return current != first; }));
    EXPECT_EQ(current->sportId(), "futsal");
    ASSERT_TRUE(waitUntil([&] {
        const auto& state = container.read(allFieldViewsProvider)->state();
        // Size and sport are checked together, so leftover football data cannot satisfy the wait.
        return state.hasData() && state.value->size() == 3U && state.value->front().sportId == "futsal";
    }));

    const std::shared_ptr<FieldViewRepository> second = current;
    container.read(syncRevisionProvider)->bump();
    ASSERT_TRUE(waitUntil([&] { return current != second; }));

    const std::shared_ptr<FieldViewRepository> third = current;
    session->set(SessionState::signedOut());
    ASSERT_TRUE(waitUntil([&] { return current != third; }));
}

}  // namespace
}  // namespace corvane::field_views
