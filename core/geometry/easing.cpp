/*
 * Evaluates an easing curve by first finding the curve parameter whose x equals the progress, then
 * returning y there.
 */
#include "core/geometry/easing.h"

namespace corvane::geometry {

double cubicBezierEase(double x1, double y1, double x2, double y2, double t) {
    const auto at = [](double a, double b, double s) {
        const double u = 1.0 - s;
        return 3.0 * u * u * s * a + 3.0 * u * s * s * b + s * s * s;
    };
    // Written negated so that NaN also gives 0.
    if (!(t > 0.0)) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    double lo = 0.0;
    double hi = 1.0;
    double s = t;
    // Halving needs x to rise with s.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2.0;
        if (at(x1, x2, s) < t) {
            lo = s;
        } else {
            hi = s;
        }
    }
    return at(y1, y2, s);
}

}  // namespace corvane::geometry
