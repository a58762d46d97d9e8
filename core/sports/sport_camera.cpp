#include "core/sports/sport_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "core/sports/built_in_field_views.h"
#include "core/sports/sport_registry.h"

namespace corvane::sports {

namespace {

using geometry::CameraLimits;
using geometry::OrbitCameraState;
using geometry::PitchCamera;

struct FramingHeight {
    std::string_view sportId;
    double heightM;
};

// The top of the volume that must stay in view: the rugby posts and the baskets; every other sport
// frames its goals at 2.6 m.
constexpr std::array<FramingHeight, 2> kFramingHeights = {{{"rugby", 9.0}, {"basketball", 4.0}}};
constexpr double kDefaultFramingHeightM = 2.6;

// Margin around the playing area, metres, and inside each edge of the view, as a view fraction.
constexpr double kFramingMarginM = 3.0;
constexpr double kViewMargin = 0.04;
constexpr int kBisections = 32;

double framingHeightOf(std::string_view sportId) {
    for (const FramingHeight& entry : kFramingHeights) {
        if (entry.sportId == sportId) {
            return entry.heightM;
        }
    }
    return kDefaultFramingHeightM;
}

CameraLimits limitsOf(const PitchSpec& pitch, double aspect) {
    const double endDepth = pitch.endDepthOrZero();
    return CameraLimits::forSurface(pitch.lengthM + 2 * endDepth, pitch.widthM, aspect, -endDepth);
}

// The horizontal extent the pitch's bounding rectangle needs in a 16:9 frame seen from the azimuth.
double frameSpanMeters(double azimuthDeg, double lengthM, double widthM) {
    const double a = azimuthDeg * std::numbers::pi / 180;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    const double across = widthM * c + lengthM * s;
    const double along = (lengthM * c + widthM * s) / geometry::kDefaultViewAspect;
    return std::max(across, along);
}

class FramingBox {
public:
    FramingBox(const PitchSpec& pitch, double heightM, double aspect)
        : _aspect(aspect), _widthM(pitch.widthM), _lengthM(pitch.lengthM) {
        const double endDepth = pitch.endDepthOrZero();
        const std::array<double, 2> xs = {-kFramingMarginM, pitch.widthM + kFramingMarginM};
        const std::array<double, 2> ys = {-endDepth - kFramingMarginM,
                                          pitch.lengthM + endDepth + kFramingMarginM};
        const std::array<double, 2> zs = {0.0, heightM};
        std::size_t i = 0;
        for (const double x : xs) {
            for (const double y : ys) {
                for (const double z : zs) {
                    _corners[i++] = {x, y, z};
                }
            }
        }
    }

    // Every corner in front of the eye and inside the view's margin.
    bool fits(const OrbitCameraState& camera) const {
        const PitchCamera pitchCamera(camera, _aspect, _widthM, _lengthM);
        for (const geometry::Vec3& corner : _corners) {
            const std::optional<geometry::Point2> view = pitchCamera.project(corner.x, corner.y, corner.z);
            if (!view || !inside(view->x) || !inside(view->y)) {
                return false;
            }
        }
        return true;
    }

private:
    static bool inside(double v) { return v >= kViewMargin && v <= 1 - kViewMargin; }

