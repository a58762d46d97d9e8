#pragma once

// tactic_notes: notes, callouts, headlines, focus marks, crests and instruction zones of a tactic's board.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTIC_NOTES_COLUMNS(C)             \
    C(id, Text, Required)                              \
    C(tacticId, Text, Required, References("tactics")) \
    C(body, Text, Default(""), Lines)                  \
    C(font, Text, Default("sans"))                     \
    C(fontSize, Text, Default("md"))                   \
    C(inkColor, Integer, Default(0xFF1A1A1A))          \
    C(paperColor, Integer, Default(0xFFFFF3B0))        \
    C(canonicalX, Real, Required)                      \
    C(canonicalY, Real, Required)                      \
    C(width, Real, Default(0.2))                       \
    C(orientation, Text, Default("upright"))           \
    C(kind, Text, Default("sticky"))                   \
    C(sourcePlacementId, Text, Nullable)               \
    C(targetPlacementId, Text, Nullable)               \
    C(frameId, Text, Nullable)                         \
    C(zoneVertices, Text, Nullable)                    \
    C(extentX, Real, Nullable)                         \
    C(extentY, Real, Nullable)                         \
    C(height, Real, Nullable)                          \
    C(rotationDegrees, Real, Default(0.0))             \
    C(showOnFirstFrame, Boolean, Default(false))       \
    C(displayOrder, Integer, Default(0))               \
    C(createdAt, DateTime, Required)                   \
    C(updatedAt, DateTime, Required)

// The row's `copyWith` is used with the position, sizes, extents, rotation, `frameId`,
// `targetPlacementId` (a present null sets a callout's tail back to no target) and `updatedAt`.
CORVANE_DB_TABLE_WITH(TacticNotes, TacticNote, "tactic_notes", CORVANE_DB_TACTIC_NOTES_COLUMNS, ("id"),
                      (CORVANE_DB_ROW_COPY_WITH(TacticNotes, TacticNote)), ())

}  // namespace corvane::db
