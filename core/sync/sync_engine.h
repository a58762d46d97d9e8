#pragma once

// The offline-first synchronisation engine: one pass pulls the user's workspaces and shared content,
// pushes the due outbox rows in chunks, and pulls again; conflicts are decided by the conflict
// policy, failures are classified and recorded on their outbox rows, never thrown at the user. Also
// the repairs the diagnostics screen starts. Runs on the UI thread; the database work runs on its
// worker, one transaction per chunk result, page or repair.
#include <QFuture>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/database/app_database.h"
#include "core/database/tables/sync_outbox_table.h"
#include "core/sync/local_reset.h"
#include "core/sync/sync_activity.h"
#include "core/sync/sync_diagnostic.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_status_kind.h"
#include "core/sync/sync_transport.h"
#include "core/sync/synced_image_io.h"
#include "core/sync/synced_image_sync.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/clock.h"

namespace corvane {

class RemoteImageStore;

namespace sync_rows {
struct ApplyContext;
struct ForkCopy;
}  // namespace sync_rows

class SyncEngine : public std::enable_shared_from_this<SyncEngine> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        /// Absent in local mode: every synchronisation operation then does nothing.
        std::optional<SyncTransport> transport;
        /// Refreshes the user's workspaces and memberships before the workspace pulls.
        std::function<QFuture<void>()> pullWorkspaces{};
        /// Pulls the user's shares, then the notification inbox, before a shared pull.
        std::function<QFuture<void>()> pullSocial{};
        /// Whether at least one connection kind other than none is reported.
        std::function<QFuture<bool>()> isOnline{};
        /// True without a transport; with one, whether the backend client holds a session.
        std::function<bool()> isSignedIn{};
        std::function<bool(const std::string& tacticId)> isLiveTactic{};
        std::function<bool(const std::string& tacticId)> isOpenTactic{};
        /// The user's documents folder, for the pending-work export of a reset.
        std::function<std::filesystem::path()> documentsDirectory{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// New operation and row ids (UUID v7 by default).
        std::function<std::string()> newId{};
        /// The object storage of synced images (`SyncedImageIO::supabase` over the backend client);
        /// with a transport it makes the engine upload, backfill and hydrate images and install the
        /// image cache's storage download.
        std::optional<SyncedImageIO> imageIO{};
        /// The image cache the hydration fills; the process's store when null.
        RemoteImageStore* imageStore = nullptr;
    };

    /// Operations per `sync_push` call and rows per pulled page.
    static constexpr std::size_t kPushChunk = 100;
    static constexpr std::int64_t kPageLimit = 500;
    /// The cursor of the shared content in `sync_state`.
    static constexpr const char* kSharedCursor = "shared";
    /// The diagnostics kept for the diagnostics screen; older ones are dropped first.
    static constexpr std::size_t kKeptDiagnostics = 200;

    explicit SyncEngine(Options options);
    ~SyncEngine();
    SyncEngine(const SyncEngine&) = delete;
    SyncEngine& operator=(const SyncEngine&) = delete;

    /// Runs one pass (pull, push, pull), or joins the one running. Errors of its steps are absorbed.
    /// An engine owned by a shared pointer stays alive until its pass ends; any other must outlive
    /// its passes.
    QFuture<void> syncNow();
    /// Pushes every due outbox row once.
    QFuture<void> push();
    /// Pulls the user's workspaces from their cursors, then the shared content.
    QFuture<void> pull();
    /// Pulls the shared content on its own (or waits for the running pass).
    QFuture<void> refreshShared();

    /// Exports the pending work, wipes the synchronised data and pulls everything from 0, then
    /// fires the library refresh. A failed export with pending work fails it before anything is
    /// wiped; failures of the re-pull reach the caller after the refresh.
    QFuture<void> resetAndResync();

    // Diagnostics and repairs.

    /// Offline when the device is, or when the last pass could not reach the cloud; failed when it
    /// failed otherwise or work was refused; synchronised only when nothing is pending either.
    QFuture<SyncStatusKind> statusFor();
    /// Fetches the tactic's cloud row and merges it as a pull would, so that a tactic opened while
    /// the cloud holds a newer row is not edited stale; quietly nothing offline or without it.
    QFuture<void> refreshTactic(std::string tacticId);
    /// Workspaces whose head is ahead of their cursor.
    QFuture<std::int64_t> inspectRemote();
    /// Drops the root's outbox rows and restores the cloud's copy; deletes the local root only when
    /// the cloud answered that it has none (or in local mode). Offline, signed out or after a
    /// failed fetch it fails and keeps everything.
    QFuture<void> discardRejected(SyncRoot root);
    QFuture<void> discardAll(bool rejectedOnly = true);
    /// Requeues every outbox row of the root, then runs a pass.
    QFuture<void> retryRejected(SyncRoot root);
    /// Requeues every rejected row, makes every pending row due now, then runs a pass.
    QFuture<void> retryNow();

