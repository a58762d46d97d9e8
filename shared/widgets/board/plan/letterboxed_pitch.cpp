/*
 * Chooses the rectangle a pitch is drawn in and the camera that fits it. The aspect of the
 * rectangle feeds both the sport's limits and its projection, so a camera has to be worked out
 * with the same rectangle that is later drawn. Stand positions are tested by projecting them into
 * that rectangle, and the camera backs off until they fit.
 */
#include "shared/widgets/board/plan/letterboxed_pitch.h"

#include <algorithm>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"

namespace corvane::board {

geometry::PitchCamera letterboxedPitchCamera(const geometry::OrbitCameraState& camera,
                                             const mapping::ViewRect& rect, std::string_view sportId) {
    const double aspect = rect.height > 0 ? rect.width / rect.height : kPitchReferenceAspect;
    return sports::cameraForSport(camera, sportId, aspect);
}

geometry::OrbitCameraState cameraKeepingStandsInside(const geometry::OrbitCameraState& camera,
                                                     const mapping::ViewRect& rect, std::string_view sportId,
                                                     std::span<const geometry::Point2> stands, StandReach reach) {
    const double aspect = rect.height > 0 ? rect.width / rect.height : kPitchReferenceAspect;
    const geometry::CameraLimits limits = sports::SportCameraLimits::of(sportId, aspect);
    const geometry::OrbitCameraState start = camera.clamped(limits);
    // Changes the distance only, so the candidates below share one line of sight. They need no new
    // clamping, as the distances tried lie between the clamped start and the maximum.
    const auto at = [&start](double distanceM) {
        geometry::OrbitCameraState moved = start;
        moved.distanceM = distanceM;
        return moved;
    };
    const auto shows = [&](const geometry::OrbitCameraState& candidate) {
        const geometry::PitchCamera pitchCamera = letterboxedPitchCamera(candidate, rect, sportId);
        return std::ranges::all_of(stands, [&](geometry::Point2 stand) {
            const std::optional<geometry::Point2> view = pitchCamera.projectCanonical(stand);
            if (!view) {
                return false;
            }
            // The projected point is a fraction of the rectangle: with left 100 and width 800, 0.5
            // lands at 500, and a left reach of 30 then needs 470 to be at least 100.
            const double x = rect.left + view->x * rect.width;
            const double y = rect.top + view->y * rect.height;
            return x - reach.left >= rect.left && x + reach.right <= rect.left + rect.width &&
                   y - reach.above >= rect.top && y + reach.below <= rect.top + rect.height;
        });
    };
    // An empty list of stands passes at once and gives the clamped camera.
    if (shows(start)) {
        return start;
    }
    // This check also sets up the search: from here on `hi` is a distance that shows all stands
    // and `lo` one that does not.
    if (!shows(at(limits.maxDistanceM))) {
        return at(limits.maxDistanceM);
    }
    // Moving out only draws the stands in towards the look-at point: the closest distance that shows
    // them all is found by halving.
    double lo = start.distanceM;
    double hi = limits.maxDistanceM;
    // 32 halvings shrink a 100 m range to far below a millimetre, and the fixed count ends the
    // loop whatever the rounding.
    for (int i = 0; i < 32; ++i) {
        const double mid = (lo + hi) / 2;
        if (shows(at(mid))) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    // Returns `hi` because it has passed the test; the last midpoint may have failed it.
    return at(hi);
}

sports::ArgbColor sportPitchFill(std::string_view sportId) {
    return sports::SportRegistry::require(sportId).pitch().palette.surround;
}

mapping::ViewRect filledPitchRect(mapping::ViewSize size) {
    return {0.0, 0.0, size.width, size.height};
}

mapping::ViewRect fittedPitchRect(mapping::ViewSize size, mapping::ImageFit fit) {
    // Only the ratio of 16 to 9 matters here: a 1000 × 1000 box under contain gives 1000 × 562.5.
    return mapping::fittedImageRect({16.0, 9.0}, size, fit);
}

mapping::ViewRect boardPitchRect(mapping::ViewSize size, bool filled) {
    return filled ? filledPitchRect(size) : fittedPitchRect(size);
}

geometry::OrbitCameraState fieldPreviewCamera(std::optional<std::string_view> cameraConfig,
                                              std::string_view sportId) {
    if (const auto stored = geometry::OrbitCameraState::tryDecode(cameraConfig)) {
        return *stored;
    }
    return sports::BuiltInFieldViews::fullFor(sportId).camera;
}

}  // namespace corvane::board
