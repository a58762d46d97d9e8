/*
 * Reads the landmarks from the football profile on each call; `byCode` returns a pointer into that
 * list, not a copy, so it is valid only while the list is.
 */
#include "core/mapping/football_landmarks.h"

#include "core/sports/sport_registry.h"

namespace corvane::mapping {

std::span<const sports::SportLandmark> FootballLandmarks::all() {
    return sports::SportRegistry::require("football").pitch().landmarks;
}

const sports::SportLandmark* FootballLandmarks::byCode(std::string_view code) {
    for (const sports::SportLandmark& landmark : all()) {
        if (landmark.code == code) {
            return &landmark;
        }
    }
    return nullptr;
}

}  // namespace corvane::mapping
