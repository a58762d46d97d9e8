/*
 * Checks the fit of a homography from marked landmarks to an image, the order of its refusals, its
 * error limit, and the test for mirrored marks. The marks are made by sending canonical landmark
 * points through one known matrix, so without an offset they fit almost exactly, and an offset
 * adds a known error. calibrate returns a status, a message, the points and, once a fit was made,
 * the homography. Too few points give a draft, while other refusals are invalid. A refusal before
 * the fit leaves residuals empty; one for too large an error keeps the fit and its residuals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/json/json_number.h"
#include "core/mapping/calibration_service.h"
#include "core/mapping/football_landmarks.h"
#include "core/mapping/landmark_handedness.h"
#include "core/sports/sport_registry.h"

namespace corvane::mapping {
namespace {

using geometry::Point2;

// A perspective photo of the pitch: every landmark maps well inside the image.
const Matrix3x3 kCalibrationPhoto({0.5, 0.12, 0.2, -0.04, 0.42, 0.25, 0.05, 0.3, 1.0});

// Projects the landmark's canonical point into the image and shifts the mark by the offset, which
// is in fractions of the image. An unknown code falls back to the canonical point (0.5, 0.5)
// instead of failing, so a mistyped code would go unnoticed here.
ReferencePoint marked(const std::string& code, Point2 offset = {}) {
    const sports::SportLandmark* landmark = FootballLandmarks::byCode(code);
    const Point2 canonical = landmark ? landmark->point : Point2{0.5, 0.5};
    return {code, canonical, kCalibrationPhoto.transform(canonical) + offset};
}

std::vector<ReferencePoint> marked(const std::vector<std::string>& codes) {
    std::vector<ReferencePoint> points;
    for (const std::string& code : codes) {
        points.push_back(marked(code));
        // The size is read after the push, so orders run from 0 in step with the index.
        points.back().order = static_cast<int>(points.size()) - 1;
    }
    return points;
}

const std::vector<std::string> kCorners = {"football.corner_sw", "football.corner_se", "football.corner_nw",
                                           "football.corner_ne"};

TEST(FootballLandmarks, AreTheFootballProfilesList) {
    const auto all = FootballLandmarks::all();
    ASSERT_EQ(all.size(), 23U);
    // Comparing the data pointers shows that the list is the profile's own storage and not a
    // second copy that could drift from it.
    EXPECT_EQ(all.data(), sports::SportRegistry::require("football").pitch().landmarks.data());
    const sports::SportLandmark* spot = FootballLandmarks::byCode("football.penalty_spot_b");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->label, "Penalty spot, goal B");
    EXPECT_EQ(spot->point, (Point2{0.5, 0.89524}));
    EXPECT_EQ(FootballLandmarks::byCode("futsal.corner_sw"), nullptr);
    // Codes are matched with their case, and only football codes are found.
    EXPECT_EQ(FootballLandmarks::byCode("FOOTBALL.CORNER_SW"), nullptr);
}

TEST(CalibrationService, ChecksComeInTheirOrderAndRefusalsKeepTheInputPoints) {
    // football.corner_sw stands at index 0 and again at index 3. There are five points, so the
    // count alone is not the reason for refusal.
    std::vector<ReferencePoint> fiveWithRepeat =
        marked({"football.corner_sw", "football.corner_se", "football.corner_nw", "football.corner_sw",
                "football.centre_spot"});
    std::vector<ReferencePoint> repeatAfterOutside = fiveWithRepeat;
    // This set has two faults, a repeat and a mark at 1.2. The message expected for it shows that
    // the range check comes before the repeat check.
    repeatAfterOutside[1].image.x = 1.2;
    std::vector<ReferencePoint> justOutside = marked(kCorners);
    // Together with the 1.0000000005 case this brackets the tolerance: 5e-10 past the edge is
    // accepted and 1e-4 is not.
    justOutside[2].image.x = 1.0001;
    // The image corners, one of them a rounding step beyond the image, which still counts as on it.
    std::vector<ReferencePoint> imageCorners = marked(kCorners);
    for (ReferencePoint& point : imageCorners) {
        // With image equal to canonical the fit is the identity, which puts the four marks on the
        // very corners of the image.
        point.image = point.canonical;
    }
    imageCorners[1].image.x = 1.0000000005;
    std::vector<ReferencePoint> notANumber = marked(kCorners);
    // NaN is neither below 0 nor above 1, so the range check has to ask whether a value is inside,
    // not whether it is outside.
    notANumber[0].image.y = std::nan("");
    // Four distinct landmarks pass the count, but all lie on one goal line. A perspective image
    // keeps straight lines straight, so the marks do not fix a homography.
    const std::vector<ReferencePoint> goalLineA = marked({"football.corner_sw", "football.goalpost_a_left",
                                                          "football.goalpost_a_right", "football.corner_se"});

    struct Case {
        const char* name;
        std::vector<ReferencePoint> points;
        CalibrationStatus status;
        std::string message;
    };
    const Case cases[] = {
        {"no points", {}, CalibrationStatus::draft, "4 more reference point(s) required."},
        {"three points", marked({"football.corner_sw", "football.corner_se", "football.centre_spot"}),
         CalibrationStatus::draft, "1 more reference point(s) required."},
        {"a repeated landmark", fiveWithRepeat, CalibrationStatus::invalid,
         "The same landmark cannot be assigned twice."},
        {"outside before the repeat", repeatAfterOutside, CalibrationStatus::invalid,
         "Image coordinates must stay between 0.0 and 1.0."},
        {"1.0000000005", imageCorners, CalibrationStatus::validated, ""},
        {"1.0001", justOutside, CalibrationStatus::invalid,
         "Image coordinates must stay between 0.0 and 1.0."},
        {"not a number", notANumber, CalibrationStatus::invalid,
         "Image coordinates must stay between 0.0 and 1.0."},
        {"collinear goal line", goalLineA, CalibrationStatus::invalid,
         "Reference points must not be collinear."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult result = CalibrationService::calibrate({c.points});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message.value_or(""), c.message);
        // A validated case has a fit and residuals, so it leaves the loop before the checks meant
        // for refusals.
        if (c.status == CalibrationStatus::validated) {
            EXPECT_TRUE(result.homography);
            continue;
        }
        EXPECT_FALSE(result.homography);
        ASSERT_EQ(result.points.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(result.points[i].landmarkCode, c.points[i].landmarkCode);
            EXPECT_FALSE(result.points[i].residualError);
        }
    }
}

TEST(CalibrationService, ExactMarkersValidateWithResidualsInInputOrder) {
    // The codes are deliberately not in kCorners order, so a result that sorted or regrouped the
    // points would fail the index comparisons below.
    std::vector<ReferencePoint> points =
        marked({"football.corner_ne", "football.centre_spot", "football.corner_sw", "football.penalty_se",
                "football.goal_area_nw"});
    const CalibrationResult result = CalibrationService::calibrate({points});
    EXPECT_EQ(result.status, CalibrationStatus::validated);
    EXPECT_FALSE(result.message);
    ASSERT_TRUE(result.homography);
    ASSERT_EQ(result.points.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(result.points[i].landmarkCode, points[i].landmarkCode);
        EXPECT_EQ(result.points[i].order, points[i].order);
        EXPECT_EQ(result.points[i].image, points[i].image);
        ASSERT_TRUE(result.points[i].residualError);
        EXPECT_EQ(*result.points[i].residualError, result.homography->residuals[i]);
        // The marks come from a true homography, so anything left over is rounding in the solver.
        EXPECT_LT(*result.points[i].residualError, 1e-6);
    }
}

// Marks are compared on the photo's own pixels when its size is known: the four corners of a
// one-pixel photo blown up on screen are one point, however far apart they were clicked.
TEST(CalibrationService, MarksOnOnePixelOfThePhotoAreOnePoint) {
    struct Row {
        const char* name;
        std::optional<PhotoPixels> photo;
        std::size_t points;
        CalibrationStatus status;
        std::optional<std::string> message;
    };
    const std::string unique = "Reference points must be unique.";
    // A photo size of 0 by 0 counts as unknown, and the marks are then compared as they are. On 2
    // by 2 pixels two corners share one and are refused; on 4 by 4 each has its own. The row with
    // three marks shows that the count is checked before uniqueness.
    for (const Row& row : std::vector<Row>{
             {"size unknown", std::nullopt, 4, CalibrationStatus::validated, std::nullopt},
             {"no pixels said", PhotoPixels{0, 0}, 4, CalibrationStatus::validated, std::nullopt},
             {"one pixel", PhotoPixels{1, 1}, 4, CalibrationStatus::invalid, unique},
             {"one pixel, three marks", PhotoPixels{1, 1}, 3, CalibrationStatus::draft,
              std::string("1 more reference point(s) required.")},
             {"two corners in one pixel of four", PhotoPixels{2, 2}, 4, CalibrationStatus::invalid, unique},
             {"each on a pixel of its own", PhotoPixels{4, 4}, 4, CalibrationStatus::validated, std::nullopt},
             {"a real photo", PhotoPixels{1920, 1080}, 4, CalibrationStatus::validated, std::nullopt},
         }) {
        SCOPED_TRACE(row.name);
        std::vector<ReferencePoint> points = marked(kCorners);
        // Keeps the first marks, so the row with 3 points drops only the last corner.
        points.resize(row.points);
        const CalibrationResult result = CalibrationService::calibrate({.points = points, .photoPixels = row.photo});
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.message, row.message);
        EXPECT_EQ(result.homography.has_value(), row.status == CalibrationStatus::validated);
    }
}

TEST(CalibrationService, AnRmsErrorEqualToTheLimitIsAcceptedAndAboveItKeepsTheFit) {
    std::vector<ReferencePoint> points = marked(kCorners);
    // Four points in general position can be fitted exactly and would leave no error. The two
    // extra marks, moved off their true places, force a nonzero RMS.
    points.push_back(marked("football.centre_spot", {0.03, -0.02}));
    points.push_back(marked("football.penalty_sw", {0.0, 0.01}));
    // The second member is the error limit. A limit of 1.0, the whole image, lets the fit pass so
    // that its RMS can be read and reused as the limit below.
    const double rms = CalibrationService::calibrate({points, 1.0}).homography->rmsError;
    ASSERT_GT(rms, 0.001);

    EXPECT_EQ(CalibrationService::calibrate({points, rms}).status, CalibrationStatus::validated);

    // nextafter gives the largest double below rms, so the limit is missed by the smallest
    // possible step. This relies on the same points giving exactly the same RMS each time.
    const CalibrationResult over = CalibrationService::calibrate({points, std::nextafter(rms, 0.0)});
    EXPECT_EQ(over.status, CalibrationStatus::invalid);
    ASSERT_TRUE(over.homography);
    EXPECT_EQ(over.homography->rmsError, rms);
    for (const ReferencePoint& point : over.points) {
        EXPECT_TRUE(point.residualError);
    }
    EXPECT_TRUE(over.message);
}

// The message names the worst marker by its football label, or by its code for any other sport.
TEST(CalibrationService, TheRmsMessageNamesTheWorstMarker) {
    // Turns a fraction into a percentage with one decimal, as in the message: 0.0234 becomes
    // "2.3".
    const auto percent = [](double fraction) {
        return json::formatFixedHalfAwayFromZero(fraction * 100, 1);
    };
    struct Case {
        const char* code;
        const char* named;
    };
    const Case cases[] = {{"football.centre_spot", "Centre spot"},
                          {"futsal.centre_spot", "futsal.centre_spot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<ReferencePoint> points = marked(kCorners);
        points.push_back(marked("football.penalty_sw", {0.004, 0.0}));
        ReferencePoint worst = marked("football.centre_spot", {0.09, 0.07});
        // Only the code changes; the canonical point and the mark stay those of the football
        // centre spot. Both cases therefore have the same fit and differ only in the name, since a
        // futsal code has no football label to look up.
        worst.landmarkCode = c.code;
        points.push_back(worst);

        const CalibrationResult result = CalibrationService::calibrate({points});
        ASSERT_EQ(result.status, CalibrationStatus::invalid);
        const double rms = result.homography->rmsError;
        // The worst mark was added last and residuals keep the input order, so it is the last
        // point. The loop below confirms that no other residual is larger before the message is
        // compared.
        const double largest = *result.points.back().residualError;
        for (const ReferencePoint& point : result.points) {
            ASSERT_LE(*point.residualError, largest);
        }
        EXPECT_EQ(result.message,
                  "Average mapping error is " + percent(rms) +
                      "% of the image. The limit is 2.0%. Highest error: " + c.named + " (" +
                      percent(largest) +
                      "%). Nudge that marker or remove it \u2014 four well-spread points are enough.");
    }
}

TEST(LandmarksAreMirrored, TellsAMirrorImageFromARealPhoto) {
    // The four corners as a camera beyond end A sees them: end A at the bottom of the image.
    const std::vector<MirrorCheckPoint> real = {
        {0.1, 0.9, 0, 0}, {0.9, 0.9, 1, 0}, {0.3, 0.2, 0, 1}, {0.7, 0.2, 1, 1}};
    std::vector<MirrorCheckPoint> swapped = real;
    for (MirrorCheckPoint& p : swapped) {
        // Flipping canonical x reverses the turn on the pitch from +1 to -1. It then has the same
        // sign as in the image, which marks a mirror image.
        p.x = 1 - p.x;
    }
    std::vector<MirrorCheckPoint> infinite = swapped;
    // Points 0 to 2 are untouched and still look mirrored, yet the expected answer is false: one
    // infinite coordinate is enough to withhold the verdict.
    infinite[3].imageX = INFINITY;
    // Three collinear canonical points give no vote; the fourth triple decides.
    const std::vector<MirrorCheckPoint> mostlyDegenerate = {
        {0.1, 0.9, 1, 0}, {0.5, 0.9, 0.5, 0}, {0.9, 0.9, 0, 0}, {0.5, 0.2, 0.5, 1}};

    EXPECT_FALSE(landmarksAreMirrored(std::span(real).first(3)));
    // These three points are mirrored as well, but three are too few for a verdict, so the answer
    // stays false.
    EXPECT_FALSE(landmarksAreMirrored(std::span(swapped).first(3)));
    EXPECT_FALSE(landmarksAreMirrored(real));
    EXPECT_TRUE(landmarksAreMirrored(swapped));
    EXPECT_FALSE(landmarksAreMirrored(infinite));
    EXPECT_TRUE(landmarksAreMirrored(mostlyDegenerate));
}

}  // namespace
}  // namespace corvane::mapping
