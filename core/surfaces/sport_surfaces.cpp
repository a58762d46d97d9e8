/*
 * Assembles the complete scene of each sport from the shared pitch paths and literal court
 * dimensions. The lookup by id picks one sport function, which fills a local SceneBuilder and
 * moves the finished scene out, so nothing is shared between calls. Fills go in first, then
 * markings, then goals or zones, and the order within each list is the order of the calls.
 * Positions at an end are written as the end line's y plus a distance times the direction into the
 * pitch, which lets one loop body serve both ends.
 */
#include "core/surfaces/sport_surfaces.h"

#include <utility>

#include "core/mapping/football_pitch_paths.h"
#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "core/surfaces/internal/shapes.h"
#include "core/surfaces/rugby_pitch_paths.h"

namespace corvane::surfaces {
namespace {

using internal::intoPitch;
using internal::kHalfTurn;
using internal::kQuarterTurn;

// End 0 comes first in every loop, so its entries precede those of end 1 in the scene's lists.
constexpr int kEnds[] = {0, 1};

// Spelled out as an enum so that a call shows what it asks for; it ends up as the marking's
// `clipToSurface` flag.
enum class Clip { none, surface };

// A scene under construction; the helpers keep the scene tables' rows one line each.
struct SceneBuilder {
    SurfaceScene scene;

    explicit SceneBuilder(std::string id) {
        scene.id = std::move(id);
        scene.version = "1.0";
    }

    void fill(PitchPolyline points, SurfaceFillRole role) {
        scene.fills.push_back({std::move(points), role});
    }

    // The list is taken by value so that its polygons can be moved into the scene; each becomes a
    // fill of its own.
    void fills(std::vector<PitchPolyline> polygons, SurfaceFillRole role) {
        for (PitchPolyline& points : polygons) {
            fill(std::move(points), role);
        }
    }

    // Shared by the open and closed lines. Outlines and spots bypass it because they need another
    // role or the spot flag.
    void mark(PitchPolyline points, bool closed, Clip clip) {
        scene.markings.push_back(
            {std::move(points), SurfaceStrokeRole::line, closed, clip == Clip::surface, false});
    }

    void line(PitchPolyline points, Clip clip = Clip::none) { mark(std::move(points), false, clip); }

    void lines(std::vector<PitchPolyline> polylines, Clip clip = Clip::none) {
        for (PitchPolyline& points : polylines) {
            line(std::move(points), clip);
        }
    }

    void closedLine(PitchPolyline points, Clip clip = Clip::none) { mark(std::move(points), true, clip); }

    void outline(PitchPolyline points, Clip clip = Clip::none) {
        scene.markings.push_back(
            {std::move(points), SurfaceStrokeRole::outline, true, clip == Clip::surface, false});
    }

    void spot(PitchPoint point, Clip clip = Clip::none) {
        scene.markings.push_back({{point}, SurfaceStrokeRole::line, false, clip == Clip::surface, true});
    }

    // Without a `net` argument the goal carries no strands; football is the one scene here that
    // passes them.
    void goal(int end, std::vector<PitchSegment> frame, std::vector<PitchPolyline> net = {}) {
        scene.goals.push_back({end, std::move(frame), std::move(net)});
    }

    void zone(SurfaceZoneKind kind, PitchPoint position) { scene.zones.push_back({kind, position, ""}); }
};

// Corners on the ground, going round from (x0, y0) through (x1, y0). The closing edge is left out,
// as fills expect.
PitchPolyline rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
}

PitchPolyline closedRectangle(double x0, double y0, double x1, double y1) {
    PitchPolyline points = rectangle(x0, y0, x1, y1);
    // Repeats the first corner as a fifth point. Appending an element of the same vector is well
    // defined even if the vector has to grow.
    points.push_back(points.front());
    return points;
}

PitchPolyline segment(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0.0}, {x1, y1, 0.0}};
}

// The raised block under the indoor courts: rim, its four side faces, then the playing surface.
void courtBlock(SceneBuilder& builder, PitchPolyline rim, std::vector<PitchPolyline> sides, double width,
                double length) {
    // The rim rectangle spans the whole block, including the area under the court, so the surface
    // must follow it in the list to end up on top when fills are painted in order.
    builder.fill(std::move(rim), SurfaceFillRole::rim);
    builder.fills(std::move(sides), SurfaceFillRole::slab);
    builder.fill(rectangle(0, 0, width, length), SurfaceFillRole::surface);
}

}  // namespace

