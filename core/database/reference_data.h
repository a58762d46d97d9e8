#pragma once

// The reference data of the local database: the sports, the landmarks of each sport's
// pitch and the built-in field views. Seeding writes all three when a file is created or rebuilt;
// the refresh of the built-in views runs on every open. Every write is the insert-or-update on the
// primary key (INSERT ... ON CONFLICT DO UPDATE of the columns given), never an insert-or-replace, so
// the columns a user owns on a row (is_active, deleted_at, version, is_dirty, ...) are kept. None of
// these writes goes through the write path: they add no outbox row.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/database/database_session.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/sport_landmarks_table.h"
#include "core/database/tables/sports_table.h"
#include "core/mapping/field_mapping.h"
#include "core/sports/built_in_field_views.h"
#include "core/time/clock.h"

namespace corvane::db {

/// One sport of the outside sports-data service's sport list.
struct CatalogSport {
    std::string_view id;
    std::string_view name;
    int standardPlayerCount = 0;
};

/// The sports-data catalog's sport list in its order: football, basketball, volleyball, handball,
/// hockey, baseball, american-football, rugby. Kept here until the roster subsystem's
/// `SportsCatalog` exists; seeding takes from it the sports that have no profile.
std::span<const CatalogSport> sportsDataCatalogSports();

/// The sports rows in seeding order: the five profiles in registry order with their English name,
/// players per side and configuration text, then the catalog's other sports without configuration
/// (which takes the column default "{}" on insert and is left as it is on update). `isActive` is
/// never given.
std::vector<SportsCompanion> referenceSportRows();

/// One row per landmark of each profile's pitch, profiles in registry order and landmarks in list
/// order; the code is also the label key. `isActive` is never given.
std::vector<SportLandmarksCompanion> referenceLandmarkRows();

/// The visible-polygon text stored for a coverage, such as [[0.0,0.0],[1.0,0.0],[1.0,1.0],[0.0,1.0]].
std::string visiblePolygonText(sports::FieldViewCoverage coverage);

/// The columns that the built-in upsert writes for one entry, stamped `now`: the sport's pitch
/// camera built from the entry's camera (clamped to the sport's limits, 16:9) gives the field
/// mapping of its visible grass (`mapping::mappingFromGrass`); with a mapping the view is
/// "validated" and carries both matrices, without one it is "draft" with NULL matrices. The camera
/// is stored as listed, not clamped. workspace_id, calibration_version, aspect_ratio, is_active,
/// version, deleted_at, local_image_path and is_dirty are absent.
FieldViewsCompanion builtInFieldViewRow(const sports::BuiltInFieldView& view, Timestamp now);

/// The same row from a mapping found (or not) elsewhere.
FieldViewsCompanion builtInFieldViewRow(const sports::BuiltInFieldView& view,
                                        const std::optional<mapping::FieldMapping>& fitted, Timestamp now);

/// Writes the sports, the sport landmarks and every built-in field view, in this order; a failing
/// write throws and ends the seeding.
void seedReferenceData(DatabaseSession& session, const Clock& clock);

/// For each built-in view in list order: a missing row, or one whose asset_version is lower than the
/// entry's version, gets the whole built-in upsert; a row whose name or orientation differs from the
/// entry's gets only name, orientation, visible_polygon and updated_at; any other row is left alone.
void refreshBuiltInFieldViews(DatabaseSession& session, const Clock& clock);

}  // namespace corvane::db
