#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"

namespace corvane::field_views {

enum class CameraEditorPresetId { broadcast, sideline, endA, endB, top };

/// One of the five named starting cameras of the camera view editor.
struct CameraEditorPreset {
    CameraEditorPresetId id = CameraEditorPresetId::broadcast;
    geometry::OrbitCameraState camera;

    friend bool operator==(const CameraEditorPreset&, const CameraEditorPreset&) = default;

    /// In the order broadcast, sideline, endA, endB, top: each the camera of the sport's first
    /// built-in view (exact sport id) that its rules pick, else a camera computed from the sport's
    /// pitch (football's for an unknown id), with a field of view of 40 degrees.
    static std::array<CameraEditorPreset, 5> forSport(std::string_view sportId);

    /// The id of the first preset whose camera equals `camera` in all six fields.
    static std::optional<CameraEditorPresetId> matching(const geometry::OrbitCameraState& camera,
                                                        std::span<const CameraEditorPreset> presets);
};

}  // namespace corvane::field_views
