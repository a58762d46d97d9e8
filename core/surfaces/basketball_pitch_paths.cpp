/*
 * Computes the court lines, basket stand and ground shadows as points, segments and faces in
 * metres. Positions along the court start from the end line or basket of the given end and are
 * offset by `intoPitch(end)`, a sign that points into the court, so one formula serves both ends.
 * The stand is built from plain boxes for the uprights and tilted square tubes for the arms; both
 * use the same corner numbering, which lets them share one edge table. Shadows project those same
 * solids to the ground and take the convex hull. Nothing is cached or shared between calls.
 */
#include "core/surfaces/basketball_pitch_paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/geometry/vec3.h"
#include "core/surfaces/basketball_pitch_geometry.h"
#include "core/surfaces/internal/basket.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

using geometry::Vec3;
using internal::basketY;
using internal::intoPitch;
using internal::kBasketX;
using internal::kHalfTurn;
using internal::kRingHeight;
using internal::kRingRadius;
using internal::kTurn;

constexpr double kCourtLength = 28.0;
constexpr double kBackboardLeft = 6.6;
constexpr double kBackboardRight = 8.4;
constexpr double kBackboardBottom = 2.9;
constexpr double kTubeHalfSide = 0.08;
// The tubes are 0.16 m wide, so these centres put the uprights at 7.26 to 7.42 and 7.58 to 7.74,
// evenly about the middle of the court.
constexpr std::array<double, 2> kUprightXs{7.34, 7.66};

// The corner pairs of the twelve edges of a box or tube, corners numbered as `PitchBoxBounds` says.
constexpr std::array<std::pair<int, int>, 12> kEdges{
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

double endLine(int end) {
    return internal::endLineY(end, kCourtLength);
}

// The stanchion's uprights stand 0.45 m behind the end line.
double uprightY(int end) {
    // Gives y -0.45 at end 0 and 28.45 at the far end.
    return endLine(end) - 0.45 * intoPitch(end);
}

Vec3 vec(PitchPoint p) {
    return {p.x, p.y, p.z};
}
PitchPoint point(Vec3 v) {
    return {v.x, v.y, v.z};
}

// The order must match `kEdges`, or the edges would run along diagonals.
std::array<PitchPoint, 8> boxCorners(const PitchBoxBounds& box) {
    return {{{box.x0, box.y0, box.z0},
             {box.x1, box.y0, box.z0},
             {box.x1, box.y1, box.z0},
             {box.x0, box.y1, box.z0},
             {box.x0, box.y0, box.z1},
             {box.x1, box.y0, box.z1},
             {box.x1, box.y1, box.z1},
             {box.x0, box.y1, box.z1}}};
}

// A template because boxes supply an array and tubes a vector. The indices are not checked, so the
// list must hold at least eight corners.
template <typename Corners>
std::vector<PitchSegment> edgesOf(const Corners& corners) {
    std::vector<PitchSegment> edges;
    edges.reserve(kEdges.size());
    for (const auto& [from, to] : kEdges) {
        edges.push_back({corners[static_cast<std::size_t>(from)], corners[static_cast<std::size_t>(to)]});
    }
    return edges;
}

// A corner shared by several faces comes out several times. That does no harm in `shadowHull`,
// where a repeated point makes a zero turn and is popped.
std::vector<PitchPoint> facePoints(std::vector<PitchPolyline> faces) {
    std::vector<PitchPoint> points;
    for (PitchPolyline& face : faces) {
        internal::append(points, std::move(face));
    }
    return points;
}

// Shadow outlines sort by x, then y; NaN coordinates sort last so that the order stays strict.
bool realBefore(double a, double b) {
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a < b;
}

// Asking in both directions instead of testing for equality lets two NaN x values count as a tie,
// which y then decides.
bool shadowBefore(PitchPoint p, PitchPoint q) {
    if (realBefore(p.x, q.x)) {
        return true;
    }
    if (realBefore(q.x, p.x)) {
        return false;
    }
    return realBefore(p.y, q.y);
}

// Whether o, a, p fail to turn counter-clockwise; a NaN turn counts as a turn, keeping the point.
bool notLeftTurn(PitchPoint o, PitchPoint a, PitchPoint p) {
    const double turn = (a.x - o.x) * (p.y - o.y) - (a.y - o.y) * (p.x - o.x);
    return turn <= 0;
}

// One half of a monotone chain hull. The range must already be sorted by `shadowBefore`: walked
// forwards it gives the lower side, backwards the upper side. A new point first removes earlier
// ones that no longer make a left turn. Each point is pushed once and popped at most once, so the
// walk is linear despite the inner loop.
template <typename Iterator>
PitchPolyline hullChain(Iterator first, Iterator last) {
    PitchPolyline chain;
    for (Iterator it = first; it != last; ++it) {
        while (chain.size() >= 2 && notLeftTurn(chain[chain.size() - 2], chain.back(), *it)) {
            chain.pop_back();
        }
        chain.push_back(*it);
    }
    return chain;
}

// The parts of both uprights, then of both arms: edges or faces, as the two builders give them.
template <typename Part>
std::vector<Part> stanchionParts(int end, std::vector<Part> (*ofBox)(const PitchBoxBounds&),
                                 std::vector<Part> (*ofTube)(PitchPoint, PitchPoint)) {
    std::vector<Part> parts;
    for (const PitchBoxBounds& box : BasketballPitchPaths::detail::uprightBoxes(end)) {
        internal::append(parts, ofBox(box));
    }
    for (const auto& [from, to] : BasketballPitchPaths::detail::armAxes(end)) {
        internal::append(parts, ofTube(from, to));
    }
    return parts;
}

}  // namespace

