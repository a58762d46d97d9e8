/*
 * Turns slider values, step counts, bands and the top view into new camera states, and blends one
 * camera into another over time. The methods that change a camera build a new state and pass it
 * through clamp, so the limits looked up from the sport id at construction apply to each result.
 * The slider value methods go the other way: they fit a reading to a control's range and leave the
 * camera as it was. The transition keeps its own copy of the limits and needs only the elapsed
 * time, so its frames can be asked for in any order.
 */
#include "features/field_views/presentation/rules/camera_control_rules.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/easing.h"
#include "core/sports/sport_camera.h"
#include "features/field_views/domain/camera_angle_adjustment.h"

namespace corvane::field_views {

using geometry::OrbitCameraState;

std::string_view name(CameraElevationBand band) {
    switch (band) {
        case CameraElevationBand::low:
            return "low";
        case CameraElevationBand::standard:
            return "standard";
        case CameraElevationBand::high:
            return "high";
    }
    // Reached only by a value outside the enumerators; bandElevation falls back to the high band
    // in the same way.
    return "high";
}

CameraElevationBand elevationBandOf(double elevationDeg) {
    if (elevationDeg < 25.0) {
        return CameraElevationBand::low;
    }
    if (elevationDeg < 45.0) {
        return CameraElevationBand::standard;
    }
    // NaN fails both comparisons above and so ends up here.
    return CameraElevationBand::high;
}

// Each value lies inside its own band, so elevationBandOf(bandElevation(band)) gives the band
// back: 22 is below 25, 32 lies between 25 and 45, and 70 is above.
double bandElevation(CameraElevationBand band) {
    switch (band) {
        case CameraElevationBand::low:
            return 22.0;
        case CameraElevationBand::standard:
            return 32.0;
        case CameraElevationBand::high:
            return 70.0;
    }
    return 70.0;
}

namespace {

std::string wholeNumberText(double value) {
    // Converting infinity or NaN to an integer is undefined behaviour, so both are handled before
    // the cast.
    if (!std::isfinite(value)) {
        return "0";
    }
    const double rounded = std::round(value);  // half away from zero
    return std::to_string(static_cast<long long>(rounded == 0.0 ? 0.0 : rounded));
}

}  // namespace

double presetRailWidth(bool open, double offeredWidth) {
    if (!open) {
        return kPresetRailClosedWidth;
    }
    // std::clamp would hand NaN straight back as the width, so this test has to come first. Finite
    // offers are clamped: 600 becomes 460 and 30 becomes 44.
    if (!std::isfinite(offeredWidth)) {
        return kPresetRailMaxOpenWidth;
    }
    return std::clamp(offeredWidth, kPresetRailMinOpenWidth, kPresetRailMaxOpenWidth);
}

std::string degreesText(double degrees) {
    return wholeNumberText(degrees) + "°";
}
std::string metresText(double metres) {
    return wholeNumberText(metres) + " m";
}

CameraControlRules::CameraControlRules(std::string_view sportId)
    : _limits(sports::SportCameraLimits::of(sportId)) {}

OrbitCameraState CameraControlRules::clamp(const OrbitCameraState& camera) const {
    return camera.clamped(_limits);
}

// The slider's range is fixed while the camera's limits depend on the sport, so a camera outside
// 15 to 88 shows at the nearest end until the slider is moved.
double CameraControlRules::elevationSliderValue(const OrbitCameraState& camera) const {
    return std::clamp(camera.elevationDeg, kElevationSliderMin, kElevationSliderMax);
}

OrbitCameraState CameraControlRules::withElevation(const OrbitCameraState& camera,
                                                   double elevationDeg) const {
    return clamp(camera.copyWith({.elevationDeg = elevationDeg}));
}

// The sign of steps gives the direction: -2 asks for 6 degrees lower, before the clamp.
OrbitCameraState CameraControlRules::nudgeElevation(const OrbitCameraState& camera, int steps) const {
    return clamp(CameraAngleAdjustment::byElevation(camera, kElevationStepDeg * steps));
}

// The sport's limits still apply, so the resulting elevation can differ from the band's nominal
// one.
OrbitCameraState CameraControlRules::withBand(const OrbitCameraState& camera,
                                              CameraElevationBand band) const {
    return withElevation(camera, bandElevation(band));
}

double CameraControlRules::azimuthSliderValue(const OrbitCameraState& camera) const {
    return CameraAngleAdjustment::wrapAzimuth(camera.azimuthDeg);
}

// The angle goes in as given; the wrapping helper used by azimuthSliderValue is not called here.
OrbitCameraState CameraControlRules::withAzimuth(const OrbitCameraState& camera, double azimuthDeg) const {
    return clamp(camera.copyWith({.azimuthDeg = azimuthDeg}));
}

OrbitCameraState CameraControlRules::nudgeAzimuth(const OrbitCameraState& camera, int steps) const {
    return clamp(CameraAngleAdjustment::byAzimuth(camera, kAzimuthStepDeg * steps));
}

double CameraControlRules::zoomSliderValue(const OrbitCameraState& camera) const {
    return std::clamp(camera.distanceM, _limits.minDistanceM, _limits.maxDistanceM);
}

OrbitCameraState CameraControlRules::withDistance(const OrbitCameraState& camera, double distanceM) const {
    return clamp(camera.copyWith({.distanceM = distanceM}));
}

OrbitCameraState CameraControlRules::nudgeDistance(const OrbitCameraState& camera, int steps) const {
    return clamp(CameraAngleAdjustment::byDistance(camera, kDistanceStepM * steps));
}

// The rail runs against the distance, so a nearer camera sits higher. With limits of 20 and 200 m
// the range is 180, and a camera at 50 m reads 150.
double CameraControlRules::railValue(const OrbitCameraState& camera) const {
    return std::clamp(_limits.maxDistanceM - camera.distanceM, 0.0, railRange());
}

// Inverse of railValue: with limits of 20 and 200 m, 150 gives 50 m again, and 180 or more gives
// exactly 20 m. A negative value asks for more than the greatest distance and relies on the clamp
// in withDistance.
OrbitCameraState CameraControlRules::withRailValue(const OrbitCameraState& camera, double value) const {
    // The top end is the least distance exactly, not the difference of two differences.
    return withDistance(camera, value >= railRange() ? _limits.minDistanceM : _limits.maxDistanceM - value);
}

OrbitCameraState CameraControlRules::topCamera(const OrbitCameraState& camera) const {
    return withElevation(camera, kTopElevationDeg);
}

// Both cameras are stored as passed; the limits are used only for the frames in between.
FieldViewCameraTransition::FieldViewCameraTransition(OrbitCameraState from, OrbitCameraState to,
                                                     std::string_view sportId)
    : _from(from), _to(to), _limits(sports::SportCameraLimits::of(sportId)) {}

OrbitCameraState FieldViewCameraTransition::at(double elapsedMs) const {
    // Testing the end first returns the target untouched by interpolation rounding or the clamp,
    // so the last frame equals the camera passed in.
    if (finishedAt(elapsedMs)) {
        return _to;
    }
    // Negative times count as the start. The argument order matters for NaN too: std::max(0.0,
    // NaN) returns its first argument, 0. At 140 ms the easing receives 0.5.
    const double t = geometry::easeInOut(std::max(0.0, elapsedMs) / kDurationMs);
    const auto lerp = [t](double a, double b) {
        return a + (b - a) * t;
    };
    // The values are positional and must follow the field order of OrbitCameraState. Azimuth is
    // blended like the rest, so 350 to 10 degrees swings back through 180 instead of crossing 360.
    return OrbitCameraState{
        lerp(_from.azimuthDeg, _to.azimuthDeg), lerp(_from.elevationDeg, _to.elevationDeg),
        lerp(_from.distanceM, _to.distanceM),   lerp(_from.lookAtX, _to.lookAtX),
        lerp(_from.lookAtY, _to.lookAtY),       lerp(_from.fovYDeg, _to.fovYDeg)}
        .clamped(_limits);
}

}  // namespace corvane::field_views
