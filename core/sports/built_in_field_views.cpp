/*
 * Holds the fixed camera views of all sports in one table and answers lookups on it by sport or by
 * id. Each lookup scans the rows from the top and hands out a reference, pointer or span into the
 * table instead of a copy. Row order is therefore part of the behaviour: it decides which full
 * view stands for a sport and which view serves as the fallback.
 */
#include "core/sports/built_in_field_views.h"

#include <vector>

#include "core/text/utf16.h"

namespace corvane::sports {

namespace {

using enum FieldViewCoverage;

const std::vector<BuiltInFieldView>& table() {
    // id, name, sport, camera {azimuth, elevation, distance, look-at x, look-at y, field of view},
    // coverage, version
    // clang-format off
    static const std::vector<BuiltInFieldView> views = {
        {"00000000-0000-4000-8000-000000000001", "Full field", "football", {0, 88, 102, 34, 52.5, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000002", "Training half", "football", {90, 88, 88, 34, 26.25, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000003", "Eagle eye", "football", {90, 38, 66, 34, 80.85, 40}, goalB, 1},
        {"00000000-0000-4000-8000-000000000004", "Corner, focused", "football", {215, 30, 48, 23.8, 10.5, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000005", "Penalty area", "football", {90, 88, 42, 34, 11, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000006", "Broadcast", "football", {270, 28, 85, 34, 52.5, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000007", "Corner, goal B", "football", {35, 30, 48, 23.8, 94.5, 40}, goalB, 1},
        {"00000000-0000-4000-8000-000000000008", "Penalty area, goal B", "football", {90, 88, 42, 34, 94, 40}, goalB, 1},
        {"00000000-0000-4000-8000-000000000009", "Goal A, close", "football", {180, 22, 38, 34, 8, 40}, goalA, 1},
        {"00000000-0000-4000-8000-00000000000a", "Goal B, close", "football", {0, 22, 38, 34, 97, 40}, goalB, 1},
        {"00000000-0000-4000-8000-00000000000b", "Wide sideline", "football", {0, 32, 78, 8, 52.5, 40}, full, 1},
        {"00000000-0000-4000-8000-00000000000c", "Halfway", "football", {0, 88, 55, 34, 52.5, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000101", "Full court", "futsal", {0, 88, 42, 10, 20, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000102", "Attacking half", "futsal", {90, 70, 28, 10, 10, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000103", "Broadcast", "futsal", {270, 28, 32, 10, 20, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000201", "Full court", "handball", {0, 88, 42, 10, 20, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000202", "Attacking half", "handball", {90, 70, 28, 10, 10, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000203", "Broadcast", "handball", {270, 28, 32, 10, 20, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000301", "Full court", "basketball", {0, 88, 24, 7.5, 14, 40}, full, 2},
        {"00000000-0000-4000-8000-000000000302", "Attacking half", "basketball", {90, 70, 26, 7.5, 7, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000303", "Broadcast", "basketball", {270, 28, 28, 7.5, 14, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000401", "Full field", "rugby", {0, 88, 130, 35, 50, 40}, full, 1},
        {"00000000-0000-4000-8000-000000000402", "Attacking half", "rugby", {90, 70, 88, 35, 25, 40}, goalA, 1},
        {"00000000-0000-4000-8000-000000000403", "Broadcast", "rugby", {270, 28, 95, 35, 50, 40}, full, 1},
    };
    // clang-format on
    return views;
}

}  // namespace

std::span<const BuiltInFieldView> BuiltInFieldViews::all() {
    return table();
}

const BuiltInFieldView& BuiltInFieldViews::fullFor(std::string_view sportId) {
    // Only surrounding blanks are forgiven: " futsal " finds the futsal view, while "Futsal"
    // matches no row and ends at the fallback.
    const std::string id = text::trim(sportId);
    for (const BuiltInFieldView& view : table()) {
        // A sport can have several full views, and the first row wins. Basketball has "Full court"
        // and "Broadcast"; the overhead "Full court" is returned because it stands earlier.
        if (view.sportId == id && view.coverage == full) {
            return view;
        }
    }
    // Relies on football's "Full field" being the first row; a row put above it would become the
    // fallback for unknown sports.
    return table().front();
}

const BuiltInFieldView* BuiltInFieldViews::byId(std::string_view id) {
    for (const BuiltInFieldView& view : table()) {
        if (view.id == id) {
            // Points at the row itself, so callers must not delete it.
            return &view;
        }
    }
    return nullptr;
}

const geometry::OrbitCameraState& BuiltInFieldViews::broadcastCamera() {
    // The result is dereferenced without a check, so the row with this id has to stay in the
    // table.
    return byId("00000000-0000-4000-8000-000000000006")->camera;
}

}  // namespace corvane::sports
