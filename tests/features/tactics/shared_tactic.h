#pragma once

// A tactic of another coach's workspace ("w2"), as the sharing streams hand it to a library test.
#include <string>

#include "core/database/tables/tactics_table.h"
#include "core/time/timestamp.h"

namespace corvane::testing {

/// An open-play attack tactic last changed at `at`.
inline db::Tactic sharedTactic(const std::string& id, const std::string& name, Timestamp at) {
    db::Tactic tactic{};
    tactic.id = id;
    tactic.workspaceId = "w2";
    tactic.name = name;
    tactic.category = "open_play";
    tactic.playType = "attack";
    tactic.createdAt = tactic.updatedAt = at;
    return tactic;
}

}  // namespace corvane::testing
