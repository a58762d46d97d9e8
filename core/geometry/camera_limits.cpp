#include "core/geometry/camera_limits.h"

#include <cmath>
#include <limits>

namespace corvane::geometry {

namespace {

// The half field of view that the distance scale is measured with: 20 degrees.
constexpr double kHalfFovRadians = 0.3490658503988659;

// Maxima and minima that let a NaN through, where std::max would depend on the argument order.
double maxOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return a < b ? b : a;
}

double minOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return b < a ? b : a;
}

}  // namespace

CameraLimits CameraLimits::forSurface(double lengthM, double widthM, double aspect, double minY) {
    const double tanHalf = std::tan(kHalfFovRadians);
    const double span = maxOf(widthM, lengthM / aspect);
    const double referenceSpan = maxOf(68.0, 105.0 / aspect);
    const double base = span * (204 * tanHalf) / referenceSpan / (2 * tanHalf);
    const double diagonal = 1.15 * std::sqrt((widthM + 6) * (widthM + 6) + (lengthM + 6) * (lengthM + 6)) /
                            (2 * tanHalf * minOf(aspect, 1.0));
    CameraLimits limits;
    limits.minDistanceM = maxOf(6.0, 0.15 * base);
    limits.maxDistanceM = maxOf(1.35 * base, diagonal);
    limits.minElevationDeg = 15.0;
    limits.maxElevationDeg = 88.0;
    limits.widthM = widthM;
    limits.lengthM = lengthM;
    limits.minX = 0.0;
    limits.minY = minY;
    return limits;
}

}  // namespace corvane::geometry
