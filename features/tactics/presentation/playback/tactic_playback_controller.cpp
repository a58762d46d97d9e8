/*
 * Turns a ticker value in 0..1 into a position in milliseconds and works out from it the poses,
 * arrows, camera, ball and net motion to show. Commands set the mode flags, re-time the ticker and
 * move it; a value change comes back through onTick, which ends or loops a playing run and
 * notifies the listeners. The time base is the baked timeline when one is installed, else the
 * clip's keyframes. While no mode flag is set, the stored frame index decides what is shown, not
 * the elapsed time.
 */
#include "features/tactics/presentation/playback/tactic_playback_controller.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/pitch_point.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/frame_arrows.h"

namespace corvane::tactics {

namespace {

/// A court point of the basketball ball's centre: the court is 15 by 28 m.
geometry::PitchPoint basketballCentre(geometry::Point2 canonical, double heightM, double radiusM) {
    // The canonical point is a fraction of the court, so (0.5, 0.5) becomes 7.5 m by 14 m. The
    // height is taken at the ball's underside, hence the added radius.
    return {canonical.x * 15.0, canonical.y * 28.0, heightM + radiusM};
}

bool hasIntent(const BakedSample& sample, std::string_view id) {
    return std::find(sample.intents.begin(), sample.intents.end(), id) != sample.intents.end();
}

}  // namespace

TacticPlaybackController::TacticPlaybackController(std::unique_ptr<Ticker> ticker)
    : _ticker(std::move(ticker)) {
    // The ticker reports synchronously, so a setValue anywhere in this class runs onTick, and with
    // it the listeners, before it returns.
    _ticker->setListener([this] { onTick(); });
}

TacticPlaybackController::~TacticPlaybackController() {
    *_alive = false;
    _ticker->stop();
    // The listener captures this, so the ticker must not keep it past this point.
    _ticker->setListener({});
}

Subscription TacticPlaybackController::listen(std::function<void()> listener) {
    const std::uint64_t id = _nextListener++;
    _listeners.emplace(id, std::move(listener));
    return Subscription([this, alive = std::weak_ptr<bool>(_alive), id] {
        // A subscription may outlive the controller. Its weak reference to the flag then finds
        // nothing, or finds false during destruction, and the erase is skipped.
        if (auto live = alive.lock(); live && *live) {
            _listeners.erase(id);
        }
    });
}

void TacticPlaybackController::notify() {
    // Works on a copy, because a listener may add or remove listeners while it runs. The lookup
    // skips one removed earlier in the same round; one added meanwhile waits for the next
    // notification.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) {
        if (_listeners.count(id) != 0) {
            listener();
        }
    }
}

// Wiring.

void TacticPlaybackController::attach(TacticClip clip, bool dropBaked) {
    _playback.emplace(std::move(clip));
    if (dropBaked) {
        _baked = nullptr;
    }
    if (_frameIndex >= _playback->frameCount()) {
        _frameIndex = 0;
    }
    retime();
    // A time-driven position is left alone: its value keeps the same fraction, so 0.5 of a 4000 ms
    // total becomes 0.5 of 6000 ms if the total changes.
    if (!isAnimating()) {
        snapTicker(_frameIndex);
    }
}

bool TacticPlaybackController::setBaked(BakedTimelinePtr timeline) {
    if (timeline == _baked) {
        return false;
    }
    _baked = std::move(timeline);
    if (!isAnimating()) {
        retime();
    }
    notify();
    return true;
}

// Commands.

void TacticPlaybackController::play() {
    // Counted before the check, so even a play that cannot start marks the playback as moved.
    ++_moves;
    if (!_playback || !hasAnimation()) {
        return;
    }
    // At the end a run has no distance left to cover, so play rewinds first.
    if (elapsedMs() >= totalDurationMs()) {
        _ticker->setValue(0.0);
        _frameIndex = 0;
    }
    _isPlaying = true;
    _isStepping = false;
    _isScrubbing = false;
    // The ticker works out a run's length when the run starts, so the new duration has to be set
    // before forward().
    retime();
    _ticker->forward();
    notify();
}

