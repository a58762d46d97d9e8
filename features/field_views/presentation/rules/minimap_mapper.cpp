/*
 * Maps pitch metres to minimap pixels and back, and builds the handles, drags and drawing on that
 * mapping. The constructor fits one world rectangle into the box, and both conversions read it, so
 * they stay inverse to each other inside it. The axes swap on the way: pitch y runs horizontally
 * and pitch x vertically. The hit test and the plan place the eye through the same ground
 * calculation, so a press is measured against the drawn handle. The look-at marker stands apart:
 * it projects through the board's camera instead of the mapper.
 */
#include "features/field_views/presentation/rules/minimap_mapper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/sports/sport_registry.h"
#include "features/field_views/domain/orbit_camera_placement.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::field_views {

using geometry::OrbitCameraState;
using geometry::Point2;

namespace {

// The world's size in pitch sizes, with the margin on both sides: 1 + 2 × 0.28 = 1.56.
constexpr double kSpan = 1.0 + 2.0 * MinimapMapper::kMargin;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

MinimapMapper::MinimapMapper(mapping::ViewSize size, double widthM, double lengthM)
    : _size(size), _widthM(widthM), _lengthM(lengthM) {
    // A box smaller than the inset gets a size of zero here rather than a negative one, and the
    // world collapses to a point or line at the centre.
    const double availableWidth = std::max(0.0, size.width - kInset);
    const double availableHeight = std::max(0.0, size.height - kInset);
    const double ratio = (kSpan * lengthM) / (kSpan * widthM);
    // Fits by width first and falls back to height when that would be too tall. A 100 m by 50 m
    // pitch in a 312 × 112 box has 300 × 100 free and a ratio of 2; width 300 would need height
    // 150, so the world becomes 200 × 100, with its left at 56 and its top at 6.
    double worldWidth = availableWidth;
    double worldHeight = availableWidth / ratio;
    if (availableHeight < availableWidth / ratio) {
        worldHeight = availableHeight;
        worldWidth = ratio * availableHeight;
    }
    _world = {(size.width - worldWidth) / 2.0, (size.height - worldHeight) / 2.0, worldWidth, worldHeight};
}

MinimapMapper MinimapMapper::forSport(mapping::ViewSize size, std::string_view sportId) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    return MinimapMapper(size, pitch.widthM, pitch.lengthM);
}

