#pragma once

// What the phone camera controls, the preview's zoom rail and toolbar and the library's camera
// transitions do to a camera. Every camera they hand on is clamped to the limits of the view's own
// sport (`SportCameraLimits::of`), so a basketball view keeps its least distance and a rugby view
// may look into its in-goal areas.
#include <optional>
#include <string>
#include <string_view>

#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"

namespace corvane::field_views {

enum class CameraElevationBand { low, standard, high };
enum class PhoneCameraPanelTab { position, angle };
enum class FieldViewPreviewTool { top, orbit };

/// "low", "standard", "high".
std::string_view name(CameraElevationBand band);

/// Step sizes of the step buttons and keys.
inline constexpr double kElevationStepDeg = 3.0;
inline constexpr double kAzimuthStepDeg = 5.0;
inline constexpr double kDistanceStepM = 8.0;
/// The elevation slider's fixed range, the same for every sport.
inline constexpr double kElevationSliderMin = 15.0;
inline constexpr double kElevationSliderMax = 88.0;
inline constexpr double kAzimuthSliderMax = 359.9;
/// The elevation of the Top tool.
inline constexpr double kTopElevationDeg = 88.0;

/// low below 25 degrees, standard from 25 up to 45, high from 45 and for a value that is no number.
CameraElevationBand elevationBandOf(double elevationDeg);
/// 22, 32 or 70 degrees.
double bandElevation(CameraElevationBand band);

/// A slider's value text: the value rounded half away from zero, then "°" or " m".
std::string degreesText(double degrees);
std::string metresText(double metres);

/// The phone preset rail: 48 pixels wide closed; open, the offered width clamped to 44..460 (460
/// when the offer is unbounded or no number). The width moves over 240 ms on the cubic curve
/// (0.2, 0.8, 0.2, 1.0).
inline constexpr double kPresetRailClosedWidth = 48.0;
inline constexpr double kPresetRailMinOpenWidth = 44.0;
inline constexpr double kPresetRailMaxOpenWidth = 460.0;
inline constexpr int kPresetRailAnimationMs = 240;
double presetRailWidth(bool open, double offeredWidth);

/// The cameras of the phone camera panel and the preview's zoom controls, each clamped to the
/// sport's limits.
class CameraControlRules {
public:
    explicit CameraControlRules(std::string_view sportId);

    const geometry::CameraLimits& limits() const { return _limits; }
    geometry::OrbitCameraState clamp(const geometry::OrbitCameraState& camera) const;

    double elevationSliderValue(const geometry::OrbitCameraState& camera) const;
    geometry::OrbitCameraState withElevation(const geometry::OrbitCameraState& camera,
                                             double elevationDeg) const;
    /// `steps` of 3 degrees, up for positive.
    geometry::OrbitCameraState nudgeElevation(const geometry::OrbitCameraState& camera, int steps) const;
    geometry::OrbitCameraState withBand(const geometry::OrbitCameraState& camera,
                                        CameraElevationBand band) const;

    /// The azimuth wrapped into 0 up to 360.
    double azimuthSliderValue(const geometry::OrbitCameraState& camera) const;
    geometry::OrbitCameraState withAzimuth(const geometry::OrbitCameraState& camera, double azimuthDeg) const;
    /// `steps` of 5 degrees, wrapped.
    geometry::OrbitCameraState nudgeAzimuth(const geometry::OrbitCameraState& camera, int steps) const;

    /// The distance clamped into the limits' range.
    double zoomSliderValue(const geometry::OrbitCameraState& camera) const;
    geometry::OrbitCameraState withDistance(const geometry::OrbitCameraState& camera, double distanceM) const;
    /// `steps` of 8 metres, farther for positive.
    geometry::OrbitCameraState nudgeDistance(const geometry::OrbitCameraState& camera, int steps) const;

    /// The zoom rail's slider, maximum at the top: 0 .. (max − min distance); its value is the max
    /// distance minus the camera's, clamped into that range.
    double railRange() const { return _limits.maxDistanceM - _limits.minDistanceM; }
    double railValue(const geometry::OrbitCameraState& camera) const;
    geometry::OrbitCameraState withRailValue(const geometry::OrbitCameraState& camera, double value) const;

    /// The Top tool's camera: the same azimuth, distance and look-at from 88 degrees, clamped.
    geometry::OrbitCameraState topCamera(const geometry::OrbitCameraState& camera) const;

private:
    geometry::CameraLimits _limits;
};

/// The preview's 280 ms eased transition between two cameras. Every value runs
/// `from + (to − from) · eased(t)` (the azimuth as a plain number, never the shorter way round),
/// clamped to the sport's limits; the last tick (t ≥ 1) gives `to` itself, so a transition always
/// ends on the stored camera.
class FieldViewCameraTransition {
public:
    static constexpr int kDurationMs = 280;

    FieldViewCameraTransition(geometry::OrbitCameraState from, geometry::OrbitCameraState to,
                              std::string_view sportId);

    const geometry::OrbitCameraState& from() const { return _from; }
    const geometry::OrbitCameraState& to() const { return _to; }
    /// The camera `elapsedMs` into the run.
    geometry::OrbitCameraState at(double elapsedMs) const;
    bool finishedAt(double elapsedMs) const { return elapsedMs >= kDurationMs; }

private:
    geometry::OrbitCameraState _from;
    geometry::OrbitCameraState _to;
    geometry::CameraLimits _limits;
};

}  // namespace corvane::field_views
