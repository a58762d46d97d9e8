#pragma once

// The on-board camera controls' maths: two sticks whose held knobs nudge the camera on every tick,
// and the zoom slider. Every camera handed out is clamped to the limits.
#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"

namespace corvane::board::CameraSticks {

/// Knob travel (the pad's radius), the knob's radius and the pad's side, pixels.
inline constexpr double kStickRadius = 40.0;
inline constexpr double kKnobRadius = 14.0;
inline constexpr double kPadSize = 80.0;
/// A held stick nudges the camera this often, milliseconds.
inline constexpr int kTickMs = 16;
/// Per tick at full deflection: metres of pan, degrees of azimuth and of elevation.
inline constexpr double kPanStepM = 0.55;
inline constexpr double kOrbitAzimuthStepDeg = 1.8;
inline constexpr double kOrbitElevationStepDeg = 0.9;

/// A knob offset longer than the travel is shortened to it, in the same direction.
geometry::Point2 clampedStick(geometry::Point2 offset);

/// One pan tick: knob up moves the look-at point away from the viewer, knob right to the right.
geometry::OrbitCameraState nudgePan(const geometry::OrbitCameraState& camera,
                                    const geometry::CameraLimits& limits, geometry::Point2 knob);

/// One orbit tick: knob right turns the azimuth up, knob up raises the elevation.
geometry::OrbitCameraState nudgeOrbit(const geometry::OrbitCameraState& camera,
                                      const geometry::CameraLimits& limits, geometry::Point2 knob);

/// The camera at a slider distance, clamped.
geometry::OrbitCameraState zoomed(const geometry::OrbitCameraState& camera,
                                  const geometry::CameraLimits& limits, double distanceM);

/// The slider's value: the camera's distance within the limits' range.
double sliderValue(const geometry::OrbitCameraState& camera, const geometry::CameraLimits& limits);

}  // namespace corvane::board::CameraSticks
