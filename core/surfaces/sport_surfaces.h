#pragma once

#include <string_view>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The built-in surface scene of each sport, built anew on every call.
namespace SportSurfaces {

/// The scene of the sport whose id is exactly "futsal", "handball", "basketball" or "rugby"
/// (case-sensitive, untrimmed); football's for every other id.
SurfaceScene of(std::string_view sportId);

SurfaceScene football();
SurfaceScene futsal();
SurfaceScene handball();
SurfaceScene basketball();
SurfaceScene rugby();

}  // namespace SportSurfaces

}  // namespace corvane::surfaces