    double _aspect;
    double _widthM;
    double _lengthM;
    std::array<geometry::Vec3, 8> _corners;
};

// The closest distance in [lo, hi] at which `fits` holds, found by halving; `fits` holds at `hi`
// and goes on holding farther out.
template <typename Fits>
double closestFittingDistance(double lo, double hi, const Fits& fits) {
    for (int i = 0; i < kBisections; ++i) {
        const double mid = (lo + hi) / 2;
        if (fits(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

// The points an overhead view must keep in sight: the corners of the playing area, then the tops
// of the goals, posts or baskets on its two end lines, which lean outwards the closer the camera is.
std::array<geometry::Vec3, 6> overheadPoints(const PitchSpec& pitch, double heightM) {
    const double endDepth = pitch.endDepthOrZero();
    const double w = pitch.widthM;
    const double l = pitch.lengthM;
    return {{{0, -endDepth, 0},
             {w, -endDepth, 0},
             {0, l + endDepth, 0},
             {w, l + endDepth, 0},
             {w / 2, 0, heightM},
             {w / 2, l, heightM}}};
}

// The state clamped to the limits and, when it does not show the points inside the view's margin,
// moved out to the closest distance that does (the largest one when none does).
OrbitCameraState movedOutToShow(const OrbitCameraState& state, const PitchSpec& pitch, const CameraLimits& limits,
                                std::span<const geometry::Vec3> points, double aspect) {
    const OrbitCameraState start = state.clamped(limits);
    const auto at = [&start](double distanceM) {
        OrbitCameraState camera = start;
        camera.distanceM = distanceM;
        return camera;
    };
    const auto shows = [&](const OrbitCameraState& camera) {
        const PitchCamera pitchCamera(camera, aspect, pitch.widthM, pitch.lengthM);
        const auto inside = [](double v) { return v >= kViewMargin && v <= 1 - kViewMargin; };
        return std::ranges::all_of(points, [&](const geometry::Vec3& p) {
            const std::optional<geometry::Point2> view = pitchCamera.project(p.x, p.y, p.z);
            return view && inside(view->x) && inside(view->y);
        });
    };
    if (shows(start)) {
        return start;
    }
    if (!shows(at(limits.maxDistanceM))) {
        return at(limits.maxDistanceM);
    }
    return at(closestFittingDistance(start.distanceM, limits.maxDistanceM,
                                     [&](double distanceM) { return shows(at(distanceM)); }));
}

}  // namespace

CameraLimits SportCameraLimits::of(std::string_view sportId, double aspect) {
    return limitsOf(SportRegistry::require(sportId).pitch(), aspect);
}

PitchCamera cameraForSport(const OrbitCameraState& state, std::string_view sportId, double aspect) {
    const PitchSpec& pitch = SportRegistry::require(sportId).pitch();
    return PitchCamera(state.clamped(limitsOf(pitch, aspect)), aspect, pitch.widthM, pitch.lengthM);
}

OrbitCameraState fitCameraToSport(const OrbitCameraState& state, std::string_view sportId, double aspect) {
    const SportProfile& profile = SportRegistry::require(sportId);
    const PitchSpec& pitch = profile.pitch();
    const CameraLimits limits = limitsOf(pitch, aspect);
    const FramingBox box(pitch, framingHeightOf(profile.id()), aspect);

    OrbitCameraState start = state.clamped(limits);
    start.lookAtX = pitch.widthM / 2;
    start.lookAtY = pitch.lengthM / 2;
    const auto at = [&start](double distanceM) {
        OrbitCameraState camera = start;
        camera.distanceM = distanceM;
        return camera;
    };

    if (!box.fits(at(limits.maxDistanceM))) {
        // Whole degrees from the lowest to the highest elevation, nearest to the caller's own
        // elevation (before clamping) first; equally near ones lowest first.
        std::array<double, 74> elevations;
        for (std::size_t i = 0; i < elevations.size(); ++i) {
            elevations[i] = 15.0 + static_cast<double>(i);
        }
        std::stable_sort(elevations.begin(), elevations.end(), [&](double a, double b) {
            return std::fabs(a - state.elevationDeg) < std::fabs(b - state.elevationDeg);
        });
        for (const double elevation : elevations) {
            OrbitCameraState candidate = at(limits.maxDistanceM);
            candidate.elevationDeg = elevation;
            if (box.fits(candidate)) {
                start.elevationDeg = elevation;
                break;
            }
        }
    }

    return at(closestFittingDistance(limits.minDistanceM, limits.maxDistanceM,
                                     [&](double distanceM) { return box.fits(at(distanceM)); }));
}

OrbitCameraState frameOverheadCamera(const OrbitCameraState& state, std::string_view sportId, double aspect) {
    const SportProfile& profile = SportRegistry::require(sportId);
    const PitchSpec& pitch = profile.pitch();
    const std::array<geometry::Vec3, 6> points = overheadPoints(pitch, framingHeightOf(profile.id()));
    return movedOutToShow(state, pitch, limitsOf(pitch, aspect), points, aspect);
}

double playableFrameDistanceMeters(double azimuthDeg, double fovYDeg, double lengthM, double widthM) {
    // Football's full-field view on football's pitch is the reference framing.
    const OrbitCameraState& reference = BuiltInFieldViews::fullFor("football").camera;
    const PitchSpec& football = SportRegistry::require("football").pitch();
    const double referenceSpan = frameSpanMeters(reference.azimuthDeg, football.lengthM, football.widthM);
    const double span = frameSpanMeters(azimuthDeg, lengthM, widthM);
    const double referenceTan = std::tan(reference.fovYDeg * std::numbers::pi / 360);
    const double tan = std::tan(fovYDeg * std::numbers::pi / 360);
    return span * (reference.distanceM * 2 * referenceTan / referenceSpan) / (2 * tan);
}

OrbitCameraState thumbnailCameraFor(std::string_view sportId) {
    const SportProfile& profile = SportRegistry::require(sportId);
    const PitchSpec& pitch = profile.pitch();
    OrbitCameraState camera = BuiltInFieldViews::fullFor(sportId).camera;
    camera.distanceM = playableFrameDistanceMeters(camera.azimuthDeg, camera.fovYDeg,
                                                   pitch.lengthM + 2 * pitch.endDepthOrZero(), pitch.widthM);
    // The playable distance frames the ground; only the goals or baskets may need more room.
    const std::array<geometry::Vec3, 6> points = overheadPoints(pitch, framingHeightOf(profile.id()));
    return movedOutToShow(camera, pitch, limitsOf(pitch, geometry::kDefaultViewAspect),
                          std::span(points).last(2), geometry::kDefaultViewAspect);
}

}  // namespace corvane::sports
