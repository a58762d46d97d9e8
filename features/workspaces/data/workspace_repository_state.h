#pragma once

// The state that the runs of a workspace repository share; a run keeps it alive after the container
// has replaced the repository.
#include <QFuture>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/database/app_database.h"
#include "core/time/clock.h"
#include "features/workspaces/data/workspace_backend.h"
#include "features/workspaces/data/workspace_pull_queue.h"
#include "features/workspaces/data/workspace_repository.h"

namespace corvane {

struct WorkspaceRepository::Shared {
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<WorkspaceBackend> client;
    std::optional<std::string> userId;
    std::shared_ptr<const Clock> clock;
    /// The running personal-workspace task of this instance.
    std::optional<QFuture<void>> personalInFlight;
    std::uint64_t personalRun = 0;
    /// The process's queue of backend pulls, shared by every instance.
    std::shared_ptr<WorkspacePullQueue> pullQueue;
    std::vector<std::filesystem::path> imageFolders;
    RemoteImageStore* imageStore = nullptr;
};

}  // namespace corvane
