#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/editing/board_delta.h"

namespace corvane::tactics {

enum class TacticSessionStatus { idle, joining, joined, failed, left };

/// What a live op did; undo and redo send `edited`.
enum class TacticOpVerb { added, moved, removed, edited };

/// What a peer drags.
enum class TacticGestureKind { placement, arrow, note };

/// Another participant (or this user) of a live session.
struct TacticPeer {
    std::string userId;
    std::string displayName;
    std::optional<std::string> selectedEntityId{};
    std::optional<std::vector<std::string>> selectedEntityIds{};
    /// Canonical pitch point.
    std::optional<geometry::Point2> cursor{};
    bool canWrite = false;

    friend bool operator==(const TacticPeer&, const TacticPeer&) = default;
};

/// A peer's drag in flight.
struct TacticLiveGesture {
    std::string actorId;
    TacticGestureKind kind = TacticGestureKind::placement;
    /// Canonical pitch point.
    geometry::Point2 point;
    /// Milliseconds since the epoch.
    std::int64_t receivedAt = 0;
    std::optional<std::string> frameId{};

    friend bool operator==(const TacticLiveGesture&, const TacticLiveGesture&) = default;
};

/// The live session of one tactic as the editor sees it.
struct TacticLiveSessionState {
    TacticSessionStatus status = TacticSessionStatus::idle;
    std::optional<TacticPeer> self{};
    /// The other present participants, sorted by name then id.
    std::vector<TacticPeer> peers{};
    /// Entity id → the holder's user id.
    std::map<std::string, std::string> locks{};
    std::map<std::string, TacticLiveGesture> gestures{};
    /// How many peers' ops were applied to the local rows, and the last of them.
    std::int64_t remoteOpCount = 0;
    std::optional<BoardDelta> lastRemoteDelta{};

    /// Joined, and this user may write.
    bool canWrite() const { return status == TacticSessionStatus::joined && self && self->canWrite; }
    const TacticPeer* peer(std::string_view userId) const;
    std::optional<std::string> lockHolder(std::string_view entityId) const;
    /// Another user than this one holds the entity.
    bool isLockedByPeer(std::string_view entityId) const;

    friend bool operator==(const TacticLiveSessionState&, const TacticLiveSessionState&) = default;
};

/// The colour slot of a participant.
namespace PeerPalette {

/// 0..7: the low three bits of the 32-bit FNV-1a hash of the user id's bytes.
int indexFor(std::string_view userId);

}  // namespace PeerPalette

}  // namespace corvane::tactics
