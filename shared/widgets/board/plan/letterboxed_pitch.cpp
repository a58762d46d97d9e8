#include "shared/widgets/board/plan/letterboxed_pitch.h"

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"

namespace corvane::board {

geometry::PitchCamera letterboxedPitchCamera(const geometry::OrbitCameraState& camera,
                                             const mapping::ViewRect& rect, std::string_view sportId) {
    const double aspect = rect.height > 0 ? rect.width / rect.height : kPitchReferenceAspect;
    return sports::cameraForSport(camera, sportId, aspect);
}

sports::ArgbColor sportPitchFill(std::string_view sportId) {
    return sports::SportRegistry::require(sportId).pitch().palette.surround;
}

mapping::ViewRect filledPitchRect(mapping::ViewSize size) {
    return {0.0, 0.0, size.width, size.height};
}

mapping::ViewRect fittedPitchRect(mapping::ViewSize size, mapping::ImageFit fit) {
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
