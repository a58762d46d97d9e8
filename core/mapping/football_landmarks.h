#pragma once

#include <span>
#include <string_view>

#include "core/sports/pitch.h"

namespace corvane::mapping {

/// The 23 landmarks of the football pitch, the vocabulary of photo calibration. They are the football
/// profile's own list (the database seeds `sport_landmarks` from it), not a second table.
namespace FootballLandmarks {

/// In stored order: the four corners, the centre spot, the touchline and goal-line midpoints, the
/// penalty and goal areas, the penalty spots and the goalposts.
std::span<const sports::SportLandmark> all();

/// The first landmark with exactly this code; nothing for a code outside the football list.
const sports::SportLandmark* byCode(std::string_view code);

}  // namespace FootballLandmarks

}  // namespace corvane::mapping
