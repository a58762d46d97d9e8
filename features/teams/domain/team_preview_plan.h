#pragma once

// Where the formation preview of a team card draws its tokens: the sport's thumbnail camera at the
// cover-fitted 16:9 rectangle of the box, and one token per visible marker at its jersey size.
// The painter above only turns this into pixels.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/geometry/orbit_camera_state.h"
#include "core/mapping/pointer_mapping.h"
#include "core/sports/composition.h"
#include "features/teams/domain/team_coverage.h"

namespace corvane::teams {

/// What the preview needs of one marker: the rows behind the markers may be gone by the time the
/// preview paints.
struct TeamPreviewSlot {
    geometry::Point2 point;
    sports::FootballLine line = sports::FootballLine::attack;
    bool placed = false;

    bool operator==(const TeamPreviewSlot&) const = default;
};

std::vector<TeamPreviewSlot> teamPreviewSlotsOf(const std::vector<TeamLibraryMarker>& markers);

struct TeamPreviewToken {
    /// The marker's index among all markers, drawn or not (the token's key).
    int markerIndex = 0;
    /// The token's centre in the box, pixels.
    double centreX = 0;
    double centreY = 0;
    /// The token's side, pixels: the jersey extent at the point, at least 14.
    double side = 0;
    sports::FootballLine line = sports::FootballLine::attack;
    /// A player is placed on the slot.
    bool placed = false;

    bool operator==(const TeamPreviewToken&) const = default;
};

struct TeamPreviewPlan {
    /// The pitch rectangle in the box (cover fit: it may reach beyond the box).
    mapping::ViewRect pitchRect;
    /// The thumbnail camera the pitch and the tokens share.
    geometry::OrbitCameraState camera;
    std::vector<TeamPreviewToken> tokens;
};

/// Corner radius of the preview box, pixels.
inline constexpr double kTeamPreviewRadius = 10;
/// Smallest token side, pixels.
inline constexpr double kTeamPreviewMinTokenSide = 14;
/// Visibility margin of the preview's projection, a fraction of the view.
inline constexpr double kTeamPreviewMargin = 0.04;

/// The plan for a box of that size; markers outside the view (beyond the margin) get no token.
TeamPreviewPlan planTeamPreview(std::string_view sportId, const std::vector<TeamPreviewSlot>& slots,
                                double boxWidth, double boxHeight);

/// The line's token colour (ARGB): goalkeeper amber, defence green, midfield teal, attack red.
std::uint32_t teamPreviewLineColor(sports::FootballLine line);

}  // namespace corvane::teams
