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

/// A copy of a tactic that a merge could not keep whole: this device's side of it.
struct ForkCopy {
    std::string tacticId;
    std::string copyId;
    std::string copyName;
};

/// What the remote rows of one transaction need besides the session, and what they report.
struct ApplyContext {
    /// The tactics that were live or open when the work was handed to the worker.
    std::set<std::string> liveTacticIds;
    std::set<std::string> openTacticIds;
    Timestamp now{};
    std::function<std::string()> newId;
    /// The signed-in user, whose role decides whether a workspace's tactics may be written here.
    std::optional<std::string> userId;
    /// Reports.
    std::vector<SyncDiagnostic> diagnostics;
    /// The cloud rows written over local roots, in order, for the image hydration after the commit.
    std::vector<std::pair<SyncRootTable, OrderedJson>> applied;
    std::vector<ForkCopy> forks;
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
std::optional<ForkCopy> forkLocal(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                                  Timestamp now, const std::function<std::string()>& newId);

/// Writes the cloud row over the local root (throws `RemoteRowError` when it cannot be read) and
/// drops the root's queued upsert; a tactic's row becomes its agreed row.
void applyRemote(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                 const OrderedJson& row, ApplyContext& context);

/// Decides a pulled row against the local root and acts on it; true when the row was written.
bool reconcileRemoteRow(db::DatabaseSession& session, SyncRootTable table, const std::string& id,
                        const std::optional<RootMeta>& meta, const OrderedJson& row, ApplyContext& context,
                        bool allowFork);

/// Whether this device may write the workspace's roots: not while writes are frozen, nor as a viewer
/// (by the user's membership, else by the active workspace's role when it is that workspace).
bool mayWrite(db::DatabaseSession& session, const std::string& workspaceId, const std::optional<std::string>& userId);

/// The tactic's cloud row as this device and the cloud last agreed on it, if kept.
std::optional<OrderedJson> agreedRow(db::DatabaseSession& session, const std::string& tacticId);
void keepAgreedRow(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row);

/// A cloud row of a tactic this device holds, live, open or idle alike. A deletion on either side
/// goes to the conflict policy; a device that may not write takes the row as it is. Otherwise the
/// row is merged with the local board against the agreed row (without one, against the local board
/// when it is clean, else keeping both sides' entities), the merged board written here, and queued
/// for push on the cloud's version when it differs from the cloud's. A deletion against an edit
/// follows the cloud, with this device's side kept in a copy, unless `allowFork` is false or a copy
/// still waits to be pushed: then this device's side stands. True when local rows were written.
bool mergeTacticRow(db::DatabaseSession& session, const std::string& tacticId, const RootMeta& meta,
                    const OrderedJson& row, ApplyContext& context, bool allowFork);

/// The tactics this device holds a change of (dirty or queued, refused ones too) in a workspace it
/// may not write: such a change never goes out, so the cloud's row is to replace it.
std::vector<std::string> unwritableChangedTactics(db::DatabaseSession& session,
                                                  const std::optional<std::string>& userId);

/// The cloud's row written over a tactic of a workspace this device may not write, whatever the
/// versions, its dirty flag and queued upsert cleared; nothing once it may write it again. True
/// when it was written.
bool takeCloudRowOfUnwritable(db::DatabaseSession& session, const std::string& tacticId, const OrderedJson& row,
                              ApplyContext& context);

/// A pulled row: ignored at the local version, else merged (a tactic) or reconciled. True when it
/// was written.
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
