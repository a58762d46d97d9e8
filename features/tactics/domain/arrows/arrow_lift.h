#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/geometry/point2.h"
#include "core/geometry/reals.h"

namespace corvane::tactics {

class StrokePath;

/// The highest an arrow may lift the ball, metres. Heights from synced rows are unbounded, and a huge
/// one would make a near-endless flight.
inline constexpr double kMaxArrowHeightM = 15.0;

/// An arrow height kept within 0..15 m (NaN gives 0).
constexpr double clampArrowHeightM(double heightM) {
    return heightM >= 0.0 ? geometry::clampReal(heightM, 0.0, kMaxArrowHeightM) : 0.0;
}

/// The heights `ArrowLift::copyWith` replaces; an absent one is kept.
struct ArrowLiftChanges {
    std::optional<double> midHeightM{};
    std::optional<double> endHeightM{};
};

/// The height profile of a ball flight in metres above the pitch: at the start, halfway along the
/// curve (parameter 0.5) and at the end. The zero lift is that of every flat arrow.
struct ArrowLift {
    double startHeightM = 0.0;
    double midHeightM = 0.0;
    double endHeightM = 0.0;

    /// A height clamped to 0..15 m (NaN gives 0).
    static constexpr double clampHeight(double heightM) { return clampArrowHeightM(heightM); }

    constexpr ArrowLift clamped() const {
        return {clampHeight(startHeightM), clampHeight(midHeightM), clampHeight(endHeightM)};
    }

    /// All three heights at 0 or below.
    constexpr bool isFlat() const { return !(startHeightM > 0.0) && !(midHeightM > 0.0) && !(endHeightM > 0.0); }

    /// The given heights replaced (the start is never changed here), then clamped.
    constexpr ArrowLift copyWith(ArrowLiftChanges changes) const {
        return ArrowLift{startHeightM, changes.midHeightM.value_or(midHeightM), changes.endHeightM.value_or(endHeightM)}
            .clamped();
    }

    /// The quadratic through (0, start), (0.5, mid), (1, end) at the curve parameter t (clamped to
    /// 0..1), clamped to 0..15 m. The simulation's ball solver reads heights through this too.
    constexpr double heightAt(double t) const {
        if (t <= 0.0) {
            return clampHeight(startHeightM);
        }
        if (t >= 1.0) {
            return clampHeight(endHeightM);
        }
        if ((t - 0.5 < 0.0 ? 0.5 - t : t - 0.5) < 1e-12) {
            return clampHeight(midHeightM);
        }
        const double s = startHeightM;
        const double m = midHeightM;
        const double e = endHeightM;
        return clampHeight(2.0 * (s + e - 2.0 * m) * t * t + (4.0 * m - 3.0 * s - e) * t + s);
    }

    friend constexpr bool operator==(const ArrowLift&, const ArrowLift&) = default;
};

/// One sample of a lofted arrow: a canonical point and its height in metres.
struct ElevatedPoint {
    geometry::Point2 point;
    double heightM = 0.0;

    friend constexpr bool operator==(const ElevatedPoint&, const ElevatedPoint&) = default;
};

/// The elevated samples of an arrow for painting and hit-testing: its end points for a flat straight
/// arrow, otherwise at least 25 samples and one at least every 0.018 of path length.
std::vector<ElevatedPoint> sampleElevated(const StrokePath& path, const ArrowLift& lift);

/// The shortest distance from `point` to the polyline through `points` (infinity for none).
double polylineDistance(std::span<const geometry::Point2> points, geometry::Point2 point);

/// The height after dragging a height handle: the pointer's movement since `dragStart` projected on
/// the screen image of one metre up (`oneMetreUp` − `origin`, pixels), added to `startHeightM` and
/// clamped to 0..15 m. A vertical shorter than a pixel counts as 8 px per metre straight up.
double liftFromAxisDrag(geometry::Point2 oneMetreUp, geometry::Point2 origin, geometry::Point2 pointer,
                        geometry::Point2 dragStart, double startHeightM);

/// Where the height handle of an arrow sits on screen: at the height point, but never nearer than
/// 36 px to the ground point (straight up for a flat lift), so the knob never covers the arrow.
geometry::Point2 heightKnobScreen(geometry::Point2 heightPoint, geometry::Point2 groundPoint);

}  // namespace corvane::tactics

template <>
struct std::hash<corvane::tactics::ArrowLift> {
    std::size_t operator()(const corvane::tactics::ArrowLift& lift) const noexcept {
        using namespace corvane::geometry;
        return combineHash(combineHash(hashReal(lift.startHeightM), hashReal(lift.midHeightM)),
                           hashReal(lift.endHeightM));
    }
};
