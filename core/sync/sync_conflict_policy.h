#pragma once

// What happens when the cloud holds a newer version of a root than the one a local change was made
// on: the cloud row replaces the local root, the local root is kept and pushed again on the cloud's
// version, or (tactics and match tactics) the local root is first copied into a " (this device)" fork.
#include <optional>
#include <string>
#include <string_view>

#include "core/time/timestamp.h"

namespace corvane {

enum class SyncConflictAction { applyRemote, keepLocal, forkLocalThenApplyRemote };

/// The facts of both sides that the decision takes.
struct SyncConflictFacts {
    bool localDirty = false;
    bool localDeleted = false;
    /// Nothing when there is no local root.
    std::optional<Timestamp> localUpdatedAt;
    bool remoteDeleted = false;
    /// In whole seconds, as the local tables keep times.
    Timestamp remoteUpdatedAt{};
    /// The root table's wire name.
    std::string table;
};

namespace SyncConflictPolicy {

/// A cloud deletion wins, then a local deletion; a clean root takes the cloud row; a dirty root
/// not older than the cloud's is kept; else tactics and match tactics fork and the rest take the
/// cloud row.
SyncConflictAction decide(const SyncConflictFacts& facts);

/// The name of the next copy: " (this device)", then " (this device 2)", 3 and on.
std::string copyName(std::string_view name);
bool isCopyName(std::string_view name);

}  // namespace SyncConflictPolicy
}  // namespace corvane
