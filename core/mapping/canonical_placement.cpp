/*
 * Keeps canonical points on the pitch or in a goal net and finds the grass for a dropped object;
 * `isInsideGoalNet` reuses the net clamp, so both agree on where a net ends.
 */
#include "core/mapping/canonical_placement.h"

#include "core/geometry/reals.h"

namespace corvane::mapping {

namespace {

using geometry::clampReal;
using geometry::Point2;

// Two metres behind an end line of a 105 m pitch, and the goal mouth on a 68 m width.
constexpr double kNetDepthCanonical = 2.0 / 105;
constexpr double kMouthLeft = (34 - 3.66) / 68;
constexpr double kMouthRight = (34 + 3.66) / 68;

// 80 steps of 0.0125 cover the whole view height once.
constexpr double kDropStep = 0.0125;
constexpr int kDropSteps = 80;

}  // namespace

Point2 clampCanonicalToPitch(Point2 canonical) {
    return {clampReal(canonical.x, 0, 1), clampReal(canonical.y, 0, 1)};
}

Point2 clampCanonicalToPitchOrGoalNet(Point2 canonical) {
    const double x = clampReal(canonical.x, 0, 1);
    double y = clampReal(canonical.y, -kNetDepthCanonical, 1 + kNetDepthCanonical);
    // Behind an end line only the goal mouth is open: (0.5, −0.01) stays, while (0.2, −0.01) goes
    // back to (0.2, 0).
    if ((y < 0 || y > 1) && (x < kMouthLeft || x > kMouthRight)) {
        y = clampReal(y, 0, 1);
    }
    return {x, y};
}

bool isInsideGoalNet(Point2 canonical) {
    const double y = clampCanonicalToPitchOrGoalNet(canonical).y;
    return y < 0 || y > 1;
}

std::optional<Point2> dropPlantOnGrass(const FieldProjection& projection, Point2 viewPoint,
                                       const std::function<Point2(Point2)>& place) {
    if (const std::optional<Point2> grass = projection.toCanonical(viewPoint)) {
        return place(*grass);
    }
    for (int i = 1; i <= kDropSteps; ++i) {
        const Point2 v{clampReal(viewPoint.x, 0, 1), clampReal(viewPoint.y + i * kDropStep, 0, 1)};
        if (const std::optional<Point2> grass = projection.toCanonical(v)) {
            return place(*grass);
        }
        // At the bottom edge further steps would clamp to the same point.
        if (v.y >= 1) {
            break;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::mapping
