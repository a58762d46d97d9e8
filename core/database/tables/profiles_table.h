#pragma once

// profiles: the public identity of every user the device knows (signed-in user, members, parties of
// shares, comments and notifications).
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_PROFILES_COLUMNS(C)      \
    C(id, Text, Required)                   \
    C(displayName, Text, Nullable, OneLine) \
    C(nickname, Text, Nullable, OneLine)    \
    C(createdAt, DateTime, Required)        \
    C(updatedAt, DateTime, Required)

CORVANE_DB_TABLE(Profiles, Profile, "profiles", CORVANE_DB_PROFILES_COLUMNS, ("id"))

}  // namespace corvane::db
