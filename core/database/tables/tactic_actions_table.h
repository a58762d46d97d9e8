#pragma once

// tactic_actions: the arrows of a tactic's board. frame_id and the placement ids are plain ids, without
// foreign keys.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTIC_ACTIONS_COLUMNS(C)           \
    C(id, Text, Required)                              \
    C(tacticId, Text, Required, References("tactics")) \
    C(frameId, Text, Nullable)                         \
    C(kind, Text, Default("run"))                      \
    C(strokeStyle, Text, Default("dash"))              \
    C(strokeWidth, Real, Default(2.0))                 \
    C(strokeColor, Integer, Default(0xFFF5F8FC))       \
    C(startX, Real, Required)                          \
    C(startY, Real, Required)                          \
    C(endX, Real, Required)                            \
    C(endY, Real, Required)                            \
    C(pathPoints, Text, Nullable)                      \
    C(midHeight, Real, Default(0.0))                   \
    C(endHeight, Real, Default(0.0))                   \
    C(startPlacementId, Text, Nullable)                \
    C(startAnchor, Text, Nullable)                     \
    C(endPlacementId, Text, Nullable)                  \
    C(endAnchor, Text, Nullable)                       \
    C(showOnFirstFrame, Boolean, Default(false))       \
    C(displayOrder, Integer, Default(0))               \
    C(stepT, Real, Default(0.5))                       \
    C(createdAt, DateTime, Required)                   \
    C(updatedAt, DateTime, Required)

// The row's `copyWith` is used with `frameId` (also null), `kind`, the four end coordinates,
// `pathPoints` (also null), `midHeight` and `endHeight`.
CORVANE_DB_TABLE_WITH(TacticActions, TacticAction, "tactic_actions", CORVANE_DB_TACTIC_ACTIONS_COLUMNS, ("id"),
                      (CORVANE_DB_ROW_COPY_WITH(TacticActions, TacticAction)), ())

}  // namespace corvane::db
