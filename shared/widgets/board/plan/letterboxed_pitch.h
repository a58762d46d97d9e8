#pragma once

// Where a pitch drawing sits in a box and which camera it gets, so that a tactic looks the same on a
// library card and on the board: a 16:9 rectangle centred in the box (or the whole box), and the
// orbit camera at that rectangle's aspect.
#include <optional>
#include <span>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/pitch_camera.h"
#include "core/mapping/pointer_mapping.h"
#include "core/sports/pitch.h"

namespace corvane::board {

/// The reference aspect of every pitch drawing.
inline constexpr double kPitchReferenceAspect = 16.0 / 9.0;

/// The sport's camera for a pitch rectangle: its aspect (16:9 for a rectangle without height), the
/// state clamped to the sport's limits at that aspect.
geometry::PitchCamera letterboxedPitchCamera(const geometry::OrbitCameraState& camera,
                                             const mapping::ViewRect& rect, std::string_view sportId);

/// The room a marker takes around its stand's point on screen, in pixels: its jersey, its caption
/// and whatever space it keeps from the board's edge.
struct StandReach {
    double left = 0.0;
    double right = 0.0;
    double above = 0.0;
    double below = 0.0;
};

/// The orbit camera under which every stand (a canonical ground point) shows in the rect with its
/// reach around it: the camera clamped to the sport's limits at the rect's aspect, moved out along
/// its line of sight (look-at, angles and lens kept) only as far as that needs, to the closest such
/// distance; the largest allowed distance when even that does not show them all.
geometry::OrbitCameraState cameraKeepingStandsInside(const geometry::OrbitCameraState& camera,
                                                     const mapping::ViewRect& rect, std::string_view sportId,
                                                     std::span<const geometry::Point2> stands, StandReach reach);

/// The letterbox colour around a pitch: the sport's surround.
sports::ArgbColor sportPitchFill(std::string_view sportId);

/// The whole box.
mapping::ViewRect filledPitchRect(mapping::ViewSize size);
/// The 16:9 rectangle under the fit, centred; empty for an empty box.
mapping::ViewRect fittedPitchRect(mapping::ViewSize size, mapping::ImageFit fit = mapping::ImageFit::contain);
/// The whole box when filled, else the contained 16:9 rectangle.
mapping::ViewRect boardPitchRect(mapping::ViewSize size, bool filled);

/// A stored field view's camera, or the sport's built-in full view when the text gives none.
geometry::OrbitCameraState fieldPreviewCamera(std::optional<std::string_view> cameraConfig,
                                              std::string_view sportId);

}  // namespace corvane::board
