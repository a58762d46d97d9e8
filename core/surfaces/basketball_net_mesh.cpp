// The net of each basket: a diamond mesh hanging 0.42 m from the ring and narrowing towards its
// bottom, and the net's ground shadow.
#include <cmath>

#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/internal/basket.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

constexpr int kRows = 6;
constexpr int kKnots = 12;

}  // namespace

// `turn` is the fraction of the way round the ring, and `depth` runs from 0 at the ring to 1 at
// the bottom. At depth 0.5 the radius is 0.06 m smaller and the point hangs 0.21 m below the ring.
PitchPoint BasketballPitchPaths::detail::netPoint(int end, double turn, double depth) {
    const double r = internal::kRingRadius - 0.12 * depth;
    const double angle = turn * internal::kTurn;
    return {internal::kBasketX + r * std::cos(angle), internal::basketY(end) + r * std::sin(angle),
            internal::kRingHeight - 0.42 * depth};
}

std::vector<PitchPolyline> BasketballPitchPaths::netMesh(int end) {
    std::vector<PitchPolyline> strands;
    // 6 rows of 12 knots with 2 strands each, plus the bottom loop: 145 lines.
    strands.reserve(kRows * kKnots * 2 + 1);
    for (int i = 0; i < kRows; ++i) {
        // Odd rows sit half a knot round from even ones, which makes the diamonds.
        const double c = i % 2 == 1 ? 0.5 : 0.0;
        for (int j = 0; j < kKnots; ++j) {
            // Each knot sends one strand half a knot back and one half a knot forward, down to the
            // next row. From row 1, knot 0, at 0.5, they reach 0 and 1, where row 2 has its knots.
            for (const int k : {-1, 1}) {
                strands.push_back(
                    {detail::netPoint(end, (j + c) / kKnots, static_cast<double>(i) / kRows),
                     detail::netPoint(end, (j + c + 0.5 * k) / kKnots, static_cast<double>(i + 1) / kRows)});
            }
        }
    }
    PitchPolyline bottom;
    bottom.reserve(kKnots + 1);
    // Runs one past the last knot, so the 13th point closes the loop.
    for (int n = 0; n <= kKnots; ++n) {
        bottom.push_back(detail::netPoint(end, static_cast<double>(n) / kKnots, 1.0));
    }
    strands.push_back(std::move(bottom));
    return strands;
}

std::vector<PitchPolyline> BasketballPitchPaths::basketShadow(int end) {
    const auto shadowOf = [](const PitchPolyline& line) {
        PitchPolyline shadow;
        shadow.reserve(line.size());
        for (const PitchPoint& p : line) {
            shadow.push_back(detail::groundShadow(p));
        }
        return shadow;
    };
    std::vector<PitchPolyline> shadows;
    // The ring's shadow comes first, then those of the 145 net lines. Changing the rows or knots
    // changes this total.
    shadows.reserve(146);
    shadows.push_back(shadowOf(ring(end)));
    for (const PitchPolyline& strand : netMesh(end)) {
        shadows.push_back(shadowOf(strand));
    }
    return shadows;
}

}  // namespace corvane::surfaces
