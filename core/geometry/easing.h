#pragma once

namespace corvane::geometry {

/// A cubic Bézier easing curve through (0, 0), (x1, y1), (x2, y2) and (1, 1), at progress `t`:
/// 0 at or below 0, 1 at or above 1; x is solved by bisection, so control x values stay in 0..1.
double cubicBezierEase(double x1, double y1, double x2, double y2, double t);

/// The standard ease-in-out curve, (0.42, 0) and (0.58, 1).
inline double easeInOut(double t) {
    return cubicBezierEase(0.42, 0.0, 0.58, 1.0, t);
}

}  // namespace corvane::geometry
