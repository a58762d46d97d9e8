#pragma once

// The steps that bring an older file to schema version 38. They run inside the one
// transaction of the open (AppDatabase), so a failure leaves the file as it was, its stored version
// included, and the next open starts over.
#include <string>
#include <string_view>
#include <vector>

#include "core/database/database_session.h"
#include "core/time/clock.h"

namespace corvane::db {

/// The last schema version whose files are rebuilt from scratch rather than upgraded.
inline constexpr int kLastRebuiltSchemaVersion = 32;

/// The column names that "PRAGMA table_info" lists for `table`; none for a missing table.
std::vector<std::string> columnNamesOf(DatabaseSession& session, std::string_view table);

/// Creates the 28 tables and the 23 indexes of the schema, in its order.
void createAll(DatabaseSession& session);

/// Creates the three partial unique indexes on outside ids where they are missing.
void createExternalIdIndexes(DatabaseSession& session);

/// Rebuilds a file of version 32 or lower: keeps the settings whose key does not begin with
/// pull_merge (none when they cannot be read), drops every view and table, creates the schema,
/// writes the kept settings back, seeds the reference data and creates the partial unique indexes.
/// Must run with foreign keys off, which the open switches before its transaction begins (inside a
/// transaction the pragma does nothing); the open checks the foreign keys before it commits.
void rebuildSchema(DatabaseSession& session, const Clock& clock);

/// The ordered changes from a version of 33 to 37: the zone_vertices column where it is missing;
/// below 34 the two content tables; below 35 the retired position codes of futsal and rugby
/// players; below 36 the retired football tactic categories; from 34 to 36 the target_removed_at
/// column where it is missing. The remaps mark each changed row dirty, raise its version and stamp
/// one time, and write no outbox row. Every step gives the same result when it runs twice.
void upgradeFromVersion(DatabaseSession& session, int from, const Clock& clock);

}  // namespace corvane::db