mapping::ViewRect MinimapMapper::field() const {
    const Point2 topLeft = toScreen(0.0, 0.0);
    const Point2 bottomRight = toScreen(_widthM, _lengthM);
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

// The margin shifts the pitch inward: y = 0 lands at 0.28 / 1.56, about 0.18 of the world's width,
// and half the length lands at exactly 0.5.
Point2 MinimapMapper::toScreen(double x, double y) const {
    return {_world.left + (y + kMargin * _lengthM) / (kSpan * _lengthM) * _world.width,
            _world.top + (x + kMargin * _widthM) / (kSpan * _widthM) * _world.height};
}

Point2 MinimapMapper::toWorld(Point2 boxPoint) const {
    // The guard avoids dividing by zero when the world has no width; the fraction then falls to
    // the left edge. A fraction of 0.5 goes back to -0.28 + 0.78 = 0.5 of the length.
    const double u =
        _world.width > 0.0 ? std::clamp((boxPoint.x - _world.left) / _world.width, 0.0, 1.0) : 0.0;
    const double v =
        _world.height > 0.0 ? std::clamp((boxPoint.y - _world.top) / _world.height, 0.0, 1.0) : 0.0;
    return {-kMargin * _widthM + v * kSpan * _widthM, -kMargin * _lengthM + u * kSpan * _lengthM};
}

Point2 minimapEyeGround(const OrbitCameraState& camera) {
    // The horizontal part of the viewing distance: 40 m at 60 degrees of elevation leaves 20 m
    // over the ground. At azimuth 0 the eye lies toward larger x from the look-at point.
    const double ground = camera.distanceM * std::cos(radians(camera.elevationDeg));
    return {camera.lookAtX + std::cos(radians(camera.azimuthDeg)) * ground,
            camera.lookAtY + std::sin(radians(camera.azimuthDeg)) * ground};
}

std::optional<CameraMinimapHandle> minimapHandleAt(const MinimapMapper& mapper,
                                                   const OrbitCameraState& camera, Point2 boxPoint) {
    const Point2 eyeGround = minimapEyeGround(camera);
    // Distances are taken in box pixels, so the reach of a handle does not change with the pitch's
    // size.
    const double toEye = boxPoint.distanceTo(mapper.toScreen(eyeGround.x, eyeGround.y));
    const double toTarget = boxPoint.distanceTo(mapper.toScreen(camera.lookAtX, camera.lookAtY));
    const bool eyeHit = toEye <= kMinimapCameraHitRadius;
    const bool targetHit = toTarget <= kMinimapTargetHitRadius;
    // The circles overlap when the eye is near its target. A press 20 pixels from the eye and 10
    // from the target takes the target.
    if (eyeHit && targetHit) {
        return toTarget < toEye ? CameraMinimapHandle::target : CameraMinimapHandle::camera;
    }
    if (eyeHit) {
        return CameraMinimapHandle::camera;
    }
    if (targetHit) {
        return CameraMinimapHandle::target;
    }
    return std::nullopt;
}

OrbitCameraState minimapDrag(const MinimapMapper& mapper, const OrbitCameraState& camera,
                             CameraMinimapHandle handle, Point2 boxPoint) {
    // The world includes the margin, so this point can lie up to 0.28 of a pitch size outside the
    // lines. The placement calls below take length before width, the reverse of the mapper's
    // constructor, and swapped doubles would still compile.
    const Point2 ground = mapper.toWorld(boxPoint);
    return handle == CameraMinimapHandle::camera
               ? OrbitCameraPlacement::withEyeOnGrass(camera, mapper.lengthM(), mapper.widthM(), ground.x,
                                                      ground.y)
               : OrbitCameraPlacement::withLookAt(camera, mapper.lengthM(), mapper.widthM(), ground.x,
                                                  ground.y);
}

MinimapPlan minimapPlan(const MinimapMapper& mapper, const OrbitCameraState& camera) {
    MinimapPlan plan;
    plan.box = {0.0, 0.0, mapper.size().width, mapper.size().height};
    plan.field = mapper.field();
    plan.halfwayTop = {plan.field.left + plan.field.width / 2.0, plan.field.top};
    plan.halfwayBottom = {plan.field.left + plan.field.width / 2.0, plan.field.top + plan.field.height};
    plan.centre = {plan.field.left + plan.field.width / 2.0, plan.field.top + plan.field.height / 2.0};
    const double shorter = std::min(plan.field.width, plan.field.height);
    // Scaled from the drawn field's shorter side, not from metres, so the circle follows the box
    // size.
    plan.centreCircleRadius = 0.16 * shorter;
    const Point2 eyeGround = minimapEyeGround(camera);
    plan.eye = mapper.toScreen(eyeGround.x, eyeGround.y);
    plan.target = mapper.toScreen(camera.lookAtX, camera.lookAtY);
    // The angle is measured in box pixels with y downward. When eye and target coincide, atan2 of
    // two zeros gives 0 and the wedge points right, toward end B.
    const double theta = std::atan2(plan.target.y - plan.eye.y, plan.target.x - plan.eye.x);
    const double half = radians(camera.fovYDeg / 2.0);
    // The floor keeps the wedge visible when the eye is almost above its target: 10 pixels apart
    // on a field 100 pixels high gives max(16, 40) = 40.
    const double length = std::max(1.6 * plan.eye.distanceTo(plan.target), 0.4 * shorter);
    plan.wedge = {plan.eye, plan.eye + Point2{std::cos(theta - half), std::sin(theta - half)} * length,
                  plan.eye + Point2{std::cos(theta + half), std::sin(theta + half)} * length};
    return plan;
}

std::optional<Point2> lookAtMarkerCenter(const OrbitCameraState& camera, std::string_view sportId,
                                         mapping::ViewSize box) {
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(box.width > 0.0) || !(box.height > 0.0)) {
        return std::nullopt;
    }
    const mapping::ViewRect rect = board::filledPitchRect(box);
    const geometry::PitchCamera pitchCamera = board::letterboxedPitchCamera(camera, rect, sportId);
    const auto projected = pitchCamera.project(camera.lookAtX, camera.lookAtY, 0.0);
    if (!projected) {
        return std::nullopt;
    }
    // The projection is in fractions of the rectangle, so it is scaled by its size and shifted by
    // its origin to reach box pixels.
    return Point2{rect.left + projected->x * rect.width, rect.top + projected->y * rect.height};
}

}  // namespace corvane::field_views
