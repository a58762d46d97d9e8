#pragma once

#include <string_view>

#include "core/sports/pitch.h"

namespace corvane::sports {

/// The distances at which a ball attaches to a player and arrows snap to players on the board.
/// Distances are metres, measured with the `geometry::CanonicalMetric` of the sport's pitch.
struct AnchorSpec {
    /// Snap distance for the end of an arrow already attached to a player, and the reach of a dragged
    /// arrow start for a player's stand (the foot reach).
    double snapM = 0.0;
    /// Snap distance for a free arrow end (the foot capture); also the radius around the arrow's own
    /// player inside which a destination is refused.
    double freeSnapM = 0.0;
    /// A ball this close to a player's foot anchor is at that player's feet (the attach radius).
    double footAttachM = 0.0;
    /// How far from the ball a player's foot anchor may be for a dribble, run-with-ball, pass or shot
    /// arrow to start at that player (the holder radius).
    double footSearchM = 0.0;
    /// Distance within which an arrow path is matched to its player (the path-match radius).
    double pathMatchM = 0.0;
    /// Height of a ball held in the hands (the carry height); 0 where the ball is not carried.
    double handCarryHeightM = 0.0;
    /// Whether the sport carries the ball in the hands (basketball, handball, rugby).
    bool handCarry = false;

    /// The anchors of a sport id (compared exactly) on its pitch.
    static AnchorSpec of(std::string_view sportId, const PitchSpec& pitch);
};

}  // namespace corvane::sports
