#pragma once

// The phone camera minimap's geometry: the pitch seen from above with 0.28 of its size around it,
// its length running left to right (end A on the left) and its width top to bottom; the eye's and
// the target's handles, what a drag of either does to the camera, and what the painter draws.
#include <array>
#include <optional>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/mapping/pointer_mapping.h"

namespace corvane::field_views {

enum class CameraMinimapHandle { camera, target };

class MinimapMapper {
public:
    static constexpr double kMargin = 0.28;
    /// Kept free around the world rectangle, in total per axis, pixels.
    static constexpr double kInset = 12.0;

    MinimapMapper(mapping::ViewSize size, double widthM, double lengthM);
    /// Over the sport's pitch (football's for an unknown id).
    static MinimapMapper forSport(mapping::ViewSize size, std::string_view sportId);

    mapping::ViewSize size() const { return _size; }
    double widthM() const { return _widthM; }
    double lengthM() const { return _lengthM; }
    /// The shown world, centred in the box.
    const mapping::ViewRect& world() const { return _world; }
    /// The pitch itself.
    mapping::ViewRect field() const;

    /// Pitch metres (x across, y along) to a box point.
    geometry::Point2 toScreen(double x, double y) const;
    /// A box point to pitch metres; points outside the world land on its edge.
    geometry::Point2 toWorld(geometry::Point2 boxPoint) const;

private:
    mapping::ViewSize _size;
    double _widthM;
    double _lengthM;
    mapping::ViewRect _world;
};

/// The ground point under the eye, pitch metres.
geometry::Point2 minimapEyeGround(const geometry::OrbitCameraState& camera);

/// Radii within which a press takes a handle, pixels.
inline constexpr double kMinimapCameraHitRadius = 44.0;
inline constexpr double kMinimapTargetHitRadius = 28.0;

/// The handle under a box point: the nearer when both are in reach, the camera on a tie.
std::optional<CameraMinimapHandle> minimapHandleAt(const MinimapMapper& mapper,
                                                   const geometry::OrbitCameraState& camera,
                                                   geometry::Point2 boxPoint);

/// The camera after dragging `handle` to a box point: the eye moved over the ground with the look-at
/// kept, or the look-at moved, kept on the pitch; both clamped to the bare pitch's limits.
geometry::OrbitCameraState minimapDrag(const MinimapMapper& mapper, const geometry::OrbitCameraState& camera,
                                       CameraMinimapHandle handle, geometry::Point2 boxPoint);

/// What the minimap painter draws, box pixels.
struct MinimapPlan {
    mapping::ViewRect box;
    mapping::ViewRect field;
    geometry::Point2 halfwayTop;
    geometry::Point2 halfwayBottom;
    geometry::Point2 centre;
    double centreCircleRadius = 0.0;
    geometry::Point2 eye;
    geometry::Point2 target;
    /// The field-of-view wedge from the eye toward the target.
    std::array<geometry::Point2, 3> wedge;
};

MinimapPlan minimapPlan(const MinimapMapper& mapper, const geometry::OrbitCameraState& camera);

/// Where the look-at mark sits over a board that draws the sport's pitch into the whole box at the
/// box's aspect; nothing when the look-at point is behind the camera or the box is empty.
std::optional<geometry::Point2> lookAtMarkerCenter(const geometry::OrbitCameraState& camera,
                                                   std::string_view sportId, mapping::ViewSize box);

}  // namespace corvane::field_views
