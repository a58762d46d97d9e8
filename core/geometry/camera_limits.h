#pragma once

namespace corvane::geometry {

/// The view aspect (width / height) that the sport camera functions assume when none is given.
inline constexpr double kDefaultViewAspect = 16.0 / 9.0;

/// How an orbit camera may move over one playing surface at one view aspect. A default-made value
/// is the constant default set (16 to 220 m over football's 68 × 105 m pitch).
struct CameraLimits {
    /// Camera distance from the look-at point, metres.
    double minDistanceM = 16.0;
    double maxDistanceM = 220.0;
    /// Elevation range in degrees; always 15 to 88, which keeps every camera off the vertical.
    double minElevationDeg = 15.0;
    double maxElevationDeg = 88.0;
    /// The area the look-at point may move over: x from `minX` over `widthM`, y from `minY` over
    /// `lengthM` (metres; `minY` is minus the end depth of a sport with in-goal areas).
    double widthM = 68.0;
    double lengthM = 105.0;
    double minX = 0.0;
    double minY = 0.0;

    /// The limits of a surface `lengthM` long and `widthM` wide: distances scaled from football's
    /// framing at the same aspect, and a largest distance at least far enough to see the surface's
    /// diagonal plus a margin. NaN in gives NaN out.
    static CameraLimits forSurface(double lengthM, double widthM, double aspect = kDefaultViewAspect,
                                   double minY = 0.0);

    friend constexpr bool operator==(const CameraLimits&, const CameraLimits&) = default;
};

}  // namespace corvane::geometry
