/*
 * Cuts segments, polylines and closed polygons against five clip-space planes, and a goal face at
 * the ball's depth. Planes gives a point a signed value for a plane, positive inside, and crossing
 * turns an inside and an outside value into the cut point. clipSegment and clipPolygon take the
 * planes in turn, each plane working on what the one before left, and visibleRuns chains the
 * results of clipSegment.
 */
#include "core/mapping/pitch_frustum_clip.h"

#include <array>
#include <cmath>

#include "core/geometry/reals.h"

namespace corvane::mapping {

namespace {

using geometry::PitchPoint;

enum class FrustumPlane { near, left, right, bottom, top };
constexpr std::array<FrustumPlane, 5> kPlanes = {FrustumPlane::near, FrustumPlane::left, FrustumPlane::right,
                                                 FrustumPlane::bottom, FrustumPlane::top};

constexpr double kNearW = 0.1;
constexpr double kJoinTolerance = 1e-9;

PitchPoint lerp(PitchPoint p, PitchPoint q, double t) {
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t};
}

// Clip coordinates are linear in the pitch point, so the parameter found from the plane values is
// exact in pitch space; the 1e-6 keeps the crossing just inside the plane.
PitchPoint crossing(PitchPoint inside, double insideValue, PitchPoint outside, double outsideValue) {
    const double diff = insideValue - outsideValue;
    // With values 3 inside and -1 outside, t is just under 0.75. An inside value below 1e-6 makes
    // the numerator negative, and the clamp then yields the inside point itself.
    const double t = std::fabs(diff) >= 1e-12 ? geometry::clampReal((insideValue - 1e-6) / diff, 0, 1) : 0.0;
    return lerp(inside, outside, t);
}

bool sameWithin(PitchPoint a, PitchPoint b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Keeps a reference to the camera, so an instance must not outlive it.
class Planes {
public:
    Planes(const geometry::PitchCamera& camera, double guardBand) : _camera(camera), _k(guardBand) {}

    double value(FrustumPlane plane, PitchPoint p) const {
        const geometry::ClipPoint c = _camera.clipOf(p.x, p.y, p.z);
        switch (plane) {
            case FrustumPlane::near:
                return c.w - kNearW;
            case FrustumPlane::left:
                // The side test |x| < k · w is multiplied out, so nothing is divided by w. With k
                // = 4 and w = 2, x = -7 gives 1 (inside) and x = -9 gives -1 (outside).
                return c.x + _k * c.w;
            case FrustumPlane::right:
                return _k * c.w - c.x;
            case FrustumPlane::bottom:
                return c.y + _k * c.w;
            case FrustumPlane::top:
                break;
        }
        return _k * c.w - c.y;
    }

private:
    const geometry::PitchCamera& _camera;
    double _k;
};

}  // namespace

std::optional<std::pair<PitchPoint, PitchPoint>> PitchFrustumClip::clipSegment(PitchPoint a, PitchPoint b) const {
    const Planes planes(_camera, _guardBand);
    for (const FrustumPlane plane : kPlanes) {
        const double da = planes.value(plane, a);
        const double db = planes.value(plane, b);
        const bool ia = da > 0;
        const bool ib = db > 0;
        if (!ia && !ib) {
            return std::nullopt;
        }
        if (ia && !ib) {
            // Just the outside end moves, so the pair keeps its direction from a to b; visibleRuns
            // needs that to compare a run's end with the next start.
            b = crossing(a, da, b, db);
        } else if (ib && !ia) {
            a = crossing(b, db, a, da);
        }
    }
    return std::pair{a, b};
}

std::vector<std::vector<PitchPoint>> PitchFrustumClip::visibleRuns(std::span<const PitchPoint> points) const {
    std::vector<std::vector<PitchPoint>> runs;
    if (points.size() < 2) {
        return runs;
    }
    std::vector<PitchPoint> run;
    const auto close = [&] {
        if (!run.empty()) {
            runs.push_back(std::move(run));
            run.clear();
        }
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto clipped = clipSegment(points[i], points[i + 1]);
        if (!clipped) {
            close();
            continue;
        }
        // A visible shared vertex comes back unchanged from both clips, and the run goes on. If
        // the vertex was cut off, the two segments meet the planes at separate crossings and a new
        // run starts.
        if (!run.empty() && !sameWithin(run.back(), clipped->first, kJoinTolerance)) {
            close();
        }
        if (run.empty()) {
            run.push_back(clipped->first);
        }
        run.push_back(clipped->second);
    }
    close();
    return runs;
}

std::vector<PitchPoint> PitchFrustumClip::clipPolygon(std::span<const PitchPoint> points) const {
    const Planes planes(_camera, _guardBand);
    std::vector<PitchPoint> polygon(points.begin(), points.end());
    std::vector<PitchPoint> next;
    for (const FrustumPlane plane : kPlanes) {
        next.clear();
        // An empty input skips the inner loop, so the modulo by n never sees zero.
        const std::size_t n = polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
            const PitchPoint& current = polygon[i];
            const PitchPoint& following = polygon[(i + 1) % n];
            const double dc = planes.value(plane, current);
            const double df = planes.value(plane, following);
            const bool ic = dc > 0;
            const bool inf = df > 0;
            if (ic) {
                next.push_back(current);
            }
            // A triangle with one corner outside becomes four points: the two kept corners and a
            // crossing on each cut edge, still in ring order.
            if (ic && !inf) {
                next.push_back(crossing(current, dc, following, df));
            } else if (inf && !ic) {
                next.push_back(crossing(following, df, current, dc));
            }
        }
        polygon.swap(next);
        if (polygon.size() < 3) {
            return {};
        }
    }
    return polygon;
}

std::vector<PitchPoint> goalFaceInFrontOfBall(std::span<const PitchPoint> face, const geometry::PitchCamera& camera,
                                              double ballDepth) {
    std::vector<PitchPoint> front;
    if (face.empty()) {
        return front;
    }
    const auto relativeDepth = [&](PitchPoint p) { return camera.viewDepth(p.x, p.y, p.z) - ballDepth; };
    // Starting from the last vertex covers the closing edge in the first pass.
    PitchPoint previous = face.back();
    double dPrevious = relativeDepth(previous);
    for (const PitchPoint& current : face) {
        const double dCurrent = relativeDepth(current);
        if ((dPrevious < 0) != (dCurrent < 0)) {
            // The signs differ here, so the divisor cannot be zero: relative depths -1 and 3 give
            // t = 0.25. The cut goes in before the current vertex to keep the ring order.
            front.push_back(lerp(previous, current, dPrevious / (dPrevious - dCurrent)));
        }
        if (dCurrent < 0) {
            front.push_back(current);
        }
        previous = current;
        dPrevious = dCurrent;
    }
    return front;
}

}  // namespace corvane::mapping
