#pragma once

// What the notifications screen knows of each notified item from the device's own data: whether its
// row is there and the title the libraries give it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "features/sharing/data/sharing_providers.h"

namespace corvane::sharing {

/// A stored team of a notified match, as its crest shows it.
struct NotifiedTeam {
    std::string name;
    std::optional<std::string> logoPath;
    std::optional<std::string> localLogoPath;
    /// The main kit's colour as stored (32-bit ARGB).
    std::int64_t kitColor = 0;
    bool operator==(const NotifiedTeam&) const = default;
};

struct NotifiedItem {
    ContentPresence presence = ContentPresence::missing;
    /// A tactic's trimmed name when not blank; a match's "home vs away" title ("Home" and "Away" for
    /// a team that is not stored). None while the item is not stored.
    std::optional<std::string> title;
    /// A stored tactic's play type as stored, its placements that are no field objects, and its
    /// last update.
    std::string playType;
    int playerCount = 0;
    std::optional<Timestamp> updatedAt;
    /// A stored match's teams; none for a team that is not stored.
    std::optional<NotifiedTeam> home;
    std::optional<NotifiedTeam> away;
    bool operator==(const NotifiedItem&) const = default;
};

using NotifiedItems = std::map<std::pair<ContentEntityType, std::string>, NotifiedItem>;

/// The items of the user's notifications, again after every change of the tables they come from.
Stream<NotifiedItems> watchNotifiedItems(const std::shared_ptr<AppDatabase>& database, std::string userId);

}  // namespace corvane::sharing
