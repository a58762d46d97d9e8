/*
 * Builds the 32 panels of a football by truncating an icosahedron, and rotates points for the
 * ball's spin. `footballBallPanels` builds the mesh on its first call and then returns the same
 * list. The order is fixed: 12 pentagons in vertex order, then 20 hexagons in face order, so a
 * panel's index can identify it elsewhere. All corners lie on the unit sphere and are wound so
 * that `normal` points outwards.
 */
#include "core/painting/football_ball_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace corvane::tactics {
namespace {

using geometry::Vec3;

constexpr double kPhi = 1.618033988749895;

constexpr std::array<Vec3, 12> kIcosahedronVertices{{
    {-1, kPhi, 0}, {1, kPhi, 0}, {-1, -kPhi, 0}, {1, -kPhi, 0},
    {0, -1, kPhi}, {0, 1, kPhi}, {0, -1, -kPhi}, {0, 1, -kPhi},
    {kPhi, 0, -1}, {kPhi, 0, 1}, {-kPhi, 0, -1}, {-kPhi, 0, 1},
}};

// Entries are indexes into `kIcosahedronVertices`, so neither table can be reordered alone.
constexpr std::array<std::array<int, 3>, 20> kIcosahedronFaces{{
    {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
}};

std::vector<BallPanel> buildTruncatedIcosahedron() {
    std::array<Vec3, 12> vertices{};
    std::transform(kIcosahedronVertices.begin(), kIcosahedronVertices.end(), vertices.begin(),
                   [](Vec3 v) { return v.normalized(); });
    // The point a third of the way along an edge, pushed out to the sphere: where the truncation
    // cuts the edge.
    const auto third = [&](int i, int j) {
        // The result lies nearer to i, so `third(i, j)` and `third(j, i)` are the two separate
        // cuts on one edge.
        return (vertices[static_cast<std::size_t>(i)] * (2.0 / 3.0) + vertices[static_cast<std::size_t>(j)] * (1.0 / 3.0))
            .normalized();
    };

    std::vector<BallPanel> panels;
    panels.reserve(32);
    for (int i = 0; i < 12; ++i) {
        const Vec3 v = vertices[static_cast<std::size_t>(i)];
        // u and w span the plane across v, giving a reference for angles around it. This needs a v
        // that is not parallel to the x axis, which holds for all twelve vertices.
        const Vec3 u = v.cross({1, 0, 0}).normalized();
        const Vec3 w = v.cross(u);
        std::vector<int> neighbours;
        // Five faces meet at each vertex and share neighbours, so the duplicate test leaves five,
        // one for each pentagon corner.
        for (const auto& face : kIcosahedronFaces) {
            if (std::find(face.begin(), face.end(), i) == face.end()) {
                continue;
            }
            for (int j : face) {
                if (j != i && std::find(neighbours.begin(), neighbours.end(), j) == neighbours.end()) {
                    neighbours.push_back(j);
                }
            }
        }
        std::vector<std::pair<double, Vec3>> around;
        for (int j : neighbours) {
            const Vec3 p = third(i, j);
            around.emplace_back(std::atan2(dot(p, w), dot(p, u)), p);
        }
        // Neighbours were found in face-table order; sorting by angle makes the corners run round
        // the pentagon instead of crossing it.
        std::stable_sort(around.begin(), around.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        BallPanel panel{{}, true};
        for (const auto& entry : around) {
            panel.points.push_back(entry.second);
        }
        panels.push_back(std::move(panel));
    }
    for (const auto& [a, b, c] : kIcosahedronFaces) {
        // Walks the edges a–b, b–c and c–a, taking both cuts of each, so the six corners are
        // already in ring order.
        panels.push_back({{third(a, b), third(b, a), third(b, c), third(c, b), third(c, a), third(a, c)}, false});
    }

    // This angle turns vertex 5, (0, 1, kPhi), onto the positive z axis, so the pentagon with
    // index 5 faces straight along it.
    const double alpha = std::atan2(1.0, kPhi);
    for (BallPanel& panel : panels) {
        const std::vector<Vec3>& p = panel.points;
        Vec3 sum{};
        for (Vec3 point : p) {
            sum = sum + point;
        }
        // The corner sum points away from the centre; a negative product means the winding faces
        // inwards and is reversed. The rotation below keeps the winding.
        if (dot((p[1] - p[0]).cross(p[2] - p[0]), sum) < 0) {
            std::reverse(panel.points.begin(), panel.points.end());
        }
        for (Vec3& point : panel.points) {
            point = rotateAboutX(point, alpha);
        }
    }
    return panels;
}

}  // namespace

Vec3 BallPanel::centroid() const {
    Vec3 sum{};
    for (Vec3 point : points) {
        sum = sum + point;
    }
    return sum * (1.0 / static_cast<double>(points.size()));
}

// Needs at least three corners; the first three are enough because each panel is flat.
Vec3 BallPanel::normal() const { return (points[1] - points[0]).cross(points[2] - points[0]).normalized(); }

const std::vector<BallPanel>& footballBallPanels() {
    static const std::vector<BallPanel> panels = buildTruncatedIcosahedron();
    return panels;
}

Vec3 rotateAboutX(Vec3 v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vec3 rotateAboutY(Vec3 v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The sines and cosines are computed once so that one spin can be applied to many points cheaply.
// The turn about y is 0.3 of that about x, so the ball returns to its starting pose after ten full
// x turns.
BallSpin::BallSpin(double spinRadians)
    : _cosY(std::cos(0.3 * spinRadians)),
      _sinY(std::sin(0.3 * spinRadians)),
      _cosX(std::cos(spinRadians)),
      _sinX(std::sin(spinRadians)) {}

// Equals `rotateAboutY` followed by `rotateAboutX`; swapping the two would give a different pose.
Vec3 BallSpin::apply(Vec3 v) const {
    const Vec3 y{v.x * _cosY + v.z * _sinY, v.y, -v.x * _sinY + v.z * _cosY};
    return {y.x, y.y * _cosX - y.z * _sinX, y.y * _sinX + y.z * _cosX};
}

}  // namespace corvane::tactics
