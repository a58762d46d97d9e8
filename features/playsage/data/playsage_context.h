#pragma once

#include <optional>
#include <string>

#include "core/database/tables/tactics_table.h"
#include "core/json/json.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"

namespace corvane::playsage {

/// One captured coach context: what the request sends (`payload`) and the two fingerprints that
/// tell later steps whether the board, and the view, changed since.
struct PlaysageContext {
    db::Tactic tactic;
    tactics::TacticBoardSnapshot board;
    std::string sportId;
    std::optional<std::string> teamId;
    OrderedJson payload;
    /// SHA-256 of the payload (less the language) and the board rows.
    std::string fingerprint;
    /// The same without the view.
    std::string boardFingerprint;
};

}  // namespace corvane::playsage
