/*
 * Finds where a ball drops through a ring between two samples, then displaces net points for a
 * short time afterwards. `crossing` makes a hit with an interpolated time and a mean velocity;
 * `deform` combines that hit with the frame's clock and keeps no state between frames. Both clocks
 * must share one origin.
 */
#include "core/surfaces/basketball_net_motion.h"

#include <cmath>

#include "core/geometry/reals.h"
#include "core/surfaces/internal/basket.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

using geometry::clampReal;
using internal::kBasketX;
using internal::kRingHeight;

constexpr double kSwishMs = 1400.0;
constexpr double kBasketNetDepth = 0.42;

}  // namespace

std::optional<BasketballNetHit> BasketballNetHit::crossing(PitchPoint from, std::int64_t fromMs,
                                                           PitchPoint to, std::int64_t toMs) {
    // The negated conjunction also rejects NaN heights. A step ending exactly at ring height
    // counts, while a following step starting there does not.
    if (!(fromMs < toMs && from.z > kRingHeight && to.z <= kRingHeight)) {
        return std::nullopt;
    }
    // The guard makes the divisor positive and keeps f in (0, 1]: falling from 3.25 to 2.85 m
    // gives 0.5.
    const double f = (from.z - kRingHeight) / (from.z - to.z);
    const double x = from.x + (to.x - from.x) * f;
    const double y = from.y + (to.y - from.y) * f;
    const double stepMs = static_cast<double>(toMs - fromMs);
    for (const int end : {0, 1}) {
        const double dx = x - kBasketX;
        const double dy = y - internal::basketY(end);
        if (dx * dx + dy * dy < internal::kRingRadius * internal::kRingRadius) {
            return BasketballNetHit{end, static_cast<double>(fromMs) + f * stepMs,
                                    (to.x - from.x) / (stepMs / 1000), (to.y - from.y) / (stepMs / 1000)};
        }
    }
    return std::nullopt;
}

PitchPoint BasketballNetMotion::deform(PitchPoint point) const {
    if (!(nowMs > hit.timeMs && nowMs < hit.timeMs + kSwishMs)) {
        return point;
    }
    const double depth = clampReal((kRingHeight - point.z) / kBasketNetDepth, 0.0, 1.0);
    const double w = depth * depth;
    // The ring and whatever is above it stay put; the weight would only add rounding noise.
    if (w == 0.0) {
        return point;
    }
    const double t = (nowMs - hit.timeMs) / 1000;
    const double fade = 1 - t / (kSwishMs / 1000);
    const double decay = fade * fade;
    // One half sine, peaking at 0.16 s and over by 0.32 s, when the ripple starts; `scale` can
    // therefore use it without the fade and still not jump when the window closes.
    const double bulge = std::sin(internal::kHalfTurn * clampReal(t / 0.32, 0.0, 1.0));
    const double ripple = std::sin(18 * clampReal(t - 0.32, 0.0, 2.0)) * std::exp(-3 * t);
    const double sway = std::sin(12 * t);
    const double scale = 1 + 0.65 * w * bulge;
    // With the cap of 4 m/s the sway shifts the bottom of the net by at most 0.14 m.
    const double vx = clampReal(hit.velocityX, -4.0, 4.0);
    const double vy = clampReal(hit.velocityY, -4.0, 4.0);
    const double b = internal::basketY(hit.end);
    return {kBasketX + (point.x - kBasketX) * scale + vx * w * 0.035 * sway * decay,
            b + (point.y - b) * scale + vy * w * 0.035 * sway * decay,
            point.z - w * (0.22 * bulge + 0.07 * ripple) * decay};
}

}  // namespace corvane::surfaces
