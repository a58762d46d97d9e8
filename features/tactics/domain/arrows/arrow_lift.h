#pragma once

#include "core/geometry/reals.h"

namespace corvane::tactics {

/// The highest an arrow may lift the ball, metres. Heights from synced rows are unbounded, and a huge
/// one would make a near-endless flight.
inline constexpr double kMaxArrowHeightM = 15.0;

/// An arrow height kept within 0..15 m (NaN gives 0).
constexpr double clampArrowHeightM(double heightM) {
    return heightM >= 0.0 ? geometry::clampReal(heightM, 0.0, kMaxArrowHeightM) : 0.0;
}

/// The height curve of an arrow through its start, mid and end heights, metres.
struct ArrowLift {
    double startM = 0.0;
    double midM = 0.0;
    double endM = 0.0;

    /// The quadratic through (0, start), (0.5, mid), (1, end) at t, clamped to 0..15 m.
    constexpr double heightAt(double t) const {
        if (t <= 0.0) {
            return clampArrowHeightM(startM);
        }
        if (t >= 1.0) {
            return clampArrowHeightM(endM);
        }
        if ((t - 0.5 < 0.0 ? 0.5 - t : t - 0.5) < 1e-12) {
            return clampArrowHeightM(midM);
        }
        const double s = startM;
        const double m = midM;
        const double e = endM;
        return clampArrowHeightM(2.0 * (s + e - 2.0 * m) * t * t + (4.0 * m - 3.0 * s - e) * t + s);
    }
};

}  // namespace corvane::tactics
