#pragma once

// sports: reference data written only by the seeding; the sport profiles stay the source of the rules.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_SPORTS_COLUMNS(C)          \
    C(id, Text, Required)                     \
    C(name, Text, Required)                   \
    C(standardPlayerCount, Integer, Required) \
    C(configuration, Text, Default("{}"))     \
    C(isActive, Boolean, Default(true))

CORVANE_DB_TABLE(Sports, Sport, "sports", CORVANE_DB_SPORTS_COLUMNS, ("id"))

}  // namespace corvane::db
