#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/geometry/orbit_camera_state.h"
#include "features/tactics/domain/motion/ball_motion.h"
#include "features/tactics/domain/playback/tactic_clip.h"

namespace corvane::tactics {

/// How fast the playback runs, stored by name.
enum class TacticPlaybackSpeed { slower, standard, faster };

/// What the playback controller plays.
enum class TacticPlaybackSource { baked };

namespace TacticPlaybackSpeeds {

/// 0.5, 1.0 and 1.5.
double factor(TacticPlaybackSpeed speed);
/// The wall-clock length of `durationMs` at the speed: 0 for none, else at least 1 ms.
std::int64_t wallMs(TacticPlaybackSpeed speed, std::int64_t durationMs);
/// The speed of a stored name; any other text, or none, is `standard`.
TacticPlaybackSpeed fromStored(std::optional<std::string_view> text);
std::string_view name(TacticPlaybackSpeed speed);

}  // namespace TacticPlaybackSpeeds

/// Interpolation of orbit cameras, for the playback and the editor's camera animation.
namespace OrbitCameraLerp {

/// `from` turned towards `to` the shorter way round, not normalised.
double shortestAzimuth(double from, double to, double t);
/// Every value linear at t (clamped to 0..1), the azimuth the shorter way, then clamped to the
/// default camera limits whatever the sport.
geometry::OrbitCameraState lerp(const geometry::OrbitCameraState& a, const geometry::OrbitCameraState& b,
                                double t);

}  // namespace OrbitCameraLerp

/// The camera a tactic board opens with when shown through a 3-D field view.
namespace TacticBoardCamera {

/// None for a photo view; else the tactic's stored camera, or the view's camera when the tactic
/// stores none or (with `requirePreferredView`) prefers another view than the one shown.
std::optional<geometry::OrbitCameraState> resolve(std::optional<std::string_view> tacticCameraConfig,
                                                  std::optional<std::string_view> preferredFieldViewId,
                                                  bool viewIsProcedural,
                                                  std::optional<std::string_view> viewId,
                                                  const std::optional<geometry::OrbitCameraState>& viewCamera,
                                                  bool requirePreferredView = false);

}  // namespace TacticBoardCamera

/// One step of the playback: from one ordered frame to the next.
struct PlaybackStep {
    int fromIndex = 0;
    int toIndex = 0;
    std::int64_t durationMs = 0;
    std::int64_t startMs = 0;

    friend bool operator==(const PlaybackStep&, const PlaybackStep&) = default;
};

/// Where a playback time falls: a step and its linear progress t in 0..1.
struct PlaybackTimeSegment {
    int fromIndex = 0;
    int toIndex = 0;
    double t = 0.0;

    friend bool operator==(const PlaybackTimeSegment&, const PlaybackTimeSegment&) = default;
};

/// Keyframe playback over a clip. Frame i (i ≥ 1) carries the duration of the step from frame
/// i − 1 to it; the first frame's duration is not used.
class TacticPlayback {
public:
    explicit TacticPlayback(TacticClip clip);

    const TacticClip& clip() const { return _clip; }
    int frameCount() const { return static_cast<int>(_frames.size()); }
    std::int64_t totalDurationMs() const;
    bool hasAnimation() const { return _clip.hasAnimation(); }
    std::optional<PlaybackStep> step(int index) const;
    /// At a step boundary the earlier step with t = 1; a step of no duration is passed at once.
    std::optional<PlaybackTimeSegment> segmentAt(double ms) const;
    int frameIndexAt(double ms) const;
    /// The arrows shown on the frame at `index` (clamped).
    const std::vector<db::TacticAction>& arrowsForStep(int index) const;
    /// The arrows of the frame shown at the time.
    const std::vector<db::TacticAction>& arrowsAtTime(double ms) const { return arrowsForStep(frameIndexAt(ms)); }
    /// The poses of the frame at `index` (clamped); the placements' own poses without frames. A ball
    /// held in the hands rests at the sport's carry height.
    const PoseMap& poseAtFrame(int index) const;
    /// The poses between the two frames of the step at the time: runners along their arrows, the
    /// ball along its pass, shot or carry, everything else on the straight line.
    PoseMap poseAtTime(double ms) const;
    BallSample ballAtTime(double ms) const;
    /// 0.28 for the arrow that moved the ball in an earlier step than the one playing, else 1.
    double arrowOpacity(std::string_view arrowId, double ms) const;
    std::optional<geometry::OrbitCameraState> cameraAtFrame(int index) const { return _clip.cameraOnFrame(index); }
    std::optional<geometry::OrbitCameraState> cameraAtTime(double ms) const;

private:
    const db::TacticAction* ballArrowOfStep(int index, const std::vector<db::TacticAction>& arrows) const;
    /// The duration of the step into the ordered frame at `toIndex`, seconds.
    double stepSeconds(int toIndex) const;

    TacticClip _clip;
    std::vector<db::TacticFrame> _frames;
    // Per ordered frame (one entry without frames), worked out once: every time-based query reads
    // them again.
    std::vector<PoseMap> _framePoses;
    std::vector<std::vector<db::TacticAction>> _frameArrows;
};

}  // namespace corvane::tactics
