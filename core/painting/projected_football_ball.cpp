/*
 * Projects the ball's mesh to flat, shaded polygons in pixels, either through a camera or as a
 * fixed side view placed by a field projection. Both ways first measure the ball's size on screen,
 * clamp it to a drawable radius, drop the panels turned away from the viewer and sort the rest by
 * depth. Face points are offsets from the ball's centre, so the centre can be placed and the
 * radius scaled independently.
 */
#include "core/painting/projected_football_ball.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <utility>

#include "core/geometry/reals.h"
#include "core/painting/football_ball_mesh.h"

namespace corvane::tactics {
namespace {

using geometry::Point2;
using geometry::Vec3;

// Both vectors must have unit length. A panel at 60° to the light has a dot product of 0.5 and
// gets 0.775; one turned away from it stays at 0.55.
double shadeFor(Vec3 normal, Vec3 light) { return 0.55 + 0.45 * std::max(0.0, dot(normal, light)); }

using DepthFace = std::pair<double, ProjectedBallFace>;

// Stable, so panels at one depth keep the mesh's order.
ProjectedFootballBall ballOf(Point2 center, double radius, std::vector<DepthFace> faces, bool farthestIsLargest) {
    // The two projections measure depth in opposite directions, which the flag evens out: the
    // farthest panel comes first, and nearer ones are painted over it.
    std::stable_sort(faces.begin(), faces.end(), [farthestIsLargest](const DepthFace& a, const DepthFace& b) {
        return farthestIsLargest ? a.first > b.first : a.first < b.first;
    });
    ProjectedFootballBall ball{center, radius, {}};
    ball.faces.reserve(faces.size());
    for (DepthFace& entry : faces) {
        ball.faces.push_back(std::move(entry.second));
    }
    return ball;
}

// Places the ball in pitch metres and sends every mesh point through the camera, so the panels
// keep their perspective distortion; only the overall size is corrected afterwards.
std::optional<ProjectedFootballBall> projectPerspective(const geometry::PitchCamera& camera, Point2 point,
                                                        bool playing, double diameterM, double heightM,
                                                        double viewHeight, double viewWidth, double pitchLength,
                                                        double pitchWidth, double spin) {
    const double r = diameterM / 2;
    // Canonical x runs along the pitch's width and y along its length. Adding r to the height
    // makes a ball at height 0 rest on the grass instead of sinking in by half.
    const Vec3 c{point.x * pitchWidth, point.y * pitchLength, heightM + r};
    const auto toPixels = [&](Vec3 p) -> std::optional<Point2> {
        const std::optional<Point2> view = camera.project(p.x, p.y, p.z);
        if (!view) {
            return std::nullopt;
        }
        return Point2{view->x * viewWidth, view->y * viewHeight};
    };
    const std::optional<Point2> center = toPixels(c);
    if (!center) {
        return std::nullopt;
    }
    double measured = 0.0;
    // The ends of the ball's three axes. An axis pointing at the camera measures almost nothing,
    // so the largest distance is taken as the radius on screen; probes that do not project are
    // skipped.
    const std::array<Vec3, 6> probes{{{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}}};
    for (Vec3 offset : probes) {
        if (const std::optional<Point2> probe = toPixels(c + offset)) {
            measured = std::max(measured, probe->distanceTo(*center));
        }
    }
    // Also catches the case where no probe projected, and keeps the division below away from zero.
    if (measured < 0.001) {
        return std::nullopt;
    }
    const double radius = ballRadiusPx(playing, measured);
    // Stretches the panels to the clamped radius: a ball measured at 4 px is drawn at 6.5 px while
    // playback is stopped, so its points are multiplied by 1.625.
    const double fit = radius / measured;
    const Vec3 light = Vec3{0.35, -0.25, 0.9}.normalized();
    const geometry::Mat4& viewProjection = camera.viewProjection();
    const BallSpin turn(spin);

    std::vector<DepthFace> faces;
    const std::vector<BallPanel>& panels = footballBallPanels();
    for (std::size_t index = 0; index < panels.size(); ++index) {
        const BallPanel& panel = panels[index];
        // The shade is filled in further down, once the panel is known to face the camera.
        ProjectedBallFace face{{}, panel.isPentagon, 0.0, static_cast<int>(index)};
        face.points.reserve(panel.points.size());
        bool projects = true;
        for (Vec3 v : panel.points) {
            const std::optional<Point2> pixel = toPixels(c + turn.apply(v) * r);
            // One point that cannot be projected drops the whole panel, as the remaining points
            // would form a different polygon.
            if (!pixel) {
                projects = false;
                break;
            }
            face.points.push_back((*pixel - *center) * fit);
        }
        if (!projects) {
            continue;
        }
        // The mesh is a unit sphere around the origin, so points are turned, scaled by r and moved
        // to c, while the normal is only turned.
        const Vec3 middle = c + turn.apply(panel.centroid()) * r;
        const Vec3 normal = turn.apply(panel.normal());
        const Vec3 outward = middle + normal * 0.04;
        const double depth = viewProjection.depthOf(middle.x, middle.y, middle.z);
        // A panel whose outward step comes nearer to the eye faces it.
        if (depth <= viewProjection.depthOf(outward.x, outward.y, outward.z)) {
            continue;
        }
        face.shade = shadeFor(normal, light);
        faces.emplace_back(depth, std::move(face));
    }
    return ballOf(*center, radius, std::move(faces), true);
}

// Only a positive height takes the elevated mapping; zero and below are treated as on the grass.
std::optional<Point2> groundOrRaisedPixels(const mapping::FieldProjection& projection, Point2 point, double heightM,
                                           double viewWidth, double viewHeight) {
    const std::optional<Point2> view =
        heightM > 0 ? projection.toViewElevated(point, heightM) : projection.toView(point);
    if (!view) {
        return std::nullopt;
    }
    return Point2{view->x * viewWidth, view->y * viewHeight};
}

// Without a camera there is no perspective to follow, so the projection only yields the ball's
// centre and pixel radius, and the fixed side view supplies the panels.
std::optional<ProjectedFootballBall> projectBillboard(Point2 point, bool playing,
                                                      const mapping::FieldProjection& projection, double diameterM,
                                                      double heightM, double viewHeight, double viewWidth,
                                                      double pitchLength, double pitchWidth, double spin) {
    const std::optional<Point2> center = groundOrRaisedPixels(projection, point, heightM, viewWidth, viewHeight);
    if (!center) {
        return std::nullopt;
    }
    const double r = diameterM / 2;
    // The probes stay on the grass while the centre is raised, so a ball in the air is drawn larger.
    const std::array<Point2, 2> probes{{
        {geometry::clampReal(point.x + r / pitchWidth, 0.0, 1.0), point.y},
        {point.x, geometry::clampReal(point.y + r / pitchLength, 0.0, 1.0)},
    }};
    double total = 0.0;
    int mapped = 0;
    for (Point2 probe : probes) {
        if (const std::optional<Point2> pixel = groundOrRaisedPixels(projection, probe, 0.0, viewWidth, viewHeight)) {
            total += pixel->distanceTo(*center);
            ++mapped;
        }
    }
    // One mapped probe is enough for a size; the mean is taken over those that mapped.
    if (mapped == 0) {
        return std::nullopt;
    }
    return billboardFootballBall(ballRadiusPx(playing, total / mapped), *center, spin);
}

}  // namespace

ProjectedFootballBall ProjectedFootballBall::scaled() const {
    constexpr double kDragScale = 1.08;
    ProjectedFootballBall copy = *this;
    copy.radius *= kDragScale;
    // The points are offsets from the centre, so multiplying them enlarges the ball in place and
    // the centre stays as it is.
    for (ProjectedBallFace& face : copy.faces) {
        for (Point2& p : face.points) {
            p = p * kDragScale;
        }
    }
    return copy;
}

double ballRadiusPx(bool playing, double measuredPx) {
    return geometry::clampReal(measuredPx, playing ? 2.0 : 6.5, 13.0);
}

std::optional<ProjectedFootballBall> projectFootballBall(const geometry::PitchCamera* camera, Point2 point,
                                                         bool playing, const mapping::FieldProjection& projection,
                                                         double diameterM, double heightM, double viewHeight,
                                                         double viewWidth, double pitchLength, double pitchWidth,
                                                         double spinRadians) {
    // With a camera the field projection is not consulted at all.
    if (camera != nullptr) {
        return projectPerspective(*camera, point, playing, diameterM, heightM, viewHeight, viewWidth, pitchLength,
                                  pitchWidth, spinRadians);
    }
    return projectBillboard(point, playing, projection, diameterM, heightM, viewHeight, viewWidth, pitchLength,
                            pitchWidth, spinRadians);
}

ProjectedFootballBall billboardFootballBall(double radius, Point2 center, double spinRadians) {
    constexpr double kDegree = std::numbers::pi / 180.0;
    const Vec3 light = Vec3{0.4, 0.75, 0.55}.normalized();
    // The same spin as `BallSpin`, about y by 0.3 of the angle and then about x, but started from
    // a tilted pose, so that even an unturned ball is seen at an angle.
    const double yaw = 0.3 * spinRadians + 28.0 * kDegree;
    const double pitch = spinRadians - 38.0 * kDegree;

    std::vector<DepthFace> faces;
    const std::vector<BallPanel>& panels = footballBallPanels();
    // Reused for each panel; six slots hold the largest one, a hexagon, and only the first `count`
    // are valid.
    std::array<Vec3, 6> turned{};
    for (std::size_t index = 0; index < panels.size(); ++index) {
        const BallPanel& panel = panels[index];
        const std::size_t count = panel.points.size();
        for (std::size_t i = 0; i < count; ++i) {
            turned[i] = rotateAboutX(rotateAboutY(panel.points[i], yaw), pitch);
        }
        // Taken from the turned points, so it needs no turn of its own. It relies on the mesh's
        // outward winding: reversed points would hide the front and show the back.
        const Vec3 normal = (turned[1] - turned[0]).cross(turned[2] - turned[0]).normalized();
        // The viewer looks from +y: a panel turned away from it is hidden.
        if (normal.y <= 0) {
            continue;
        }
        ProjectedBallFace face{{}, panel.isPentagon, shadeFor(normal, light), static_cast<int>(index)};
        face.points.reserve(count);
        double depth = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            depth += turned[i].y;
            // A parallel projection: y, the viewing direction, is dropped and serves only as
            // depth. z is negated because pixel rows grow downwards.
            face.points.push_back({turned[i].x * radius, -turned[i].z * radius});
        }
        faces.emplace_back(depth / static_cast<double>(count), std::move(face));
    }
    // The viewer is at +y: the smallest mean y is the farthest.
    return ballOf(center, radius, std::move(faces), false);
}

}  // namespace corvane::tactics
