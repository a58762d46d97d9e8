/*
 * Takes marked landmarks through a chain of checks, then a homography fit, and ends in a status
 * with a message for anything not validated. The checks return at the first failure, so their
 * order decides which message the user sees. Refusals before or during the fit hand back the input
 * points untouched; once a fit exists, its residuals are copied onto the points, and the result
 * carries it even when the error is too large. No state is kept between calls.
 */
#include "core/mapping/calibration_service.h"

#include <algorithm>
#include <cmath>

#include "core/errors/app_exception.h"
#include "core/json/json_number.h"
#include "core/mapping/football_landmarks.h"

namespace corvane::mapping {

namespace {

// A homography has eight degrees of freedom and each point pair fixes two, so four pairs are the
// least that determine it.
constexpr int kMinimumCalibrationPoints = 4;

std::string percentText(double fraction) {
    return json::formatFixedHalfAwayFromZero(fraction * 100, 1);
}

// The point with the largest residual, an absent one counting as 0; the earliest wins a tie.
const ReferencePoint& worstPoint(const std::vector<ReferencePoint>& points) {
    // The list must not be empty; `calibrate` gets here only after its four-point check.
    const ReferencePoint* worst = &points.front();
    for (const ReferencePoint& point : points) {
        if (point.residualError.value_or(0.0) > worst->residualError.value_or(0.0)) {
            worst = &point;
        }
    }
    return *worst;
}

std::string rmsMessage(double rmsError, double limit, const ReferencePoint& worst) {
    // Other sports' codes have no English label here; the code itself tells the user which marker.
    const sports::SportLandmark* landmark = FootballLandmarks::byCode(worst.landmarkCode);
    const std::string& label = landmark ? landmark->label : worst.landmarkCode;
    return "Average mapping error is " + percentText(rmsError) + "% of the image. The limit is " +
           percentText(limit) + "%. Highest error: " + label + " (" +
           percentText(worst.residualError.value_or(0.0)) +
           "%). Nudge that marker or remove it \u2014 four well-spread points are enough.";
}

/// Whether two of the points fall on one pixel of the photo (the last row and column take the
/// photo's far edges).
bool sharePixel(const std::vector<ReferencePoint>& points, PhotoPixels photo) {
    // A photo without a usable size skips the check, which also keeps the upper bound of the clamp
    // below from falling under zero.
    if (photo.width <= 0 || photo.height <= 0) {
        return false;
    }
    const auto cell = [](double at, long long size) {
        // On a photo 100 pixels wide, 1.0 gives 100 and is clamped to 99, and a position a hair
        // below zero gives -1 and becomes 0. At 10 pixels wide, 0.41 and 0.49 both land in column
        // 4.
        return std::clamp(static_cast<long long>(std::floor(at * static_cast<double>(size))), 0LL, size - 1);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (cell(points[i].image.x, photo.width) == cell(points[j].image.x, photo.width) &&
                cell(points[i].image.y, photo.height) == cell(points[j].image.y, photo.height)) {
                return true;
            }
        }
    }
    return false;
}

CalibrationResult refused(const CalibrationInput& input, CalibrationStatus status, std::string message) {
    return {status, input.points, std::nullopt, std::move(message)};
}

}  // namespace

std::string_view name(CalibrationStatus status) {
    switch (status) {
        case CalibrationStatus::draft:
            return "draft";
        case CalibrationStatus::validated:
            return "validated";
        case CalibrationStatus::invalid:
            return "invalid";
    }
    return "draft";
}

CalibrationResult CalibrationService::calibrate(const CalibrationInput& input) {
    // A plain scan: a calibration has a few dozen points at most, and this runs on every drag move.
    for (auto point = input.points.begin(); point != input.points.end(); ++point) {
        const auto& code = point->landmarkCode;
        // Searches only the points before this one, so a duplicate is reported at its second
        // appearance. Both checks run per point: an off-photo first point is reported ahead of a
        // duplicate further on.
        if (std::any_of(input.points.begin(), point,
                        [&](const ReferencePoint& earlier) { return earlier.landmarkCode == code; })) {
            return refused(input, CalibrationStatus::invalid, "The same landmark cannot be assigned twice.");
        }
        if (!point->imageIsOnPhoto()) {
            return refused(input, CalibrationStatus::invalid,
                           "Image coordinates must stay between 0.0 and 1.0.");
        }
    }
    const int count = static_cast<int>(input.points.size());
    // Comes after the loop, so two marks on the same landmark are invalid rather than a draft. An
    // empty list asks for 4 more points, three points for 1 more.
    if (count < kMinimumCalibrationPoints) {
        return refused(
            input, CalibrationStatus::draft,
            std::to_string(kMinimumCalibrationPoints - count) + " more reference point(s) required.");
    }

    if (input.photoPixels && sharePixel(input.points, *input.photoPixels)) {
        return refused(input, CalibrationStatus::invalid, "Reference points must be unique.");
    }

    // Built in the order of the input points, because the residuals are matched back to them by
    // index below.
    std::vector<Correspondence> correspondences;
    correspondences.reserve(input.points.size());
    for (const ReferencePoint& point : input.points) {
        correspondences.push_back(point.correspondence());
    }
    // Declared outside the try block so that it outlives it; past the catch it always holds a
    // value, since the handler returns.
    std::optional<HomographyResult> fit;
    try {
        fit = Homography::compute(correspondences, true);
    } catch (const ValidationException& error) {
        return refused(input, CalibrationStatus::invalid, error.message());
    }

    std::vector<ReferencePoint> fitted = input.points;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        fitted[i].residualError = fit->residuals[i];
    }
    if (fit->rmsError > input.maxRmsError) {
        // The message must be finished before the next line moves `fitted` away, as `worstPoint`
        // returns a reference into that vector. With an rms error of 0.0234 and a limit of 0.02 it
        // reads 2.3% against 2.0%.
        std::string message = rmsMessage(fit->rmsError, input.maxRmsError, worstPoint(fitted));
        return {CalibrationStatus::invalid, std::move(fitted), std::move(fit), std::move(message)};
    }
    return {CalibrationStatus::validated, std::move(fitted), std::move(fit), std::nullopt};
}

}  // namespace corvane::mapping
