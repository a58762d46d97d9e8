#include "features/tactics/domain/collaboration/live_session_state.h"

#include <algorithm>

namespace corvane::tactics {

const TacticPeer* TacticLiveSessionState::peer(std::string_view userId) const {
    const auto it =
        std::find_if(peers.begin(), peers.end(), [&](const TacticPeer& p) { return p.userId == userId; });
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
    return holder && !(self && self->userId == *holder);
}

int PeerPalette::indexFor(std::string_view userId) {
    std::uint32_t hash = 2166136261u;
    for (const char c : userId) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 7u);
}

}  // namespace corvane::tactics