    /// Writes the pending work to a file as a reset does, without wiping anything; the file's path
    /// (none when nothing waited) becomes `lastExportPath`.
    QFuture<std::optional<std::filesystem::path>> exportPendingWork();

    /// The file of the last reset's export, if it wrote one.
    const std::optional<std::filesystem::path>& lastExportPath() const { return _lastExportPath; }
    /// What the pulls and pushes noticed and worked around ("foreign_child_row"), oldest first.
    const std::vector<SyncDiagnostic>& diagnostics() const { return _diagnostics; }
    bool hasTransport() const { return _transport.has_value(); }
    /// Whether a pass runs and how far a reset has come; shares its state with every copy, so a
    /// holder may keep listening after the engine is gone.
    Observable<SyncActivity>& activity() { return _activity; }

private:
    /// `keepAlive` holds an engine owned by a shared pointer until its pass ends.
    QFuture<void> runPass(std::shared_ptr<SyncEngine> keepAlive);
    QFuture<void> pushChunk(std::vector<db::SyncOutboxData> chunk);
    /// Replaces each tactic change this device may not write (a viewer's, left by an older build)
    /// with the cloud's row, so that it neither waits nor fails for good.
    QFuture<void> takeCloudRowsOfUnwritable();
    /// Uploads one "upload" row's image; deletes the row or records its failure.
    QFuture<void> pushUpload(db::SyncOutboxData row);
    /// Hands applied cloud rows to the image hydration, in order; its errors are absorbed.
    QFuture<void> hydrate(std::vector<std::pair<SyncRootTable, OrderedJson>> rows);
    QFuture<void> pullWorkspace(std::string workspaceId, std::int64_t since);
    QFuture<void> pullShared(std::int64_t since);
    /// Returns the failures of the re-pull, as texts.
    QFuture<std::vector<std::string>> resetAndResyncInner();
    QFuture<std::vector<std::string>> myWorkspaceIds();
    QFuture<std::string> activeShareIds();
    QFuture<bool> online();
    /// A pull found its cursor too old or the schema generation changed.
    QFuture<void> resetWanted();
    /// Applies one page's rows and writes its cursor; records a stall on the cursor when it fails.
    QFuture<bool> writePage(std::string cursorId, OrderedJson rows, std::int64_t cursor,
                            std::optional<std::int64_t> generation, std::optional<std::string> fingerprint);
    bool signedIn() const;

    /// The ids among `ids` that are live or open now.
    std::set<std::string> liveIds(const std::vector<std::string>& ids) const;
    /// The context of rows of these tactics, with the user whose role decides what may be written.
    sync_rows::ApplyContext contextFor(const std::vector<std::string>& tacticIds) const;
    /// Tells of the copies that merges made.
    void noteForks(const std::vector<sync_rows::ForkCopy>& forks);
    std::set<std::string> openIds(const std::vector<std::string>& ids) const;
    void keepDiagnostics(const std::vector<SyncDiagnostic>& found);
    void fireLibraryRefresh();

    std::shared_ptr<AppDatabase> _database;
    std::optional<SyncTransport> _transport;
    std::function<QFuture<void>()> _pullWorkspaces;
    std::function<QFuture<void>()> _pullSocial;
    std::function<QFuture<bool>()> _isOnline;
    std::function<bool()> _isSignedIn;
    std::function<bool(const std::string&)> _isLiveTactic;
    std::function<bool(const std::string&)> _isOpenTactic;
    std::shared_ptr<const Clock> _clock;
    std::function<std::string()> _newId;
    LocalReset _localReset;
    std::unique_ptr<SyncedImageSync> _imageSync;

    std::optional<QFuture<void>> _inFlight;
    /// The failure of a backend call in the running or last pass; none when every call went through.
    std::optional<SyncFailure> _passFailure;
    std::optional<SyncFailure> _lastPassFailure;
    /// Records a failed backend call of the running pass.
    void notePassFailure(std::exception_ptr error);
    bool _changed = false;
    bool _resetting = false;
    /// While the pass's first pull runs, a reset it asks for waits until the push has run.
    bool _deferReset = false;
    bool _resetRequested = false;
    std::optional<std::filesystem::path> _lastExportPath;
    std::vector<SyncDiagnostic> _diagnostics;
    Observable<SyncActivity> _activity;
};

}  // namespace corvane
