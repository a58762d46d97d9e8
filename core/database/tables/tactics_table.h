#pragma once

// tactics: one tactic of a workspace; a synchronised root whose frames, placements, actions and notes
// are deleted with it. The JSON-text columns hold their JSON as text.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_TACTICS_COLUMNS(C)         \
    C(id, Text, Required)                     \
    C(workspaceId, Text, Default(""))         \
    C(teamId, Text, Nullable)                 \
    C(name, Text, Required, OneLine)          \
    C(notes, Text, Nullable, Lines)           \
    C(category, Text, Default("open_play"))   \
    C(playType, Text, Default("attack"))      \
    C(phaseSide, Text, Default("centre"))     \
    C(style, Text, Default("mixed"))          \
    C(rating, Integer, Default(0))            \
    C(tags, Text, Default("[]"), OneLineJson) \
    C(status, Text, Default("draft"))         \
    C(preferredFieldViewId, Text, Nullable)   \
    C(clonedFromTacticId, Text, Nullable)     \
    C(cameraConfig, Text, Nullable)           \
    C(markerAppearance, Text, Nullable)       \
    C(layerVisibility, Text, Nullable)        \
    C(version, Integer, Default(1))           \
    C(createdAt, DateTime, Required)          \
    C(updatedAt, DateTime, Required)          \
    C(deletedAt, DateTime, Nullable)          \
    C(documentJson, Text, Nullable)           \
    C(documentHash, Text, Nullable)           \
    C(isDirty, Boolean, Default(false))       \
    C(hasUnsavedDraft, Boolean, Default(false))

// The companion's `copyWith` is the fork of a conflicting tactic: the sync engine takes
// the row's `toCompanion(false)` (nulls kept), applies it with the fork's new `id`, the copy name, the
// source's id as `clonedFromTacticId` and the time of the fork as `createdAt` and `updatedAt`, and
// inserts the result. It also sets `version` to 1 (a fork is a new root), `documentJson` and
// `documentHash` to a present null (the copy has no baked document) and `isDirty` to true; every
// other slot is kept. (The conflict policy's account of the fork keeps the source's version and
// document columns; the tables' own account, followed here, starts the copy afresh.)
CORVANE_DB_TABLE_WITH(Tactics, Tactic, "tactics", CORVANE_DB_TACTICS_COLUMNS, ("id"), (),
                      (TacticsCompanion copyWith(std::string id, std::string name, std::string clonedFromTacticId,
                                                 ::corvane::Timestamp createdAt, ::corvane::Timestamp updatedAt) const;))

}  // namespace corvane::db
