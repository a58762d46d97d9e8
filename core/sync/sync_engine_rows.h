#pragma once

// The engine's work on the database worker: each function runs inside the caller's transaction and
// touches no engine state, so a rolled-back attempt leaves nothing behind.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database/database_session.h"
#include "core/database/tables/sync_outbox_table.h"
#include "core/json/json.h"
#include "core/sync/root_serializer.h"
#include "core/sync/sync_conflict_policy.h"
#include "core/sync/sync_diagnostic.h"
#include "core/sync/sync_failure.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/timestamp.h"

namespace corvane::sync_rows {

/// The local facts about one root row that a reconciliation needs.
struct RootMeta {
    std::int64_t version = 0;
    Timestamp updatedAt{};
    std::optional<Timestamp> deletedAt;
    bool isDirty = false;
};

/// What the remote rows of one transaction need besides the session, and what they report.
struct ApplyContext {
    /// The tactics that were live or open when the work was handed to the worker.
    std::set<std::string> liveTacticIds;
    std::set<std::string> openTacticIds;
    Timestamp now{};
    std::function<std::string()> newId;
    /// Reports.
    std::vector<std::string> skippedLiveTacticIds;
    std::vector<SyncDiagnostic> diagnostics;
    /// The cloud rows written over local roots, in order, for the image hydration after the commit.
    std::vector<std::pair<SyncRootTable, OrderedJson>> applied;
    /// Of those skipped, the rows held back: newer content than the local board in something no op
    /// of the session touched, a change made outside the session, which the session never delivers.
    std::vector<std::pair<std::string, OrderedJson>> heldLiveRows;
    /// Per live tactic, the board entities its session's ops touched.
    std::map<std::string, std::set<std::string>> sessionTouched;
};

/// A cloud row that the applier cannot read; it fails the page or repair it is part of.
class RemoteRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<RootMeta> readRootMeta(db::DatabaseSession& session, SyncRootTable table,
                                     const std::string& id);

/// The cloud row's `updated_at` in whole seconds of UTC; the epoch when absent or unreadable.
Timestamp remoteUpdatedAt(const OrderedJson& row);

/// Stores the cloud row's version (when readable) as the root's local version, nothing else.
void adoptRemoteVersion(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const OrderedJson& row);

void deleteOutbox(db::DatabaseSession& session, const std::string& table, const std::string& id,
                  const std::string& kind);

/// Whether a " (this device)" copy of the tactic still waits to be pushed.
bool hasPendingFork(db::DatabaseSession& session, const std::string& tacticId);

/// A fork becomes keep-local for a tactic that is live, open or already has a pending fork.
SyncConflictAction withoutRepeatedFork(db::DatabaseSession& session, SyncRootTable table,
                                       const std::string& id, SyncConflictAction action, bool live,
                                       bool open);

/// Copies a tactic or match tactic with new ids for it and every child row into a dirty root queued
/// for push; nothing for other tables or a missing or soft-deleted root.
void forkLocal(db::DatabaseSession& session, SyncRootTable table, const std::string& id, Timestamp now,
               const std::function<std::string()>& newId);

/// Writes the cloud row over the local root (throws `RemoteRowError` when it cannot be read) and
/// drops the root's queued upsert.
void applyRemote(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                 const OrderedJson& row, ApplyContext& context);

/// Decides a pulled row against the local root and acts on it; true when the row was written.
bool reconcileRemoteRow(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const std::optional<RootMeta>& meta, const OrderedJson& row, ApplyContext& context,
                        bool allowFork);

/// Where a live tactic's cloud row and its local board differ.
struct LiveDivergence {
    /// In something no op of the session touched: a change made outside the session.
    bool outside = false;
    /// In entities the session's ops touched: a member's board caught mid-session, or one the
    /// backend does not hold yet.
    bool session = false;
};
LiveDivergence liveDivergence(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row,
                              const std::set<std::string>& touched);

/// A cloud row of a live tactic. Held back (false, nothing written) when it carries newer content
/// from outside the session, which a row of the version the device holds never does: the local
/// version stays, so no push goes over it, also after a restart (that push goes stale and meets the
/// conflict policy). Otherwise its version is adopted, and a clean local board holding session
/// content the row lacks is queued for push.
bool takeLiveTacticRow(db::DatabaseSession& session, const std::string& tacticId, const RootMeta& meta,
                       const OrderedJson& row, ApplyContext& context);

/// A pulled row: skipped for a live tactic (its version adopted), ignored at the local version,
/// else reconciled. True when it was written.
bool applyRemoteRow(db::DatabaseSession& session, SyncRootTable table, const OrderedJson& row,
                    ApplyContext& context);

/// Applies every usable element of a page's `rows`; the rows written, as (table, row).
std::vector<std::pair<SyncRootTable, OrderedJson>> applyPageRows(db::DatabaseSession& session,
                                                                 const OrderedJson& rows,
                                                                 ApplyContext& context);

/// The tactic ids a page's rows name.
std::vector<std::string> tacticIdsOfPage(const OrderedJson& rows);

/// Records the failure on the outbox row only while it still holds `opId` (nothing for null), so a
/// newer write never inherits the failure of an older state.
void recordFailure(db::DatabaseSession& session, const db::SyncOutboxData& row,
                   const std::optional<std::string>& opId, const SyncFailure& failure, Timestamp now);

/// Makes the outbox row pending and due now under a new operation id; attempts and errors stay
/// unless `clearErrors`.
void requeueOutbox(db::DatabaseSession& session, const db::SyncOutboxData& row, Timestamp now,
                   const std::string& opId, bool clearErrors);

/// The push priority of an outbox row's table: the root table order, unknown tables last.
int pushPriority(const std::string& rootTable);

}  // namespace corvane::sync_rows
