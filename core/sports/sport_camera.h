#pragma once

#include <string_view>

#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/pitch_camera.h"

namespace corvane::sports {

/// The camera limits of a sport's playing surface: its pitch plus the in-goal areas at both ends
/// (length + 2 × end depth, look-at y from minus the end depth). Unknown ids take football's pitch.
namespace SportCameraLimits {

geometry::CameraLimits of(std::string_view sportId, double aspect = geometry::kDefaultViewAspect);

}  // namespace SportCameraLimits

/// The pitch camera of a state clamped to the sport's limits at that aspect, over the sport's pitch.
geometry::PitchCamera cameraForSport(const geometry::OrbitCameraState& state, std::string_view sportId,
                                     double aspect = geometry::kDefaultViewAspect);

/// The closest camera that shows the whole playing area: the state clamped to the limits and aimed
/// at the pitch centre, with every corner of the area grown by 3 m (up to the height of the goals,
/// posts or baskets) inside 4 % of the view's edges. When it does not fit even at the largest
/// distance, the nearest elevation that does is taken; the distance is then bisected 32 times.
/// A framing that never fits stays at the largest allowed distance.
geometry::OrbitCameraState fitCameraToSport(const geometry::OrbitCameraState& state, std::string_view sportId,
                                            double aspect = geometry::kDefaultViewAspect);

/// An overhead camera over the pitch centre moved out, only when needed, to the closest distance at
/// which the corners of the playing area and the tops of the goals, posts or baskets on its end
/// lines all lie inside 4 % of the view's edges; the state is clamped to the sport's limits and
/// stays at the largest distance when even that does not show them.
geometry::OrbitCameraState frameOverheadCamera(const geometry::OrbitCameraState& state, std::string_view sportId,
                                               double aspect = geometry::kDefaultViewAspect);

/// The camera of the sport's thumbnail: its full built-in view, at the distance that frames the
/// sport's playable area as football's full view frames football, moved out where its goals or
/// baskets would otherwise lean past the frame's edge.
geometry::OrbitCameraState thumbnailCameraFor(std::string_view sportId);

/// The camera distance, metres, at which a surface `lengthM` × `widthM` seen from `azimuthDeg`
/// through a vertical field of view of `fovYDeg` fills a 16:9 frame in the same proportion as
/// football's pitch fills its full built-in view.
double playableFrameDistanceMeters(double azimuthDeg, double fovYDeg, double lengthM, double widthM);

}  // namespace corvane::sports
