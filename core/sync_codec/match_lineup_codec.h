#pragma once

// The line-up aggregate of a match tactic: its slots and player assignments as one JSON object under
// "lineup" of the match tactic's cloud row. Database reads and writes live in core/sync.
#include <string>
#include <vector>

#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/match_slots_table.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/sync_codec/tactic_board_codec.h"
#include "core/time/timestamp.h"

namespace corvane {

struct DecodedLineup {
    // Not `slots`: Qt makes that word a macro for the code that includes this header.
    std::vector<db::MatchSlotsCompanion> slotRecords;
    std::vector<db::MatchAssignmentsCompanion> assignments;
};

namespace MatchLineupCodec {

OrderedJson encode(const std::vector<db::MatchAssignment>& assignments, const std::vector<db::MatchSlot>& slotRows);

/// The first of two slots with one id wins; an assignment is kept only for a known slot whose slot
/// and player are both still free (the slot is taken before the player is tested). A text field
/// holding another kind of value fails the decode with an error value.
json::ReadResult<DecodedLineup> decode(const std::string& matchTacticId, const OrderedJson& aggregate, Timestamp now);

/// Fresh slot and assignment ids; an assignment's "s" follows its slot, "src" and "p" stay.
OrderedJson remapIds(const OrderedJson& aggregate, const IdGenerator& nextId);

}  // namespace MatchLineupCodec
}  // namespace corvane
