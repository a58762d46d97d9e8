#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/geometry/point2.h"

namespace corvane::tactics {

/// A ring around an entity that a peer holds or has selected.
struct FieldLiveRing {
    /// 0..7, `PeerPalette::indexFor` of the peer.
    int colorSlot = 0;
    std::string label;

    friend bool operator==(const FieldLiveRing&, const FieldLiveRing&) = default;
};

struct FieldLiveCursor {
    std::string userId;
    std::string displayName;
    int colorSlot = 0;
    /// Canonical pitch point.
    geometry::Point2 point;

    friend bool operator==(const FieldLiveCursor&, const FieldLiveCursor&) = default;
};

struct FieldLiveOverlay {
    std::vector<FieldLiveCursor> cursors{};
    std::map<std::string, FieldLiveRing> rings{};
    /// Entities that another participant holds.
    std::set<std::string> lockedEntityIds{};

    bool empty() const { return cursors.empty() && rings.empty() && lockedEntityIds.empty(); }
    bool isLocked(const std::string& entityId) const { return lockedEntityIds.contains(entityId); }
    const FieldLiveRing* ringOf(const std::string& entityId) const {
        const auto found = rings.find(entityId);
        return found == rings.end() ? nullptr : &found->second;
    }
    friend bool operator==(const FieldLiveOverlay&, const FieldLiveOverlay&) = default;
};

}  // namespace corvane::tactics
