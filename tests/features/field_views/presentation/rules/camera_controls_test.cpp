/*
 * Checks the arithmetic behind the camera controls: elevation bands, nudges, sliders, the zoom
 * rail, the shown texts, the preset rail's width and the animated move between two cameras. The
 * control rules take a camera and return a changed copy or a slider value, held inside the limits
 * of the sport they were built for. The transition is a function of elapsed milliseconds, so the
 * tests sample it at chosen times without a clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry/easing.h"
#include "core/sports/sport_camera.h"
#include "features/field_views/presentation/rules/camera_control_rules.h"

namespace corvane::field_views {
namespace {

using geometry::OrbitCameraState;

// The shared starting camera: azimuth 270°, elevation 30°, distance 60 m. Its elevation is in the
// standard band. Tests vary it through copyWith, which leaves this constant as it is.
const OrbitCameraState kCamera{270.0, 30.0, 60.0, 34.0, 52.5, 40.0};

TEST(CameraControlRules, ElevationBandsAndTheirValues) {
    // Each band includes its lower bound: 24.9 is low and 25 standard, 44.99 is standard and 45
    // high. Ordered comparisons with NaN are false, and the band expected for it is the one with
    // no upper bound.
    const struct {
        double elevation;
        CameraElevationBand band;
    } cases[] = {{15.0, CameraElevationBand::low},      {24.9, CameraElevationBand::low},
                 {25.0, CameraElevationBand::standard}, {44.99, CameraElevationBand::standard},
                 {45.0, CameraElevationBand::high},     {std::nan(""), CameraElevationBand::high}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elevation);
        EXPECT_EQ(elevationBandOf(c.elevation), c.band);
    }
    const CameraControlRules football("football");
    // A band stands for one fixed elevation, 22°, 32° or 70°, not for the nearest edge of its
    // range.
    EXPECT_EQ(football.withBand(kCamera, CameraElevationBand::high).elevationDeg, 70.0);
    EXPECT_EQ(football.withBand(kCamera, CameraElevationBand::low).elevationDeg, 22.0);
    // The current band sets its own value again.
    EXPECT_EQ(
        football.withBand(kCamera.copyWith({.elevationDeg = 40}), CameraElevationBand::standard).elevationDeg,
        32.0);
}

TEST(CameraControlRules, StepsAndSlidersStayInsideTheSportsLimits) {
    // The expected values are read from each sport's own limits, so rules that used one sport's
    // limits for another would fail where the two differ.
    for (const char* sport : {"football", "basketball", "rugby"}) {
        SCOPED_TRACE(sport);
        const CameraControlRules rules(sport);
        const auto limits = sports::SportCameraLimits::of(sport);
        // The clamp comes first so that the whole state is already legal. The next check compares
        // every field, and a look-at outside the sport's limits could otherwise differ for a
        // reason unrelated to distance.
        const OrbitCameraState nearest = kCamera.clamped(limits).copyWith({.distanceM = limits.minDistanceM});
        EXPECT_EQ(rules.nudgeDistance(nearest, -1), nearest);
        // One step is 8 m, and a positive direction moves the camera away.
        EXPECT_EQ(rules.nudgeDistance(nearest, 1).distanceM, limits.minDistanceM + 8.0);
        EXPECT_EQ(rules.withDistance(kCamera, 1e6).distanceM, limits.maxDistanceM);
        EXPECT_EQ(rules.zoomSliderValue(kCamera.copyWith({.distanceM = 1.0})), limits.minDistanceM);
        // The rail's top end is the nearest camera, its bottom end the farthest.
        EXPECT_EQ(rules.withRailValue(kCamera, rules.railRange()).distanceM, limits.minDistanceM);
        EXPECT_EQ(rules.withRailValue(kCamera, 0.0).distanceM, limits.maxDistanceM);
        // A camera 50 m beyond the far limit reads 0, not a negative rail position.
        EXPECT_EQ(rules.railValue(kCamera.copyWith({.distanceM = limits.maxDistanceM + 50})), 0.0);
        // A step down from 16° would pass the floor, so it stops at 15°.
        EXPECT_EQ(rules.nudgeElevation(kCamera.copyWith({.elevationDeg = 16}), -1).elevationDeg, 15.0);
        EXPECT_EQ(rules.elevationSliderValue(kCamera.copyWith({.elevationDeg = 5})), kElevationSliderMin);
    }
}

TEST(CameraControlRules, TheAzimuthIsShownWrappedAndSteppedRoundTheCircle) {
    const CameraControlRules rules("football");
    const OrbitCameraState behind = kCamera.copyWith({.azimuthDeg = -10});
    // −10° and 350° are the same direction; the slider needs the one that is not negative.
    EXPECT_EQ(rules.azimuthSliderValue(behind), 350.0);
    EXPECT_EQ(degreesText(rules.azimuthSliderValue(behind)), "350°");
    // A step is 5°: 357.5 + 5 = 362.5, which wraps to 2.5. The next line goes back across zero.
    EXPECT_EQ(rules.nudgeAzimuth(kCamera.copyWith({.azimuthDeg = 357.5}), 1).azimuthDeg, 2.5);
    EXPECT_EQ(rules.nudgeAzimuth(kCamera.copyWith({.azimuthDeg = 2.5}), -1).azimuthDeg, 357.5);
    // Halves round up, so 84.5 shows as 85. An angle of −0.4 rounds to zero and must not keep its
    // minus sign.
    EXPECT_EQ(metresText(84.5), "85 m");
    EXPECT_EQ(degreesText(-0.4), "0°");
}

TEST(CameraControlRules, TopLooksDownFromTheSameAzimuthDistanceAndLookAt) {
    const CameraControlRules rules("football");
    // Comparing the whole state means a change to anything but the elevation fails here.
    EXPECT_EQ(rules.topCamera(kCamera), kCamera.copyWith({.elevationDeg = 88}));
}

TEST(PhoneCameraPresetRail, ClosedItKeepsTheToggleOpenItTakesTheOfferClamped) {
    // Closed, the rail is 48 wide whatever is offered. Open, the offer is held between 44 and 460,
    // so 30 gives 44 and 820 gives 460; an infinite or NaN offer ends at 460 as well.
    const struct {
        bool open;
        double offered;
        double width;
    } cases[] = {{false, 800.0, 48.0},       {false, 20.0, 48.0},
                 {true, 300.0, 300.0},       {true, 820.0, 460.0},
                 {true, 30.0, 44.0},         {true, std::numeric_limits<double>::infinity(), 460.0},
                 {true, std::nan(""), 460.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << " " << c.offered);
        EXPECT_EQ(presetRailWidth(c.open, c.offered), c.width);
    }
}

TEST(FieldViewCameraTransition, EndsOnTheStoredCameraOfEverySport) {
    // A basketball camera nearer than football's least distance, a rugby look-at in an in-goal area:
    // clamping to football's limits would end elsewhere and leave the preview reading as changed.
    const struct {
        const char* sport;
        OrbitCameraState stored;
    } cases[] = {
        {"basketball",
         {0.0, 40.0, sports::SportCameraLimits::of("basketball").minDistanceM, 7.5, 14.0, 40.0}},
        {"rugby", {180.0, 25.0, 40.0, 35.0, -5.0, 40.0}},
        {"football", {270.0, 28.0, 85.0, 34.0, 52.5, 40.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        const auto limits = sports::SportCameraLimits::of(c.sport);
        const FieldViewCameraTransition run(kCamera, c.stored, c.sport);
        // Exact equality is meant: the end must be the stored camera itself, not an interpolated
        // value with rounding error. A time past the duration stays there.
        EXPECT_EQ(run.at(FieldViewCameraTransition::kDurationMs), c.stored);
        EXPECT_EQ(run.at(400), c.stored);
        // The start is clamped to the sport's limits, so a move can begin somewhere other than the
        // camera passed in.
        EXPECT_EQ(run.at(0), kCamera.clamped(limits));
        // One millisecond before the end the camera is still interpolated, so this checks the
        // limits on the path and not just at its ends.
        const OrbitCameraState mid = run.at(FieldViewCameraTransition::kDurationMs - 1);
        EXPECT_EQ(mid, mid.clamped(limits));
        EXPECT_GE(mid.distanceM, limits.minDistanceM);
    }
    // Guards the basketball case above: it can reveal the use of the default limits only while
    // basketball's least distance is the smaller one.
    EXPECT_LT(sports::SportCameraLimits::of("basketball").minDistanceM,
              geometry::CameraLimits{}.minDistanceM);
}

TEST(FieldViewCameraTransition, TheAzimuthRunsAsAPlainNumberOnAnEasedCurve) {
    const OrbitCameraState to = kCamera.copyWith({.azimuthDeg = 10});
    const FieldViewCameraTransition run(kCamera.copyWith({.azimuthDeg = 350}), to, "football");
    // Half-way on the eased curve is half-way in value: 350 → 10 the long way, through 180.
    EXPECT_NEAR(run.at(140).azimuthDeg, 180.0, 1e-6);
    // Ten per cent of the time at constant speed would give 350 − 34 = 316, so the eased value
    // must still be above that.
    EXPECT_GT(run.at(28).azimuthDeg, 350.0 - 340.0 * 0.1);  // a slow start: less than a tenth of the way
    EXPECT_NEAR(geometry::easeInOut(0.5), 0.5, 1e-9);
    EXPECT_EQ(geometry::easeInOut(0.0), 0.0);
    EXPECT_EQ(geometry::easeInOut(1.0), 1.0);
    EXPECT_LT(geometry::easeInOut(0.1), 0.1);
}

}  // namespace
}  // namespace corvane::field_views
