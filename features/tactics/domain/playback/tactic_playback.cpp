/*
 * Turns a clip and a time in milliseconds into poses, ball position, arrows and a camera. The
 * constructor sorts the frames and works out poses and arrows per frame; later queries only read
 * them. Time-based queries go through `segmentAt`, which finds the step and its progress t, and
 * then blend the two frames of that step. Players following an arrow and the ball replace the
 * plain blend, in that order. The helpers at the top handle playback speed, camera blending and
 * the choice of an opening camera.
 */
#include "features/tactics/domain/playback/tactic_playback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/motion/path_motion.h"

namespace corvane::tactics {

using geometry::Point2;

double TacticPlaybackSpeeds::factor(TacticPlaybackSpeed speed) {
    switch (speed) {
        case TacticPlaybackSpeed::slower: return 0.5;
        case TacticPlaybackSpeed::standard: return 1.0;
        case TacticPlaybackSpeed::faster: return 1.5;
    }
    return 1.0;
}

std::int64_t TacticPlaybackSpeeds::wallMs(TacticPlaybackSpeed speed, std::int64_t durationMs) {
    if (durationMs <= 0) {
        return 0;
    }
    // The factor divides the time: 1000 ms takes 2000 ms at 0.5 and 667 ms at 1.5.
    const auto wall = static_cast<std::int64_t>(std::round(static_cast<double>(durationMs) / factor(speed)));
    return std::max<std::int64_t>(wall, 1);
}

TacticPlaybackSpeed TacticPlaybackSpeeds::fromStored(std::optional<std::string_view> text) {
    for (const auto speed : {TacticPlaybackSpeed::slower, TacticPlaybackSpeed::standard, TacticPlaybackSpeed::faster}) {
        // Compares against `name`, so stored texts and the names written out cannot drift apart.
        if (text && *text == name(speed)) {
            return speed;
        }
    }
    return TacticPlaybackSpeed::standard;
}

std::string_view TacticPlaybackSpeeds::name(TacticPlaybackSpeed speed) {
    switch (speed) {
        case TacticPlaybackSpeed::slower: return "slower";
        case TacticPlaybackSpeed::standard: return "standard";
        case TacticPlaybackSpeed::faster: return "faster";
    }
    return "standard";
}

double OrbitCameraLerp::shortestAzimuth(double from, double to, double t) {
    // fmod keeps the sign of the difference, so d is first brought into 0..360 and then into
    // -180..180. From 350 to 10 the difference -340 becomes 20, and halfway gives 360; from 10 to
    // 350 it becomes -20. An exact half turn goes in the positive direction.
    double d = std::fmod(to - from, 360.0);
    if (d < 0) {
        d += 360.0;
    }
    if (d > 180.0) {
        d -= 360.0;
    }
    return from + d * t;
}

geometry::OrbitCameraState OrbitCameraLerp::lerp(const geometry::OrbitCameraState& a,
                                                  const geometry::OrbitCameraState& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    const geometry::OrbitCameraState blended{
        .azimuthDeg = shortestAzimuth(a.azimuthDeg, b.azimuthDeg, t),
        .elevationDeg = mix(a.elevationDeg, b.elevationDeg),
        .distanceM = mix(a.distanceM, b.distanceM),
        .lookAtX = mix(a.lookAtX, b.lookAtX),
        .lookAtY = mix(a.lookAtY, b.lookAtY),
        .fovYDeg = mix(a.fovYDeg, b.fovYDeg),
    };
    return blended.clamped(geometry::CameraLimits{});
}

std::optional<geometry::OrbitCameraState> TacticBoardCamera::resolve(
    std::optional<std::string_view> tacticCameraConfig, std::optional<std::string_view> preferredFieldViewId,
    bool viewIsProcedural, std::optional<std::string_view> viewId,
    const std::optional<geometry::OrbitCameraState>& viewCamera, bool requirePreferredView) {
    if (!viewIsProcedural) {
        return std::nullopt;
    }
    const auto own = geometry::OrbitCameraState::tryDecode(tacticCameraConfig);
    if (!own) {
        return viewCamera;
    }
    // A tactic without a preferred view keeps its own camera. With one, a missing `viewId` counts
    // as a different view.
    if (requirePreferredView && preferredFieldViewId && preferredFieldViewId != viewId) {
        return viewCamera;
    }
    return own;
}

// `_frames` is built from `_clip`, not from the moved-from parameter, so `_clip` must stay
// declared before it.
TacticPlayback::TacticPlayback(TacticClip clip) : _clip(std::move(clip)), _frames(_clip.orderedFrames()) {
    PoseMap own;
    own.reserve(_clip.placements.size());
    for (const auto& placement : _clip.placements) {
        own.push_back({placement.id, {placement.canonicalX, placement.canonicalY}, placement.rotationDegrees, 0.0});
    }
    // Without frames there is still one entry, the placements' own poses, so that the clamped
    // lookups always have an index 0 to return.
    if (_frames.empty()) {
        _framePoses.push_back(std::move(own));
        _frameArrows.push_back(_clip.arrowsOnFrame(0));
        return;
    }

    // The same as `posesForFrame` of each frame, in one pass over the poses.
    _framePoses.assign(_frames.size(), own);
    std::unordered_map<std::string_view, std::vector<std::size_t>> framesById;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        // A list per id, because frames sharing an id each receive the poses stored for it.
        framesById[_frames[i].id].push_back(i);
    }
    std::unordered_map<std::string_view, std::size_t> placementIndex;
    for (std::size_t i = 0; i < _clip.placements.size(); ++i) {
        placementIndex.try_emplace(_clip.placements[i].id, i);
    }
    for (const auto& pose : _clip.poses) {
        const auto frames = framesById.find(pose.frameId);
        const auto placement = placementIndex.find(pose.placementId);
        if (frames == framesById.end() || placement == placementIndex.end()) {
            continue;
        }
        for (const std::size_t frame : frames->second) {
            BoardPose& target = _framePoses[frame][placement->second];
            // Overwrites in stored order, so the last pose for a frame and placement wins, as in
            // `posesForFrame`.
            target.point = {pose.canonicalX, pose.canonicalY};
            target.rotationDeg = pose.rotationDegrees;
        }
    }

