#pragma once

// The tactic row that the stand-in's benchmarks push: the size a small board gives.
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::bench {

/// A tactic's cloud row with 22 placements in its aggregate.
inline nlohmann::json benchTacticRow(const std::string& id, const std::string& workspace) {
    nlohmann::json placements = nlohmann::json::array();
    for (int i = 0; i < 22; ++i) {
        placements.push_back({{"id", id + "-p" + std::to_string(i)},
                              {"canonical_x", 0.04 * i},
                              {"canonical_y", 0.5},
                              {"side", i < 11 ? "own" : "opposition"},
                              {"role_code", "player"}});
    }
    return {{"id", id},
            {"workspace_id", workspace},
            {"name", "Bench"},
            {"sport_id", "football"},
            {"created_at", "2025-03-01T09:30:00.000Z"},
            {"deleted_at", nullptr},
            {"board", {{"placements", placements}}}};
}

}  // namespace corvane::bench
