/*
 * Fits a homography to a camera's view of the pitch by sampling a regular grid and keeping four
 * far-apart points. visibleGrassAnchors picks those points in canonical coordinates,
 * mappingFromGrass projects them again to form the correspondences, and Homography::compute turns
 * them into a matrix and its inverse. Each stage that cannot deliver ends in an empty result.
 */
#include "core/mapping/grass_mapping.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "core/mapping/homography.h"

namespace corvane::mapping {

namespace {

using geometry::Point2;

// Steps, not points: both loops run from 0 to 12 inclusive, which gives 13 × 13 = 169 candidates.
constexpr int kGridSteps = 12;

// "x,y" with six decimals: two extremes that print alike are the same grid point.
std::string anchorKey(Point2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f,%.6f", p.x, p.y);
    return buffer;
}

// The grid points farthest towards the four corner directions of the pitch, in the order of the
// scores x + y, x − y, −x − y, −x + y; the earlier grid point wins a tie.
std::optional<std::array<Point2, 4>> visibleGrassAnchors(const geometry::PitchCamera& camera) {
    std::vector<Point2> kept;
    kept.reserve((kGridSteps + 1) * (kGridSteps + 1));
    for (int i = 0; i <= kGridSteps; ++i) {
        for (int j = 0; j <= kGridSteps; ++j) {
            const Point2 p{static_cast<double>(i) / kGridSteps, static_cast<double>(j) / kGridSteps};
            if (camera.projectCanonical(p)) {
                kept.push_back(p);
            }
        }
    }
    if (kept.size() < 4) {
        return std::nullopt;
    }
    // With the whole grid visible the winners are the pitch corners (1, 1), (1, 0), (0, 0) and (0,
    // 1), with scores 2, 1, 0 and 1.
    constexpr std::array<Point2, 4> directions = {{{1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
    std::array<Point2, 4> anchors;
    for (std::size_t d = 0; d < directions.size(); ++d) {
        const auto score = [&](Point2 p) { return directions[d].x * p.x + directions[d].y * p.y; };
        Point2 best = kept.front();
        for (const Point2& p : kept) {
            if (score(p) > score(best)) {
                best = p;
            }
        }
        anchors[d] = best;
    }
    // One point can win several directions when only a small patch is visible, and a repeated
    // point would leave fewer than the four distinct pairs the fit needs.
    for (std::size_t a = 0; a < anchors.size(); ++a) {
        for (std::size_t b = a + 1; b < anchors.size(); ++b) {
            if (anchorKey(anchors[a]) == anchorKey(anchors[b])) {
                return std::nullopt;
            }
        }
    }
    return anchors;
}

// The limits scale with the pitch: at a length of 105 they are 36.75 and 68.25, and a look-at
// point between them gets the middle value.
std::string orientationOfLookAt(const geometry::PitchCamera& camera) {
    const double y = camera.state().lookAtY;
    if (y < 0.35 * camera.lengthM()) {
        return "goal_a_near";
    }
    if (y > 0.65 * camera.lengthM()) {
        return "goal_b_far";
    }
    return "goal_a_to_goal_b";
}

}  // namespace

std::optional<FieldMapping> mappingFromGrass(const geometry::PitchCamera& camera) {
    const std::optional<std::array<Point2, 4>> anchors = visibleGrassAnchors(camera);
    if (!anchors) {
        return std::nullopt;
    }
    std::array<Correspondence, 4> correspondences;
    for (std::size_t i = 0; i < anchors->size(); ++i) {
        const std::optional<Point2> image = camera.projectCanonical((*anchors)[i]);
        if (!image) {
            return std::nullopt;
        }
        correspondences[i] = {(*anchors)[i], *image};
    }
    try {
        // The unit-square check is off because a point in front of the eye can still project
        // outside the picture.
        const HomographyResult fit = Homography::compute(correspondences, /*enforceUnitSquare=*/false);
        return FieldMapping(fit.matrix, fit.inverse, coverage::visiblePolygonOf(FieldViewCoverage::full),
                            orientationOfLookAt(camera));
    } catch (const ValidationException&) {
        // Distinct anchors can still be collinear in the image or give a singular system, which
        // compute reports by throwing.
        return std::nullopt;
    }
}

}  // namespace corvane::mapping
