/*
 * Searches for an orbit camera that puts the pitch landmarks where a photo shows them. `fit` drops
 * unusable points, moves the rest into the 16:9 view and hands them to a `FitScorer`, whose rms is
 * what the later steps compare. Each camera from `seeds` is refined by `descend` on its own, and
 * the lowest score wins. Look-at points are in metres but landmarks are canonical fractions, so
 * these are scaled by pitch width and length before they serve as a position or direction.
 */
#include "core/mapping/camera_from_calibration.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/geometry/pitch_camera.h"
#include "core/mapping/built_in_field_views.h"
#include "core/mapping/internal/camera_fit_search.h"
#include "core/mapping/landmark_handedness.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"

namespace corvane::mapping {

namespace camera_fit {

namespace {

// Scores compare projections at this aspect with points that `containInAspect` has moved into a
// 16:9 view, so the two shapes have to agree.
constexpr double kFitViewAspect = geometry::kDefaultViewAspect;
constexpr double kSeedElevationsDeg[] = {22, 32, 50, 75, 88};
constexpr double kSeedDistancesM[] = {30, 60, 100, 160};
constexpr double kSeedFovYDeg = 40.0;
constexpr double kCoincidentM = 1e-6;

}  // namespace

FitScorer::FitScorer(std::vector<FitPair> pairs, std::string_view sportId)
    : _pairs(std::move(pairs))
    , _widthM(sports::SportRegistry::require(sportId).pitch().widthM)
    , _lengthM(sports::SportRegistry::require(sportId).pitch().lengthM)
    , _limits(sports::SportCameraLimits::of(sportId, kFitViewAspect)) {}

// The camera is clamped only for scoring, so one held by `descend` may carry values outside the
// limits. The pairs must not be empty, since the mean divides by their number; `fit` passes at
// least four.
double FitScorer::rms(const geometry::OrbitCameraState& camera) const {
    // The same camera `cameraForSport` builds, with the limits looked up once per fit.
    const geometry::PitchCamera pitchCamera(camera.clamped(_limits), kFitViewAspect, _widthM, _lengthM);
    double sum = 0.0;
    for (const FitPair& pair : _pairs) {
        const std::optional<geometry::Point2> projected = pitchCamera.projectCanonical(pair.canonical);
        if (!projected) {
            // One landmark without a projection rejects the whole camera; averaging the others
            // would reward cameras that lose difficult landmarks.
            return kBehindScore;
        }
        const double dx = projected->x - pair.view.x;
        const double dy = projected->y - pair.view.y;
        sum += dx * dx + dy * dy;
    }
    // Four landmarks each off by 0.03 across and 0.04 down sum to 0.01, which gives an rms of
    // 0.05.
    return std::sqrt(sum / static_cast<double>(_pairs.size()));
}

// Each round tries a step up and a step down for five parameters and moves to the best of the ten,
// so it changes one parameter at most. With 14 iterations a seed costs 141 scores, counting its
// own. The field of view stays as the seed set it.
Descent descend(const FitScorer& scorer, const geometry::OrbitCameraState& seed, int iterations) {
    Descent result{seed, scorer.rms(seed), PatternSteps{}};
    PatternSteps& step = result.steps;
    for (int i = 0; i < iterations; ++i) {
        const geometry::OrbitCameraState base = result.camera;
        const geometry::OrbitCameraState candidates[] = {
            base.copyWith({.azimuthDeg = base.azimuthDeg + step.azimuthDeg}),
            base.copyWith({.azimuthDeg = base.azimuthDeg - step.azimuthDeg}),
            base.copyWith({.elevationDeg = base.elevationDeg + step.elevationDeg}),
            base.copyWith({.elevationDeg = base.elevationDeg - step.elevationDeg}),
            base.copyWith({.distanceM = base.distanceM + step.distanceM}),
            base.copyWith({.distanceM = base.distanceM - step.distanceM}),
            base.copyWith({.lookAtX = base.lookAtX + step.lookAtM}),
            base.copyWith({.lookAtX = base.lookAtX - step.lookAtM}),
            base.copyWith({.lookAtY = base.lookAtY + step.lookAtM}),
            base.copyWith({.lookAtY = base.lookAtY - step.lookAtM}),
        };
        // The unchanged camera is the first candidate; its score is the current one, so it is not
        // scored again.
        bool improved = false;
        for (const geometry::OrbitCameraState& candidate : candidates) {
            const double score = scorer.rms(candidate);
            // The strict comparison keeps the earlier of two equal candidates, and a step that the
            // clamp cancels does not count as progress.
            if (score < result.rms) {
                result.camera = candidate;
                result.rms = score;
                improved = true;
            }
        }
        if (!improved) {
            step.azimuthDeg *= PatternSteps::kShrink;
            step.elevationDeg *= PatternSteps::kShrink;
            step.distanceM *= PatternSteps::kShrink;
            step.lookAtM *= PatternSteps::kShrink;
        }
    }
    return result;
}

std::vector<geometry::OrbitCameraState> seeds(std::string_view sportId, double az0, double meanX,
                                              double meanY) {
    std::vector<geometry::OrbitCameraState> result;
    for (const BuiltInFieldView& view : BuiltInFieldViews::all()) {
        if (view.sportId == sportId) {
            result.push_back(view.camera);
            result.push_back(view.camera.copyWith({.lookAtX = meanX, .lookAtY = meanY}));
        }
    }
    // The direction az0 rests on just two landmarks, so the opposite side is tried as well; with
    // five elevations and four distances this adds 40 seeds.
    for (const double azimuth : {az0, az0 + 180}) {
        for (const double elevation : kSeedElevationsDeg) {
            for (const double distance : kSeedDistancesM) {
                result.push_back({azimuth, elevation, distance, meanX, meanY, kSeedFovYDeg});
            }
        }
    }
    return result;
}

// Image y grows downward, so the lowest landmark in the photo is taken as nearest, and the
// direction from the farthest to it points toward the camera. With the nearest at canonical (0.5,
// 0) and the farthest at (0.5, 1) on a 105 m pitch, dy is −105 and the angle −90 degrees.
double azimuthTowardCamera(std::span<const FitPair> pairs, double widthM, double lengthM) {
    const FitPair* nearest = &pairs.front();
    const FitPair* farthest = &pairs.front();
    for (const FitPair& pair : pairs) {
        if (pair.view.y > nearest->view.y) {
            nearest = &pair;
        }
        if (pair.view.y < farthest->view.y) {
            farthest = &pair;
        }
    }
    const double dx = (nearest->canonical.x - farthest->canonical.x) * widthM;
    const double dy = (nearest->canonical.y - farthest->canonical.y) * lengthM;
    // When all landmarks share one view y, both pointers stay on the first pair and there is no
    // direction to measure; 270 is the same direction as −90.
    if (std::fabs(dx) < kCoincidentM && std::fabs(dy) < kCoincidentM) {
        return 270.0;
    }
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

}  // namespace camera_fit

namespace {

constexpr double kSixteenByNine = 16.0 / 9.0;
constexpr double kAspectTolerance = 1e-6;
constexpr std::size_t kMinimumUsable = 4;

bool isUsableForFit(const ReferencePoint& point) {
    return std::isfinite(point.canonical.x) && std::isfinite(point.canonical.y) && point.imageIsOnPhoto();
}

}  // namespace

geometry::Point2 CameraFromCalibration::containInAspect(geometry::Point2 point, double aspect) {
    if (aspect <= 0 || std::fabs(aspect - kSixteenByNine) < kAspectTolerance) {
        return point;
    }
    // For aspect 2, s is about 0.889, and y from 0 to 1 lands in 0.056 to 0.944.
    if (aspect > kSixteenByNine) {
        const double s = kSixteenByNine / aspect;
        return {point.x, (1 - s) / 2 + point.y * s};
    }
    // For aspect 4:3, s is 0.75, and x from 0 to 1 lands in 0.125 to 0.875.
    const double s = aspect / kSixteenByNine;
    return {(1 - s) / 2 + point.x * s, point.y};
}

std::optional<geometry::OrbitCameraState> CameraFromCalibration::fit(std::span<const ReferencePoint> points,
                                                                     std::string_view sportId, double aspect,
                                                                     int refinementSteps) {
    std::vector<MirrorCheckPoint> handedness;
    std::vector<camera_fit::FitPair> pairs;
    for (const ReferencePoint& point : points) {
        if (isUsableForFit(point)) {
            handedness.push_back({point.image.x, point.image.y, point.canonical.x, point.canonical.y});
            pairs.push_back({point.canonical, containInAspect(point.image, aspect)});
        }
    }
    // A camera above the grass cannot show the pitch mirrored, so a search on such points would
    // give a meaningless camera.
    if (pairs.size() < kMinimumUsable || landmarksAreMirrored(handedness)) {
        return std::nullopt;
    }
    // The pairs are moved into the scorer and must be read through it from here on.
    const camera_fit::FitScorer scorer(std::move(pairs), sportId);
    double meanX = 0.0;
    double meanY = 0.0;
    for (const camera_fit::FitPair& pair : scorer.pairs()) {
        meanX += pair.canonical.x * scorer.widthM();
        meanY += pair.canonical.y * scorer.lengthM();
    }
    meanX /= static_cast<double>(scorer.pairs().size());
    meanY /= static_cast<double>(scorer.pairs().size());
    const double az0 = camera_fit::azimuthTowardCamera(scorer.pairs(), scorer.widthM(), scorer.lengthM());

    // The sport's full view, aimed at the landmarks but not refined, sets the score to beat.
    geometry::OrbitCameraState best =
        BuiltInFieldViews::fullFor(sportId).camera.copyWith({.lookAtX = meanX, .lookAtY = meanY});
    double bestRms = scorer.rms(best);
    for (const geometry::OrbitCameraState& seed : camera_fit::seeds(sportId, az0, meanX, meanY)) {
        const camera_fit::Descent refined = camera_fit::descend(scorer, seed, refinementSteps);
        if (refined.rms < bestRms) {
            best = refined.camera;
            bestRms = refined.rms;
        }
    }
    if (!std::isfinite(bestRms)) {
        return std::nullopt;
    }
    // This clamp is needed because `descend` keeps the raw candidate values.
    return best.clamped(geometry::CameraLimits::forSurface(scorer.lengthM(), scorer.widthM()));
}

}  // namespace corvane::mapping
