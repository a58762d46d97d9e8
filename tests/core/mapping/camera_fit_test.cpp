/*
 * Checks the camera fit by photographing a pitch with known cameras and asking for them back. A
 * known camera projects a sport's landmarks into a 16:9 view, `cropToPhoto` moves them into photo
 * coordinates, and `Fit::fit` gets these markers with the photo's aspect. The answer is compared
 * with the known camera or judged by `reprojectionRms`. The scorer, descent and seeds of the
 * search are also tested on their own. Random cameras come from a seeded generator, so the order
 * of its draws affects the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/camera_limits.h"
#include "core/mapping/built_in_field_views.h"
#include "core/mapping/camera_from_calibration.h"
#include "core/mapping/internal/camera_fit_search.h"
#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "tests/support/point_expect.h"

namespace corvane::mapping {
namespace {

using geometry::CameraLimits;
using geometry::OrbitCameraState;
using geometry::Point2;
namespace Fit = CameraFromCalibration;

constexpr double kWide = 16.0 / 9.0;

// The photo point of a 16:9 view point: the inverse of `containInAspect`.
Point2 cropToPhoto(Point2 view, double aspect) {
    if (std::fabs(aspect - kWide) < 1e-6) {
        return view;
    }
    if (aspect > kWide) {
        // A wider photo fills the view's width and leaves bands above and below. At aspect 2, s is
        // 8/9 and a band is 1/18 high, so view y 1/18 becomes photo y 0 and 17/18 becomes 1.
        const double s = kWide / aspect;
        return {view.x, (view.y - (1 - s) / 2) / s};
    }
    const double s = aspect / kWide;
    return {(view.x - (1 - s) / 2) / s, view.y};
}

// The landmarks of the sport a known camera shows on a photo of `aspect`, marked exactly.
std::vector<ReferencePoint> photographed(const OrbitCameraState& camera, const std::string& sportId,
                                         double aspect) {
    const geometry::PitchCamera pitchCamera = sports::cameraForSport(camera, sportId, kWide);
    std::vector<ReferencePoint> points;
    for (const sports::SportLandmark& landmark : sports::SportRegistry::require(sportId).pitch().landmarks) {
        const auto view = pitchCamera.projectCanonical(landmark.point);
        if (!view) {
            continue;
        }
        const Point2 image = cropToPhoto(*view, aspect);
        // Drops landmarks the photo does not show. At 4:3 a landmark at view x 0.1 lands at (0.1 -
        // 0.125) / 0.75 = -0.033 and is left out, though the 16:9 view has it.
        if (image.x >= 0 && image.x <= 1 && image.y >= 0 && image.y <= 1) {
            // The last field takes the list's size before the push, so kept markers are numbered
            // from 0 without gaps for skipped landmarks.
            points.push_back(
                {landmark.code, landmark.point, image, std::nullopt, static_cast<int>(points.size())});
        }
    }
    return points;
}

// The rms distance, in the 16:9 view, between the landmarks through a camera and where they were marked.
double reprojectionRms(const OrbitCameraState& camera, const std::vector<ReferencePoint>& points,
                       const std::string& sportId, double aspect) {
    const geometry::PitchCamera pitchCamera = sports::cameraForSport(camera, sportId, kWide);
    double sum = 0.0;
    for (const ReferencePoint& point : points) {
        const auto view = pitchCamera.projectCanonical(point.canonical);
        if (!view) {
            // One landmark without a projection rules out the whole camera, since infinity fails
            // the callers' upper bounds.
            return INFINITY;
        }
        const Point2 d = *view - Fit::containInAspect(point.image, aspect);
        sum += dot(d, d);
    }
    return std::sqrt(sum / static_cast<double>(points.size()));
}

// The shorter way round between two azimuths in degrees, ignoring whole turns: 350 and 10 give
// min(340, 20) = 20, and 530 against 170 gives 0.
double azimuthGap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

TEST(ContainInAspect, PlacesThePhotoCentredInASixteenByNineView) {
    const Point2 p{0.25, 0.75};
    EXPECT_EQ(Fit::containInAspect(p, kWide), p);
    EXPECT_EQ(Fit::containInAspect(p, 0), p);
    EXPECT_EQ(Fit::containInAspect(p, -1), p);
    EXPECT_EQ(Fit::containInAspect(p, kWide + 5e-7), p);
    testing::expectNear(Fit::containInAspect(p, 4.0 / 3), {0.125 + 0.75 * 0.25, 0.75}, 1e-15);
    const double s = 16.0 / 18;
    testing::expectNear(Fit::containInAspect(p, 2), {0.25, (1 - s) / 2 + s * 0.75}, 1e-15);
    for (const double aspect : {4.0 / 3, 2.0, 1.0, 3.0}) {
        testing::expectNear(cropToPhoto(Fit::containInAspect(p, aspect), aspect), p, 1e-15);
    }
}

TEST(CameraFromCalibration, GivesNoCameraWithoutFourUsableUnmirroredPoints) {
    const OrbitCameraState broadcast = BuiltInFieldViews::broadcastCamera();
    const std::vector<ReferencePoint> all = photographed(broadcast, "football", kWide);
    ASSERT_GE(all.size(), 8U);
    const std::vector<ReferencePoint> four(all.begin(), all.begin() + 4);
    // These four must fit, so that a refusal further down can be put down to what was changed in
    // the points.
    ASSERT_TRUE(Fit::fit(four, "football", kWide));

    std::vector<ReferencePoint> oneOff = four;
    oneOff[2].image.x = 1.01;
    std::vector<ReferencePoint> notFinite = four;
    notFinite[1].canonical.y = INFINITY;
    std::vector<ReferencePoint> mirrored = all;
    for (ReferencePoint& point : mirrored) {
        // Flipping x on the pitch but not in the photo reverses the sense of rotation between the
        // two, which no camera above the grass can show.
        point.canonical.x = 1 - point.canonical.x;
    }
    EXPECT_FALSE(Fit::fit(std::span(four).first(3), "football", kWide));
    EXPECT_FALSE(Fit::fit(oneOff, "football", kWide));
    EXPECT_FALSE(Fit::fit(notFinite, "football", kWide));
    EXPECT_FALSE(Fit::fit(mirrored, "football", kWide));
}

TEST(CameraFitSearch, StepsShrinkOnlyAfterARoundWithoutImprovement) {
    const OrbitCameraState exact = BuiltInFieldViews::broadcastCamera();
    std::vector<camera_fit::FitPair> pairs;
    for (const ReferencePoint& point : photographed(exact, "football", kWide)) {
        pairs.push_back({point.canonical, point.image});
    }
    const camera_fit::FitScorer scorer(pairs, "football");
    EXPECT_LT(scorer.rms(exact), 1e-12);

    const camera_fit::Descent still = camera_fit::descend(scorer, exact, 0);
    EXPECT_EQ(still.camera, exact);
    EXPECT_EQ(still.rms, scorer.rms(exact));

    const camera_fit::Descent once = camera_fit::descend(scorer, exact, 1);
    EXPECT_EQ(once.camera, exact);
    // No step away from the exact camera lowers the score, so the steps shrink once. The azimuth
    // step starts at 18 degrees, the move from 252 to 270 below, and 0.55 of that is 9.9.
    EXPECT_NEAR(once.steps.azimuthDeg, 9.9, 1e-12);
    EXPECT_NEAR(once.steps.elevationDeg, 4.4, 1e-12);
    EXPECT_NEAR(once.steps.distanceM, 7.7, 1e-12);
    EXPECT_NEAR(once.steps.lookAtM, 3.3, 1e-12);

    // An azimuth step short of the truth improves, so the first round keeps its steps.
    const camera_fit::Descent moved = camera_fit::descend(scorer, exact.copyWith({.azimuthDeg = 252}), 1);
    EXPECT_EQ(moved.camera.azimuthDeg, 270);
    EXPECT_EQ(moved.steps, camera_fit::PatternSteps{});
}

TEST(CameraFitSearch, ScoresACameraThatMissesALandmarkAsFour) {
    // A camera low beyond end A looking at end A: the far end of the pitch is behind it.
    const std::vector<camera_fit::FitPair> pairs = {{{0.5, 0.0}, {0.5, 0.5}}, {{0.5, 1.0}, {0.5, 0.4}}};
    const camera_fit::FitScorer scorer(pairs, "football");
    // The eye stands at y = -40 + 30 cos 20° = -11.8, about 10.3 m up, and looks towards y = -40.
    // Both landmarks, at y = 0 and y = 105, are therefore behind it.
    const OrbitCameraState lookingAway{90, 20, 30, 34, -40, 40};
    EXPECT_EQ(scorer.rms(lookingAway), camera_fit::FitScorer::kBehindScore);
    EXPECT_LT(scorer.rms(BuiltInFieldViews::broadcastCamera()), camera_fit::FitScorer::kBehindScore);
}

TEST(CameraFitSearch, SeedsAndTheirAzimuth) {
    // The nearest and farthest pairs lie on one pitch point.
    const std::vector<camera_fit::FitPair> coincident = {
        {{0.2, 0.3}, {0.5, 0.9}}, {{0.6, 0.6}, {0.4, 0.5}}, {{0.2, 0.3}, {0.5, 0.1}}};
    // The lowest and the highest marker in the photo share a pitch point, so they give no
    // direction and the azimuth falls back to 270.
    EXPECT_EQ(camera_fit::azimuthTowardCamera(coincident, 68, 105), 270);
    // Far end B at the top, end A at the bottom: the camera stands beyond end A.
    const std::vector<camera_fit::FitPair> fromEndA = {{{0.5, 1.0}, {0.5, 0.2}}, {{0.5, 0.0}, {0.5, 0.9}}};
    // The way from the far landmark (y = 105) to the near one (y = 0) runs along -y, which is -90
    // degrees. That is the same direction as 270; the result is not brought into 0 to 360.
    EXPECT_DOUBLE_EQ(camera_fit::azimuthTowardCamera(fromEndA, 68, 105), -90);

    const auto futsal = camera_fit::seeds("futsal", 350, 10, 12);
    ASSERT_EQ(futsal.size(), 2 * 3 + 40U);
    EXPECT_EQ(futsal[0], BuiltInFieldViews::byId("00000000-0000-4000-8000-000000000101")->camera);
    EXPECT_EQ(futsal[1], futsal[0].copyWith({.lookAtX = 10, .lookAtY = 12}));
    // The grid of 40 starts after six seeds taken from built-in cameras. Distance changes fastest,
    // from 30 to 60 here, and the last azimuth is 350 + 180 = 530, left unwrapped.
    EXPECT_EQ(futsal[6], (OrbitCameraState{350, 22, 30, 10, 12, 40}));
    EXPECT_EQ(futsal[7], (OrbitCameraState{350, 22, 60, 10, 12, 40}));
    EXPECT_EQ(futsal.back(), (OrbitCameraState{530, 88, 160, 10, 12, 40}));
    // Sport ids are matched by case, so this one finds no built-in camera and the grid alone
    // remains.
    EXPECT_EQ(camera_fit::seeds("Futsal", 0, 0, 0).size(), 40U);
}

// A small deterministic generator, so the synthetic cameras are the same on every library.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : _state(seed) {}
    double uniform(double low, double high) {
        _state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = _state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is
        // 2^53. The fraction therefore lies in 0 to 1 with 1 excluded.
        return low + (high - low) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t _state;
};

struct SyntheticView {
    OrbitCameraState truth;
    std::vector<ReferencePoint> points;
};

// 40 known cameras over the sport's bare pitch that show at least 8 landmarks on the photo.
std::vector<SyntheticView> syntheticViews(const std::string& sportId, double aspect, std::uint64_t seed) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    const CameraLimits limits = CameraLimits::forSurface(pitch.lengthM, pitch.widthM);
    SplitMix random(seed);
    std::vector<SyntheticView> views;
    for (int attempt = 0; attempt < 4000 && views.size() < 40; ++attempt) {
        // Braces evaluate their entries from left to right, which fixes which draw goes to which
        // field; arguments of an ordinary function call have no such order. The distance range
        // keeps clear of both limits, so clamping the fit does not push it off the true camera.
        const OrbitCameraState truth{random.uniform(0, 360),
                                     random.uniform(18, 80),
                                     random.uniform(1.5 * limits.minDistanceM, 0.7 * limits.maxDistanceM),
                                     random.uniform(0.1 * pitch.widthM, 0.9 * pitch.widthM),
                                     random.uniform(0.1 * pitch.lengthM, 0.9 * pitch.lengthM),
                                     40};
        std::vector<ReferencePoint> points = photographed(truth, sportId, aspect);
        if (points.size() >= 8) {
            views.push_back({truth, std::move(points)});
        }
    }
    return views;
}

struct AspectCase {
    const char* name;
    double aspect;
};
constexpr AspectCase kPhotoAspects[] = {{"16:9", 16.0 / 9}, {"4:3", 4.0 / 3}, {"2:1", 2.0}};

// Known cameras photographed and fitted again, for every sport and photo shape. The long refinement
// must find the camera itself, the default one must at least explain the markers, each for 90 % of
// all views; no sport and shape may fall far behind the rest.
TEST(CameraFromCalibration, RecoversKnownCamerasFromTheirLandmarks) {
    std::uint64_t seed = 20240601;
    int viewCount = 0;
    int recoveredViews = 0;
    int explainedViews = 0;
    for (const sports::SportProfile* profile : sports::SportRegistry::profiles()) {
        const std::string sportId = profile->id();
        const sports::PitchSpec& pitch = profile->pitch();
        const CameraLimits bare = CameraLimits::forSurface(pitch.lengthM, pitch.widthM);
        for (const AspectCase& shape : kPhotoAspects) {
            SCOPED_TRACE(sportId + " " + shape.name);
            // Seeds follow the order of profiles and shapes. Inserting a sport changes the views
            // drawn for the sports after it, and so their counts against the thresholds.
            const std::vector<SyntheticView> sample = syntheticViews(sportId, shape.aspect, seed++);
            ASSERT_EQ(sample.size(), 40U);
            int recovered = 0;
            int explained = 0;
            for (const SyntheticView& view : sample) {
                const auto longFit = Fit::fit(view.points, sportId, shape.aspect, Fit::kLongRefinementSteps);
                ASSERT_TRUE(longFit);
                EXPECT_EQ(*longFit, longFit->clamped(bare));
                const double longRms = reprojectionRms(*longFit, view.points, sportId, shape.aspect);
                EXPECT_LE(longRms, 0.05);
                // The azimuth goes through `azimuthGap` because a fit may describe the same
                // direction with another whole turn. The other fields are compared directly, in
                // degrees or metres.
                if (azimuthGap(longFit->azimuthDeg, view.truth.azimuthDeg) <= 0.25 &&
                    std::fabs(longFit->elevationDeg - view.truth.elevationDeg) <= 0.25 &&
                    std::fabs(longFit->distanceM - view.truth.distanceM) <= 0.25 &&
                    std::fabs(longFit->lookAtX - view.truth.lookAtX) <= 0.25 &&
                    std::fabs(longFit->lookAtY - view.truth.lookAtY) <= 0.25 && longRms <= 0.001) {
                    ++recovered;
                }
                const auto shortFit = Fit::fit(view.points, sportId, shape.aspect);
                ASSERT_TRUE(shortFit);
                if (reprojectionRms(*shortFit, view.points, sportId, shape.aspect) <= 0.03) {
                    ++explained;
                }

                std::vector<ReferencePoint> swapped = view.points;
                for (ReferencePoint& point : swapped) {
                    point.canonical.x = 1 - point.canonical.x;
                }
                EXPECT_FALSE(Fit::fit(swapped, sportId, shape.aspect));
            }
            // One sport and shape may drop to 32 of 40 views, which is 80 %, while the totals
            // below must reach 90 %.
            EXPECT_GE(recovered, 32);
            EXPECT_GE(explained, 32);
            viewCount += static_cast<int>(sample.size());
            recoveredViews += recovered;
            explainedViews += explained;
        }
    }
    EXPECT_GE(recoveredViews, viewCount * 9 / 10);
    EXPECT_GE(explainedViews, viewCount * 9 / 10);
}

TEST(CameraFromCalibration, ABuiltInViewComesBackExactly) {
    int checked = 0;
    for (const BuiltInFieldView& view : BuiltInFieldViews::all()) {
        for (const AspectCase& shape : kPhotoAspects) {
            const std::vector<ReferencePoint> points = photographed(view.camera, view.sportId, shape.aspect);
            if (points.size() < 4) {
                continue;
            }
            SCOPED_TRACE(view.sportId + " " + view.name + " " + shape.name);
            ++checked;
            // The start camera looks at the landmarks' centroid, which the true camera may share up to
            // the rounding of the mean.
            const auto fitted = Fit::fit(points, view.sportId, shape.aspect);
            ASSERT_TRUE(fitted);
            for (const auto field : {&OrbitCameraState::azimuthDeg, &OrbitCameraState::elevationDeg,
                                     &OrbitCameraState::distanceM, &OrbitCameraState::lookAtX,
                                     &OrbitCameraState::lookAtY, &OrbitCameraState::fovYDeg}) {
                // Azimuths are compared without `azimuthGap`, so the fit must return the same turn
                // as the built-in view: -90 would fail for 270.
                EXPECT_NEAR((*fitted).*field, view.camera.*field, 1e-9);
            }
        }
    }
    // Views with fewer than four visible landmarks are skipped above; this bound keeps the test
    // from passing with hardly anything checked.
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace corvane::mapping
