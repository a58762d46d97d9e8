#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mapping/homography.h"
#include "core/mapping/reference_point.h"

namespace corvane::mapping {

/// Stored by name in the `calibration_status` column of `field_views`.
enum class CalibrationStatus { draft, validated, invalid };

/// "draft", "validated" or "invalid".
std::string_view name(CalibrationStatus status);

/// A photo's size in pixels.
struct PhotoPixels {
    long long width = 0;
    long long height = 0;
};

struct CalibrationInput {
    std::vector<ReferencePoint> points;
    /// The largest accepted rms error, in normalised image units; every caller passes 0.02.
    double maxRmsError = kDefaultMaxRmsError;
    /// The photo's size when known: marks on one of its pixels are one point, however far apart
    /// their normalised positions are (a tiny photo blown up on screen).
    std::optional<PhotoPixels> photoPixels = std::nullopt;

    static constexpr double kDefaultMaxRmsError = 0.02;
};

struct CalibrationResult {
    CalibrationStatus status = CalibrationStatus::draft;
    /// After a fit, the input points with their residuals; otherwise the input points unchanged.
    std::vector<ReferencePoint> points;
    /// Present whenever the fit succeeded, also when the rms error made the result invalid.
    std::optional<HomographyResult> homography;
    /// Why the calibration is not validated.
    std::optional<std::string> message;
};

/// Turns marked landmarks into a status, a homography with per-point residuals and a message for the
/// user. Stateless: the calibration editor runs it on every drag move, the repository on every save.
namespace CalibrationService {

/// Checks, in this order: per point in input order, a landmark code seen earlier ("The same landmark
/// cannot be assigned twice.") or an image coordinate outside −1e-9..1.000000001 ("Image
/// coordinates must stay between 0.0 and 1.0."), both `invalid`; fewer than four points, `draft`
/// with the number still missing; two marks on one pixel of a photo of known size ("Reference
/// points must be unique."), `invalid`; the fit's own `ValidationException`, `invalid` with its message;
/// an rms error above the limit (equal is accepted), `invalid` with a message naming the worst point.
/// Only unexpected failures of the fit are thrown.
CalibrationResult calibrate(const CalibrationInput& input);

}  // namespace CalibrationService

}  // namespace corvane::mapping
