#pragma once

#include <string_view>

#include "core/sports/anchors.h"
#include "core/sports/sport_motion_profile.h"
#include "core/sports/sport_profile.h"

namespace corvane::sports {

/// How the ball travels with its holder.
enum class BallCarryStyle { footClose, bounceDribble, heldOrBounce, carried };

/// The values every profile derives from its id on each read rather than stores.
namespace SportProfileAdvanced {

/// Football and rugby share one motion profile; every other sport takes the other.
const SportMotionProfile& motion(const SportProfile& profile);

/// `AnchorSpec::of` the profile's id and pitch.
AnchorSpec anchors(const SportProfile& profile);

/// Basketball bounce-dribbles, handball holds or bounces, rugby carries; every other sport keeps
/// the ball close to the foot.
BallCarryStyle carryStyle(const SportProfile& profile);

}  // namespace SportProfileAdvanced

}  // namespace corvane::sports
