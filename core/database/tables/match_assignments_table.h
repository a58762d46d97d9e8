#pragma once

// match_assignments: a player put into a slot of a match tactic; deleted with the slot or the match tactic.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_MATCH_ASSIGNMENTS_COLUMNS(C)                   \
    C(id, Text, Required)                                         \
    C(matchTacticId, Text, Required, References("match_tactics")) \
    C(slotId, Text, Required, References("match_slots"))          \
    C(playerId, Text, Required)                                   \
    C(createdAt, DateTime, Required)                              \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(MatchAssignments, MatchAssignment,
                 "match_assignments", CORVANE_DB_MATCH_ASSIGNMENTS_COLUMNS, ("id"))

}  // namespace corvane::db
