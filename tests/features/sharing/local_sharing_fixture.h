#pragma once

// A local user's device for the sharing providers: a real file, no backend, and a provider container
// over them (with the active workspace the test gives, else the one the file holds).
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/backend_client.h"
#include "core/database/app_database.h"
#include "features/authentication/data/session_provider.h"
#include "features/workspaces/data/workspace_providers.h"
#include "tests/core/database/database_test_support.h"

namespace corvane::testing {

class LocalSharingFixture : public ::testing::Test {
protected:
    void SetUp() override { database = file.open(); }
    void TearDown() override {
        container.reset();
        database->close();
    }

    /// Makes the container; `overrides` come first, the fixture's own after them.
    void makeContainer(std::vector<ProviderOverride> overrides = {}) {
        overrides.push_back(appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }));
        overrides.push_back(sessionProvider.overrideWith([this](ProviderRef&) { return session; }));
        if (access) {
            overrides.push_back(
                workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }));
        }
        overrides.push_back(supabaseClientProvider.overrideWithValue(nullptr));
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }

    void sql(const std::string& statement, std::vector<db::SqlValue> args, db::TableSet writes) {
        await(database->customStatement(statement, std::move(args), std::move(writes)));
    }

    TempDatabase file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    /// Set before `makeContainer` to fix the active workspace.
    std::shared_ptr<WorkspaceAccessNotifier> access;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace corvane::testing
