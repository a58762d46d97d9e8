/*
 * Resolves stored team ids against a list, falling back step by step when an id is absent or
 * matches nothing. The results point into the caller's vector, so they hold only while it is
 * neither reallocated nor destroyed.
 */
#include "features/teams/domain/team_selection.h"

#include <algorithm>

#include "core/database/tables/teams_table.h"

namespace corvane::teams::TeamSelection {

namespace {

const db::Team* listedWithId(const std::vector<db::Team>& teams, const std::optional<std::string>& id,
                             bool clubsOnly) {
    if (!id) {
        return nullptr;
    }
    const auto found = std::find_if(teams.begin(), teams.end(), [&](const db::Team& team) {
        return team.id == *id && (!clubsOnly || team.kind == "club");
    });
    return found == teams.end() ? nullptr : &*found;
}

const db::Team* firstClub(const std::vector<db::Team>& teams) {
    const auto found =
        std::find_if(teams.begin(), teams.end(), [](const db::Team& team) { return team.kind == "club"; });
    return found == teams.end() ? nullptr : &*found;
}

}  // namespace

const db::Team* homeClub(const std::vector<db::Team>& teams, const std::optional<std::string>& homeClubId) {
    // A stored id that names a listed opponent is passed over here, whereas activeTeam accepts the
    // same id whatever the team's kind.
    if (const db::Team* stored = listedWithId(teams, homeClubId, true)) {
        return stored;
    }
    return firstClub(teams);
}

const db::Team* activeTeam(const std::vector<db::Team>& teams, const std::optional<std::string>& activeTeamId,
                           const std::optional<std::string>& homeClubId) {
    if (teams.empty()) {
        return nullptr;
    }
    // The order of this list is the priority; all three lookups run before the loop starts.
    for (const db::Team* candidate : {listedWithId(teams, activeTeamId, false),
                                      listedWithId(teams, homeClubId, false), firstClub(teams)}) {
        if (candidate != nullptr) {
            return candidate;
        }
    }
    // Reached only when neither id matches and no team is a club; the empty check above keeps
    // front() valid.
    return &teams.front();
}

}  // namespace corvane::teams::TeamSelection