double BasketballPitchGeometry::stanchionBendHeightMeters(int end) {
    // At 45 degrees the arms rise as far as they run, so the run is subtracted directly. It is
    // 1.099 + 0.45 = 1.549 at end 0 and 28.45 - 26.901, the same, at the far end; `fabs` removes
    // the sign that differs between them.
    return std::max(stanchionAttachHeightMeters - std::fabs(backboardBackY(end) - uprightY(end)), 0.16);
}

PitchPolyline BasketballPitchPaths::detail::arc(PitchPoint centre, double radius, double start,
                                                double sweep) {
    return internal::arc(centre.x, centre.y, centre.z, radius, start, sweep, 64);
}

PitchPolyline BasketballPitchPaths::centreCircle() {
    return detail::arc({7.5, 14.0, 0.0}, 1.8, 0.0, kTurn);
}

PitchPolyline BasketballPitchPaths::restrictedArea(int end) {
    const double g = endLine(end);
    const double s = intoPitch(end);
    // The line runs out, across and back without a closing point, because the end line already
    // forms the fourth side.
    return {{5.05, g, 0.0}, {5.05, g + 5.8 * s, 0.0}, {9.95, g + 5.8 * s, 0.0}, {9.95, g, 0.0}};
}

PitchPolyline BasketballPitchPaths::threePointLine(int end) {
    const double g = endLine(end);
    const double s = intoPitch(end);
    const double b = basketY(end);
    // Where the 6.75 m circle meets the lines 0.9 m inside the side lines: √(6.75² − 6.6²).
    const double c = b + 1.4150971698084922 * s;
    // At end 0 the angles are about 2.93 and 0.21, a sweep of -2.72 through a quarter turn, the
    // direction into the court. At the far end all signs flip.
    const double start = std::atan2(c - b, -6.6);
    double sweep = std::atan2(c - b, 6.6) - start;
    // The arc passes through the court, never around behind the basket.
    if (std::fabs(sweep) > kHalfTurn) {
        // Taking a whole turn off in the sweep's own direction reaches the same end point the
        // other way round: 4 would become about -2.28.
        sweep -= std::copysign(kTurn, sweep);
    }
    PitchPolyline points;
    points.reserve(69);
    points.push_back({0.9, g, 0.0});
    points.push_back({0.9, c, 0.0});
    // The 65 arc points begin and end where the straight parts stop, so each joint appears twice,
    // up to rounding. They count towards the 69 reserved above.
    internal::append(points, detail::arc({kBasketX, b, 0.0}, 6.75, start, sweep));
    points.push_back({14.1, c, 0.0});
    points.push_back({14.1, g, 0.0});
    return points;
}

