#pragma once

// tactic_placements: the markers of a tactic's board (players and field objects) at their base position.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTIC_PLACEMENTS_COLUMNS(C)        \
    C(id, Text, Required)                              \
    C(tacticId, Text, Required, References("tactics")) \
    C(playerId, Text, Nullable)                        \
    C(side, Text, Default("own"))                      \
    C(roleCode, Text, Nullable)                        \
    C(canonicalX, Real, Required)                      \
    C(canonicalY, Real, Required)                      \
    C(rotationDegrees, Real, Default(0.0))             \
    C(displayOrder, Integer, Default(0))               \
    C(createdAt, DateTime, Required)                   \
    C(updatedAt, DateTime, Required)

// The row's `copyWith` moves a marker: new `canonicalX` and `canonicalY` (always given), optionally
// `rotationDegrees`, `updatedAt`, and `playerId` and `roleCode` (a present null clears them).
CORVANE_DB_TABLE_WITH(TacticPlacements, TacticPlacement, "tactic_placements", CORVANE_DB_TACTIC_PLACEMENTS_COLUMNS,
                      ("id"), (CORVANE_DB_ROW_COPY_WITH(TacticPlacements, TacticPlacement)), ())

}  // namespace corvane::db
