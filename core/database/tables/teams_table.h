/*
 * Names every teams column once in a list macro and hands that list to the shared table macro,
 * together with the table name and the key column. A change to a column therefore belongs in the
 * list, not in a second place here. Nothing in the list is declared as a reference to another
 * table, so workspaceId and sportId are plain text.
 */
#pragma once

// teams: clubs and opponents of a workspace with three kits and a logo; a synchronised root.
// Colours are 32-bit ARGB values held as non-negative integers.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

// The backslashes join the list into one logical line, so a // comment placed inside it would
// swallow every column after it. The kits repeat the same five columns: unprefixed, oppositionKit
// and gkKit. Colour defaults such as 0xFF0A66D8 equal 4278871768, above the signed 32-bit maximum
// of 2147483647, so code that narrows them to a signed 32-bit integer would lose the non-negative
// form.
#define CORVANE_DB_TEAMS_COLUMNS(C)                              \
    C(id, Text, Required)                                        \
    C(workspaceId, Text, Default(""))                            \
    C(createdBy, Text, Nullable)                                 \
    C(sportId, Text, Required)                                   \
    C(name, Text, Required, OneLine)                             \
    C(shortCode, Text, Nullable, OneLine)                        \
    C(venue, Text, Nullable, OneLine)                            \
    C(kind, Text, Default("club"))                               \
    C(isArchived, Boolean, Default(false))                       \
    C(preferredFormation, Text, Nullable)                        \
    C(kitColor, Integer, Default(0xFF0A66D8))                    \
    C(kitStyle, Text, Default("plain"))                          \
    C(kitSecondaryColor, Integer, Default(0xFFFFFFFF))           \
    C(kitNumberColor, Integer, Default(0))                       \
    C(kitOutsideNumberColor, Integer, Default(0))                \
    C(oppositionKitColor, Integer, Default(0xFFE10600))          \
    C(oppositionKitStyle, Text, Default("plain"))                \
    C(oppositionKitSecondaryColor, Integer, Default(0xFFFFFFFF)) \
    C(oppositionKitNumberColor, Integer, Default(0))             \
    C(oppositionKitOutsideNumberColor, Integer, Default(0))      \
    C(gkKitColor, Integer, Default(0xFFF5C400))                  \
    C(gkKitStyle, Text, Default("plain"))                        \
    C(gkKitSecondaryColor, Integer, Default(0xFFFFFFFF))         \
    C(gkKitNumberColor, Integer, Default(0))                     \
    C(gkKitOutsideNumberColor, Integer, Default(0))              \
    C(logoPath, Text, Nullable)                                  \
    C(logoVersion, Integer, Default(0))                          \
    C(externalSource, Text, Nullable)                            \
    C(externalId, Text, Nullable)                                \
    C(externalSeason, Integer, Nullable)                         \
    C(version, Integer, Default(1))                              \
    C(createdAt, DateTime, Required)                             \
    C(updatedAt, DateTime, Required)                             \
    C(deletedAt, DateTime, Nullable)                             \
    C(localLogoPath, Text, Nullable)                             \
    C(isDirty, Boolean, Default(false))

// The key is id alone, so equal names or equal externalSource and externalId pairs are not ruled
// out by it.
CORVANE_DB_TABLE(Teams, Team, "teams", CORVANE_DB_TEAMS_COLUMNS, ("id"))

}  // namespace corvane::db
