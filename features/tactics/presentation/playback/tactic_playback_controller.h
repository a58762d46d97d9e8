#pragma once

// Plays a tactic's frames back as a timed animation and decides what the board shows at each
// moment. One per screen that plays tactics; it lives and dies with that screen. Two sources of
// motion exist side by side: keyframe playback over the attached clip, and the baked timeline,
// which once installed supplies the time base and, while the controller is time-driven, the poses,
// the ball and the camera. Used on the UI thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/stream.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/surfaces/basketball_net_motion.h"
#include "features/tactics/domain/playback/tactic_playback.h"
#include "features/tactics/domain/simulation/baked_timeline.h"
#include "features/tactics/presentation/playback/ticker.h"

namespace corvane::tactics {

using BakedTimelinePtr = std::shared_ptr<const BakedTimeline>;

class TacticPlaybackController {
public:
    /// Takes the screen's ticker; its value is the normalised play position.
    explicit TacticPlaybackController(std::unique_ptr<Ticker> ticker);
    ~TacticPlaybackController();
    TacticPlaybackController(const TacticPlaybackController&) = delete;
    TacticPlaybackController& operator=(const TacticPlaybackController&) = delete;

    /// Told on every change (every animation frame while the ticker runs).
    [[nodiscard]] Subscription listen(std::function<void()> listener);

    // Wiring.

    /// A new keyframe playback over the clip; resets a selection past the last frame; when idle,
    /// snaps the ticker to the start of the selected frame (which notifies through the tick).
    void attach(TacticClip clip, bool dropBaked = false);
    /// Installs the timeline unless it is the very one installed (false then). Re-times the ticker
    /// when idle, notifies, leaves the position and the selected frame alone.
    bool setBaked(BakedTimelinePtr timeline);

    // Commands.

    void play();
    void pause();
    void togglePlay();
    void seekToMs(std::int64_t ms);
    /// The index as given, not clamped.
    void snapToFrame(int index);
    void stepNext();
    void stepPrevious();
    void setSpeed(TacticPlaybackSpeed speed);
    void setLoop(bool on);

    // State.

    bool isPlaying() const { return _isPlaying; }
    bool isStepping() const { return _isStepping; }
    bool isScrubbing() const { return _isScrubbing; }
    /// Time-driven: playing, stepping or scrubbing.
    bool isAnimating() const { return _isPlaying || _isStepping || _isScrubbing; }
    int frameIndex() const { return _frameIndex; }
    /// Counts the commands that move the playback (play, pause, seek, snap, step), so that work
    /// that waited can tell whether anyone moved it meanwhile.
    std::uint64_t moves() const { return _moves; }
    TacticPlaybackSpeed speed() const { return _speed; }
    bool loop() const { return _loop; }
    const Ticker& ticker() const { return *_ticker; }
    const std::optional<TacticPlayback>& playback() const { return _playback; }
    const BakedTimelinePtr& baked() const { return _baked; }

    // Getters: none notifies or changes what the board shows.

    std::int64_t totalDurationMs() const;
    std::int64_t elapsedMs() const;
    bool hasAnimation() const;
    std::int64_t frameStartMs(int index) const;
    std::vector<std::int64_t> frameStartsMs() const;
    int selectedFrame() const;
    int frameIndexAt(std::int64_t ms) const;
    /// Placement poses, in actor (baked) or placement (keyframe) order.
    PoseMap poses() const;
    std::vector<db::TacticAction> visibleArrows() const;
    std::optional<geometry::OrbitCameraState> camera() const;
    double ballHeightM() const;
    std::optional<std::string> ballCarrierPlacementId() const;
    /// 0.28 for a ball-flight arrow already flown in the current motion, else 1.
    double arrowOpacity(std::string_view arrowId) const;
    /// By hoop (0 near y = 0, 1 at the far end): the swish of a ball that passed the ring less than
    /// 1400 ms ago. Basketball only, while time-driven.
    std::map<int, surfaces::BasketballNetMotion> basketballNetMotions() const;
    std::vector<BakedPhase> bakedPhases() const;

    static constexpr double kFlownArrowOpacity = 0.28;
    static constexpr std::int64_t kNetSwishMs = 1400;

private:
    struct Step {
        int fromFrame = 0;
        int toFrame = 0;
        std::int64_t durationMs = 0;
        std::int64_t startMs = 0;
    };

    void notify();
    void onTick();
    void retime();
    void snapTicker(int index);
    void playRange(std::int64_t fromMs, std::int64_t toMs, int landingFrame);
    std::optional<Step> stepLeaving(int index) const;
    int lastFrameIndex() const;
    /// The baked sample at the elapsed time, worked out once per position and timeline.
    const BakedSample& bakedSampleNow() const;
    std::vector<surfaces::BasketballNetHit> keyframeNetHits(std::int64_t elapsed) const;

    std::unique_ptr<Ticker> _ticker;
    std::optional<TacticPlayback> _playback;
    BakedTimelinePtr _baked;
    int _frameIndex = 0;
    bool _isPlaying = false;
    bool _isStepping = false;
    bool _isScrubbing = false;
    TacticPlaybackSpeed _speed = TacticPlaybackSpeed::standard;
    bool _loop = false;
    std::uint64_t _moves = 0;
    mutable BakedTimelinePtr _netHitsTimeline;
    mutable std::vector<surfaces::BasketballNetHit> _netHits;

    mutable BakedTimelinePtr _sampleTimeline;
    mutable std::int64_t _sampleMs = -1;
    mutable BakedSample _sample;

    std::map<std::uint64_t, std::function<void()>> _listeners;
    std::uint64_t _nextListener = 1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::tactics
