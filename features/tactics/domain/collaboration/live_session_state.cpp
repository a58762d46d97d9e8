/*
 * Answers lookups on a session snapshot: who is present, who holds an entity, and whether that
 * holder is someone else.
 */
#include "features/tactics/domain/collaboration/live_session_state.h"

#include <algorithm>

namespace corvane::tactics {

const TacticPeer* TacticLiveSessionState::peer(std::string_view userId) const {
    const auto it =
        std::find_if(peers.begin(), peers.end(), [&](const TacticPeer& p) { return p.userId == userId; });
    // Points into the peers vector, so it must not outlive a change to that vector.
    return it == peers.end() ? nullptr : &*it;
}

std::optional<std::string> TacticLiveSessionState::lockHolder(std::string_view entityId) const {
    const auto it = locks.find(std::string(entityId));
    if (it == locks.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool TacticLiveSessionState::isLockedByPeer(std::string_view entityId) const {
    const auto holder = lockHolder(entityId);
    // While self is unset, any holder counts as a peer.
    return holder && !(self && self->userId == *holder);
}

std::string toString(TacticSessionStatus status) {
    // Indexed by the enum's value, so the names must keep the enumerators' order.
    constexpr const char* kNames[] = {"idle", "joining", "joined", "failed", "left"};
    return std::string("TacticSessionStatus.") + kNames[static_cast<int>(status)];
}

}  // namespace corvane::tactics