void TacticPlaybackController::pause() {
    ++_moves;
    _ticker->stop();
    _isPlaying = _isStepping = _isScrubbing = false;
    // The ticker value stays where it stopped, but with the flags cleared the board shows a whole
    // frame, so the index is taken from the position here.
    _frameIndex = frameIndexAt(elapsedMs());
    notify();
}

void TacticPlaybackController::togglePlay() {
    if (_isPlaying) {
        pause();
    } else {
        play();
    }
}

void TacticPlaybackController::seekToMs(std::int64_t ms) {
    ++_moves;
    const std::int64_t total = totalDurationMs();
    if (!_playback || total < 1) {
        // snapToFrame counts a move of its own, so one command can raise moves() more than once.
        // Compare the counter for equality only; it does not number the commands.
        snapToFrame(0);
        return;
    }
    const std::int64_t clamped = std::clamp<std::int64_t>(ms, 0, total);
    _ticker->stop();
    // The flags change before setValue, whose notification already reaches the listeners: they
    // must find a time-driven state, and with _isPlaying off a seek to the very end is not taken
    // by onTick for the end of a run. Seeking to 1500 of 6000 ms sets the value to 0.25.
    _isScrubbing = true;
    _isPlaying = _isStepping = false;
    retime();
    _ticker->setValue(static_cast<double>(clamped) / static_cast<double>(total));
    _frameIndex = frameIndexAt(clamped);
    notify();
}

void TacticPlaybackController::snapToFrame(int index) {
    ++_moves;
    _ticker->stop();
    _isPlaying = _isStepping = _isScrubbing = false;
    // Set before the ticker moves, because moving it already notifies and the listeners then read
    // this index.
    _frameIndex = index;
    snapTicker(index);
    notify();
}

void TacticPlaybackController::stepNext() {
    ++_moves;
    if (!_playback) {
        return;
    }
    // In the middle of a motion the selected frame is the one under the current position, so a
    // step starts again from that frame's start.
    const auto step = stepLeaving(selectedFrame());
    if (!step) {
        pause();
        snapToFrame(lastFrameIndex());
        return;
    }
    playRange(step->startMs, step->startMs + step->durationMs, step->toFrame);
}

void TacticPlaybackController::stepPrevious() {
    ++_moves;
    if (!_playback) {
        return;
    }
    const int selected = selectedFrame();
    if (selected <= 0) {
        return;
    }
    const auto step = stepLeaving(selected - 1);
    if (!step) {
        snapToFrame(0);
        return;
    }
    // Equal ends make playRange jump instead of run: going back does not play the motion in
    // reverse but lands at the start of the step that leads into the selected frame.
    playRange(step->startMs, step->startMs, step->fromFrame);
}

void TacticPlaybackController::setSpeed(TacticPlaybackSpeed speed) {
    if (speed == _speed) {
        return;
    }
    _speed = speed;
    // The position is a fraction of the tactic's own time, so a speed change moves nothing; it
    // alters the wall-clock length of runs, from the next one on.
    retime();
    notify();
}

void TacticPlaybackController::setLoop(bool on) {
    if (on == _loop) {
        return;
    }
    _loop = on;
    notify();
}

// Internals.

void TacticPlaybackController::onTick() {
    // Only play() runs end here. A step has _isPlaying off and is settled by the completion
    // callback in playRange, and a seek must be able to rest on the end.
    if (_isPlaying && elapsedMs() >= totalDurationMs()) {
        const std::int64_t total = totalDurationMs();
        if (_loop && total > 0 && !_isStepping && !_isScrubbing) {
            // Listeners see the end position first. The setValue(0) below then re-enters onTick
            // and notifies again from the start, so the branch returns without a further
            // notification.
            notify();
            _frameIndex = 0;
            _ticker->setValue(0.0);
            _ticker->forward();
            return;
        }
        _isPlaying = false;
        _frameIndex = _playback ? lastFrameIndex() : 0;
    }
    notify();
}

