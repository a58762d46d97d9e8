#pragma once

// app_settings: the key-value store of state that travels with the data (active workspace and role,
// write freeze, last sync, shared-content fingerprint, active team, home clubs).
#include "core/database/tables/table_macros.h"

namespace corvane::db {

#define CORVANE_DB_APP_SETTINGS_COLUMNS(C) \
    C(key, Text, Required)                 \
    C(value, Text, Required)

CORVANE_DB_TABLE(AppSettings, AppSetting, "app_settings", CORVANE_DB_APP_SETTINGS_COLUMNS, ("key"))

}  // namespace corvane::db
