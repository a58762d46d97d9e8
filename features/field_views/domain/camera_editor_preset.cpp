/*
 * Builds the five cameras offered by the camera editor for a sport and finds which of them a given
 * camera equals. Each slot has an ordered list of rules that are tried on the sport's built-in
 * views; when no rule matches, a camera computed from the pitch size is used.
 */
#include "features/field_views/domain/camera_editor_preset.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/mapping/built_in_field_views.h"
#include "core/sports/sport_registry.h"

namespace corvane::field_views {

namespace {

using geometry::OrbitCameraState;
using mapping::BuiltInFieldView;
using sports::FieldViewCoverage;

using PresetRule = std::function<bool(const BuiltInFieldView&)>;

// The rule keeps a view of the name, not a copy, so the text must outlive it; the callers here
// pass string literals.
PresetRule presetNamed(std::string_view name) {
    return [name](const BuiltInFieldView& view) {
        return view.name == name;
    };
}

PresetRule presetCovering(FieldViewCoverage coverage) {
    return [coverage](const BuiltInFieldView& view) {
        return view.coverage == coverage;
    };
}

bool nameMentionsSideline(const BuiltInFieldView& view) {
    std::string lower = view.name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("sideline") != std::string::npos;
}

// Full coverage is required too, so that a steep view of one part of the pitch is not taken for
// the top view.
bool looksStraightDown(const BuiltInFieldView& view) {
    return view.coverage == FieldViewCoverage::full && view.camera.elevationDeg >= 80;
}

// The first candidate of the first rule that finds one, else the computed camera.
OrbitCameraState pickPresetCamera(const std::vector<const BuiltInFieldView*>& candidates,
                                  const std::vector<PresetRule>& rules, const OrbitCameraState& computed) {
    for (const PresetRule& rule : rules) {
        for (const BuiltInFieldView* view : candidates) {
            if (rule(*view)) {
                return view->camera;
            }
        }
    }
    return computed;
}

}  // namespace

std::array<CameraEditorPreset, 5> CameraEditorPreset::forSport(std::string_view sportId) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    const double w = pitch.widthM;
    const double l = pitch.lengthM;
    std::vector<const BuiltInFieldView*> candidates;
    for (const BuiltInFieldView& view : mapping::BuiltInFieldViews::all()) {
        if (view.sportId == sportId) {
            candidates.push_back(&view);
        }
    }
    using enum CameraEditorPresetId;
    // The maxima keep the camera from coming too close on short pitches: for broadcast a length of
    // 105 gives 84, while 28 would give 22.4 and is raised to 32. Rules run from specific to
    // general, so a named close view beats another view of the same goal.
    return {{
        {broadcast, pickPresetCamera(candidates, {presetNamed("Broadcast")},
                                     {270, 28, std::max(32.0, 0.8 * l), w / 2, l / 2, 40})},
        {sideline, pickPresetCamera(candidates, {nameMentionsSideline},
                                    {0, 32, std::max(32.0, 0.74 * l), 0.12 * w, l / 2, 40})},
        {endA, pickPresetCamera(candidates,
                                {presetNamed("Goal A, close"), presetCovering(FieldViewCoverage::goalA)},
                                {180, 22, std::max(24.0, 0.36 * l), w / 2, 0.08 * l, 40})},
        {endB, pickPresetCamera(candidates,
                                {presetNamed("Goal B, close"), presetCovering(FieldViewCoverage::goalB)},
                                {0, 22, std::max(24.0, 0.36 * l), w / 2, 0.92 * l, 40})},
        {top, pickPresetCamera(candidates,
                               {looksStraightDown, presetNamed("Full field"), presetNamed("Full court")},
                               {0, 88, std::max(42.0, 0.97 * l), w / 2, l / 2, 40})},
    }};
}

std::optional<CameraEditorPresetId> CameraEditorPreset::matching(
    const geometry::OrbitCameraState& camera, std::span<const CameraEditorPreset> presets) {
    // Needs an exactly equal camera, so one small step away from a preset already gives no match.
    // If two presets share a camera, the earlier one is reported.
    for (const CameraEditorPreset& preset : presets) {
        if (preset.camera == camera) {
            return preset.id;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::field_views