void TacticPlaybackController::retime() {
    const std::int64_t total = totalDurationMs();
    // With nothing to play the duration is 0, and the ticker then finishes a run at once.
    _ticker->setDurationMs(total > 0 ? TacticPlaybackSpeeds::wallMs(_speed, total) : 0);
}

void TacticPlaybackController::snapTicker(int index) {
    const std::int64_t total = totalDurationMs();
    if (!_playback || total < 1) {
        // The value is set even when there is nothing to play, since that is what halts a run and
        // notifies through the tick.
        _ticker->setValue(0.0);
        return;
    }
    // A frame that starts at 2000 ms of 8000 puts the ticker at 0.25.
    _ticker->setValue(
        std::clamp(static_cast<double>(frameStartMs(index)) / static_cast<double>(total), 0.0, 1.0));
}

void TacticPlaybackController::playRange(std::int64_t fromMs, std::int64_t toMs, int landingFrame) {
    const std::int64_t total = totalDurationMs();
    if (total <= 0) {
        snapToFrame(landingFrame);
        return;
    }
    _isPlaying = false;
    _isScrubbing = false;
    // Set before setValue notifies, so that listeners see the step under way. An empty range, as
    // used for going back, never counts as stepping.
    _isStepping = fromMs != toMs;
    retime();
    _ticker->setValue(static_cast<double>(fromMs) / static_cast<double>(total));
    if (fromMs == toMs) {
        _frameIndex = landingFrame;
        _isStepping = false;
    } else {
        // A step from 2000 to 3500 of 8000 ms runs from 0.25 to 0.4375 and takes 0.1875 of the
        // ticker's duration. If the run is halted, the ticker drops this callback, and the flags
        // and index belong to the command that halted it. The last value was reported while still
        // stepping, so the notification here is the one that shows the landing frame at rest.
        _ticker->animateTo(static_cast<double>(toMs) / static_cast<double>(total), [this, landingFrame] {
            _isStepping = false;
            _isPlaying = false;
            _frameIndex = landingFrame;
            notify();
        });
    }
    notify();
}

std::optional<TacticPlaybackController::Step> TacticPlaybackController::stepLeaving(int index) const {
    if (!_baked) {
        // Reads _playback without a check; stepNext and stepPrevious return early when there is
        // none.
        const auto step = _playback->step(index);
        if (!step) {
            return std::nullopt;
        }
        return Step{step->fromIndex, step->toIndex, step->durationMs, step->startMs};
    }
    const BakedPhase* phase = _baked->phaseFrom(index);
    if (!phase) {
        return std::nullopt;
    }
    // A phase is looked up by the frame it leaves, so the arrival is the next frame, held at the
    // last one. The values follow the field order of Step, with the duration before the start.
    return Step{index, std::min(index + 1, lastFrameIndex()), phase->endMs - phase->startMs, phase->startMs};
}

int TacticPlaybackController::lastFrameIndex() const {
    // Never below 0, even for a clip without frames, so it can serve as the upper bound of a clamp
    // from 0.
    return _playback ? std::max(0, _playback->frameCount() - 1) : 0;
}

const BakedSample& TacticPlaybackController::bakedSampleNow() const {
    const std::int64_t elapsed = elapsedMs();
    // Needs an installed timeline. The cache lets the poses, camera, ball and arrow opacity of one
    // moment share a single sampling. It keeps the timeline it was taken from alive, so a new
    // timeline cannot reuse that address and pass for the old one. The returned reference changes
    // content once the position or the timeline does.
    if (_sampleTimeline != _baked || _sampleMs != elapsed) {
        _sample = _baked->sampleAt(static_cast<int>(elapsed));
        _sampleTimeline = _baked;
        _sampleMs = elapsed;
    }
    return _sample;
}

