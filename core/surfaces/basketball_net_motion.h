#pragma once

#include <cstdint>
#include <optional>

#include "core/geometry/pitch_point.h"

namespace corvane::surfaces {

using geometry::PitchPoint;

/// A ball passing down through a basket's ring.
struct BasketballNetHit {
    /// The basket passed: 0 near y = 0, 1 at the far end.
    int end = 0;
    /// The playback clock at the passage, milliseconds.
    double timeMs = 0.0;
    /// The ball's horizontal velocity at the passage, across and along the court, metres per second.
    double velocityX = 0.0;
    double velocityY = 0.0;

    /// The passage of the ball centre through either ring's plane (3.05 m) on its way down from
    /// `from` at `fromMs` to `to` at `toMs`, strictly inside the ring; nothing when the ball does not
    /// move down through the plane during a step of positive length or passes outside both rings.
    static std::optional<BasketballNetHit> crossing(PitchPoint from, std::int64_t fromMs, PitchPoint to,
                                                    std::int64_t toMs);
};

/// The swish of the net after a hit, drawn for the playback time `nowMs`. Made anew for every frame.
struct BasketballNetMotion {
    BasketballNetHit hit;
    double nowMs = 0.0;

    /// The net point displaced by the swish, which runs for 1.4 s after the hit: the bottom of the
    /// net bulges out and down, bounces and sways with the ball's direction, while the ring stays.
    /// The point itself outside that window.
    PitchPoint deform(PitchPoint point) const;
};

}  // namespace corvane::surfaces