SurfaceScene SportSurfaces::of(std::string_view sportId) {
    if (sportId == "futsal") {
        return futsal();
    }
    if (sportId == "handball") {
        return handball();
    }
    if (sportId == "basketball") {
        return basketball();
    }
    if (sportId == "rugby") {
        return rugby();
    }
    // "football" has no test of its own and arrives here like an unknown id.
    return football();
}

SurfaceScene SportSurfaces::football() {
    namespace FootballPitchPaths = mapping::FootballPitchPaths;
    SceneBuilder b("football");
    b.fill(rectangle(0, 0, 68, 105), SurfaceFillRole::surface);
    b.fills(FootballPitchPaths::grassStripes(), SurfaceFillRole::surfaceAlt);

    b.outline(closedRectangle(0, 0, 68, 105));
    b.line(segment(0, 52.5, 68, 52.5));
    b.closedLine(FootballPitchPaths::centreCircle());
    b.spot({34, 52.5, 0});
    for (const int end : kEnds) {
        // Both boxes are centred on x = 34, half the width: 34 ± 20.16 for the larger and 34 ±
        // 9.16 for the smaller.
        b.closedLine(FootballPitchPaths::box(end, 16.5, 13.84, 54.16));
        b.closedLine(FootballPitchPaths::box(end, 5.5, 24.84, 43.16));
        b.line(FootballPitchPaths::penaltyArc(end));
        b.spot(FootballPitchPaths::penaltySpot(end));
    }
    b.lines(FootballPitchPaths::cornerArcs());

    for (const int end : kEnds) {
        b.goal(end, FootballPitchPaths::goalFrame(end), FootballPitchPaths::goalNetCageMesh(end, 0.22));
    }
    b.zone(SurfaceZoneKind::centre, {34, 52.5, 0});
    b.zone(SurfaceZoneKind::penaltyMark, FootballPitchPaths::penaltySpot(0));
    b.zone(SurfaceZoneKind::penaltyMark, FootballPitchPaths::penaltySpot(1));
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // scene would be copied.
    return std::move(b.scene);
}

SurfaceScene SportSurfaces::futsal() {
    SceneBuilder b("futsal");
    courtBlock(b, rectangle(-1, -1, 21, 41), FutsalPitchPaths::slabSides(), 20, 40);

    b.outline(closedRectangle(0, 0, 20, 40));
    b.line(segment(0, 20, 20, 20));
    b.closedLine(FutsalPitchPaths::centreCircle());
    b.spot({10, 20, 0});
    for (const int end : kEnds) {
        // `g` is the goal line's y and `s` the direction into the court, so `g + 6 * s` gives 6 at
        // end 0 and 34 at end 1.
        const double g = end == 0 ? 0.0 : 40.0;
        const double s = intoPitch(end);
        b.line(FutsalPitchPaths::penaltyArea(end));
        b.spot({10, g + 6 * s, 0});
        b.spot({10, g + 10 * s, 0});
        // The start angle is picked per corner so that the quarter turn stays inside the court: at
        // (0, 0) it sweeps 0° to 90°, at (0, 40) 270° to 360°.
        b.line(
            FutsalPitchPaths::detail::arc({0, g, 0}, 0.25, end == 0 ? 0.0 : 3 * kQuarterTurn, kQuarterTurn));
        b.line(FutsalPitchPaths::detail::arc({20, g, 0}, 0.25, end == 0 ? kQuarterTurn : kHalfTurn,
                                             kQuarterTurn));
        b.line(segment(9.8, g + 5 * s, 10.2, g + 5 * s));
        // Subtracting puts these marks behind the goal line, at y -0.05 to -0.45 or 40.05 to
        // 40.45. They lie outside the surface fill, so they must stay unclipped.
        b.line(segment(5, g - 0.05 * s, 5, g - 0.45 * s));
        b.line(segment(15, g - 0.05 * s, 15, g - 0.45 * s));
    }

    for (const int end : kEnds) {
        b.goal(end, FutsalPitchPaths::goalFrame(end));
    }
    return std::move(b.scene);
}

