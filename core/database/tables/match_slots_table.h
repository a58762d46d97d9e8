/*
 * Declares the columns of one copied line-up position as a list macro and hands it to the table
 * macro together with the row name, the SQL name and the key "id". A slot has no version,
 * deletedAt or isDirty of its own; those columns sit on the match_tactics row it references.
 */
#pragma once

// match_slots: the line-up positions of a match tactic, copied from the library tactic's placements.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// sourceSlotId declares no reference, unlike matchTacticId, so it is a plain value that may also
// be null.
#define CORVANE_DB_MATCH_SLOTS_COLUMNS(C)                         \
    C(id, Text, Required)                                         \
    C(matchTacticId, Text, Required, References("match_tactics")) \
    C(sourceSlotId, Text, Nullable)                               \
    C(side, Text, Default("own"))                                 \
    C(roleCode, Text, Nullable)                                   \
    C(canonicalX, Real, Required)                                 \
    C(canonicalY, Real, Required)                                 \
    C(rotationDegrees, Real, Default(0.0))                        \
    C(displayOrder, Integer, Default(0))                          \
    C(createdAt, DateTime, Required)                              \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(MatchSlots, MatchSlot, "match_slots", CORVANE_DB_MATCH_SLOTS_COLUMNS, ("id"))

}  // namespace corvane::db
