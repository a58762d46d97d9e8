#pragma once

// What "Discard and sign out" does before the forced sign-out: the work that never reached the
// cloud is written to a file as a reset writes it, then leaves the outbox, so a later sign-in on this
// device never pushes it under another user's session.
#include <QFuture>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/database/app_database.h"
#include "core/sync/sync_engine.h"

namespace corvane::settings {

struct PendingWorkDiscard {
    /// None in local mode: the export is then written by a reset of its own.
    std::shared_ptr<SyncEngine> engine;
    std::shared_ptr<AppDatabase> database;
    /// The user's documents folder, for the export without an engine.
    std::function<std::filesystem::path()> documentsDirectory;
    bool online = false;

    /// Exports, then discards: online through the engine (which restores the cloud's copies), then
    /// whatever outbox rows are left are deleted, and offline only those rows. A failed export
    /// fails before anything is discarded.
    QFuture<void> run() const;
};

}  // namespace corvane::settings