std::vector<PitchPolyline> BasketballPitchPaths::noChargeStubs(int end) {
    const double g = endLine(end);
    const double s = intoPitch(end);
    const double b = basketY(end);
    return {{{6.2, b, 0.0}, {6.2, g + 1.2 * s, 0.0}}, {{8.8, b, 0.0}, {8.8, g + 1.2 * s, 0.0}}};
}

std::vector<PitchPolyline> BasketballPitchPaths::throwInMarks() {
    std::vector<PitchPolyline> marks;
    // The two values lie equally far from the two end lines: 28 - 8.325 = 19.675.
    for (const double y : {8.325, 19.675}) {
        marks.push_back({{-0.15, y, 0.0}, {0.0, y, 0.0}});
        marks.push_back({{15.0, y, 0.0}, {15.15, y, 0.0}});
    }
    return marks;
}

std::vector<PitchPolyline> BasketballPitchPaths::slabSides() {
    return internal::slabSides({{{-0.4, -0.4}, {15.4, -0.4}, {15.4, 28.4}, {-0.4, 28.4}}}, 0.3);
}

// The corners run in the same x and z order at both ends, so the winding seen from the court is
// opposite at the two ends. Code that depends on facing must allow for this.
PitchPolyline BasketballPitchPaths::backboardFace(int end) {
    const double y = BasketballPitchGeometry::backboardY(end);
    const double top = BasketballPitchGeometry::backboardTopMeters;
    return {{kBackboardLeft, y, kBackboardBottom},
            {kBackboardRight, y, kBackboardBottom},
            {kBackboardRight, y, top},
            {kBackboardLeft, y, top}};
}

std::vector<PitchSegment> BasketballPitchPaths::backboard(int end) {
    const PitchPolyline face = backboardFace(end);
    std::vector<PitchSegment> segments;
    for (std::size_t i = 0; i < face.size(); ++i) {
        // The modulo joins the last corner back to the first, closing the rectangle.
        segments.push_back({face[i], face[(i + 1) % face.size()]});
    }
    return segments;
}

PitchBoxBounds BasketballPitchPaths::detail::backboardBox(int end) {
    const double front = BasketballPitchGeometry::backboardY(end);
    const double back = BasketballPitchGeometry::backboardBackY(end);
    // The front has the larger y at end 0 (1.199 against 1.099) and the smaller at the far end, so
    // min and max are needed to keep y0 below y1.
    return {kBackboardLeft,        kBackboardRight,  std::min(front, back),
            std::max(front, back), kBackboardBottom, BasketballPitchGeometry::backboardTopMeters};
}

std::vector<PitchPolyline> BasketballPitchPaths::backboardFaces(int end) {
    return detail::boxFaces(detail::backboardBox(end));
}

std::vector<PitchSegment> BasketballPitchPaths::detail::faceRectangleSegments(int end, double zLow,
                                                                              double halfWidth,
                                                                              double zHigh) {
    const double y = BasketballPitchGeometry::backboardY(end);
    const double left = kBasketX - halfWidth;
    const double right = kBasketX + halfWidth;
    return {{{left, y, zLow}, {right, y, zLow}},
            {{right, y, zLow}, {right, y, zHigh}},
            {{right, y, zHigh}, {left, y, zHigh}},
            {{left, y, zHigh}, {left, y, zLow}}};
}

std::vector<PitchSegment> BasketballPitchPaths::backboardBorder(int end) {
    // Inset by 0.025 m on all four sides of the board: x 6.625 to 8.375 within 6.6 to 8.4, and z
    // 2.925 to 3.925 within 2.9 to 3.95.
    return detail::faceRectangleSegments(end, 2.925, 0.875, 3.925);
}

std::vector<PitchSegment> BasketballPitchPaths::backboardInnerRectangle(int end) {
    return detail::faceRectangleSegments(end, 3.05, 0.295, 3.5);
}

