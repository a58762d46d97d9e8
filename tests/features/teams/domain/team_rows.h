/*
 * Builds rows in memory, so the rules can be tested without a database. teamRow and playerRow fill
 * one row each, squadOf turns a list of position codes into numbered players, and rosterOf wraps
 * such players in the pointer list that the coverage rules take. Values are fixed, so tests can
 * rely on the ids, colours and times made here.
 */
#pragma once

// Team and player rows for the pure rules, with only the columns a case cares about set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/database/tables/players_table.h"
#include "core/database/tables/teams_table.h"
#include "core/time/timestamp.h"
#include "features/teams/domain/team_coverage.h"

namespace corvane::teams::testing {

// By default the team is a football opponent; tests that need an own club pass the kind "club".
inline db::Team teamRow(std::string id, std::string name, std::string kind = "opponent",
                        std::string sportId = "football") {
    db::Team team{};
    team.id = std::move(id);
    team.workspaceId = "w1";
    team.sportId = std::move(sportId);
    team.name = std::move(name);
    team.kind = std::move(kind);
    team.kitColor = 0xFF0A66D8;
    team.kitStyle = "plain";
    team.kitSecondaryColor = 0xFFFFFFFF;
    team.oppositionKitColor = 0xFFE10600;
    team.oppositionKitStyle = "plain";
    team.oppositionKitSecondaryColor = 0xFFFFFFFF;
    team.gkKitColor = 0xFFF5C400;
    team.gkKitStyle = "plain";
    team.gkKitSecondaryColor = 0xFFFFFFFF;
    team.createdAt = time::fromDatabaseSeconds(1'750'000'000);
    // Equal times on all rows mean that no team counts as more recent until a test changes one.
    team.updatedAt = team.createdAt;
    return team;
}

inline db::Player playerRow(std::string id, std::string teamId, std::string code,
                            std::optional<std::int64_t> number = std::nullopt) {
    db::Player player{};
    player.id = std::move(id);
    player.workspaceId = "w1";
    player.teamId = std::move(teamId);
    // Reads player.id and not id, whose text has already been moved away.
    player.displayName = "Player " + player.id;
    player.primaryPositionCode = std::move(code);
    player.shirtNumber = number;
    return player;
}

/// Players of one team, one per code, numbered from 1.
inline std::vector<db::Player> squadOf(const std::vector<std::string>& codes,
                                       const std::string& teamId = "t1") {
    std::vector<db::Player> players;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The index starts at 0 but ids and shirt numbers at 1, so the first player of t1 is t1-p1
        // with number 1.
        players.push_back(playerRow(teamId + "-p" + std::to_string(i + 1), teamId, codes[i],
                                    static_cast<std::int64_t>(i + 1)));
    }
    return players;
}

// The roster points into the given vector and owns nothing. The vector must stay alive and must
// not grow while the roster is used; a temporary lasts only until the end of the full expression.
inline TeamRoster rosterOf(const std::vector<db::Player>& players) {
    TeamRoster roster;
    for (const db::Player& player : players) {
        roster.push_back(&player);
    }
    return roster;
}

}  // namespace corvane::teams::testing