// Getters.

std::int64_t TacticPlaybackController::totalDurationMs() const {
    if (!_playback) {
        return 0;
    }
    return _baked ? _baked->durationMs() : _playback->totalDurationMs();
}

std::int64_t TacticPlaybackController::elapsedMs() const {
    if (!_playback) {
        return 0;
    }
    // Rounded to the nearest millisecond, so the end counts as reached slightly before the value
    // is 1: with a total of 1000 ms, 0.9996 already gives 1000.
    return std::llround(_ticker->value() * static_cast<double>(totalDurationMs()));
}

bool TacticPlaybackController::hasAnimation() const {
    if (!_playback) {
        return false;
    }
    return _baked ? _baked->durationMs() > 0 : _playback->hasAnimation();
}

std::int64_t TacticPlaybackController::frameStartMs(int index) const {
    if (!_playback) {
        return 0;
    }
    if (!_baked) {
        if (index <= 0) {
            return 0;
        }
        // The last frame starts where the whole motion ends. Index 0 was handled above, so a clip
        // of one frame gives 0 and not the total.
        if (index >= _playback->frameCount() - 1) {
            return _playback->totalDurationMs();
        }
        return _playback->step(index)->startMs;
    }
    if (const BakedPhase* phase = _baked->phaseFrom(index)) {
        return phase->startMs;
    }
    // A frame that no phase leaves starts where the nearest earlier phase ends. With a single
    // phase, from frame 0 over 0 to 1200 ms, frames 1 and 2 both start at 1200.
    for (int i = index - 1; i >= 0; --i) {
        if (const BakedPhase* earlier = _baked->phaseFrom(i)) {
            return earlier->endMs;
        }
    }
    return 0;
}

std::vector<std::int64_t> TacticPlaybackController::frameStartsMs() const {
    std::vector<std::int64_t> starts;
    if (!_playback) {
        return starts;
    }
    for (int i = 0; i < _playback->frameCount(); ++i) {
        starts.push_back(frameStartMs(i));
    }
    return starts;
}

int TacticPlaybackController::selectedFrame() const {
    return isAnimating() ? frameIndexAt(elapsedMs()) : _frameIndex;
}

int TacticPlaybackController::frameIndexAt(std::int64_t ms) const {
    if (!_playback) {
        return _frameIndex;
    }
    if (!_baked) {
        return _playback->frameIndexAt(static_cast<double>(ms));
    }
    const BakedPhase* phase =
        _baked->phaseAt(static_cast<int>(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX)));
    if (!phase) {
        // Outside the phases, a time at or before 0 belongs to the first frame and any other to
        // the last.
        return ms <= 0 ? 0 : lastFrameIndex();
    }
    // The end of a phase already belongs to the next frame: for phase 1 ending at 2500 ms, 2499
    // gives 1 and 2500 gives 2.
    const int index = ms < phase->endMs ? phase->index : phase->index + 1;
    return std::clamp(index, 0, lastFrameIndex());
}

PoseMap TacticPlaybackController::poses() const {
    if (!_playback) {
        return {};
    }
    // At rest the clip's own frame is shown even when a timeline is installed; baked samples serve
    // motion only.
    if (!isAnimating()) {
        return _playback->poseAtFrame(selectedFrame());
    }
    if (!_baked) {
        return _playback->poseAtTime(static_cast<double>(elapsedMs()));
    }
    const BakedSample& sample = bakedSampleNow();
    PoseMap poses;
    poses.reserve(sample.poses.size());
    for (const auto& [id, pose] : sample.poses) {
        poses.push_back(pose);
    }
    return poses;
}

std::vector<db::TacticAction> TacticPlaybackController::visibleArrows() const {
    if (!_playback) {
        return {};
    }
    if (!isAnimating()) {
        return _playback->arrowsForStep(_frameIndex);
    }
    if (!_baked) {
        return _playback->arrowsAtTime(static_cast<double>(elapsedMs()));
    }
    // The elapsed time is on the baked time base here, so it is turned into a frame index first;
    // arrowsAtTime would read it as keyframe time.
    return _playback->arrowsForStep(frameIndexAt(elapsedMs()));
}

