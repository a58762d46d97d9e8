#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/database/tables/field_views_table.h"
#include "core/mapping/field_view_coverage.h"

namespace corvane::field_views {

enum class FieldViewCameraMode { perspective, top };

/// One card of the field views library.
struct FieldViewCatalogItem {
    db::FieldView view;
    mapping::FieldViewCoverage coverage = mapping::FieldViewCoverage::full;
    FieldViewCameraMode cameraMode = FieldViewCameraMode::perspective;
    /// How many times the view is used; 0 when unknown.
    std::int64_t usageCount = 0;
    bool isFavorite = false;

    /// Only a validated view can be chosen for a board.
    bool canUse() const { return view.calibrationStatus == "validated"; }
    bool isDraft() const { return view.calibrationStatus == "draft"; }
    bool isInvalid() const { return view.calibrationStatus == "invalid"; }
    bool isBuiltIn() const { return view.sourceType == "built_in"; }
    /// "Built-in" or "Custom".
    std::string sourceLabel() const { return isBuiltIn() ? "Built-in" : "Custom"; }
    /// The fixed English words the library search matches, in order: the name, the coverage word
    /// ("Full", "End A", "End B"), "TOP" or "3D", "Top-down" or "3D", the source label, and "photo"
    /// when the view has one.
    std::vector<std::string> searchHaystack() const;
};

namespace FieldViewCatalog {

/// The card of a stored view. A damaged stored polygon counts as none, so its coverage falls back
/// to the orientation; a damaged camera counts as none (`perspective`). `top` is for a procedural
/// view looking down at 80 degrees or more; a photo view is always `perspective`.
FieldViewCatalogItem itemFor(std::span<const std::string> favoriteIds,
                             const std::map<std::string, std::int64_t>& usageCounts,
                             const db::FieldView& view);

}  // namespace FieldViewCatalog

}  // namespace corvane::field_views
