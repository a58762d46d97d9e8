#pragma once

#include <map>
#include <optional>
#include <string_view>

namespace corvane::sports {

enum class MovementStyle { walk, jog, run, sprint, cut, backpedal };

/// The stored name of a style ("walk", …, "backpedal").
std::string_view name(MovementStyle style);

/// The style of a stored name, compared exactly; nothing for any other text.
std::optional<MovementStyle> movementStyleNamed(std::string_view name);

/// How fast players and the ball move in a sport, for the motion simulation. Two constant profiles
/// exist: one for football and rugby, one for futsal, handball and basketball.
struct SportMotionProfile {
    /// Top speed per style, metres per second.
    std::map<MovementStyle, double> speeds;
    /// m/s².
    double accelerationMps2 = 0.0;
    double decelerationMps2 = 0.0;
    /// How long a player who plays the ball stays busy after the ball action starts (the kick time),
    /// milliseconds.
    int releaseMs = 0;
    /// The least time between the arrival of one ball action and the start of the next of the same
    /// phase (the set-up time), milliseconds.
    int relayGapMs = 0;
    /// How long a receiver stays busy after the ball arrives, milliseconds.
    int controlMs = 0;
    /// Ball speed of passes and ball paths, of shots, and the highest ball speed a flight may be
    /// compressed to, m/s.
    double passSpeedMps = 0.0;
    double shotSpeedMps = 0.0;
    double maxBallSpeedMps = 0.0;

    /// The speed listed for the style; 6.5 m/s for a style without an entry.
    double maxSpeed(MovementStyle style) const {
        const auto found = speeds.find(style);
        return found == speeds.end() ? 6.5 : found->second;
    }
};

}  // namespace corvane::sports
