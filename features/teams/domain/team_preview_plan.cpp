/*
 * Turns library markers into drawable tokens: markers are first copied into self-contained slots,
 * then each slot is projected onto the cover-fitted pitch rectangle and given a centre and side in
 * box pixels. Colour is looked up separately by line, so a plan carries only the line.
 */
#include "features/teams/domain/team_preview_plan.h"

#include <algorithm>

#include "core/mapping/field_projection.h"
#include "core/mapping/pitch_scale.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::teams {

// Yields one slot per marker in the same order, so a token's markerIndex also indexes the original
// markers. The player pointer is reduced to a flag and never kept.
std::vector<TeamPreviewSlot> teamPreviewSlotsOf(const std::vector<TeamLibraryMarker>& markers) {
    std::vector<TeamPreviewSlot> slots;
    slots.reserve(markers.size());
    for (const TeamLibraryMarker& marker : markers) {
        slots.push_back({marker.point, marker.line, marker.player != nullptr});
    }
    return slots;
}

TeamPreviewPlan planTeamPreview(std::string_view sportId, const std::vector<TeamPreviewSlot>& slots,
                                double boxWidth, double boxHeight) {
    TeamPreviewPlan plan;
    plan.camera = sports::thumbnailCameraFor(sportId);
    plan.pitchRect = board::fittedPitchRect({boxWidth, boxHeight}, mapping::ImageFit::cover);
    // The projection uses the camera adapted to the fitted rectangle, while the plan hands out the
    // unadapted one.
    const mapping::CameraProjection projection(
        board::letterboxedPitchCamera(plan.camera, plan.pitchRect, sportId), kTeamPreviewMargin);
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TeamPreviewSlot& marker = slots[i];
        const std::optional<geometry::Point2> view = projection.toView(marker.point);
        // A skipped slot leaves a gap in the indices: with the second of three slots hidden, the
        // tokens carry 0 and 2.
        if (!view || !projection.isVisible(marker.point)) {
            continue;
        }
        const double extent =
            pitch.jerseyExtent(marker.point, true, projection, plan.pitchRect.height, plan.pitchRect.width);
        // View coordinates are fractions of the pitch rectangle: with left -20 and width 200, x
        // 0.5 gives a centre of 80. An extent of 9 is raised to a side of 14.
        plan.tokens.push_back({static_cast<int>(i), plan.pitchRect.left + view->x * plan.pitchRect.width,
                               plan.pitchRect.top + view->y * plan.pitchRect.height,
                               std::max(extent, kTeamPreviewMinTokenSide), marker.line, marker.placed});
    }
    return plan;
}

std::uint32_t teamPreviewLineColor(sports::FootballLine line) {
    switch (line) {
        case sports::FootballLine::goalkeeper:
            return 0xFFF5B942;
        case sports::FootballLine::defence:
            return 0xFF19DF83;
        case sports::FootballLine::midfield:
            return 0xFF00BDB2;
        case sports::FootballLine::attack:
            return 0xFFFF5263;
    }
    return 0xFFFF5263;
}

}  // namespace corvane::teams
