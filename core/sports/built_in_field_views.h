#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"

namespace corvane::sports {

/// The part of the pitch a field view shows: all of it, the half at end A or the half at end B.
enum class FieldViewCoverage { full, goalA, goalB };

/// One of the procedural camera views every workspace offers.
struct BuiltInFieldView {
    /// "00000000-0000-4000-8000-000000000001" …; hex digits in lower case.
    std::string id;
    /// Stored English name; the display name is the localized label of the id.
    std::string name;
    std::string sportId;
    geometry::OrbitCameraState camera;
    FieldViewCoverage coverage = FieldViewCoverage::full;
    /// Revision of the definition; a higher value makes the database rewrite its row.
    int version = 1;
};

/// The constant table of the 24 built-in field views.
namespace BuiltInFieldViews {

/// All views in table order: football's twelve, then three each for futsal, handball,
/// basketball and rugby.
std::span<const BuiltInFieldView> all();

/// The first full view of the trimmed sport id (exact match); football's "Full field" for an
/// unknown or differently written id.
const BuiltInFieldView& fullFor(std::string_view sportId);

/// The view with this id, or nothing; callers only ask for ids of the table.
const BuiltInFieldView* byId(std::string_view id);

/// The camera of football's "Broadcast" view, the starting camera of a new procedural view.
const geometry::OrbitCameraState& broadcastCamera();

}  // namespace BuiltInFieldViews

}  // namespace corvane::sports
