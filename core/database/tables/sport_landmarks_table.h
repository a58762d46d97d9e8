#pragma once

// sport_landmarks: reference data, one row per landmark of each sport profile's pitch.
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_SPORT_LANDMARKS_COLUMNS(C) \
    C(sportId, Text, Required)                \
    C(code, Text, Required)                   \
    C(labelKey, Text, Required)               \
    C(canonicalX, Real, Required)             \
    C(canonicalY, Real, Required)             \
    C(category, Text, Required)               \
    C(isActive, Boolean, Default(true))

CORVANE_DB_TABLE(SportLandmarks, SportLandmark,
                 "sport_landmarks", CORVANE_DB_SPORT_LANDMARKS_COLUMNS, ("sportId", "code"))

}  // namespace corvane::db
