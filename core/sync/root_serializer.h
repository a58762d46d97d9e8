#pragma once

// A synced root as it travels: the serializer reads one root with its aggregate into its cloud row;
// the applier writes a cloud row over the local root and replaces its children.
#include <QFuture>
#include <optional>
#include <string>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/database_session.h"
#include "core/json/json.h"
#include "core/sync/aggregate_store.h"
#include "core/sync_codec/sync_root.h"
#include "core/time/timestamp.h"

namespace corvane {

/// One root read for a push or an export.
struct SerializedRoot {
    SyncRoot root;
    /// The local `version` when read: the cloud version the change was made on.
    std::int64_t baseVersion = 1;
    /// The local `updated_at` when read.
    Timestamp updatedAt{};
    /// May be empty, which the push refuses.
    std::string workspaceId;
    /// The cloud row with its aggregate nested.
    OrderedJson row;
};

namespace RootSerializer {
/// Nothing when the root row does not exist or is a built-in field view (no workspace). Deletion and
/// the dirty flag play no part: a soft-deleted root serialises like any other.
std::optional<SerializedRoot> serialize(db::DatabaseSession& session, const SyncRoot& root);
QFuture<std::optional<SerializedRoot>> serialize(AppDatabase& database, SyncRoot root);
}  // namespace RootSerializer

namespace RootApplier {
/// Upserts the cloud row (clean, at the cloud's version, local-only columns kept) and replaces the
/// root's children by its aggregate; a deleted row loses its children. An unreadable row or
/// aggregate gives an error value before anything is written; the caller then rolls its transaction
/// back. Must run inside the caller's transaction, which also settles the outbox.
ExplodeResult apply(db::DatabaseSession& session, SyncRootTable table, const OrderedJson& row);
}  // namespace RootApplier

}  // namespace corvane