std::optional<geometry::OrbitCameraState> TacticPlaybackController::camera() const {
    if (!_playback) {
        return std::nullopt;
    }
    if (!isAnimating()) {
        return _playback->cameraAtFrame(selectedFrame());
    }
    const std::int64_t elapsed = elapsedMs();
    if (!_baked) {
        return _playback->cameraAtTime(static_cast<double>(elapsed));
    }
    // A camera in the sample wins. Without one, the clip's cameras at both ends of the current
    // phase are blended, and a missing second camera leaves the first in place.
    if (const auto& sampled = bakedSampleNow().camera) {
        return sampled;
    }
    const BakedPhase* phase = _baked->phaseAt(static_cast<int>(elapsed));
    if (!phase) {
        return _playback->cameraAtFrame(frameIndexAt(elapsed));
    }
    const auto from = _playback->cameraAtFrame(phase->index);
    if (!from) {
        return std::nullopt;
    }
    const auto to = _playback->cameraAtFrame(std::min(phase->index + 1, lastFrameIndex()));
    if (!to) {
        return from;
    }
    // A phase without length would make the division below divide by zero.
    if (phase->endMs <= phase->startMs) {
        return from;
    }
    // For a phase from 1000 to 3000 ms, 1500 ms elapsed gives t = 0.25.
    const double t = std::clamp(
        static_cast<double>(elapsed - phase->startMs) / static_cast<double>(phase->endMs - phase->startMs),
        0.0, 1.0);
    return OrbitCameraLerp::lerp(*from, *to, t);
}

double TacticPlaybackController::ballHeightM() const {
    if (!_playback) {
        return 0.0;
    }
    if (isAnimating()) {
        return _baked ? bakedSampleNow().ball.heightM
                      : _playback->ballAtTime(static_cast<double>(elapsedMs())).heightM;
    }
    const auto* ball = _playback->clip().ballPlacement();
    if (!ball) {
        return 0.0;
    }
    const BoardPose* pose = findPose(_playback->poseAtFrame(selectedFrame()), ball->id);
    return pose ? pose->heightM : 0.0;
}

std::optional<std::string> TacticPlaybackController::ballCarrierPlacementId() const {
    if (!_playback || !isAnimating()) {
        return std::nullopt;
    }
    return _baked ? bakedSampleNow().ball.carrierPlacementId
                  : _playback->ballAtTime(static_cast<double>(elapsedMs())).carrierPlacementId;
}

double TacticPlaybackController::arrowOpacity(std::string_view arrowId) const {
    if (!_playback || !isAnimating()) {
        return 1.0;
    }
    const std::int64_t elapsed = elapsedMs();
    if (!_baked) {
        return _playback->arrowOpacity(arrowId, static_cast<double>(elapsed));
    }
    const BakedPhase* phase = _baked->phaseAt(static_cast<int>(elapsed));
    if (!phase || elapsed >= phase->endMs) {
        return 1.0;
    }
    // An arrow named by the current sample is still being acted out, so it keeps full opacity.
    if (hasIntent(bakedSampleNow(), arrowId)) {
        return 1.0;
    }
    const auto& arrows = _playback->clip().arrows;
    const bool flight = std::any_of(arrows.begin(), arrows.end(), [&](const db::TacticAction& arrow) {
        return arrow.id == arrowId && FrameArrows::isBallFlight(arrow);
    });
    if (!flight) {
        return 1.0;
    }
    // The scan relies on samples in time order: it skips those before the phase and gives up past
    // the present, so only a flight named earlier in this phase is dimmed. With a phase from 1000
    // ms and 1800 elapsed, an arrow named at 1200 but no longer now gets 0.28, while one first
    // named at 2000 stays at 1.
    for (const BakedSample& sample : _baked->samples) {
        if (sample.t < phase->startMs) {
            continue;
        }
        if (sample.t > elapsed) {
            return 1.0;
        }
        if (hasIntent(sample, arrowId)) {
            return kFlownArrowOpacity;
        }
    }
    return 1.0;
}

