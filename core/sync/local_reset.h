#pragma once

// Throws away the synchronised local data so that everything can be pulled again, after writing the
// work that was never pushed into a JSON file of the documents folder.
#include <QFuture>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/database/app_database.h"
#include "core/time/clock.h"

namespace corvane {

class LocalReset {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        /// The user's documents folder; the export goes into its "sync-exports" folder.
        std::function<std::filesystem::path()> documentsDirectory;
        std::shared_ptr<const Clock> clock = SystemClock::shared();
    };

    explicit LocalReset(Options options);

    /// Writes every root that has an outbox row, as the cloud row the push would send, into a new
    /// file; nothing when there is no such root. The file is written under a temporary name and
    /// renamed once complete, readable by the user only. Fails when a root cannot be read or the
    /// file cannot be written.
    QFuture<std::optional<std::filesystem::path>> exportPendingWork();

    /// Empties the synchronised tables (children first) in one transaction; the built-in field
    /// views, workspaces, memberships, profiles, sports and settings stay.
    QFuture<void> wipe();

    /// "2025-03-01T09-30-05-123Z.json" for that instant.
    static std::string exportFileName(Timestamp instant);

private:
    std::shared_ptr<AppDatabase> _database;
    std::function<std::filesystem::path()> _documentsDirectory;
    std::shared_ptr<const Clock> _clock;
};

}  // namespace corvane