PitchPolyline BasketballPitchPaths::ring(int end) {
    const double b = basketY(end);
    PitchPolyline points;
    points.reserve(65);
    // The loop includes 64, a full turn, so the polyline closes itself.
    for (int i = 0; i <= 64; ++i) {
        const double t = i * kTurn / 64;
        points.push_back({kBasketX + kRingRadius * std::cos(t), b + kRingRadius * std::sin(t), kRingHeight});
    }
    return points;
}

std::vector<PitchSegment> BasketballPitchPaths::ringSupport(int end) {
    // The point of the ring nearest the board, one radius from the centre against the inward
    // direction, so the support stops at the rim and does not cross the opening.
    const double ringBack = basketY(end) - kRingRadius * intoPitch(end);
    return {{{kBasketX, BasketballPitchGeometry::backboardY(end), kRingHeight},
             {kBasketX, ringBack, kRingHeight}}};
}

std::vector<PitchBoxBounds> BasketballPitchPaths::detail::uprightBoxes(int end) {
    const double p = uprightY(end);
    const double top = BasketballPitchGeometry::stanchionBendHeightMeters(end);
    std::vector<PitchBoxBounds> boxes;
    for (const double x : kUprightXs) {
        boxes.push_back(
            {x - kTubeHalfSide, x + kTubeHalfSide, p - kTubeHalfSide, p + kTubeHalfSide, 0.0, top});
    }
    return boxes;
}

// Each axis starts at the centre of an upright's top and leans to the back of the board. The x
// values come in the same order as in `uprightBoxes`, so arm i belongs to upright i.
std::vector<PitchAxis> BasketballPitchPaths::detail::armAxes(int end) {
    const double p = uprightY(end);
    const double bend = BasketballPitchGeometry::stanchionBendHeightMeters(end);
    const double attachY = BasketballPitchGeometry::backboardBackY(end);
    std::vector<PitchAxis> axes;
    for (const double x : kUprightXs) {
        axes.push_back({{x, p, bend}, {x, attachY, BasketballPitchGeometry::stanchionAttachHeightMeters}});
    }
    return axes;
}

// Builds two vectors at right angles to the axis and to each other, each half a side long, and
// combines them as +u+v, +u-v, -u-v, -u+v around either end. That order goes round the square and
// pairs corner i with i + 4, as `kEdges` and `tubeFaces` require. If a equals b, `unit` supplies
// an upward direction and the corners stay finite.
std::vector<PitchPoint> BasketballPitchPaths::detail::tubeCorners(PitchPoint a, PitchPoint b) {
    const PitchPoint d = detail::unit(detail::sub(b, a));
    PitchPoint reference{1.0, 0.0, 0.0};
    // An axis nearly along x would give a degenerate side vector.
    if (vec(detail::cross(d, reference)).length() < 0.2) {
        reference = {0.0, 1.0, 0.0};
    }
    const PitchPoint u = detail::scale(detail::unit(detail::cross(d, reference)), kTubeHalfSide);
    const PitchPoint v = detail::scale(detail::unit(detail::cross(d, u)), kTubeHalfSide);
    return {detail::add(detail::add(a, u), v), detail::sub(detail::add(a, u), v),
            detail::sub(detail::sub(a, u), v), detail::add(detail::sub(a, u), v),
            detail::add(detail::add(b, u), v), detail::sub(detail::add(b, u), v),
            detail::sub(detail::sub(b, u), v), detail::add(detail::sub(b, u), v)};
}

std::vector<PitchPolyline> BasketballPitchPaths::detail::tubeFaces(PitchPoint a, PitchPoint b) {
    const std::vector<PitchPoint> c = detail::tubeCorners(a, b);
    // The two end caps come first, then the four sides; each side takes two neighbouring corners
    // at a and returns along the matching pair at b, so its outline does not cross itself.
    return {{c[0], c[1], c[2], c[3]}, {c[4], c[5], c[6], c[7]}, {c[0], c[1], c[5], c[4]},
            {c[1], c[2], c[6], c[5]}, {c[2], c[3], c[7], c[6]}, {c[3], c[0], c[4], c[7]}};
}

std::vector<PitchSegment> BasketballPitchPaths::detail::tubeEdges(PitchPoint a, PitchPoint b) {
    return edgesOf(detail::tubeCorners(a, b));
}

