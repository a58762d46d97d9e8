/*
 * Builds the rows for sports, pitch landmarks and built-in field views from lists held in code,
 * and writes them through a database session. The row builders touch no database; the seed and the
 * refresh at the end turn their rows into upserts. Both get view rows from the same builder, so a
 * view seeded on creation and one rewritten later have the same columns. Sport ids tie the three
 * sets together, which is why the seed writes the sports first.
 */
#include "core/database/reference_data.h"

#include <algorithm>
#include <array>

#include "core/database/tables/all_tables.h"
#include "core/json/json.h"
#include "core/mapping/field_view_coverage.h"
#include "core/mapping/grass_mapping.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"

namespace corvane::db {

namespace {

// Compact, keys in this order.
constexpr std::string_view kFootballConfiguration =
    R"({"allowDuplicateShirtNumbers":false,"maxRmsError":0.02})";

// Only entries whose id matches no profile become rows, so a name or player count changed here has
// no effect on a sport that has a profile.
constexpr std::array<CatalogSport, 8> kCatalogSports = {{
    {"football", "Football", 11},
    {"basketball", "Basketball", 5},
    {"volleyball", "Volleyball", 6},
    {"handball", "Handball", 7},
    {"hockey", "Hockey", 6},
    {"baseball", "Baseball", 9},
    {"american-football", "American football", 11},
    {"rugby", "Rugby", 15},
}};

// The two sizes must keep the 16:9 shape the camera is fitted for: 2048 / 16 and 1152 / 9 are both
// 128.
constexpr std::int64_t kBuiltInImageWidth = 2048;
constexpr std::int64_t kBuiltInImageHeight = 1152;

}  // namespace

std::span<const CatalogSport> sportsDataCatalogSports() {
    return kCatalogSports;
}

std::vector<SportsCompanion> referenceSportRows() {
    std::vector<SportsCompanion> rows;
    std::vector<std::string> profileIds;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        auto row =
            SportsCompanion::insert(profile->id(), profile->name(), profile->composition().playersPerSide);
        // Given for every profile, even as "{}", so an upsert over an existing row resets its
        // stored text.
        row.configuration = std::string(profile->id() == "football" ? kFootballConfiguration : "{}");
        rows.push_back(std::move(row));
        profileIds.push_back(profile->id());
    }
    for (const CatalogSport& sport : sportsDataCatalogSports()) {
        // The id decides, not the name. With a profile "football" in the registry, the catalog's
        // football is passed over and the profile's name and player count stand.
        if (std::find(profileIds.begin(), profileIds.end(), sport.id) == profileIds.end()) {
            rows.push_back(SportsCompanion::insert(std::string(sport.id), std::string(sport.name),
                                                   sport.standardPlayerCount));
        }
    }
    return rows;
}

std::vector<SportLandmarksCompanion> referenceLandmarkRows() {
    std::vector<SportLandmarksCompanion> rows;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        for (const sports::SportLandmark& landmark : profile->pitch().landmarks) {
            rows.push_back(SportLandmarksCompanion::insert(profile->id(), landmark.code, landmark.code,
                                                           landmark.point.x, landmark.point.y,
                                                           std::string(sports::name(landmark.category))));
        }
    }
    return rows;
}

std::string visiblePolygonText(sports::FieldViewCoverage coverage) {
    OrderedJson corners = OrderedJson::array();
    for (const geometry::Point2& corner : mapping::coverage::visiblePolygonOf(coverage)) {
        corners.push_back(OrderedJson::array({corner.x, corner.y}));
    }
    return corners.dump();
}

FieldViewsCompanion builtInFieldViewRow(const sports::BuiltInFieldView& view, Timestamp now) {
    // The camera goes through the sport's limits only for the fit; the other overload receives the
    // entry itself and stores its camera as listed.
    return builtInFieldViewRow(
        view, mapping::mappingFromGrass(sports::cameraForSport(view.camera, view.sportId)), now);
}

FieldViewsCompanion builtInFieldViewRow(const sports::BuiltInFieldView& view,
                                        const std::optional<mapping::FieldMapping>& fitted, Timestamp now) {
    auto row = FieldViewsCompanion::insert(view.id, view.sportId, view.name, now, now);
    row.assetPath = std::string();
    row.imageWidth = kBuiltInImageWidth;
    row.imageHeight = kBuiltInImageHeight;
    row.assetVersion = std::int64_t{view.version};
    // The status and both matrices hang on the same test, so "validated" comes only with a
    // homography and its inverse. Keep the three together when changing one.
    row.calibrationStatus = std::string(fitted ? "validated" : "draft");
    row.orientation = std::string(mapping::coverage::orientationOf(view.coverage));
    row.cameraConfig = std::optional<std::string>(view.camera.toJson().dump());
    row.transformMatrix = fitted ? std::optional(fitted->homography().toJson().dump()) : std::nullopt;
    row.inverseTransformMatrix = fitted ? std::optional(fitted->inverse().toJson().dump()) : std::nullopt;
    row.reprojectionError = std::optional<double>(0.0);
    row.visiblePolygon = visiblePolygonText(view.coverage);
    row.sourceType = std::string("built_in");
    return row;
}

void seedReferenceData(DatabaseSession& session, const Clock& clock) {
    for (const SportsCompanion& row : referenceSportRows()) {
        session.upsert(row);
    }
    for (const SportLandmarksCompanion& row : referenceLandmarkRows()) {
        session.upsert(row);
    }
    for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
        // The clock is read once per view, so rows of one seeding may carry different stamps.
        session.upsert(builtInFieldViewRow(view, clock.now()));
    }
}

void refreshBuiltInFieldViews(DatabaseSession& session, const Clock& clock) {
    for (const sports::BuiltInFieldView& view : sports::BuiltInFieldViews::all()) {
        const auto stored =
            session.selectOptional(Query<FieldViewsTable>().where(FieldViewsTable::id.equals(view.id)));
        // The missing row is tested first, since the version can be read only from a row that was
        // found. Stored version 2 against entry version 3 rewrites the row; 3 against 3 goes on to
        // the comparison below.
        if (!stored || stored->assetVersion < view.version) {
            session.upsert(builtInFieldViewRow(view, clock.now()));
            continue;
        }
        const std::string_view orientation = mapping::coverage::orientationOf(view.coverage);
        // Only name and orientation are compared. A changed camera, or a changed coverage with the
        // same orientation, reaches existing rows only when the entry's version is raised as well.
        if (stored->name == view.name && stored->orientation == orientation) {
            continue;
        }
        // The matrices, the camera and the asset version stay as stored, so this path needs no new
        // fit.
        session.update(FieldViewsCompanion{.name = view.name,
                                           .orientation = std::string(orientation),
                                           .visiblePolygon = visiblePolygonText(view.coverage),
                                           .updatedAt = clock.now()},
                       FieldViewsTable::id.equals(view.id));
    }
}

}  // namespace corvane::db
