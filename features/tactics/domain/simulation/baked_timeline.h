#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "features/tactics/domain/board/board_pose.h"

namespace corvane::tactics {

enum class BallHandling { loose, held, carried, dribble, gather, flight, settling };

std::string_view name(BallHandling handling);

struct BakedBallState {
    /// Canonical point on the ground plane.
    geometry::Point2 position;
    /// Metres.
    double heightM = 0.0;
    /// Accumulated roll angle, radians.
    double spin = 0.0;
    BallHandling handling = BallHandling::loose;
    std::optional<std::string> carrierPlacementId;

    friend bool operator==(const BakedBallState&, const BakedBallState&) = default;
};

struct BakedSample {
    /// ms from the start of the timeline.
    int t = 0;
    /// Pose of every actor by placement id, in actor order.
    std::vector<std::pair<std::string, BoardPose>> poses;
    BakedBallState ball;
    std::optional<geometry::OrbitCameraState> camera;
    /// Ids of the intents active at that instant.
    std::vector<std::string> intents;

    const BoardPose* poseOf(std::string_view placementId) const;
    friend bool operator==(const BakedSample&, const BakedSample&) = default;
};

struct BakedPhase {
    std::string id;
    int index = 0;
    int startMs = 0;
    int endMs = 0;

    friend bool operator==(const BakedPhase&, const BakedPhase&) = default;
};

/// The output of a bake: every placement and the ball sampled over time, with each phase's span.
struct BakedTimeline {
    int sampleRateHz = 30;
    /// By increasing time.
    std::vector<BakedSample> samples;
    std::string engineProfile = "sport-motion-2.5";
    std::optional<std::string> ballActorId;
    std::vector<BakedPhase> phases;

    /// The time of the last sample; 0 without samples.
    int durationMs() const { return samples.empty() ? 0 : samples.back().t; }
    /// The sample to show at tMs, interpolated between neighbours. Throws std::logic_error
    /// ("empty timeline") without samples, which no bake makes.
    BakedSample sampleAt(int tMs) const;
    /// The last phase containing the time, ends included.
    const BakedPhase* phaseAt(int tMs) const;
    /// The first phase of that index.
    const BakedPhase* phaseFrom(int index) const;

    OrderedJson toJson() const;
    static json::ReadResult<BakedTimeline> fromJson(const OrderedJson& value);
    friend bool operator==(const BakedTimeline&, const BakedTimeline&) = default;
};

}  // namespace corvane::tactics