std::vector<PitchSegment> BasketballPitchPaths::detail::box(const PitchBoxBounds& box) {
    return edgesOf(boxCorners(box));
}

PitchPolyline BasketballPitchPaths::detail::rect(double x0, double x1, double y0, double y1, double z) {
    return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

std::vector<PitchPolyline> BasketballPitchPaths::detail::boxFaces(const PitchBoxBounds& box) {
    return mapping::PitchBox::faces(box);
}

std::vector<PitchSegment> BasketballPitchPaths::stanchion(int end) {
    return stanchionParts(end, detail::box, detail::tubeEdges);
}

std::vector<PitchPolyline> BasketballPitchPaths::stanchionFaces(int end) {
    return stanchionParts(end, detail::boxFaces, detail::tubeFaces);
}

PitchPoint BasketballPitchPaths::detail::groundShadow(PitchPoint p) {
    // A fixed light: each metre of height moves the shadow 0.35/0.9 m towards -x and 0.25/0.9 m
    // towards +y, at both ends alike.
    return {p.x - p.z * 0.35 / 0.9, p.y + p.z * 0.25 / 0.9, 0.0};
}

// Projects the points, sorts them and joins the lower and upper chains. For the ground points (0,
// 0), (0, 1), (1, 0), (1, 1) the lower chain is (0, 0), (1, 0), (1, 1) and the upper (1, 1), (0,
// 1), (0, 0), giving the four corners once each. A single point gives an empty outline.
PitchPolyline BasketballPitchPaths::detail::shadowHull(const std::vector<PitchPoint>& points) {
    std::vector<PitchPoint> shadows;
    shadows.reserve(points.size());
    for (const PitchPoint& p : points) {
        shadows.push_back(detail::groundShadow(p));
    }
    std::stable_sort(shadows.begin(), shadows.end(), shadowBefore);
    PitchPolyline lower = hullChain(shadows.begin(), shadows.end());
    PitchPolyline upper = hullChain(shadows.rbegin(), shadows.rend());
    PitchPolyline outline;
    // The last point of each chain is the first of the other, so it is left out here. The check
    // matters because `end() - 1` is not valid on an empty chain.
    if (!lower.empty()) {
        outline.insert(outline.end(), lower.begin(), lower.end() - 1);
    }
    if (!upper.empty()) {
        outline.insert(outline.end(), upper.begin(), upper.end() - 1);
    }
    return outline;
}

std::vector<PitchPolyline> BasketballPitchPaths::shadows(int end) {
    std::vector<PitchPolyline> outlines;
    for (const PitchBoxBounds& box : detail::uprightBoxes(end)) {
        outlines.push_back(detail::shadowHull(facePoints(detail::boxFaces(box))));
    }
    outlines.push_back(detail::shadowHull(facePoints(backboardFaces(end))));
    for (const auto& [from, to] : detail::armAxes(end)) {
        // A tube's corners are enough, since a convex solid's shadow is the hull of its corners'
        // shadows.
        outlines.push_back(detail::shadowHull(detail::tubeCorners(from, to)));
    }
    return outlines;
}

PitchPoint BasketballPitchPaths::detail::add(PitchPoint a, PitchPoint b) {
    return point(vec(a) + vec(b));
}
PitchPoint BasketballPitchPaths::detail::sub(PitchPoint a, PitchPoint b) {
    return point(vec(a) - vec(b));
}
PitchPoint BasketballPitchPaths::detail::scale(PitchPoint a, double factor) {
    return point(vec(a) * factor);
}
PitchPoint BasketballPitchPaths::detail::cross(PitchPoint a, PitchPoint b) {
    return point(vec(a).cross(vec(b)));
}

PitchPoint BasketballPitchPaths::detail::unit(PitchPoint a) {
    const double length = vec(a).length();
    // Dividing by a zero length would give NaN, which would spread through the cross products into
    // every corner of the tube.
    if (length < 1e-12) {
        return {0.0, 0.0, 1.0};
    }
    return {a.x / length, a.y / length, a.z / length};
}

}  // namespace corvane::surfaces
