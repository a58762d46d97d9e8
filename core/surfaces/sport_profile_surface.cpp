/*
 * Finds a profile's scene through its id alone, so profiles with equal ids get equal scenes.
 */
#include "core/surfaces/sport_profile_surface.h"

#include "core/surfaces/sport_surfaces.h"

namespace corvane::sports::SportProfileAdvanced {

surfaces::SurfaceScene surface(const SportProfile& profile) {
    return surfaces::SportSurfaces::of(profile.id());
}

}  // namespace corvane::sports::SportProfileAdvanced
