/*
 * Builds the JSON description of the board view. One projection function, backed by the camera or
 * by the photo mapping, supplies the screen positions, while the visible pitch polygon gives both
 * the reported outline and the centre around which the view's direction is probed. The camera wins
 * when both are given. With neither, projections and polygon are empty, yet the object keeps the
 * same keys.
 */
#include "features/playsage/domain/playsage_view_context.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/json/json.h"
#include "core/mapping/pitch_frustum_clip.h"

namespace corvane::playsage {

namespace {

using geometry::Point2;

// The photo point of a canonical point; nothing at infinity (the mapping throws there).
std::optional<Point2> photoPoint(const mapping::FieldMapping& mapping, Point2 canonical) {
    try {
        const Point2 image = mapping.canonicalToImage(canonical);
        // A mapping may also return infinity or NaN instead of throwing; both cases end as
        // nullopt, so no such number is passed on.
        if (std::isfinite(image.x) && std::isfinite(image.y)) {
            return image;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// One side of the photo's frame as a function of a canonical point, 0 or more inside; a point
// without a photo point is outside.
using EdgeFunction = std::function<double(Point2)>;

// Clips a polygon against one edge: inside vertices are kept, and a crossing point is added
// wherever two neighbours lie on different sides. The last vertex pairs with the first, so the
// outline is treated as closed.
std::vector<Point2> clipAgainst(const std::vector<Point2>& polygon, const EdgeFunction& edge) {
    std::vector<Point2> output;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point2 p = polygon[i];
        const Point2 q = polygon[(i + 1) % polygon.size()];
        const bool pInside = edge(p) >= 0;
        const bool qInside = edge(q) >= 0;
        if (pInside) {
            output.push_back(p);
        }
        if (pInside != qInside) {
            double low = 0.0;
            double high = 1.0;
            const auto at = [&](double t) {
                return Point2{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            };
            // Bisection keeps low on p's side and high on q's, so one loop serves edges that enter
            // and edges that leave. The edge function may be non-linear or jump to -1, which rules
            // out plain interpolation.
            for (int step = 0; step < 32; ++step) {
                const double middle = (low + high) / 2;
                if ((edge(at(middle)) >= 0) == pInside) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            output.push_back(at((low + high) / 2));
        }
    }
    return output;
}

std::vector<Point2> photoPolygon(const mapping::FieldMapping& mapping) {
    const auto side = [&mapping](std::function<double(Point2)> of) -> EdgeFunction {
        // The mapping is held by reference, so these functions must not outlive the call to
        // photoPolygon.
        return [&mapping, of = std::move(of)](Point2 canonical) {
            const auto image = photoPoint(mapping, canonical);
            return image ? of(*image) : -1.0;
        };
    };
    std::vector<Point2> polygon = mapping.visiblePolygon();
    // Photo coordinates run from 0 to 1, so the four functions stand for the left, right, top and
    // bottom of the frame. Each cut works on the result of the one before.
    for (const EdgeFunction& edge :
         {side([](Point2 i) { return i.x; }), side([](Point2 i) { return 1 - i.x; }),
          side([](Point2 i) { return i.y; }), side([](Point2 i) { return 1 - i.y; })}) {
        if (polygon.empty()) {
            break;
        }
        polygon = clipAgainst(polygon, edge);
    }
    return polygon;
}

std::vector<Point2> cameraPolygon(const geometry::PitchCamera& camera) {
    const double w = camera.widthM();
    const double l = camera.lengthM();
    const std::vector<geometry::PitchPoint> pitch{{0, 0, 0}, {w, 0, 0}, {w, l, 0}, {0, l, 0}};
    std::vector<Point2> polygon;
    // Clipping happens in metres; dividing by width and length returns to canonical fractions. On
    // a 60 by 100 m pitch, (30, 100) becomes (0.5, 1).
    for (const geometry::PitchPoint& p : mapping::PitchFrustumClip(camera, 1.0).clipPolygon(pitch)) {
        polygon.push_back({p.x / w, p.y / l});
    }
    return polygon;
}

OrderedJson viewPoint(const std::optional<Point2>& point, const char* x, const char* y) {
    return point ? OrderedJson{{x, point->x}, {y, point->y}} : OrderedJson{{x, nullptr}, {y, nullptr}};
}

}  // namespace

OrderedJson playsageViewContext(const std::optional<geometry::PitchCamera>& camera, const std::string& viewId,
                                const std::optional<mapping::FieldMapping>& mapping, const std::string& name,
                                const std::string& orientation) {
    const std::function<std::optional<Point2>(Point2)> project =
        [&](Point2 canonical) -> std::optional<Point2> {
        if (camera) {
            return camera->projectCanonical(canonical);
        }
        return mapping ? photoPoint(*mapping, canonical) : std::nullopt;
    };
    const std::vector<Point2> polygon =
        camera ? cameraPolygon(*camera) : (mapping ? photoPolygon(*mapping) : std::vector<Point2>{});

    // The mean of the visible vertices, or the middle of the pitch when nothing is visible.
    Point2 centre{0.5, 0.5};
    if (!polygon.empty()) {
        centre = {0, 0};
        for (const Point2& p : polygon) {
            centre.x += p.x / static_cast<double>(polygon.size());
            centre.y += p.y / static_cast<double>(polygon.size());
        }
    }
    const auto up = project({centre.x, centre.y - 0.01});
    const auto down = project({centre.x, centre.y + 0.01});
    const auto left = project({centre.x - 0.01, centre.y});
    const auto right = project({centre.x + 0.01, centre.y});

    OrderedJson goalA = nullptr;
    OrderedJson goalB = nullptr;
    // Goals are told apart as left and right when the pitch's length runs sideways on screen;
    // otherwise both stay null. With up at x 0.4 and down at x 0.6, y grows to the right, so s is
    // 0: A is the goal at y 0 and B the one at y 1.
    if (up && down && std::abs(up->x - down->x) > 0.000001) {
        const double s = down->x > up->x ? 0.0 : 1.0;
        goalA = {{"x", 0.5}, {"y", s}};
        goalB = {{"x", 0.5}, {"y", 1 - s}};
    }
    // Stays true when a probe has no projection or both are level; it turns false when the x = 0
    // side has the larger screen y.
    const bool xZeroAtTop = !left || !right || !(left->y > right->y);

    OrderedJson landmarks = OrderedJson::array();
    const std::pair<const char*, Point2> named[] = {{"goalA", {0.5, 0}},      {"goalB", {0.5, 1}},
                                                    {"cornerA_left", {0, 0}}, {"cornerA_right", {1, 0}},
                                                    {"cornerB_left", {0, 1}}, {"cornerB_right", {1, 1}}};
    for (const auto& [landmark, at] : named) {
        OrderedJson entry = {{"name", landmark}, {"x", at.x}, {"y", at.y}};
        entry.update(viewPoint(project(at), "screenX", "screenY"));
        landmarks.push_back(std::move(entry));
    }
    OrderedJson visible = OrderedJson::array();
    for (const Point2& p : polygon) {
        // Clipping arithmetic can land slightly outside the pitch, so the reported outline is
        // clamped to 0..1.
        visible.push_back({{"x", std::clamp(p.x, 0.0, 1.0)}, {"y", std::clamp(p.y, 0.0, 1.0)}});
    }
    return {
        {"goalReferences",
         {{"basis", "source_view_left_to_right"}, {"A", goalA}, {"B", goalB}, {"xZeroAtTop", xZeroAtTop}}},
        {"id", viewId},
        {"name", name},
        {"orientation", orientation},
        {"kind", camera ? "procedural" : "photo"},
        {"camera", camera ? camera->state().toJson() : OrderedJson(nullptr)},
        {"landmarks", std::move(landmarks)},
        {"visiblePolygon", std::move(visible)}};
}

}  // namespace corvane::playsage