    // Must follow the loop above, since the rest height depends on where the ball and the other
    // placements stand on that frame. When the result is not positive, the height stays 0.
    const auto* ball = _clip.ballPlacement();
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        PoseMap& poses = _framePoses[i];
        if (BoardPose* pose = ball ? findPose(poses, ball->id) : nullptr) {
            const double restM = BallMotion::restHeightM(pose->point, _clip.placements, poses, _clip.sportId);
            if (restM > 0.0) {
                pose->heightM = restM;
            }
        }
        _frameArrows.push_back(_clip.arrowsOnFrame(static_cast<std::int64_t>(i)));
    }
}

std::int64_t TacticPlayback::totalDurationMs() const {
    std::int64_t total = 0;
    for (std::size_t i = 1; i < _frames.size(); ++i) {
        total += _frames[i].durationMs;
    }
    return total;
}

std::optional<PlaybackStep> TacticPlayback::step(int index) const {
    if (index < 0 || index >= frameCount() - 1) {
        return std::nullopt;
    }
    // With durations 0, 1000 and 500 on three frames, step 1 runs from frame 1 to 2, starts at
    // 1000 and lasts 500.
    std::int64_t start = 0;
    for (int i = 1; i <= index; ++i) {
        start += _frames[static_cast<std::size_t>(i)].durationMs;
    }
    return PlaybackStep{index, index + 1, _frames[static_cast<std::size_t>(index) + 1].durationMs, start};
}

std::optional<PlaybackTimeSegment> TacticPlayback::segmentAt(double ms) const {
    const int n = frameCount();
    if (n < 2) {
        return std::nullopt;
    }
    ms = std::clamp(ms, 0.0, static_cast<double>(totalDurationMs()));
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        const auto duration = static_cast<double>(_frames[static_cast<std::size_t>(i)].durationMs);
        // With steps of 1000, 0 and 500 ms, time 1000 gives step 0 to 1 at t = 1, and time 1200
        // skips the empty step and gives 2 to 3 at t = 0.4. The last step is taken whatever the
        // sum, so a clip with two or more frames always yields a segment.
        if (sum + duration >= ms || i == n - 1) {
            // A step without duration counts as finished, which also avoids dividing by zero; this
            // is reached at time 0 when the first step has none.
            const double t = duration == 0.0 ? 1.0 : std::clamp((ms - sum) / duration, 0.0, 1.0);
            return PlaybackTimeSegment{i - 1, i, t};
        }
        sum += duration;
    }
    return std::nullopt;
}

int TacticPlayback::frameIndexAt(double ms) const {
    const auto segment = segmentAt(ms);
    if (!segment) {
        return 0;
    }
    // A frame is held until its step is complete: with a first step of 1000 ms, 999 still gives
    // frame 0 and 1000 gives frame 1.
    return segment->t >= 1.0 ? segment->toIndex : segment->fromIndex;
}

const PoseMap& TacticPlayback::poseAtFrame(int index) const {
    return _framePoses[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_framePoses.size()) - 1))];
}

const std::vector<db::TacticAction>& TacticPlayback::arrowsForStep(int index) const {
    return _frameArrows[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_frameArrows.size()) - 1))];
}