SurfaceScene SportSurfaces::handball() {
    SceneBuilder b("handball");
    // Handball shares the 20 × 40 m court block with futsal, and its goal frames further down.
    courtBlock(b, rectangle(-1, -1, 21, 41), FutsalPitchPaths::slabSides(), 20, 40);
    for (const int end : kEnds) {
        b.fill(HandballPitchPaths::detail::goalCurve(end, 6), SurfaceFillRole::surfaceAlt);
    }

    b.outline(closedRectangle(0, 0, 20, 40));
    b.line(segment(0, 20, 20, 20));
    b.closedLine(HandballPitchPaths::throwOffCircle());
    b.spot({10, 20, 0});
    for (const int end : kEnds) {
        const double g = end == 0 ? 0.0 : 40.0;
        const double s = intoPitch(end);
        // Closed, so that the curve's two ends are joined along the goal line. The 9 m curve below
        // stays open, and each of its dashes becomes a separate marking.
        b.closedLine(HandballPitchPaths::detail::goalCurve(end, 6));
        b.lines(HandballPitchPaths::detail::dashed(HandballPitchPaths::detail::goalCurve(end, 9)));
        b.line(segment(9.5, g + 7 * s, 10.5, g + 7 * s));
        b.line(segment(9.925, g + 4 * s, 10.075, g + 4 * s));
    }
    b.lines(HandballPitchPaths::substitutionMarks());

    for (const int end : kEnds) {
        b.goal(end, FutsalPitchPaths::goalFrame(end));
    }
    return std::move(b.scene);
}

SurfaceScene SportSurfaces::basketball() {
    namespace Paths = BasketballPitchPaths;
    constexpr Clip clip = Clip::surface;
    SceneBuilder b("basketball");
    courtBlock(b, rectangle(-0.4, -0.4, 15.4, 28.4), Paths::slabSides(), 15, 28);
    for (const int end : kEnds) {
        b.fill(Paths::restrictedArea(end), SurfaceFillRole::surfaceAlt);
    }

    b.outline(closedRectangle(0, 0, 15, 28), clip);
    b.closedLine(Paths::centreCircle(), clip);
    b.spot({7.5, 14, 0}, clip);
    for (const int end : kEnds) {
        const double g = end == 0 ? 0.0 : 28.0;
        const double s = intoPitch(end);
        // The same values as internal::basketY; the two have to change together.
        const double basket = end == 0 ? 1.575 : 26.425;
        // The semicircles start where they bulge towards the centre line.
        const double start = end == 0 ? 0.0 : kHalfTurn;
        b.line(Paths::restrictedArea(end), clip);
        // The line is 3.6 m long, twice the radius of the semicircle below, so the arc's ends meet
        // the line's ends. The arc reaches y 7.6 at end 0 and 20.4 at end 1.
        b.line(segment(5.7, g + 5.8 * s, 9.3, g + 5.8 * s), clip);
        b.line(Paths::detail::arc({7.5, g + 5.8 * s, 0}, 1.8, start, kHalfTurn), clip);
        b.line(Paths::threePointLine(end), clip);
        b.line(Paths::detail::arc({7.5, basket, 0}, 1.3, start, kHalfTurn), clip);
        b.lines(Paths::noChargeStubs(end), clip);
    }
    // Reaches 0.15 m past both side lines. Clipping to the surface would cut that overhang off, so
    // unlike the markings above it passes no clip.
    b.line(segment(-0.15, 14, 15.15, 14));
    b.lines(Paths::throwInMarks());

    for (const int end : kEnds) {
        // The baskets enter the scene as zones; its `goals` list stays empty.
        b.zone(SurfaceZoneKind::hoop, Paths::ring(end).front());
    }
    return std::move(b.scene);
}

SurfaceScene SportSurfaces::rugby() {
    SceneBuilder b("rugby");
    b.fill(rectangle(0, -22, 70, 122), SurfaceFillRole::surface);
    b.fills(RugbyPitchPaths::grassStripes(), SurfaceFillRole::surfaceAlt);

    b.outline(closedRectangle(0, -22, 70, 122));
    b.line(segment(0, 50, 70, 50));
    b.line(segment(35, 49.75, 35, 50.25));
    for (const int end : kEnds) {
        const double g = end == 0 ? 0.0 : 100.0;
        const double s = intoPitch(end);
        const double d = RugbyPitchPaths::detail::deadY(end);
        b.line(segment(0, g, 70, g));
        b.line(segment(0, d, 70, d));
        b.line(segment(0, g + 22 * s, 70, g + 22 * s));
        b.line(segment(0, g, 0, d));
        b.line(segment(70, g, 70, d));
        // These dashes lie 10 m either side of halfway, at y 40 and 60.
        b.lines(RugbyPitchPaths::detail::dashedAcross(end == 0 ? 40.0 : 60.0));
        b.lines(RugbyPitchPaths::fiveMetreFromTry(end));
    }
    // Kept outside the loop because these lists already cover the whole length and both
    // touchlines; inside it every dash would be added twice.
    b.lines(RugbyPitchPaths::fiveMetreFromTouch());
    b.lines(RugbyPitchPaths::fifteenMetreFromTouch());

    for (const int end : kEnds) {
        b.goal(end, RugbyPitchPaths::goalFrame(end));
    }
    return std::move(b.scene);
}

}  // namespace corvane::surfaces
