#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "features/tactics/domain/collaboration/tactic_live_entity.h"
#include "features/tactics/domain/collaboration/tactic_peer.h"
#include "features/tactics/domain/collaboration/tactic_session_message.h"
#include "features/tactics/domain/editing/board_delta.h"

namespace corvane::tactics {

enum class TacticSessionStatus { idle, joining, joined, failed, left };

/// "TacticSessionStatus." and the state's name.
std::string toString(TacticSessionStatus status);

/// One line of the activity feed: a peer's applied op.
struct TacticLiveOp {
    /// 1 for the first remote op a controller applies, then +1; keys the line.
    std::int64_t id = 0;
    /// Empty when the actor was not present.
    std::string actorName;
    /// 0..7, `PeerPalette::indexFor` of the actor.
    int colorIndex = 0;
    TacticOpVerb verb = TacticOpVerb::edited;
    TacticLiveEntity entity{};

    friend bool operator==(const TacticLiveOp&, const TacticLiveOp&) = default;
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
    /// The recent remote ops, oldest first, at most five.
    std::vector<TacticLiveOp> recentOps{};
    /// How many peers' ops were applied to the local rows, and the last of them.
    std::int64_t remoteOpSeq = 0;
    std::optional<BoardDelta> lastRemoteDelta{};

    /// Joined, and this user may write.
    bool canWrite() const { return status == TacticSessionStatus::joined && self && self->canWrite; }
    const TacticPeer* peer(std::string_view userId) const;
    std::optional<std::string> lockHolder(std::string_view entityId) const;
    /// Another user than this one holds the entity.
    bool isLockedByPeer(std::string_view entityId) const;

    friend bool operator==(const TacticLiveSessionState&, const TacticLiveSessionState&) = default;
};

}  // namespace corvane::tactics
