#pragma once

// The steps of the camera fit, kept apart so that tests can pin down the seeds, the scoring and the
// step schedule of the pattern search.
#include <span>
#include <string_view>
#include <vector>

#include "core/geometry/camera_limits.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"

namespace corvane::mapping::camera_fit {

/// A landmark's canonical point and where it shows in the 16:9 view.
struct FitPair {
    geometry::Point2 canonical;
    geometry::Point2 view;
};

/// Scores cameras against a set of pairs on one sport's pitch.
class FitScorer {
public:
    FitScorer(std::vector<FitPair> pairs, std::string_view sportId);

    /// The rms view distance between the projected and the marked points, through the sport's
    /// 16:9 pitch camera of the camera clamped to the sport's limits; 4.0 as soon as one point
    /// projects on or behind the eye.
    double rms(const geometry::OrbitCameraState& camera) const;

    const std::vector<FitPair>& pairs() const { return _pairs; }
    double widthM() const { return _widthM; }
    double lengthM() const { return _lengthM; }

    /// The score of a camera that does not see every landmark.
    static constexpr double kBehindScore = 4.0;

private:
    std::vector<FitPair> _pairs;
    double _widthM;
    double _lengthM;
    geometry::CameraLimits _limits;
};

/// Step sizes of the pattern search; the look-at step serves x and y.
struct PatternSteps {
    double azimuthDeg = 18.0;
    double elevationDeg = 8.0;
    double distanceM = 14.0;
    double lookAtM = 6.0;

    /// The factor applied to every step after an iteration that found nothing better.
    static constexpr double kShrink = 0.55;

    friend constexpr bool operator==(const PatternSteps&, const PatternSteps&) = default;
};

struct Descent {
    geometry::OrbitCameraState camera;
    double rms = 0.0;
    /// The steps the search would use next.
    PatternSteps steps;
};

/// `iterations` rounds of the pattern search from `seed`: each round tries ± one step of azimuth,
/// elevation, distance, look-at x and look-at y from the round's start, keeps any strictly better
/// candidate, and shrinks every step when none was. The camera is not clamped.
Descent descend(const FitScorer& scorer, const geometry::OrbitCameraState& seed, int iterations);

/// The seeds in search order: each built-in view of the sport (exact id) with its camera as stored
/// and with its look-at moved to the centroid; then azimuths az0 and az0 + 180 (not wrapped) ×
/// elevations 22, 32, 50, 75, 88 × distances 30, 60, 100, 160 m, looking at the centroid.
std::vector<geometry::OrbitCameraState> seeds(std::string_view sportId, double az0, double meanX,
                                              double meanY);

/// The direction on the pitch, degrees, from the farthest pair (smallest view y) to the nearest
/// (largest view y), the first on ties; 270 when they coincide on the pitch.
double azimuthTowardCamera(std::span<const FitPair> pairs, double widthM, double lengthM);

}  // namespace corvane::mapping::camera_fit
