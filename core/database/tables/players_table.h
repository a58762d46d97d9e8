/*
 * Declares the columns of a player as one list and builds the table from it, with a copyWith on
 * the row and no extra member on the companion. Beside the player's own data the list holds
 * bookkeeping columns such as version, deletedAt and isDirty.
 */
#pragma once

// players: the roster of one team; a synchronised root. The date of birth is a calendar date.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// teamId declares no reference, so the team is named by value.
#define CORVANE_DB_PLAYERS_COLUMNS(C)       \
    C(id, Text, Required)                   \
    C(workspaceId, Text, Default(""))       \
    C(teamId, Text, Required)               \
    C(displayName, Text, Required, OneLine) \
    C(nickname, Text, Nullable, OneLine)    \
    C(shirtNumber, Integer, Nullable)       \
    C(primaryPositionCode, Text, Required)  \
    C(heightCm, Integer, Nullable)          \
    C(weightKg, Integer, Nullable)          \
    C(dateOfBirth, CalendarDate, Nullable)  \
    C(preferredFoot, Text, Nullable)        \
    C(photoPath, Text, Nullable)            \
    C(photoVersion, Integer, Default(0))    \
    C(externalSource, Text, Nullable)       \
    C(externalId, Text, Nullable)           \
    C(isArchived, Boolean, Default(false))  \
    C(isToken, Boolean, Default(false))     \
    C(version, Integer, Default(1))         \
    C(createdAt, DateTime, Required)        \
    C(updatedAt, DateTime, Required)        \
    C(deletedAt, DateTime, Nullable)        \
    C(localPhotoPath, Text, Nullable)       \
    C(isDirty, Boolean, Default(false))

// The row's copyWith replaces the fields whose slot is present, so clearing a nickname takes a
// present slot that holds null; an absent slot keeps the old value.
CORVANE_DB_TABLE_WITH(Players, Player, "players", CORVANE_DB_PLAYERS_COLUMNS, ("id"),
                      (CORVANE_DB_ROW_COPY_WITH(Players, Player)), ())

}  // namespace corvane::db
