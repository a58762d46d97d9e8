#pragma once

// The one path by which synchronised data changes: refuse the write when the active workspace may not
// be written, run the caller's row changes together with the dirty flag and the outbox row of every
// root in one transaction (retried while the database is locked), then signal a local change.
#include <QFuture>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/database/app_database.h"
#include "core/json/json_fwd.h"
#include "core/providers/provider_container.h"
#include "core/sync/local_change_hook.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/clock.h"

namespace corvane {

class MutationWriter {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        /// Called after every successful write; without one, `localChangeHook` is called when
        /// installed. The engine's own writers pass a function that does nothing.
        std::function<void()> onLocalChange{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// New operation ids (UUID v7 by default).
        std::function<std::string()> newOperationId{};
        /// The pause before a retry of a locked transaction (a timer on the event loop by default).
        std::function<QFuture<void>(std::chrono::milliseconds)> wait{};
    };

    /// Retries of a transaction that found the database locked, after 80, 160, 320, 640, 1280 ms.
    static constexpr int kLockedRetries = 5;

    explicit MutationWriter(Options options);

    /// `writeAll` of one root.
    template <typename F>
    auto write(SyncRoot root, F action) {
        return writeAll(std::vector<SyncRoot>{std::move(root)}, std::move(action));
    }

    /// Checks writability (failing with `AppException` `workspace_revoked` or `workspace_read_only`
    /// before anything is written), then runs `action(session)` and marks every root, in list order,
    /// in one transaction; returns what the action returns. The action runs on the database worker
    /// and must be safe to run again from its start: a locked transaction is rolled back and retried.
    template <typename F>
    auto writeAll(std::vector<SyncRoot> roots, F action)
        -> QFuture<std::invoke_result_t<F&, db::DatabaseSession&>> {
        using R = std::invoke_result_t<F&, db::DatabaseSession&>;
        auto shared = std::make_shared<F>(std::move(action));
        if constexpr (std::is_void_v<R>) {
            return run(std::move(roots), [shared](db::DatabaseSession& session) { (*shared)(session); });
        } else {
            // The last attempt's value; only a committed attempt reaches the continuation.
            auto result = std::make_shared<std::optional<R>>();
            return run(std::move(roots),
                       [shared, result](db::DatabaseSession& session) {
                           result->emplace((*shared)(session));
                       })
                .then(QtFuture::Launch::Sync, [result] { return std::move(**result); });
        }
    }

    /// Sets the root row's dirty flag and creates or refreshes its "upsert" outbox row: pending, a new
    /// operation id, due at `now`, errors and attempts cleared, `created_at` kept. No writability
    /// check, no transaction of its own, no hook; a missing root row is no error.
    static void markDirty(db::DatabaseSession& session, const SyncRoot& root, Timestamp now,
                          const std::function<std::string()>& newOperationId = {});

    /// Checks writability, creates or refreshes the root's "upload" outbox row with the payload as
    /// JSON text (outside any transaction, without retry, the dirty flag untouched), then signals.
    QFuture<void> enqueueUpload(OrderedJson payload, SyncRoot root);

    /// Throws the refusal (`AppException` `workspace_revoked` or `workspace_read_only`) when the
    /// workspace may not be written; each write runs it in its own job.
    static void refuseUnwritable(db::DatabaseSession& session);

    /// Whether an error's text shows SQLite's busy state.
    static bool isDatabaseLocked(const std::exception_ptr& error);

    static constexpr const char* kRevokedMessage = "This workspace is no longer available.";
    static constexpr const char* kReadOnlyMessage = "You can view this workspace but cannot make changes.";

private:
    QFuture<void> run(std::vector<SyncRoot> roots, std::function<void(db::DatabaseSession&)> body);
    static void upsertOutboxRow(db::DatabaseSession& session, const SyncRoot& root, const std::string& kind,
                                const std::optional<std::string>& payload, Timestamp now,
                                const std::function<std::string()>& newOperationId);
    static void notifyChange(const std::function<void()>& onLocalChange);

    std::shared_ptr<AppDatabase> _database;
    std::function<void()> _onLocalChange;
    std::shared_ptr<const Clock> _clock;
    std::function<std::string()> _newOperationId;
    std::function<QFuture<void>(std::chrono::milliseconds)> _wait;
};

/// The container's writer over the database of `appDatabaseProvider`, without a change function of
/// its own, so its writes fire `localChangeHook`. Every repository takes its writer from here.
extern const Provider<MutationWriter> mutationWriterProvider;

}  // namespace corvane
