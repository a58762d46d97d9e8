#pragma once

#include "core/sports/sport_profile.h"
#include "core/surfaces/surface_scene.h"

// The surface joins the values a profile derives from its id; it lives here because the scenes are
// built from the pitch paths, which sit above the profiles.
namespace corvane::sports::SportProfileAdvanced {

/// `SportSurfaces::of` the profile's id.
surfaces::SurfaceScene surface(const SportProfile& profile);

}  // namespace corvane::sports::SportProfileAdvanced
