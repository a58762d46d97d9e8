/*
 * Turns a stored view row into a library card and lists the words a search can match on that card.
 * The card's coverage is inferred from the decoded polygon and the orientation, its mode from the
 * decoded camera and the presence of a photo. Favourites and usage counts come in from the caller
 * and are looked up by view id, so nothing is kept between calls.
 */
#include "features/field_views/domain/field_view_catalog.h"

#include <algorithm>

#include "core/geometry/orbit_camera_state.h"
#include "core/mapping/visible_polygon.h"
#include "features/field_views/domain/field_view_photo.h"

namespace corvane::field_views {

namespace {

constexpr double kTopDownElevationDeg = 80.0;

const char* coverageWord(mapping::FieldViewCoverage coverage) {
    switch (coverage) {
        case mapping::FieldViewCoverage::full:
            return "Full";
        case mapping::FieldViewCoverage::goalA:
            return "End A";
        case mapping::FieldViewCoverage::goalB:
            return "End B";
    }
    // Reached by a value outside the enumerators; with no `default` above, compilers can warn when
    // a new one lacks a case.
    return "Full";
}

}  // namespace

std::vector<std::string> FieldViewCatalogItem::searchHaystack() const {
    const bool top = cameraMode == FieldViewCameraMode::top;
    std::vector<std::string> words = {view.name, coverageWord(coverage), top ? "TOP" : "3D",
                                      top ? "Top-down" : "3D", sourceLabel()};
    if (FieldViewPhoto::hasPhoto(view)) {
        words.emplace_back("photo");
    }
    return words;
}

FieldViewCatalogItem FieldViewCatalog::itemFor(std::span<const std::string> favoriteIds,
                                               const std::map<std::string, std::int64_t>& usageCounts,
                                               const db::FieldView& view) {
    // Empty when the text does not decode, so `top` below must test it before reading the
    // elevation; 80 degrees counts as top-down, 79.9 does not.
    const auto camera = geometry::OrbitCameraState::tryDecode(view.cameraConfig);
    const std::vector<geometry::Point2> polygon = mapping::decodePolygonOrEmpty(view.visiblePolygon);
    const mapping::FieldViewCoverage coverage =
        mapping::coverage::infer({.polygon = polygon, .orientation = view.orientation});
    // A calibrated photo keeps its fitted camera, but it is still a photo seen in perspective.
    const bool top =
        camera && camera->elevationDeg >= kTopDownElevationDeg && !FieldViewPhoto::hasPhoto(view);
    const auto usage = usageCounts.find(view.id);
    return {view, coverage, top ? FieldViewCameraMode::top : FieldViewCameraMode::perspective,
            usage == usageCounts.end() ? 0 : usage->second,
            std::find(favoriteIds.begin(), favoriteIds.end(), view.id) != favoriteIds.end()};
}

}  // namespace corvane::field_views
