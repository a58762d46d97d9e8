#pragma once

#include <string_view>

#include "core/surfaces/surface_scene.h"

namespace corvane::surfaces {

/// The built-in surface scene of each sport, built anew on every call.
class SportSurfaces {
public:
    /// The scene of the sport whose id is exactly "futsal", "handball", "basketball" or "rugby"
    /// (case-sensitive, untrimmed); football's for every other id.
    static SurfaceScene of(std::string_view sportId);

    static SurfaceScene football();
    static SurfaceScene futsal();
    static SurfaceScene handball();
    static SurfaceScene basketball();
    static SurfaceScene rugby();
};

}  // namespace corvane::surfaces
