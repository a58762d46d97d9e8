#pragma once

// Which listed team is the home club and which the active team. The stored ids may name a team that
// is no longer listed (archived, deleted or of another workspace); the resolution passes over them.
#include <optional>
#include <string>
#include <vector>

namespace corvane::db {
struct Team;
}

namespace corvane::teams::TeamSelection {

/// The club with the stored id, else the first club of the list; none without clubs.
const db::Team* homeClub(const std::vector<db::Team>& teams, const std::optional<std::string>& homeClubId);
/// The first listed of: the stored active team, the stored home club, the first club, the first team.
const db::Team* activeTeam(const std::vector<db::Team>& teams, const std::optional<std::string>& activeTeamId,
                           const std::optional<std::string>& homeClubId);

}  // namespace corvane::teams::TeamSelection