std::vector<surfaces::BasketballNetHit> TacticPlaybackController::keyframeNetHits(
    std::int64_t elapsed) const {
    const double radius = sports::SportRegistry::require("basketball").ball().radiusM();
    std::int64_t s = std::max<std::int64_t>(0, elapsed - kNetSwishMs);
    // Aligns the start to a 16 ms grid, so that successive calls sample the ball at the same
    // instants and do not shift a crossing as the window slides. At 2010 ms elapsed the window
    // starts at 610, which becomes 608.
    s -= s % 16;
    std::vector<surfaces::BasketballNetHit> hits;
    std::optional<std::pair<geometry::PitchPoint, std::int64_t>> previous;
    // Runs one step past the present and cuts that time back to it, so the last segment ends
    // exactly at elapsed: at 2010 ms the final samples are 2000 and 2010. This makes roughly 90
    // ball evaluations per call once 1400 ms have passed.
    for (std::int64_t at = s; at <= elapsed + 16; at += 16) {
        const std::int64_t t = std::min(at, elapsed);
        const BallSample ball = _playback->ballAtTime(static_cast<double>(t));
        const geometry::PitchPoint point = basketballCentre(ball.point, ball.heightM, radius);
        if (previous) {
            if (auto hit =
                    surfaces::BasketballNetHit::crossing(previous->first, previous->second, point, t)) {
                hits.push_back(*hit);
            }
        }
        previous = {point, t};
    }
    return hits;
}

std::map<int, surfaces::BasketballNetMotion> TacticPlaybackController::basketballNetMotions() const {
    std::map<int, surfaces::BasketballNetMotion> motions;
    if (!_playback || !isAnimating() || _playback->clip().sportId != "basketball") {
        return motions;
    }
    const std::int64_t elapsed = elapsedMs();
    std::vector<surfaces::BasketballNetHit> keyframeHits;
    const std::vector<surfaces::BasketballNetHit>* hits = &keyframeHits;
    if (_baked) {
        // The crossings of a whole timeline are found once and kept until another one is
        // installed; the timeline is const, so they cannot go stale.
        if (_netHitsTimeline != _baked) {
            const double radius = sports::SportRegistry::require("basketball").ball().radiusM();
            _netHits.clear();
            const auto& samples = _baked->samples;
            for (std::size_t i = 1; i < samples.size(); ++i) {
                const auto& a = samples[i - 1];
                const auto& b = samples[i];
                if (auto hit = surfaces::BasketballNetHit::crossing(
                        basketballCentre(a.ball.position, a.ball.heightM, radius), a.t,
                        basketballCentre(b.ball.position, b.ball.heightM, radius), b.t)) {
                    _netHits.push_back(*hit);
                }
            }
            _netHitsTimeline = _baked;
        }
        hits = &_netHits;
    } else {
        keyframeHits = keyframeNetHits(elapsed);
    }
    const auto now = static_cast<double>(elapsed);
    for (const auto& hit : *hits) {
        // A hit at 3000 ms shows from just after that time until just before 4400.
        if (hit.timeMs < now && now < hit.timeMs + static_cast<double>(kNetSwishMs)) {
            // Hits are gathered in sample order, so of two recent ones at the same hoop the later
            // replaces the earlier.
            motions[hit.end] = surfaces::BasketballNetMotion{hit, now};
        }
    }
    return motions;
}

std::vector<BakedPhase> TacticPlaybackController::bakedPhases() const {
    return _baked ? _baked->phases : std::vector<BakedPhase>{};
}

}  // namespace corvane::tactics