PoseMap TacticPlayback::poseAtTime(double ms) const {
    const auto segment = segmentAt(ms);
    if (!segment) {
        return poseAtFrame(0);
    }
    const double t = segment->t;
    const PoseMap& from = poseAtFrame(segment->fromIndex);
    const PoseMap& to = poseAtFrame(segment->toIndex);
    PoseMap poses;
    poses.reserve(from.size());
    for (const auto& start : from) {
        // Blends every placement in a straight line first; the passes below overwrite those that
        // move differently.
        if (const BoardPose* end = findPose(to, start.placementId)) {
            BoardPose pose = BoardPose::lerp(start, *end, t);
            if (t >= 1.0) {
                // Exactly on the later frame at the step's end.
                pose.point = end->point;
                pose.heightM = end->heightM;
            }
            poses.push_back(std::move(pose));
        }
    }

    // The arrows drawn on the earlier frame describe the movement towards the later one.
    const std::vector<db::TacticAction>& arrows = arrowsForStep(segment->fromIndex);
    for (const auto& placement : _clip.placements) {
        if (FieldObjects::isObjectRole(placement.roleCode)) {
            continue;
        }
        const BoardPose* start = findPose(from, placement.id);
        const BoardPose* end = findPose(to, placement.id);
        if (!start || !end) {
            continue;
        }
        // The first kind with a matching arrow decides, so a run takes precedence over a dribble,
        // and a dribble over a run with the ball.
        for (const LineKind kind : {LineKind::run, LineKind::dribble, LineKind::runWithBall}) {
            if (const auto* run = PathMotion::forKind(arrows, start->point, kind, placement.id, end->point)) {
                // The runner keeps the rotation and height of the step's start instead of the
                // blended ones. Dereferencing the pose is sound because `start` and `end` both
                // exist, so the first loop added it.
                const Point2 stand = PathMotion::standAlong(TacticArrowLine::line(*run), start->point, end->point, t);
                *findPose(poses, placement.id) = {placement.id, stand, start->rotationDeg, start->heightM};
                break;
            }
        }
    }

    if (const auto* ball = _clip.ballPlacement()) {
        if (BoardPose* pose = findPose(poses, ball->id)) {
            // The ball is sampled from the two frames' poses, not from the blended ones, and only
            // its point and height are replaced; its rotation stays blended.
            const BallSample sample = BallMotion::sample(arrows, from, _clip.placements, _clip.sportId, to,
                                                         stepSeconds(segment->toIndex), t);
            pose->point = sample.point;
            pose->heightM = sample.heightM;
        }
    }
    return poses;
}

BallSample TacticPlayback::ballAtTime(double ms) const {
    const auto segment = segmentAt(ms);
    const int fromIndex = segment ? segment->fromIndex : 0;
    const int toIndex = segment ? segment->toIndex : 0;
    // With fewer than two frames the ball is sampled from frame 0 to itself at t = 0. The length
    // is then a fixed 1.0, since `stepSeconds` would read a frame that may not exist.
    return BallMotion::sample(arrowsForStep(fromIndex), poseAtFrame(fromIndex), _clip.placements, _clip.sportId,
                              poseAtFrame(toIndex), segment ? stepSeconds(toIndex) : 1.0, segment ? segment->t : 0.0);
}

double TacticPlayback::arrowOpacity(std::string_view arrowId, double ms) const {
    if (!_clip.hasAnimation()) {
        return 1.0;
    }
    const auto segment = segmentAt(ms);
    const int current = segment ? segment->fromIndex : 0;
    const auto movesTheBall = [&](int step) {
        const db::TacticAction* moving = ballArrowOfStep(step, arrowsForStep(step));
        return moving && moving->id == arrowId;
    };
    // Checked before the earlier steps, so an arrow that moves the ball now stays fully opaque
    // even if it also did so before. At a step boundary the finished step still counts as current,
    // and its arrow fades only after that.
    if (movesTheBall(current)) {
        return 1.0;
    }
    for (int step = 0; step < current; ++step) {
        if (movesTheBall(step)) {
            return 0.28;
        }
    }
    return 1.0;
}

const db::TacticAction* TacticPlayback::ballArrowOfStep(int index, const std::vector<db::TacticAction>& arrows) const {
    const PoseMap& from = poseAtFrame(index);
    const auto* ball = _clip.ballPlacement();
    const BoardPose* ballPose = ball ? findPose(from, ball->id) : nullptr;
    // Without a ball pose the search still runs, from the point (0.5, 0.5).
    return BallMotion::carryingArrow(arrows, from, _clip.placements, poseAtFrame(index + 1),
                                     ballPose ? ballPose->point : Point2{0.5, 0.5}, _clip.sportId);
}

double TacticPlayback::stepSeconds(int toIndex) const {
    // Not clamped, unlike the pose and arrow lookups: `toIndex` must come from a segment, which
    // keeps it between 1 and the last frame.
    return static_cast<double>(_frames[static_cast<std::size_t>(toIndex)].durationMs) / 1000.0;
}

std::optional<geometry::OrbitCameraState> TacticPlayback::cameraAtTime(double ms) const {
    const auto segment = segmentAt(ms);
    const auto from = cameraAtFrame(segment ? segment->fromIndex : 0);
    // Empty only when the tactic has no camera and no frame up to this one stores one, so the
    // result is none even if the later frame stores a camera.
    if (!from) {
        return _clip.camera;
    }
    if (!segment) {
        return from;
    }
    const auto to = cameraAtFrame(segment->toIndex);
    // If the later frame stores no camera, its lookup walks back to the same one as `from`, and
    // the view holds still during the step.
    return OrbitCameraLerp::lerp(*from, to ? *to : *from, segment->t);
}

}  // namespace corvane::tactics
